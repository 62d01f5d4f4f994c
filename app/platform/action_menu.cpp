#include "platform/action_menu.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "platform/cast_shadow.h"
#include "platform/dismiss_cover.h"

namespace talmora {

namespace {

constexpr int kMargin = 16;    // from the host's edges to the floating button
constexpr int kButton = 56;    // the floating button's diameter
constexpr int kSmall = 40;     // an entry's round icon button
constexpr int kRowGap = 12;    // between rows, and between the last row and the button
constexpr int kLabelGap = 12;  // between an entry's label and its icon
constexpr int kLabelPad = 12;  // inside the label chip, left and right
constexpr int kLabelHeight = 28;

ShadowLook shadowLook(qreal blur) { return {blur, QPointF(0, 2), QColor(0, 0, 0, 90)}; }

void addShadow(QWidget* w, qreal blur) { w->setGraphicsEffect(makeDropShadow(shadowLook(blur), w)); }

// One entry: its label on a white chip, then its icon on a small white disc.
class EntryButton : public QAbstractButton {
public:
  EntryButton(const ActionMenuEntry& entry, QWidget* parent) : QAbstractButton(parent) {
    setText(entry.label);
    setIcon(entry.icon);
    setAccessibleName(entry.label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    QFont f = font();
    f.setPixelSize(14);
    setFont(f);
    setFixedSize(sizeHint());
  }
  QSize sizeHint() const override {
    const int label = QFontMetrics(font()).horizontalAdvance(text()) + 2 * kLabelPad;
    return QSize(label + kLabelGap + kSmall, kSmall);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor chip = isDown() ? QColor(0xE0, 0xE0, 0xE0) : (underMouse() ? QColor(0xF5, 0xF5, 0xF5) : Qt::white);
    const int labelWidth = width() - kLabelGap - kSmall;
    const QRectF labelBox(0, (height() - kLabelHeight) / 2.0, labelWidth, kLabelHeight);
    p.setPen(Qt::NoPen);
    p.setBrush(chip);
    p.drawRoundedRect(labelBox, 6, 6);
    const QRectF disc(width() - kSmall, 0, kSmall, kSmall);
    p.drawEllipse(disc.adjusted(1, 1, -1, -1));
    p.setPen(QColor(0x21, 0x21, 0x21));
    p.drawText(labelBox, Qt::AlignCenter, text());
    icon().paint(&p, disc.adjusted(10, 10, -10, -10).toRect());
    if (hasFocus()) {
      p.setPen(QPen(QColor(0, 0, 0, 90), 1, Qt::DotLine));
      p.setBrush(Qt::NoBrush);
      p.drawRoundedRect(labelBox.adjusted(1, 1, -1, -1), 6, 6);
    }
  }
  void enterEvent(QEnterEvent* e) override {
    QAbstractButton::enterEvent(e);
    update();
  }
  void leaveEvent(QEvent* e) override {
    QAbstractButton::leaveEvent(e);
    update();
  }
};

// The dim layer over the host, holding the entries, while the menu is open.
class Overlay : public DismissCover {
public:
  Overlay(QWidget* parent, std::function<void()> onDismiss) : DismissCover(parent, std::move(onDismiss)) {
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    hide();
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 110));
  }
};

}  // namespace

// The floating button as a drop shadow effect draws it, button and shadow, lying under the
// button. The drawings are kept by what they show: a change of theme, a press or the menu
// opening brings back one drawn before. The shadow depends only on the button's size, so
// the button's own repaints, which repaint the face under it, keep the face whole.
class ActionMenu::Face : public QWidget {
public:
  static constexpr qreal kBlur = 12;

