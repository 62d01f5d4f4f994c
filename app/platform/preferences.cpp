#include "platform/preferences.h"

#include <QEvent>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QStandardPaths>
#include <QTimer>

namespace talmora {

namespace {

std::unique_ptr<Preferences>& slot() {
  static std::unique_ptr<Preferences> prefs;
  return prefs;
}

// The store writes its changes to disk in a turn of the event loop after the one that
// made them, so that the file write, with its sync to the disk, never holds up the repaint
// a change asked for. Until then they are in memory, where every read sees them.
class WriteAfterTurn : public QObject {
public:
  explicit WriteAfterTurn(QSettings* settings) : QObject(settings) {
    // A timer of its own: a zero single shot would be one more posted event.
    timer_.setSingleShot(true);
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, settings, &QSettings::sync);
    settings->installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::UpdateRequest) return false;
    timer_.start();  // timers run after the posted events, repaints among them
    return true;
  }

private:
  QTimer timer_;
};

}  // namespace

Preferences::Preferences() {
  const QString file = qEnvironmentVariable("TALMORA_PREFS_FILE");
  if (!file.isEmpty())
    settings_ = std::make_unique<QSettings>(file, QSettings::IniFormat);
  else
    settings_ = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Talmora"),
                                            QStringLiteral("Talmora"));
  new WriteAfterTurn(settings_.get());
}

Preferences::Preferences(const QString& path, QSettings::Format format)
    : settings_(std::make_unique<QSettings>(path, format)) {
  new WriteAfterTurn(settings_.get());
}

Preferences& Preferences::instance() {
  auto& p = slot();
  if (!p) p = std::make_unique<Preferences>();
  return *p;
}

void Preferences::setInstance(std::unique_ptr<Preferences> prefs) { slot() = std::move(prefs); }

std::optional<QString> Preferences::string(const QString& key) const {
  const QVariant v = settings_->value(key);
  if (!v.isValid()) return std::nullopt;
  if (v.canConvert<QString>()) return v.toString();
  return std::nullopt;
}

void Preferences::setString(const QString& key, const QString& value) { settings_->setValue(key, value); }

QByteArray Preferences::windowGeometry() const {
  return QByteArray::fromBase64(string(kWindowGeometry).value_or(QString()).toLatin1());
}

QByteArray Preferences::windowState() const {
  return QByteArray::fromBase64(string(kWindowState).value_or(QString()).toLatin1());
}

void Preferences::setWindowLayout(const QByteArray& geometry, const QByteArray& state) {
  setString(kWindowGeometry, QString::fromLatin1(geometry.toBase64()));
  setString(kWindowState, QString::fromLatin1(state.toBase64()));
}

bool Preferences::contains(const QString& key) const { return settings_->contains(key); }

void Preferences::remove(const QString& key) { settings_->remove(key); }

// The list is kept as one JSON array text: the records themselves are JSON with
// commas and quotes, which a store's own list encoding may split or flatten.
std::optional<QStringList> Preferences::storedItems() const {
  const auto text = string(kItems);
  if (!text) return QStringList{};
  QJsonParseError err{};
  const QJsonDocument doc = QJsonDocument::fromJson(text->toUtf8(), &err);
  if (err.error != QJsonParseError::NoError || !doc.isArray()) return std::nullopt;
  QStringList out;
  for (const QJsonValue& v : doc.array()) {
    if (!v.isString()) return std::nullopt;
    out << v.toString();
  }
  return out;
}

QStringList Preferences::items() const { return storedItems().value_or(QStringList{}); }

const char* unreadableItemsReason() {
  return "the list of saved builds cannot be read (it is not a list of build records); it was left unchanged";
}

void Preferences::setItems(const QStringList& v) {
  setString(kItems, QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(v)).toJson(QJsonDocument::Compact)));
}

std::optional<int> Preferences::selectedThemeId() const {
  const QVariant v = settings_->value(kSelectedThemeId);
  if (!v.isValid()) return std::nullopt;
  bool ok = false;
  const int id = v.toString().trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  return id;
}

void Preferences::setSelectedThemeId(int id) { settings_->setValue(kSelectedThemeId, id); }

void Preferences::sync() { settings_->sync(); }

QString Preferences::fileName() const { return settings_->fileName(); }

QString Preferences::folder() const {
#ifdef Q_OS_WIN
  if (settings_->format() == QSettings::NativeFormat)
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
#endif
  return QFileInfo(settings_->fileName()).absolutePath();
}

}  // namespace talmora
