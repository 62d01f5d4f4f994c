#pragma once

#include <QFrame>
#include <QPixmap>

#include "record/build_card.h"

class QPushButton;

namespace talmora {

// One build card drawn from its model: the character's picture over the card colour,
// constellation and number, weapon and set pictures, the title bar and note box where
// the kind has them, its action buttons and badges.
class BuildCardView : public QFrame {
  Q_OBJECT
public:
  // The card stands inside a slot this much larger, so that badges may overhang it.
  static constexpr int kBadgeRoom = 14;

  explicit BuildCardView(BuildCardModel model, QWidget* parent = nullptr);

  const BuildCardModel& model() const { return model_; }
  QPushButton* button(CardAction action) const;

signals:
  void actionTriggered(talmora::CardAction action);

protected:
  void paintEvent(QPaintEvent*) override;

private:
  QWidget* pictureGroup();
  // The card's colour, grey for a build that could not be read.
  QColor groundColour() const;
  QPushButton* actionButton(CardAction action);

  BuildCardModel model_;
  QPixmap background_;
  QList<QPair<CardAction, QPushButton*>> buttons_;
};

}  // namespace talmora