  explicit Face(ActionMenu* button) : QWidget(button->parentWidget()), button_(button) {
    setObjectName("actionMenuFace");
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

  void follow() {
    const QRect bounds = shadowBounds(button_->size(), shadowLook(kBlur));
    setGeometry(bounds.translated(button_->pos()));
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const Look look{
        button_->background_.rgba(), button_->foreground_.rgba(), button_->isDown(), button_->isOpen(), button_->size(),
        devicePixelRatioF()};
    auto it = std::find_if(drawn_.begin(), drawn_.end(), [&](const auto& d) { return d.first == look; });
    if (it == drawn_.end()) {
      if (drawn_.size() == kKept) drawn_.pop_back();
      drawn_.emplace(drawn_.begin(), look, castShadow(look.size, look.dpr, shadowLook(kBlur), [this](QPainter& p) {
                       button_->paintButton(p);
                     }));
    } else if (it != drawn_.begin()) {
      std::rotate(drawn_.begin(), it, it + 1);
    }
    QPainter(this).drawImage(0, 0, drawn_.front().second);
  }

private:
  struct Look {
    QRgb background, foreground;
    bool down, open;
    QSize size;
    qreal dpr;
    bool operator==(const Look&) const = default;
  };
  static constexpr std::size_t kKept = 8;

  ActionMenu* button_;
  std::vector<std::pair<Look, QImage>> drawn_;
};

ActionMenu::ActionMenu(QWidget* host) : QAbstractButton(host), host_(host) {
  setFixedSize(kButton, kButton);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  overlay_ = new Overlay(host, [this] { close(); });
  overlay_->setObjectName("actionMenuOverlay");
  face_ = new Face(this);
  connect(this, &QAbstractButton::clicked, this, &ActionMenu::toggle);
  host->installEventFilter(this);
  place();
  raiseButton();
}

void ActionMenu::paintEvent(QPaintEvent*) {}

void ActionMenu::moveEvent(QMoveEvent* event) {
  QAbstractButton::moveEvent(event);
  if (face_) face_->follow();
}

void ActionMenu::resizeEvent(QResizeEvent* event) {
  QAbstractButton::resizeEvent(event);
  if (face_) face_->follow();
}

void ActionMenu::setVisible(bool visible) {
  QAbstractButton::setVisible(visible);
  if (face_) face_->setVisible(visible);
}

// The face lies right under the button, over the overlay while the menu is open.
void ActionMenu::raiseButton() {
  raise();
  if (face_) face_->stackUnder(this);
}

void ActionMenu::paintButton(QPainter& p) const {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(isDown() ? background_.darker(115) : background_);
  p.drawEllipse(rect().adjusted(1, 1, -1, -1));
  // A plus that turns into a cross while the menu is open.
  p.translate(width() / 2.0, height() / 2.0);
  if (isOpen()) p.rotate(45);
  p.setPen(QPen(foreground_, 2.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(-9, 0), QPointF(9, 0));
  p.drawLine(QPointF(0, -9), QPointF(0, 9));
}

ActionMenu::~ActionMenu() {
  if (host_) host_->removeEventFilter(this);
  delete face_.data();
}

void ActionMenu::setEntries(std::vector<ActionMenuEntry> entries) {
  // Rows with the same labels stay: only their icons can differ, and a press runs the
  // action of entries_.
  bool same = entries.size() == rows_.size();
  for (std::size_t i = 0; same && i < entries.size(); ++i) same = rows_[i] && rows_[i]->text() == entries[i].label;
  entries_ = std::move(entries);
  if (!same) {
    rebuildRows();
    return;
  }
  for (std::size_t i = 0; i < entries_.size(); ++i) rows_[i]->setIcon(entries_[i].icon);
}

QString ActionMenu::entryLabel(int index) const {
  return index >= 0 && index < entryCount() ? entries_[static_cast<std::size_t>(index)].label : QString();
}

int ActionMenu::indexOf(const QString& label) const {
  for (int i = 0; i < entryCount(); ++i)
    if (entries_[static_cast<std::size_t>(i)].label == label) return i;
  return -1;
}

void ActionMenu::trigger(int index) {
  if (index < 0 || index >= entryCount()) return;
  // The action may replace the entries: keep it alive while it runs.
  const std::function<void()> action = entries_[static_cast<std::size_t>(index)].action;
  close();
  if (action) action();
}

bool ActionMenu::isOpen() const { return overlay_ && overlay_->isVisible(); }

void ActionMenu::open() {
  if (!overlay_ || isOpen()) return;
  place();
  overlay_->show();
  overlay_->raise();
  raiseButton();
  focusEntry(0);
  update();
  emit openChanged(true);
}

void ActionMenu::close() {
  if (!isOpen()) return;
  overlay_->hide();
  update();
  emit openChanged(false);
}

void ActionMenu::toggle() { isOpen() ? close() : open(); }

void ActionMenu::setColors(const QColor& background, const QColor& foreground) {
  background_ = background;
  foreground_ = foreground;
  update();
  if (face_) face_->update();  // a translucent fill casts another shadow
}

QWidget* ActionMenu::overlay() const { return overlay_; }

QAbstractButton* ActionMenu::entryButton(int index) const {
  if (!isOpen() || index < 0 || index >= static_cast<int>(rows_.size())) return nullptr;
  return rows_[static_cast<std::size_t>(index)];
}

void ActionMenu::focusEntry(int index) {
  if (QAbstractButton* row = entryButton(index)) {
    row->setFocus(Qt::OtherFocusReason);
  } else if (isOpen()) {
    overlay_->setFocus(Qt::OtherFocusReason);
  }
}

// On an entry: the arrows move among the entries, wrapping at the ends.
bool ActionMenu::entryKey(int index, QKeyEvent* event) {
  const int count = static_cast<int>(rows_.size());
  int to = -1;
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left: to = (index + count - 1) % count; break;
    case Qt::Key_Down:
    case Qt::Key_Right: to = (index + 1) % count; break;
    case Qt::Key_Home: to = 0; break;
    case Qt::Key_End: to = count - 1; break;
    default: return false;
  }
  focusEntry(to);
  return true;
}

bool ActionMenu::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && watched != host_) {
    for (std::size_t i = 0; i < rows_.size(); ++i)
      if (rows_[i] == watched) return entryKey(static_cast<int>(i), static_cast<QKeyEvent*>(event));
  }
  if (watched == host_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) place();
  if (watched == host_ && event->type() == QEvent::ChildAdded) {
    // Later children of the host stay under the menu.
    if (isOpen()) overlay_->raise();
    raiseButton();
  }
  return QObject::eventFilter(watched, event);
}

