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

QString characterImageUrl(const std::string& id) {
  const CharacterPtr c = CharacterManager::findCharacter(id);
  return c ? QString::fromStdString(c->entity.imageurl) : QString();
}

std::vector<CharacterListEntry> sortedCharacterList(const QString& languageCode) {
  std::vector<CharacterListEntry> out;
  const std::string lang = languageCode.toStdString();
  for (const auto& [id, c] : CharacterManager::getSortedCharacters()) {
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

int characterThemeId(const std::string& id) {
  const CharacterPtr c = CharacterManager::findCharacter(id);
  return c ? info(c->elementType).themeId : 0;
}

}  // namespace talmora
