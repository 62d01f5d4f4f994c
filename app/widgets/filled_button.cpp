/*
 * A push button that paints its own rounded fill and its own label. setLook() stores the colours,
 * radius and padding. sizeHint() measures the icon and text and caches the result until the text,
 * icon size or font changes. paintEvent() picks the pressed, hovered or plain fill. It then draws
 * the label itself through paintLabel() when the style is fusion or windows, and otherwise leaves
 * the label to the style.
 */
#include "widgets/filled_button.h"

#include <QPaintEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>

#include "widgets/paint/card_frame.h"

namespace talmora {

namespace {

// Whether the style under any proxies draws a push button's label as the common style
// does (the styles that ship with the toolkit on this platform).
bool commonLabel(const QStyle* style) {
  while (const auto* proxy = qobject_cast<const QProxyStyle*>(style)) style = proxy->baseStyle();
  const QString name = style ? style->name() : QString();
  return name.compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0 ||
         name.compare(QLatin1String("windows"), Qt::CaseInsensitive) == 0;
}

}  // namespace

FilledButton::FilledButton(QWidget* parent) : QPushButton(parent) {}

FilledButton::FilledButton(const QIcon& icon, const QString& text, QWidget* parent) : QPushButton(icon, text, parent) {}

void FilledButton::setLook(const FilledLook& look) {
  const bool resized = look.padding != look_.padding;
  look_ = look;
  // Hover events are enabled only when a hover colour exists.
  setAttribute(Qt::WA_Hover, look_.hovered.isValid());
  // Only a change of padding alters the size hint, so the layout is told only then.
  if (resized) updateGeometry();
  update();
}

QSize FilledButton::sizeHint() const {
  // The content as a push button measures it, kept while what it measures stays.
  const QSize iconSize = icon().isNull() ? QSize() : this->iconSize();
  // The content is measured again only when the text, icon size or font differs from the cached
  // values.
  if (!measured_ || measured_->text != text() || measured_->iconSize != iconSize || measured_->font != font()) {
    int w = 0, h = 0;
    if (iconSize.isValid()) {
      // The icon is followed by a 4-pixel gap before the text.
      w += iconSize.width() + 4;
      h = iconSize.height();
    }
    const bool empty = text().isEmpty();
    // An empty text is measured as "XXXX", so the button keeps the height of a line of text and,
    // without an icon, its width.
    const QSize size = fontMetrics().size(Qt::TextShowMnemonic, empty ? QStringLiteral("XXXX") : text());
    if (!empty || !w) w += size.width();
    // An empty text adds no size next to an icon: a 16 × 16 icon with no text gives 20 × 16 before
    // padding.
    if (!empty || !h) h = std::max(h, size.height());
    measured_ = Measured{text(), iconSize, font(), QSize(w, h)};
  }
  // And the padding around it.
  return measured_->content.grownBy(look_.padding);
}

// The minimum size equals the hint, so the button is never shrunk below its content and padding.
QSize FilledButton::minimumSizeHint() const { return sizeHint(); }

void FilledButton::paintEvent(QPaintEvent* event) {
  QStyleOptionButton opt;
  initStyleOption(&opt);
  QColor fill = look_.fill;
  // Pressed takes precedence over hovered, and an invalid colour leaves the plain fill in place.
  if (isDown() && look_.pressed.isValid()) {
    fill = look_.pressed;
  } else if ((opt.state & QStyle::State_MouseOver) && look_.hovered.isValid()) {
    fill = look_.hovered;
  }
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintRoundedCard(p, QRectF(rect()), look_.radius, fill, event->region());
  p.setRenderHint(QPainter::Antialiasing, false);
  // The label is laid out inside the padding and drawn in the look's text colour.
  opt.rect = rect().marginsRemoved(look_.padding);
  opt.palette.setColor(QPalette::ButtonText, look_.text);
  // When paintLabel() declines, the style draws the label in the same rectangle and colour.
  if (!paintLabel(p, opt)) style()->drawControl(QStyle::CE_PushButtonLabel, &opt, &p, this);
}

bool FilledButton::paintLabel(QPainter& p, const QStyleOptionButton& opt) {
  // Every case this code does not handle goes to the style: disabled buttons, right-to-left text,
  // menus, mnemonics (&), style sheets and uncommon styles.
  if (!(opt.state & QStyle::State_Enabled) || opt.direction == Qt::RightToLeft ||
      (opt.features & QStyleOptionButton::HasMenu) || opt.text.contains(QLatin1Char('&')) ||
      testAttribute(Qt::WA_StyleSheet) || !commonLabel(style()))
    return false;
  label_.set(opt.text, font(), this);
  QPoint shift;
  // A pressed or checked button shifts both icon and text by the style's button shift.
  if (opt.state & (QStyle::State_On | QStyle::State_Sunken))
    shift = QPoint(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &opt, this),
                   style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &opt, this));
  QRect textRect = opt.rect;
  int align = Qt::AlignVCenter;
  if (!opt.icon.isNull()) {
    // Icon and text centred together as 4 pixels apart; the text then starts 2 after the icon.
    const QIcon::Mode mode = opt.state & QStyle::State_HasFocus ? QIcon::Active : QIcon::Normal;
    const QIcon::State state = opt.state & QStyle::State_On ? QIcon::On : QIcon::Off;
    const QPixmap pixmap = opt.icon.pixmap(opt.iconSize, p.device()->devicePixelRatio(), mode, state);
    // Sizes are converted to device-independent pixels.
    const int w = static_cast<int>(pixmap.width() / pixmap.devicePixelRatio());
    const int h = static_cast<int>(pixmap.height() / pixmap.devicePixelRatio());
    int labelWidth = w;
    if (!opt.text.isEmpty()) labelWidth += static_cast<int>(std::ceil(label_.width())) + 4;
    // With a 16-pixel icon and 50-pixel text, labelWidth is 70. In a 100-wide rectangle the icon
    // starts at x + 15, ends at x + 30, and the text starts at x + 33.
    const QRect iconRect(textRect.x() + (textRect.width() - labelWidth) / 2, textRect.y() + (textRect.height() - h) / 2,
                         w, h);
    textRect.setLeft(iconRect.right() + 1 + 2);
    p.drawPixmap(iconRect.translated(shift), pixmap);
    align |= Qt::AlignLeft;
  } else {
    align |= Qt::AlignHCenter;
  }
  if (!opt.text.isEmpty()) {
    p.setPen(look_.text);
    label_.draw(p, textRect.translated(shift), align);
  }
  // Returning true tells paintEvent() that the label has been drawn.
  return true;
}

}  // namespace talmora
