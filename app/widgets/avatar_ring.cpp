/*
 * Paints the avatar's ring, a disc of diameter 86 in the shown theme's secondary colour, and
 * centres a round 80 × 80 image view on it, 3 pixels in from the disc's edge.
 */
#include "widgets/avatar_ring.h"

#include <QPainter>

#include "platform/theme.h"
#include "widgets/image_view.h"

namespace talmora {

AvatarRing::AvatarRing(QWidget* parent) : QWidget(parent) {
  setFixedSize(86 + 16, 86 + 16);
  image_ = new ImageView(this);
  image_->setRound(true);
  image_->setGeometry(8 + 3, 8 + 3, 80, 80);
  // Repaints the ring whenever the shown theme colours change.
  connect(&ThemeSwitcher::instance(), &ThemeSwitcher::shownColorsChanged, this, qOverload<>(&QWidget::update));
}

void AvatarRing::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(ThemeSwitcher::instance().shownColors().secondary);
  p.drawEllipse(QRectF(8, 8, 86, 86));
}

}  // namespace talmora
