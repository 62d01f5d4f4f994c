#include "widgets/text_style.h"

#include <QLabel>

namespace talmora {

void setTextStyle(QWidget* widget, int pixelSize, const QColor& colour) {
  QFont f = widget->font();
  f.setPixelSize(pixelSize);
  widget->setFont(f);
  if (!colour.isValid()) return;
  QPalette p = widget->palette();
  p.setColor(QPalette::WindowText, colour);
  p.setColor(QPalette::Text, colour);
  widget->setPalette(p);
}

QLabel* selectableText(QWidget* parent, int pixelSize) {
  auto* l = new QLabel(parent);
  l->setTextFormat(Qt::PlainText);
  l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  setTextStyle(l, pixelSize, Qt::black);
  return l;
}

}  // namespace talmora
