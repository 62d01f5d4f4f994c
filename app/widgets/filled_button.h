#pragma once

#include <QColor>
#include <QMargins>
#include <QPushButton>

#include <optional>

#include "widgets/paint/shaped_text.h"

class QStyleOptionButton;

namespace talmora {

// How a filled button looks: its fill (pressed and hovered, when they differ), its
// content's colour, its corner radius and the padding around its content.
struct FilledLook {
  QColor fill{};
  QColor pressed{};  // invalid: the fill
  QColor hovered{};  // invalid: the fill
  QColor text{Qt::white};
  qreal radius = 4;
  QMargins padding{14, 8, 14, 8};
};

// A push button on a rounded fill of one colour, without a frame. A new look recolours
// it at the cost of a repaint, where a style sheet would polish the button again.
class FilledButton : public QPushButton {
  Q_OBJECT
  Q_CLASSINFO("accentRoles", "none")  // paints its own fill, and no focus frame (as its sheet did)
public:
  explicit FilledButton(QWidget* parent = nullptr);
  FilledButton(const QIcon& icon, const QString& text, QWidget* parent = nullptr);

  void setLook(const FilledLook& look);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  // Draws the label as the style draws a push button's; false where this leaves it to the
  // style (a disabled or right-to-left button, a menu, a mnemonic, a sheet, another style).
  bool paintLabel(QPainter& p, const QStyleOptionButton& opt);

  struct Measured {
    QString text;
    QSize iconSize;  // invalid without an icon
    QFont font;
    QSize content;
  };

  FilledLook look_;
  mutable std::optional<Measured> measured_;
  ShapedText label_;  // shaped once, not on every paint
};

}  // namespace talmora
