#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include "lines/damage_card.h"

namespace talmora {

// The damage card's picture: a fixed 1090 × 800 canvas that paints a card model as it
// stands. Texts are translated as they are painted.
class DamageCardCanvas : public QWidget {
  Q_OBJECT
public:
  static constexpr int kWidth = 1090;
  static constexpr int kHeight = 800;

  // The canvas colours: the fill and raised boxes (the theme's on-error colour) and the
  // tags' text (its primary colour).
  struct Look {
    QColor fill;
    QColor primary;
    QString website;  // the footer's address line
    QString footer;   // the footer's first line, names in the interface language
  };

  explicit DamageCardCanvas(QWidget* parent = nullptr);

  void setModel(lines::DamageCardModel model, Look look);
  const lines::DamageCardModel& model() const { return model_; }
  const Look& look() const { return look_; }

  // The damage box's scale (at most 1) of the last paint.
  double damageScale() const { return damageScale_; }

  QSize sizeHint() const override { return {kWidth, kHeight}; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  lines::DamageCardModel model_;
  Look look_;
  double damageScale_ = 1.0;
};

// The card's look for an element: its theme's on-error and primary colours.
DamageCardCanvas::Look damageCardLook(ElementType element, const QString& website, const QString& footer);

}  // namespace talmora
