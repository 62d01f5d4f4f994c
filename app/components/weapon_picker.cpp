/*
 * Holds the fixed weapon lists per weapon-type word, turns a type word into the list of ids
 * offered, and resolves an id or type key into picture, name and tile colour. WeaponPicker joins
 * these: for each offered id it builds a face in the current language and adds an option. It marks
 * selected the option that equals the weapon held in the global state.
 */
#include "components/weapon_picker.h"

#include "calc/global_state.h"
#include "catalogue/enums.h"
#include "catalogue/managers.h"
#include "platform/translator.h"
#include "services/catalogue_access.h"

namespace talmora {

// ---- Weapon lists ----------------------------------------------------------------

const std::vector<WeaponPickerGroup>& weaponPickerGroups() {
  // Built once, on first use, and kept for the life of the process.
  static const std::vector<WeaponPickerGroup> groups = {
      {"bow",
       {"15502", "15501", "15509", "15511", "15406", "15405", "15507", "15508", "15414", "15402", "15409", "15503",
        "15401", "15403", "15304", "15512"}},
      {"sword",
       {"11509", "11513", "11505", "11510", "11502", "11511", "11503", "11512", "11413", "11414", "11408", "11409",
        "11403", "11407", "11405", "11401", "11302"}},
      {"claymore", {"12503", "12510", "12502", "12511", "12412", "12409", "12411", "12504", "12501", "12407"}},
      {"pole",
       {"13509", "13502", "13415", "13501", "13505", "13511", "13405", "13401", "13504", "13407", "13303", "13409",
        "13403", "13301"}},
      {"catalyst",
       {"14509", "14511", "14504", "14512", "14501", "14502", "14402", "14403", "14416", "14506", "14406", "14302",
        "14301", "14505", "14514", "14426", "14424", "14425"}},
  };
  return groups;
}

std::vector<std::string> weaponPickerIds(const std::string& weaponWord) {
  std::vector<std::string> ids;
  for (const WeaponPickerGroup& group : weaponPickerGroups()) {
    // "diy" takes every group. For example, "bow" yields 16 ids plus "bow" itself, 17 options in
    // all; "diy" yields 75 ids and 5 type words, 80 in all. A word matching no group yields an
    // empty list.
    if (weaponWord != group.word && weaponWord != "diy") continue;
    ids.insert(ids.end(), group.ids.begin(), group.ids.end());
    ids.emplace_back(group.word);
  }
  return ids;
}

WeaponFace weaponFace(const std::string& id, const QString& languageCode) {
  const WeaponPtr weapon = WeaponManager::findWeapon(id);
  // An id the catalogue lacks shows no picture, uses the raw id as both name and tile text, and
  // takes the colour of rarity 0.
  if (!weapon) return {QString(), QString::fromStdString(id), QString::fromStdString(id), rarityColor(0)};
  const QString name = QString::fromStdString(weapon->getName(languageCode.toStdString()));
  // An empty name outside the "diy" type marks a custom weapon. Its tile then shows the translated
  // id, while the name stays empty.
  const bool custom = name.isEmpty() && weaponTypeFromKey(id) != WeaponType::diy;
  return {QString::fromStdString(weapon->entity.imageurl), name, custom ? translate(QString::fromStdString(id)) : name,
          rarityColor(weapon->entity.rarity)};
}

// ---- WeaponPicker ------------------------------------------------------------------

WeaponPicker::WeaponPicker(QWidget* anchor, const std::string& weaponWord,
                           std::function<void(const std::string&)> onPick)
    : KeyedPicker(anchor, translate("Select Weapon:"), std::move(onPick)) {
  setObjectName("weaponPicker");
  const QString lang = Translator::instance().languageCode();
  const std::string& current = GlobalState::instance().weaponSelect();
  for (const std::string& id : weaponPickerIds(weaponWord)) {
    const WeaponFace face = weaponFace(id, lang);
    // Every option uses a 140 by 140 picture.
    addOption(id, face.imageUrl, face.name, QSize(140, 140), face.tileName, face.color, id == current);
  }
}

}  // namespace talmora
