#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include <vector>

#include "lines/damage_card.h"
#include "platform/theme.h"

namespace talmora {

// The damage card's picture: a 1090 × 800 canvas that paints a card model as it stands,
// shown at a scale (at most 1) where the screen is too small for it; its picture is always
// the whole canvas at full size. Texts are translated as they are painted.
class DamageCardCanvas : public QWidget {
  Q_OBJECT
public:
  static constexpr int kWidth = 1090;
  static constexpr int kHeight = 800;

  // The canvas colours (the ground and raised boxes are the theme's on-error colour) and
  // the footer's texts.
  struct Look {
    CardColours colours;
    QString website;  // the footer's address line
    QString footer;   // the footer's first line, names in the interface language
  };

  explicit DamageCardCanvas(QWidget* parent = nullptr);

  void setModel(lines::DamageCardModel model, Look look);
  const lines::DamageCardModel& model() const { return model_; }
  const Look& look() const { return look_; }

  // The damage box's scale (at most 1) of the last paint.
  double damageScale() const { return damageScale_; }

  // Shows the canvas at `scale` (clamped to 0.1 .. 1) of its size.
  void setDisplayScale(double scale);
  double displayScale() const { return displayScale_; }
  // The whole canvas at full size, at `pixelRatio` device pixels per pixel.
  QImage picture(double pixelRatio = 1.0);

  // Where the footer's lines are drawn on the canvas, from the last paint.
  const std::vector<QRectF>& footerLines() const { return footerLines_; }
  // The single-line texts of the last paint and their ink's box on the canvas.
  struct DrawnText {
    QString text;
    QRectF box;
  };
  const std::vector<DrawnText>& drawnTexts() const { return drawnTexts_; }

  QSize sizeHint() const override { return size(); }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void paintCard(QPainter& p);
  void paintBoxes(QPainter& p);

  lines::DamageCardModel model_;
  Look look_;
  double damageScale_ = 1.0;
  double displayScale_ = 1.0;
  std::vector<QRectF> footerLines_;
  std::vector<DrawnText> drawnTexts_;
};

// The card's look for an element: its theme's card colours (the start-up theme's for the
// custom element).
DamageCardCanvas::Look damageCardLook(ElementType element, const QString& website, const QString& footer);

}  // namespace talmora
