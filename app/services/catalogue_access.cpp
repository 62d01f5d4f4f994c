/*
 * Thin lookups from the shell into the character and weapon catalogues that turn catalogue entries
 * into Qt strings and colours. Most of them go through findCharacter and give an empty value,
 * false or 0 for an id it does not find. Loading detail goes through getCharacter instead; there a
 * failure is logged with the id and reported by returning false.
 */
#include "services/catalogue_access.h"

#include <exception>

#include "catalogue/enums.h"
#include "catalogue/logging.h"
#include "catalogue/managers.h"

namespace talmora {

QString characterDisplayName(const std::string& id, const QString& languageCode) {
  const CharacterPtr c = CharacterManager::findCharacter(id);
  return c ? QString::fromStdString(c->getName(languageCode.toStdString())) : QString();
}

QString weaponDisplayName(const std::string& id, const QString& languageCode) {
  // Unlike the character lookup, an exception thrown while finding or naming the weapon gives an
  // empty name.
  try {
    const WeaponPtr w = WeaponManager::findWeapon(id);
    return w ? QString::fromStdString(w->getName(languageCode.toStdString())) : QString();
  } catch (const std::exception&) {
    return {};
  }
}

QString characterImageUrl(const std::string& id) {
  const CharacterPtr c = CharacterManager::findCharacter(id);
  return c ? QString::fromStdString(c->entity.imageurl) : QString();
}

std::vector<CharacterListEntry> sortedCharacterList(const QString& languageCode) {
  std::vector<CharacterListEntry> out;
  const std::string lang = languageCode.toStdString();
  for (const auto& [id, c] : CharacterManager::getSortedCharacters()) {
    // Null catalogue entries are skipped, so the list can be shorter than the catalogue's sorted
    // map.
    if (!c) continue;
    CharacterListEntry e;
    e.id = id;
    e.name = QString::fromStdString(c->getName(lang));
    e.imageUrl = QString::fromStdString(c->entity.imageurl);
    e.detailLoaded = c->detailLoaded;
    e.spoiler = c->spoiler;
    e.supported = c->supported;
    out.push_back(std::move(e));
  }
  return out;
}

bool characterDetailLoaded(const std::string& id) {
  const CharacterPtr c = CharacterManager::findCharacter(id);
  return c && c->detailLoaded;
}

bool loadCharacterDetail(const std::string& id) {
  try {
    CharacterManager::loadFromRemote(CharacterManager::getCharacter(id));
    return true;
  } catch (const std::exception& e) {
    logging::logger().error("character detail " + id + ": " + e.what());
    return false;
  }
}

std::string characterDefaultWeapon(const std::string& id) {
  const CharacterPtr c = CharacterManager::findCharacter(id);
  return c ? c->defaultWeapon : std::string();
}

QColor rarityColor(long long rarity) {
  struct Row {
    long long rarity;
    QRgb color;
  };
  static constexpr Row kRows[] = {{5, 0xB8862B}, {4, 0x8A5FB8}, {3, 0x4B7EC0}, {2, 0x4E9A6A}};
  // A rarity without a row, such as 1 or 6, falls through to the default colour below.
  for (const Row& r : kRows)
    if (r.rarity == rarity) return QColor(r.color);
  return QColor(0x8D8D8D);
}

QColor characterTileColor(const std::string& id) {
  const CharacterPtr c = CharacterManager::findCharacter(id);
  // An unknown id uses the custom element's ground swatch.
  return QColor(static_cast<QRgb>(info(c ? c->elementType : ElementType::diy).groundSwatch.primary));
}

int characterThemeId(const std::string& id) {
  const CharacterPtr c = CharacterManager::findCharacter(id);
  return c ? info(c->elementType).themeId : 0;
}

}  // namespace talmora