void ActionMenu::rebuildRows() {
  for (const auto& row : rows_) delete row.data();
  rows_.clear();
  if (!overlay_) return;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    auto* row = new EntryButton(entries_[i], overlay_);
    row->setObjectName(QStringLiteral("actionMenuEntry%1").arg(i));
    addShadow(row, 8);
    const int index = static_cast<int>(i);
    connect(row, &QAbstractButton::clicked, this, [this, index] { trigger(index); });
    row->installEventFilter(this);
    rows_.emplace_back(row);
    row->show();
  }
  place();
}

void ActionMenu::place() {
  if (!host_) return;
  const QRect r = host_->rect();
  const int x = std::max(0, r.width() - kMargin - kButton);
  const int y = std::max(0, r.height() - kMargin - kButton);
  move(x, y);
  if (!overlay_) return;
  overlay_->setGeometry(r);
  // Rows stand upward from the button, their icons centred above it; the first on top.
  const int centreX = x + kButton / 2;
  int bottom = y - kRowGap;
  for (auto it = rows_.rbegin(); it != rows_.rend(); ++it) {
    QAbstractButton* row = *it;
    if (!row) continue;
    row->move(centreX + kSmall / 2 - row->width(), bottom - row->height());
    bottom -= row->height() + kRowGap;
  }
}

}  // namespace talmora
