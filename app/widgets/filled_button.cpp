#include "widgets/filled_button.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionButton>

#include <algorithm>

#include "widgets/card_frame.h"

namespace talmora {

FilledButton::FilledButton(QWidget* parent) : QPushButton(parent) {}

FilledButton::FilledButton(const QIcon& icon, const QString& text, QWidget* parent) : QPushButton(icon, text, parent) {}

void FilledButton::setLook(const FilledLook& look) {
  const bool resized = look.padding != look_.padding;
  look_ = look;
  setAttribute(Qt::WA_Hover, look_.hovered.isValid());
  if (resized) updateGeometry();
  update();
}

QSize FilledButton::sizeHint() const {
  // The content as a push button measures it, kept while what it measures stays.
  const QSize iconSize = icon().isNull() ? QSize() : this->iconSize();
  if (!measured_ || measured_->text != text() || measured_->iconSize != iconSize || measured_->font != font()) {
    int w = 0, h = 0;
    if (iconSize.isValid()) {
      w += iconSize.width() + 4;
      h = iconSize.height();
    }
    const bool empty = text().isEmpty();
    const QSize size = fontMetrics().size(Qt::TextShowMnemonic, empty ? QStringLiteral("XXXX") : text());
    if (!empty || !w) w += size.width();
    if (!empty || !h) h = std::max(h, size.height());
    measured_ = Measured{text(), iconSize, font(), QSize(w, h)};
  }
  // And the padding around it.
  return measured_->content.grownBy(look_.padding);
}

QSize FilledButton::minimumSizeHint() const { return sizeHint(); }

void FilledButton::paintEvent(QPaintEvent* event) {
  QStyleOptionButton opt;
  initStyleOption(&opt);
  QColor fill = look_.fill;
  if (isDown() && look_.pressed.isValid()) {
    fill = look_.pressed;
  } else if ((opt.state & QStyle::State_MouseOver) && look_.hovered.isValid()) {
    fill = look_.hovered;
  }
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintRoundedCard(p, QRectF(rect()), look_.radius, fill, event->region());
  p.setRenderHint(QPainter::Antialiasing, false);
  opt.rect = rect().marginsRemoved(look_.padding);
  opt.palette.setColor(QPalette::ButtonText, look_.text);
  style()->drawControl(QStyle::CE_PushButtonLabel, &opt, &p, this);
}

}  // namespace talmora
