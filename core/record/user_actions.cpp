/*
 * User actions that write GlobalState: choosing a character, weapon or artifact set, editing
 * artifact slots and sub stats, and enemy and display settings. switchCharacter is the shared step
 * that loads the detail, stores the character and switches the theme. The select functions wrap
 * their writes in a QuietScope and then call the matching stat control; the single-value setters
 * write directly.
 */
#include "record/user_actions.h"

#include <charconv>
#include <string>

#include "calc/global_state.h"
#include "calc/switches.h"
#include "catalogue/logging.h"
#include "catalogue/managers.h"
#include "text/number_text.h"

namespace talmora {

namespace {

// The theme id of a character's element; 0 for the custom character or an unknown id.
int themeIdOf(const std::string& id) {
  const CharacterPtr c = CharacterManager::findCharacter(id);
  return c ? info(c->elementType).themeId : 0;
}

}  // namespace

void switchCharacter(const std::string& id, const ActionHooks& hooks) {
  // The detail first, so that no engine run sees the character without it.
  if (id != "diy") hooks.loadCharacterDetail(id);
  GlobalState::instance().setCurrentCharacter(id);
  hooks.switchTheme(themeIdOf(id));
}

void selectCharacter(const std::string& id, const ActionHooks& hooks) {
  const GlobalState::QuietScope quiet(GlobalState::EngineRun::always);
  switchCharacter(id, hooks);
  if (id != "diy") {
    const CharacterPtr c = CharacterManager::findCharacter(id);
    // A "diy" selection keeps the current weapon; an id the manager does not know sets an empty
    // weapon id.
    GlobalState::instance().setWeaponSelect(c ? c->defaultWeapon : std::string());
  }
  weaponstatcontrol();
}

void selectWeapon(const std::string& id) {
  const GlobalState::QuietScope quiet;
  GlobalState::instance().setWeaponSelect(id);
  weaponstatcontrol();
}

void selectArtifactSet(const std::string& picker, const std::string& key) {
  const GlobalState::QuietScope quiet;
  GlobalState& gs = GlobalState::instance();
  // Any picker other than "A" writes set B.
  if (picker == "A") {
    gs.setArtifactSetA(key);
  } else {
    gs.setArtifactSetB(key);
  }
  artifactstatcontrol(picker, key);
}

void selectArtifactMainStat(ArtifactType slot, ArtifactAttr attr) {
  GlobalState::instance().setArtifactMainAttr(slot, attr);
}

void setArtifactStar(ArtifactType slot, int star) { GlobalState::instance().setArtifactStar(slot, star); }

void setArtifactLevel(ArtifactType slot, int level) { GlobalState::instance().setArtifactLevel(slot, level); }

bool switchSubStat(ArtifactType slot, ArtifactAttr attr, bool on) {
  GlobalState& gs = GlobalState::instance();
  // At most four sub stats per slot may be on: with four on, turning one on returns false and
  // changes nothing, while turning one off always succeeds.
  if (on && gs.getArtifactAttribute(slot).attrOnCount() >= 4) return false;
  gs.setArtifactAttrOn(slot, attr, on);
  return true;
}

void setSubStat(ArtifactType slot, ArtifactAttr attr, double value) {
  // Stored rounded to one decimal: 3.14159 becomes 3.1.
  GlobalState::instance().setArtifactAttrValue(slot, attr, roundToOneDecimal(value));
}

void stepSubStat(ArtifactType slot, ArtifactAttr attr, int direction) {
  GlobalState& gs = GlobalState::instance();
  const double v = gs.getArtifactAttribute(slot).getAttrValue(attr, true);
  // Steps up only while below the stat's largest sub value, and down only while above 0. A percent
  // stat of 3.9 steps up to 4.0, and a flat stat of 16 steps down to 15. A direction of 0 counts
  // as down.
  if (direction > 0 && v < info(attr).maxSubValue) {
    gs.setArtifactAttrValue(slot, attr, roundToOneDecimal(v + subStatStep(attr)));
  } else if (direction <= 0 && v > 0) {
    gs.setArtifactAttrValue(slot, attr, roundToOneDecimal(v - subStatStep(attr)));
  }
}

double roundToOneDecimal(double v) {
  // Read back without the C locale's decimal mark getting in the way.
  const std::string text = formatFixed(v, 1);
  double out = v;
  // If parsing fails, out keeps the unrounded v.
  std::from_chars(text.data(), text.data() + text.size(), out);
  return out;
}

// Percent stats move in tenths, flat ones in whole units.
double subStatStep(ArtifactAttr attr) { return info(attr).isPercent ? 0.1 : 1.0; }

void selectEnemyType(Int type) { GlobalState::instance().setEnemyType(type); }

void setEnemyLevel(Int level) { GlobalState::instance().setEnemyLevel(level); }

void setEnemyDefence(Int defence) { GlobalState::instance().setEnemyDefence(defence); }

void setDataSource(bool cn) { GlobalState::instance().setCnMode(cn); }

void enableSpoilerMode() {
  vals().spoilerMode = true;
  logging::logger().info(std::string("spoilermode:") + (vals().spoilerMode ? "true" : "false"));
}

void setCardNote(const std::string& note) { vals().cardNote = note; }

}  // namespace talmora
