/*
 * Builds a push button with a pointing-hand cursor, 24-pixel text and a thin translucent white
 * outline.
 */
#include "widgets/outlined_button.h"

#include <QPushButton>

namespace talmora {

QPushButton* outlinedButton(const QString& text, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setCursor(Qt::PointingHandCursor);
  QFont f = b->font();
  f.setPixelSize(24);
  b->setFont(f);
  // The background is transparent, so the parent's colour shows through except under the hover
  // tint.
  b->setStyleSheet(
      QStringLiteral("QPushButton { color: white; background: transparent;"
                     " border: 1px solid rgba(255,255,255,180); border-radius: 4px; padding: 8px 20px; }"
                     "QPushButton:hover { background: rgba(255,255,255,40); }"));
  return b;
}

}  // namespace talmora
