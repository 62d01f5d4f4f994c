/*
 * While following content, reports its widget's hinted height as both size hints and hides the
 * vertical bar, so layouts size it to fit; otherwise it scrolls as usual.
 */
#include "widgets/column_scroll.h"

namespace talmora {

ColumnScroll::ColumnScroll(QWidget* parent) : QScrollArea(parent) {}

void ColumnScroll::setFollowContent(bool follow) {
  follow_ = follow;
  setVerticalScrollBarPolicy(follow ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  updateGeometry();
}

QSize ColumnScroll::sizeHint() const {
  QSize s = QScrollArea::sizeHint();
  if (follow_ && widget()) s.setHeight(widget()->sizeHint().height());
  return s;
}

QSize ColumnScroll::minimumSizeHint() const {
  QSize s = QScrollArea::minimumSizeHint();
  if (follow_ && widget()) s.setHeight(widget()->sizeHint().height());
  return s;
}

}  // namespace talmora
