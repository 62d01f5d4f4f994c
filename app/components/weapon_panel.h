#pragma once

#include <QFrame>
#include <QPointer>

#include <string>
#include <vector>

#include "components/weapon_picker.h"
#include "widgets/slider_row.h"
#include "widgets/tap_card.h"

class QLabel;

namespace talmora {

class ImageView;
class StopSlider;

// The weapon's picture (a tap opens the weapon picker) and the sliders of its
// level and refinement. Updates in place whenever the state notifies.
class WeaponPanel : public QFrame {
  Q_OBJECT
public:
  explicit WeaponPanel(QWidget* parent = nullptr);

  // Makes a weapon current: stores it, notifies, then switches the passives of the
  // new weapon to their defaults and recomputes.
  void setWeapon(const std::string& id);
  // Opens the picker for the current character's weapon type.
  WeaponPicker* showPicker();
  WeaponPicker* picker() const { return picker_; }

  // Reads the state into the widgets.
  void refresh();

  TapCard* weaponCard() const { return card_; }
  ImageView* picture() const { return picture_; }
  StopSlider* levelSlider() const { return rows_[0].slider(); }
  StopSlider* refinementSlider() const { return rows_[1].slider(); }
  QLabel* levelText() const { return rows_[0].text(); }
  QLabel* refinementText() const { return rows_[1].text(); }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  TapCard* card_;
  ImageView* picture_;
  std::vector<SliderRow> rows_;  // level, refinement
  QPointer<WeaponPicker> picker_;
};

}  // namespace talmora
