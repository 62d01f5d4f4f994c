#pragma once

#include <QColor>
#include <QString>

#include <string>
#include <vector>

namespace talmora {

// What the shell shows of one character of the catalogue.
struct CharacterListEntry {
  std::string id;
  QString name;      // in the interface language
  QString imageUrl;  // asset path of the picture
  bool detailLoaded = false;
  bool spoiler = false;
  bool supported = false;
};

// The name of a character in a language ("en", "zh", "ja"); "" for an unknown id.
QString characterDisplayName(const std::string& id, const QString& languageCode);
// The name of a weapon in a language; "" for an unknown id.
QString weaponDisplayName(const std::string& id, const QString& languageCode);

// The picture path of a character; "" for an unknown id.
QString characterImageUrl(const std::string& id);
// Supported characters and the custom one, in display order.
std::vector<CharacterListEntry> sortedCharacterList(const QString& languageCode);
// Whether a character's detail has been read.
bool characterDetailLoaded(const std::string& id);
// Reads a character's detail (once); false when it cannot be read.
bool loadCharacterDetail(const std::string& id);
// The default weapon id of a character; "" when none or unknown.
std::string characterDefaultWeapon(const std::string& id);
// The tile colour of an item of this rarity (5 gold, 4 purple, 3 blue, 2 green, else grey).
QColor rarityColor(long long rarity);
// The tile colour of a character: its element's colour (grey for the custom one).
QColor characterTileColor(const std::string& id);

// The theme id of a character's element (0 for the custom element or an unknown id).
int characterThemeId(const std::string& id);

}  // namespace talmora
