#include "components/footer_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "calc/global_state.h"
#include "calc/variables.h"
#include "catalogue/logging.h"
#include "platform/app_settings.h"
#include "platform/clipboard.h"
#include "platform/http_client.h"
#include "platform/link_launch.h"
#include "platform/message_bar.h"
#include "platform/preferences.h"
#include "platform/theme.h"
#include "platform/translator.h"
#include "platform/url_opener.h"
#include "record/build_record.h"
#include "services/paste_build.h"
#include "services/state_bridge.h"
#include "services/state_slider_row.h"
#include "widgets/glyph_icon.h"
#include "widgets/flow_layout.h"
#include "widgets/stop_slider.h"
#include "widgets/paint/text_style.h"

#include <nlohmann/json.hpp>

namespace talmora {

namespace {

using json = nlohmann::ordered_json;

constexpr std::chrono::seconds kSavedMessageDuration{10};
constexpr std::chrono::seconds kCopiedMessageDuration{4};

// The stat and damage bar scales: a title beside a slider that takes the rest of the box.
constexpr SliderRowLook kScaleLook{
    .textPx = 15, .selectable = true, .valueInText = false, .textWidth = 0, .fixedSliderWidth = false};

std::array<SliderRowDef, 2> scaleDefs() {
  return {{
      stateSliderRow("Stat scale", stateField::statScale, 9),
      stateSliderRow("Dmg scale", stateField::dmgScale, 9),
  }};
}

// An elevated button: icon and label on the theme's primary colour.
FilledButton* iconButton(Glyph icon, const char* label, QWidget* parent) {
  auto* b = new FilledButton(glyphIcon(icon, ThemeSwitcher::instance().colors().onPrimary), translate(label), parent);
  b->setProperty("glyph", static_cast<int>(icon));
  b->setIconSize(QSize(24, 24));
  b->setCursor(Qt::PointingHandCursor);
  return b;
}

// The theme's primary colour, darker while pressed; icon and label in its on-colour.
void styleButton(FilledButton* b) {
  const ThemeColors& t = ThemeSwitcher::instance().shownColors();
  b->setIcon(glyphIcon(static_cast<Glyph>(b->property("glyph").toInt()), t.onPrimary));
  b->setLook({.fill = t.primary, .pressed = t.primary.darker(115), .text = t.onPrimary});
}

QString withoutTrailingSlash(QString s) {
  while (s.endsWith('/')) s.chop(1);
  return s;
}

}  // namespace

ShareCheck checkShareTarget(const QUrl& url, const std::optional<QString>& token) {
  if (!token || token->isEmpty()) return ShareCheck::noToken;
  for (QChar c : *token)
    if (c.unicode() < 0x21 || c.unicode() > 0x7E) return ShareCheck::noToken;
  return isSecureOrLoopback(url) ? ShareCheck::ok : ShareCheck::insecureAddress;
}

QByteArray sharedBuildBody(const std::string& character, const std::string& recordText) {
  json body;
  body["data"]["character"] = character;
  body["data"]["buildinfo"] = recordText;
  return QByteArray::fromStdString(body.dump());
}

QString shareLink(const QString& id) {
  return withoutTrailingSlash(translate(AppSettings::instance().website())) + QStringLiteral("/build.html?id=") +
         QString::fromLatin1(QUrl::toPercentEncoding(id));
}

QStringList withSavedBuild(QStringList items, const QString& record) {
  if (items.size() > kMaxSavedBuilds) items.removeAt(1);
  items.append(record);
  return items;
}

// ---- ShareLinkDialog ------------------------------------------------------------------

ShareLinkDialog::ShareLinkDialog(const QString& link, QWidget* parent) : QDialog(parent), link_(link) {
  setObjectName(QStringLiteral("shareLinkDialog"));
  setWindowTitle(translate("Share Link:"));
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(8, 8, 8, 8);
  col->setSpacing(0);
  auto* title = new QLabel(translate("Share Link:"), this);
  QFont tf = title->font();
  tf.setPixelSize(20);
  title->setFont(tf);
  col->addWidget(title);
  col->addSpacing(8);
  auto* text = new QLabel(link_, this);
  text->setObjectName(QStringLiteral("shareLink"));
  makeSelectable(text);
  text->setTextFormat(Qt::PlainText);
  QFont lf = text->font();
  lf.setPixelSize(15);
  text->setFont(lf);
  text->setStyleSheet(QStringLiteral("color: black;"));
  col->addWidget(text);
  col->addSpacing(10);
  open_ = iconButton(Glyph::link, "Open Link", this);
  styleButton(open_);
  col->addWidget(open_);
  col->addSpacing(10);
  copy_ = iconButton(Glyph::copy, "Copy Link", this);
  styleButton(copy_);
  col->addWidget(copy_);
  connect(open_, &QPushButton::clicked, this, [this] { openLink(); });
  connect(copy_, &QPushButton::clicked, this, [this] { copyLink(); });
}

bool ShareLinkDialog::openLink() {
  if (!UrlOpener::canOpen(link_)) {
    logging::logger().error("Could not launch " + link_.toStdString());
    return false;
  }
  return openLinkOrReport(this, link_);
}

void ShareLinkDialog::copyLink() {
  Clipboard::setText(link_);
  QWidget* target = parentWidget() ? parentWidget() : this;
  showMessage(target, translate("Copied to your clipboard !"), MessageKind::confirm, kCopiedMessageDuration);
}

// ---- FooterPanel ----------------------------------------------------------------------

FooterPanel::FooterPanel(std::function<void()> onImportUid, QWidget* parent)
    : QWidget(parent), onImportUid_(std::move(onImportUid)) {
  setObjectName(QStringLiteral("footerPanel"));
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  col->addSpacing(10);
  auto* row = new QWidget(this);
  auto* flow = new FlowLayout(row, 10, 10, FlowLayout::LineAlign::right);

  share_ = iconButton(Glyph::share, "Share Build", row);
  import_ = iconButton(Glyph::list, "Import from uid", row);
  paste_ = iconButton(Glyph::paste, "Paste Build", row);
  save_ = iconButton(Glyph::save, "Save Build", row);
  share_->setObjectName(QStringLiteral("shareBuild"));
  import_->setObjectName(QStringLiteral("importFromUid"));
  paste_->setObjectName(QStringLiteral("pasteBuild"));
  save_->setObjectName(QStringLiteral("saveBuild"));
  for (FilledButton* b : {share_, import_, paste_, save_}) flow->addWidget(b);
  for (SliderRowDef& def : scaleDefs()) flow->addWidget(scaleBox(std::move(def)));
  col->addWidget(row);

  connect(share_, &QPushButton::clicked, this, &FooterPanel::shareBuild);
  connect(import_, &QPushButton::clicked, this, [this] {
    if (onImportUid_) onImportUid_();
  });
  connect(paste_, &QPushButton::clicked, this, &FooterPanel::pasteBuild);
  connect(save_, &QPushButton::clicked, this, &FooterPanel::saveBuild);
  connect(&StateBridge::instance(), &StateBridge::stateChanged, this, &FooterPanel::refresh);
  connect(&ThemeSwitcher::instance(), &ThemeSwitcher::shownColorsChanged, this, &FooterPanel::refresh);
  connect(&Translator::instance(), &Translator::localeChanged, this, &FooterPanel::refresh);
  refresh();
}

QWidget* FooterPanel::scaleBox(SliderRowDef def) {
  auto* box = new QWidget(this);
  box->setFixedWidth(300);
  auto* lay = new QHBoxLayout(box);
  lay->setContentsMargins(0, 0, 0, 0);
  const char* key = def.key;
  SliderRow& row = scales_.emplace_back(std::move(def), kScaleLook, box);
  row.text()->setObjectName(QString::fromLatin1(key));
  row.slider()->setActiveColor(shades::grey().main());
  row.slider()->setInactiveColor(QColor(0xEE, 0xEE, 0xEE));  // grey shade 200
  lay->addWidget(row.text());
  lay->addWidget(row.slider(), 1);
  return box;
}

void FooterPanel::refresh() {
  for (SliderRow& row : scales_) row.refresh();
  const Shown now{Translator::tablesStamp(), ThemeSwitcher::instance().shownColors().primary};
  if (shown_ == now) return;
  shown_ = now;
  share_->setText(translate("Share Build"));
  import_->setText(translate("Import from uid"));
  paste_->setText(translate("Paste Build"));
  save_->setText(translate("Save Build"));
  for (FilledButton* b : {share_, import_, paste_, save_}) styleButton(b);
}

void FooterPanel::showError(const QString& reason) {
  showMessage(this, translate("Error: ") + reason, MessageKind::error);
}

void FooterPanel::shareBuild() {
  const auto& settings = AppSettings::instance();
  const QUrl url(withoutTrailingSlash(settings.contentServer()) + QStringLiteral("/api/dbuilds/"), QUrl::StrictMode);
  const std::optional<QString> token = settings.contentToken();
  switch (checkShareTarget(url, token)) {
    case ShareCheck::noToken:
      showMessage(this, translate("Sharing is not available: no access token is set"), MessageKind::error);
      emit shareFinished(-1);
      return;
    case ShareCheck::insecureAddress:
      showMessage(this, translate("Sharing needs a secure (https) server address"), MessageKind::error);
      emit shareFinished(-1);
      return;
    case ShareCheck::ok: break;
  }
  const QByteArray body = sharedBuildBody(vals().currentcharacter, exportText());
  const HttpHeaders headers{{"content-type", "application/json; charset=UTF-8"},
                            {"Authorization", "Bearer " + token->toLatin1()}};
  loadingBar_ = showMessage(this, translate("Loading....."), MessageKind::info);
  const quint64 ticket = shares_.start();
  HttpClient::instance().post(
      url, body, headers,
      [this, ticket](const HttpResponse& r) {
        // A share sent again while one runs: only the newest one's outcome shows.
        if (shares_.isNewest(ticket)) onShareAnswer(r);
      },
      this);
}

void FooterPanel::onShareAnswer(const HttpResponse& r) {
  // Every outcome replaces the "Loading....." bar.
  if (!r.answered()) {
    logging::logger().info("share request failed: " + r.errorText.toStdString());
    showMessage(this, translate(faultText(r)), MessageKind::error);
    emit shareFinished(0);
    return;
  }
  dismissMessage(loadingBar_);
  logging::logger().info(r.body.toStdString());
  if (r.status != 200) {
    refresh();
    showMessage(this, translate(QStringLiteral("Failed to post ") + QString::number(r.status)), MessageKind::error);
    emit shareFinished(r.status);
    return;
  }
  const json answer = json::parse(r.body.constData(), r.body.constData() + r.body.size(), nullptr, false);
  QString id;
  if (!answer.is_discarded() && answer.is_object() && answer.contains("data") && answer["data"].is_object()) {
    const json& v = answer["data"].contains("id") ? answer["data"]["id"] : json();
    if (v.is_number_integer())
      id = QString::fromStdString(v.dump());
    else if (v.is_string())
      id = QString::fromStdString(v.get<std::string>());
  }
  if (id.isEmpty()) {
    showError(translate("The answer could not be read"));
    emit shareFinished(r.status);
    return;
  }
  if (linkDialog_) linkDialog_->close();
  linkDialog_ = new ShareLinkDialog(shareLink(id), window());
  linkDialog_->setAttribute(Qt::WA_DeleteOnClose);
  linkDialog_->open();
  emit shareFinished(r.status);
}

void FooterPanel::pasteBuild() {
  // The access code switches the hidden mode on and is not read as a build.
  const auto accessCode = [this](const QString& text) {
    const QString code = AppSettings::instance().accessCode();
    if (code.isEmpty() || text != code) return false;
    vals().spoilerMode = true;
    logging::logger().info(std::string("spoilermode:") + (vals().spoilerMode ? "true" : "false"));
    showMessage(this, translate("Unreleased Content Mode Activated"), MessageKind::confirm);
    return true;
  };
  if (talmora::pasteBuild(this, accessCode) != PasteOutcome::empty) refresh();
}

void FooterPanel::saveBuild() {
  try {
    auto& prefs = Preferences::instance();
    const std::optional<QStringList> items = prefs.storedItems();
    if (!items) {
      logging::logger().error(unreadableItemsReason());
      showError(translate(unreadableItemsReason()));
      return;
    }
    logging::logger().info(QStringLiteral("[%1]").arg(items->join(QStringLiteral(", "))).toStdString());
    prefs.setItems(withSavedBuild(*items, QString::fromStdString(exportText())));
    showMessage(this, translate("Your build is saved.Please check your saved builds in Vozaz Azed"),
                MessageKind::confirm, kSavedMessageDuration);
  } catch (const std::exception& e) {
    logging::logger().error(e.what());
    showError(QString::fromUtf8(e.what()));
  }
}

}  // namespace talmora
