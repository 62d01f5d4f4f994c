#pragma once

#include <QColor>

#include <QString>

#include <functional>
#include <string>
#include <vector>

#include "widgets/picker_dialog.h"
#include "widgets/picker_option.h"

namespace talmora {

// One group of the weapon picker: the weapon-type word it is shown for and its
// weapon ids in the order shown; the group ends with the custom weapon (the word).
struct WeaponPickerGroup {
  const char* word;
  std::vector<const char*> ids;
};

// The five groups in the order bow, sword, claymore, pole, catalyst.
const std::vector<WeaponPickerGroup>& weaponPickerGroups();
// The options offered for a character's weapon-type word: the ids of every group
// whose word equals it (all groups for "diy"), each group closed by its type key.
std::vector<std::string> weaponPickerIds(const std::string& weaponWord);

// The picture path and the name in a language of a weapon id or type key; a
// weapon the catalogue lacks gives no picture and its id as name.
struct WeaponFace {
  QString imageUrl;
  QString name;      // "" for the custom weapon of a type
  QString tileName;  // what its tile says: the name, or the custom weapon's type
  QColor color;      // the tile colour of its rarity
};
WeaponFace weaponFace(const std::string& id, const QString& languageCode);

// "Select Weapon:" with one option per weapon id of the current character's type.
// Picking an option calls onPick with its id, then closes the picker.
class WeaponPicker : public KeyedPicker {
  Q_OBJECT
public:
  WeaponPicker(QWidget* anchor, const std::string& weaponWord, std::function<void(const std::string&)> onPick);

  const std::vector<std::string>& ids() const { return keys(); }
};

}  // namespace talmora
