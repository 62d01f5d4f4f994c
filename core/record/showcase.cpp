/*
 * Reads one avatar record of a showcase answer into a ShowcaseImport without touching any state,
 * then writes a complete import into GlobalState. mapShowcaseRecord works in a fixed order: level,
 * constellation, talents, weapon, each artifact slot, then the set keys. A missing level or too
 * few talents return at once. A weapon or artifact fault is recorded and reading goes on, with the
 * first recorded fault staying. applyShowcaseImport checks complete() before its first write, then
 * writes everything inside one quiet scope.
 */
#include "record/showcase.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>

#include "calc/global_state.h"
#include "calc/switches.h"
#include "catalogue/artifact_attribute.h"
#include "catalogue/character_ids.h"
#include "catalogue/character_info.h"
#include "catalogue/logging.h"
#include "catalogue/managers.h"

namespace talmora {

using json = nlohmann::ordered_json;

namespace {

// Ranges of the input panels: those of the fields they write.
constexpr FieldRange kLevel = stateField::level.range;
constexpr FieldRange kWeaponLevel = stateField::weaponLv.range;
constexpr FieldRange kRefinement = stateField::weaponRef.range;
constexpr FieldRange kCons = stateField::cons.range;
constexpr FieldRange kNormalAttack = stateField::natkLv.range;
constexpr FieldRange kSkill = stateField::eskillLv.range;
constexpr FieldRange kBurst = stateField::eburstLv.range;
constexpr int kMaxArtifactLevel = 20;

// Searched linearly by setKeyForShowcaseId; an id outside the table gives an empty key.
const std::vector<std::pair<std::string_view, std::string_view>> kSetKeyByShowcaseId{
    {"14001", "blizzard"},  {"15003", "troupe"},      {"15007", "royal"},          {"15001", "gladiator"},
    {"14004", "maiden"},    {"15005", "thunderbird"}, {"14002", "thundersoother"}, {"15019", "reminiscenceofshime"},
    {"15006", "witch"},     {"15020", "tsuba"},       {"15018", "pale"},           {"15021", "husk"},
    {"15008", "blood"},     {"15002", "viridescent"}, {"15014", "archaic"},        {"15017", "tenacity"},
    {"15015", "bolide"},    {"15024", "echo"},        {"15023", "vermillion"},     {"15016", "heartofdepth"},
    {"15022", "oceanhued"}, {"15026", "glideddream"}, {"15025", "deepwood"},       {"15027", "desert"},
    {"15028", "flower"},    {"15029", "nymph"},       {"15030", "glow"},           {"15031", "marechaussee"},
    {"15032", "golden"},
};

// Matched exactly by subStatFromTag; a tag not listed gives no stat, and that sub stat is skipped.
const std::vector<std::pair<std::string_view, ArtifactAttr>> kSubStatByTag{
    {"FIGHT_PROP_ATTACK_PERCENT", ArtifactAttr::atkPercent},
    {"FIGHT_PROP_HP_PERCENT", ArtifactAttr::hpPercent},
    {"FIGHT_PROP_DEFENSE_PERCENT", ArtifactAttr::defPercent},
    {"FIGHT_PROP_CRITICAL_HURT", ArtifactAttr::cdPercent},
    {"FIGHT_PROP_CRITICAL", ArtifactAttr::crPercent},
    {"FIGHT_PROP_ELEMENT_MASTERY", ArtifactAttr::em},
    {"FIGHT_PROP_CHARGE_EFFICIENCY", ArtifactAttr::erPercent},
    {"FIGHT_PROP_ATTACK", ArtifactAttr::atk},
    {"FIGHT_PROP_HP", ArtifactAttr::hp},
    {"FIGHT_PROP_DEFENSE", ArtifactAttr::def},
};

const std::vector<std::pair<std::string_view, WeaponType>> kWeaponTypeByIdPrefix{
    {"11", WeaponType::sword},    {"12", WeaponType::claymore}, {"13", WeaponType::pole},
    {"14", WeaponType::catalyst}, {"15", WeaponType::bow},
};

// The member `key` of an object, or nullptr.
const json* member(const json& j, const char* key) {
  if (!j.is_object()) return nullptr;
  auto it = j.find(key);
  return it == j.end() ? nullptr : &*it;
}

// A JSON integer.
std::optional<Int> integerOf(const json* j) {
  if (!j) return std::nullopt;
  if (j->is_number_integer() && !j->is_number_unsigned()) return j->get<std::int64_t>();
  if (j->is_number_unsigned()) {
    const auto u = j->get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
    return static_cast<Int>(u);
  }
  return std::nullopt;
}

// A JSON integer, or a text holding one in decimal.
std::optional<Int> integerOrTextOf(const json* j) {
  if (!j) return std::nullopt;
  if (j->is_string()) {
    const auto& s = j->get_ref<const std::string&>();
    Int v = 0;
    const char* first = s.data();
    const char* last = s.data() + s.size();
    // One leading '+' is skipped because from_chars does not accept it; '-' is left to from_chars,
    // so "-7" gives -7.
    if (first != last && *first == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, last, v);
    // The whole text must be read: "+42" gives 42, while "", "+", "42 " and "4.2" give nothing.
    if (ec != std::errc() || ptr != last || first == last) return std::nullopt;
    return v;
  }
  return integerOf(j);
}

std::optional<std::string> textOf(const json* j) {
  if (!j || !j->is_string()) return std::nullopt;
  return j->get<std::string>();
}

// ⌈v / step⌉ × step for v >= 1.
Int roundUpTo(Int v, Int step) { return (v + step - 1) / step * step; }

// The third "_" part of a text; "" when there are fewer parts.
std::string thirdPart(const std::string& text) {
  // Skips past two underscores and returns empty if there are fewer. The part runs to the next
  // underscore or, since npos minus start is still large, to the end: "a_b_15003_4" gives "15003",
  // "a_b_c" gives "c".
  std::size_t start = 0;
  for (int part = 0; part < 2; ++part) {
    const std::size_t at = text.find('_', start);
    if (at == std::string::npos) return {};
    start = at + 1;
  }
  return text.substr(start, text.find('_', start) - start);
}

bool mainAllowed(ArtifactType slot, ArtifactAttr attr) {
  const auto allowed = info(slot).allowedMainAttrs;
  return std::find(allowed.begin(), allowed.end(), attr) != allowed.end();
}

// The first record of equipList with a "weapon" member, or nullptr.
const json* weaponRecord(const json* equipList) {
  if (!equipList || !equipList->is_array()) return nullptr;
  for (const auto& r : *equipList)
    if (member(r, "weapon")) return &r;
  return nullptr;
}

// The first artifact record of equipList for a slot, or nullptr.
const json* artifactRecord(const json* equipList, ArtifactType slot) {
  if (!equipList || !equipList->is_array()) return nullptr;
  for (const auto& r : *equipList) {
    const json* flat = member(r, "flat");
    // Records whose flat.equipType is missing or not text are passed over; the first record whose
    // type maps to the slot is taken.
    const auto type = flat ? textOf(member(*flat, "equipType")) : std::nullopt;
    if (!type) continue;
    if (artifactTypeFromOuterType(*type) == slot) return &r;
  }
  return nullptr;
}

// The record's weapon; nothing when it has none, or one whose id is of no known type.
std::optional<ShowcaseWeapon> readWeapon(const json* equipList, const std::string& target,
                                         const ShowcaseCatalogue& catalogue) {
  ShowcaseWeapon w;
  const json* record = weaponRecord(equipList);
  std::optional<std::string> id;
  if (record) {
    // itemId may be an integer or decimal text; a negative or unreadable id leaves no id.
    if (auto n = integerOrTextOf(member(*record, "itemId")); n && *n >= 0) id = std::to_string(*n);
  }
  // A missing weapon record, or an id of unknown type, makes the caller record noWeapon.
  if (!id || !weaponTypeOfShowcaseId(*id)) return std::nullopt;
  // An unset hasWeapon counts as not in the catalogue, and an unset fallbackWeapon gives the sword
  // key.
  if (catalogue.hasWeapon && catalogue.hasWeapon(*id)) {
    w.id = *id;
  } else {
    // A weapon newer than the catalogue: the custom weapon of the character's type.
    w.id = catalogue.fallbackWeapon ? catalogue.fallbackWeapon(target) : std::string("sword");
    w.fallback = true;
  }
  const json* weapon = member(*record, "weapon");
  if (auto lv = integerOf(member(*weapon, "level"))) {
    // Clamped to the panel range, then rounded up to a multiple of 5: 42 becomes 45. A missing or
    // non-integer level keeps the current one.
    w.level = roundUpTo(std::clamp<Int>(*lv, kWeaponLevel.low, kWeaponLevel.high), 5);
  }
  if (const json* affix = member(*weapon, "affixMap"); affix && affix->is_object() && !affix->empty()) {
    // Only the first entry of affixMap is read, whatever its key.
    if (auto r = integerOf(&affix->begin().value())) {
      // The stored value is one below the panel's refinement: 2 becomes 3, kept within the range.
      // A value at or above the top goes straight to the top, so adding 1 cannot overflow.
      w.refinement =
          *r >= kRefinement.high ? kRefinement.high : std::clamp<Int>(*r + 1, kRefinement.low, kRefinement.high);
    }
  }
  return w;
}

// The level of the main-stat table that stands for an artifact level of the game (0 to
// 20): the first one at or above it, as character and weapon levels are rounded up.
std::optional<int> tableLevel(int star, Int gameLevel) {
  if (gameLevel < 0 || gameLevel > kMaxArtifactLevel) return std::nullopt;
  // The search starts at 1 even for game level 0, and returns the first level for which the table
  // holds an HP main stat of that star rating.
  for (int level = std::max<int>(static_cast<int>(gameLevel), 1); level <= kMaxArtifactLevel; ++level)
    if (mainStatValue(ArtifactAttr::hp, star, level)) return level;
  return std::nullopt;
}

// The artifact record of a slot; a star rating or level that the slot cannot take makes
// the whole record fail (ShowcaseFault::artifactRank).
std::optional<ShowcaseArtifact> readArtifact(const json* equipList, ArtifactType slot, ShowcaseImport& out) {
  // A slot with no record is left out of the import, not refused.
  const json* record = artifactRecord(equipList, slot);
  if (!record) return std::nullopt;
  const json& flat = *member(*record, "flat");
  ShowcaseArtifact a;
  a.slot = slot;
  // A missing icon, or a set id outside the table, leaves setKey empty; that empty key is still
  // passed to deriveSetKeys.
  if (auto icon = textOf(member(flat, "icon"))) a.setKey = std::string(setKeyForShowcaseId(thirdPart(*icon)));
  // Star rating (flat.rankLevel) and level (reliquary.level, the game's level + 1).
  const std::optional<Int> star = integerOf(member(flat, "rankLevel"));
  const json* reliquary = member(*record, "reliquary");
  const std::optional<Int> level = integerOf(reliquary ? member(*reliquary, "level") : nullptr);
  // Records the fault only while none is set, so an earlier noWeapon or an earlier slot's reason
  // is kept; the slot is dropped either way.
  const auto refuse = [&](const std::string& what) -> std::optional<ShowcaseArtifact> {
    if (out.complete()) {
      out.fault = ShowcaseFault::artifactRank;
      out.stopReason = std::string(info(slot).name) + " " + what + " outside the slot's range";
    }
    return std::nullopt;
  };
  if (star) {
    // Accepted only from 0 to 9, and only if the table holds a level-1 HP main stat for it. The
    // range check comes first, so the cast to int cannot overflow.
    if (*star < 0 || *star > 9 || !mainStatValue(ArtifactAttr::hp, static_cast<int>(*star), 1)) {
      return refuse("star rating " + std::to_string(*star));
    }
    a.star = static_cast<int>(*star);
  }
  if (level) {
    // Every star rating of the table has the same levels.
    a.level = *level >= 1 ? tableLevel(a.star.value_or(5), *level - 1) : std::nullopt;
    if (!a.level) return refuse("reliquary level " + std::to_string(*level));
  }
  if (const json* main = member(flat, "reliquaryMainstat")) {
    if (auto tag = textOf(member(*main, "mainPropId")); tag && !tag->empty()) {
      // An unknown tag, or a main stat the slot cannot carry, keeps the slot's own.
      const std::optional<ArtifactAttr> attr = artifactAttrFromOuterTag(*tag);
      // An unknown tag is logged and a disallowed one is ignored; neither refuses the record.
      if (!attr)
        logging::logger().info("showcase main stat tag not known: " + *tag);
      else if (mainAllowed(slot, *attr))
        a.mainAttr = *attr;
    }
  }
  if (const json* subs = member(flat, "reliquarySubstats"); subs && subs->is_array()) {
    for (const auto& s : *subs) {
      const auto tag = textOf(member(s, "appendPropId"));
      const json* value = member(s, "statValue");
      // Skipped when the tag or value is missing, the value is not a number, the tag is not one of
      // the ten, or the value is negative or not finite.
      if (!tag || !value || !value->is_number()) continue;
      const auto attr = subStatFromTag(*tag);
      if (!attr) continue;
      double v = value->get<double>();
      if (!std::isfinite(v) || v < 0) continue;
      const double top = info(*attr).maxSubValue;
      // Values above the stat's largest sub value are cut to it; a largest value of 0 or less
      // leaves them uncapped.
      if (top > 0) v = std::min(v, top);
      a.subStats.emplace_back(*attr, v);
    }
  }
  return a;
}

std::string joinKeys(const std::vector<std::string>& keys) {
  std::string out = "[";
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i) out += ", ";
    out += keys[i];
  }
  return out + "]";
}

}  // namespace

const std::vector<std::pair<std::string_view, std::string_view>>& artifactSetKeyByShowcaseId() {
  return kSetKeyByShowcaseId;
}

std::string_view setKeyForShowcaseId(std::string_view id) {
  for (const auto& [showcaseId, key] : kSetKeyByShowcaseId)
    if (showcaseId == id) return key;
  return {};
}

std::optional<ArtifactAttr> subStatFromTag(std::string_view tag) {
  for (const auto& [t, attr] : kSubStatByTag)
    if (t == tag) return attr;
  return std::nullopt;
}

// Counts each key, keeps the order in which keys first occur, and walks that order. Keys x, x, y,
// y, z give A = x and B = y. Keys x, y, y, y, y give y for both. Keys x, x, y, y, y give B = y,
// since a count of 3 also fills.
std::pair<std::string, std::string> deriveSetKeys(const std::vector<std::string>& keys) {
  std::map<std::string, int> counts;
  std::vector<std::string> order;
  for (const auto& k : keys)
    if (counts[k]++ == 0) order.push_back(k);
  std::optional<std::string> a;
  std::optional<std::string> b;
  for (const auto& k : order) {
    const int n = counts[k];
    // A key held 4 or more times replaces any key already in A and ends the walk.
    if (n >= 4) {
      a = k;
      b = k;
      break;
    }
    // Once A is set, each further pair or triple replaces B, so the last one in that order wins.
    if (n >= 2) {
      if (!a)
        a = k;
      else
        b = k;
    }
  }
  return {a.value_or(""), b.value_or("")};
}

ShowcaseCatalogue ShowcaseCatalogue::fromManagers() {
  ShowcaseCatalogue c;
  c.hasWeapon = [](const std::string& id) { return WeaponManager::findWeapon(id) != nullptr; };
  // Tries the managed character's weapon type, then the catalogue row's weapon-type key, and takes
  // the first that is not diy; otherwise it gives the sword key.
  c.fallbackWeapon = [](const std::string& characterId) -> std::string {
    if (const CharacterPtr ch = CharacterManager::findCharacter(characterId)) {
      if (ch->weaponType != WeaponType::diy) return std::string(info(ch->weaponType).key);
    }
    if (const CharacterInfo* row = characterInfo(characterId)) {
      const WeaponType t = weaponTypeFromKey(row->wtype);
      if (t != WeaponType::diy) return std::string(info(t).key);
    }
    return "sword";  // the custom character's default
  };
  return c;
}

ShowcaseImport mapShowcaseRecord(const json& avatar, const std::string& target, const ShowcaseCatalogue& catalogue) {
  ShowcaseImport out;
  out.character = target;

  // Level.
  const json* propMap = member(avatar, "propMap");
  // The level is the "val" of propMap member "4001", as an integer or decimal text; anything else
  // refuses the record with noLevel.
  const json* levelProp = propMap ? member(*propMap, "4001") : nullptr;
  const auto level = integerOrTextOf(levelProp ? member(*levelProp, "val") : nullptr);
  if (!level) {
    out.fault = ShowcaseFault::noLevel;
    out.stopReason = "no character level";
    return out;
  }
  // Clamped to the panel range, then rounded up to a multiple of 10: level 81 becomes 90.
  out.level = roundUpTo(std::clamp<Int>(*level, kLevel.low, kLevel.high), 10);

  // Constellation.
  const json* talentIds = member(avatar, "talentIdList");
  // The number of ids in talentIdList, capped at the panel's top; no list gives 0.
  out.cons = talentIds && talentIds->is_array() ? std::min<Int>(static_cast<Int>(talentIds->size()), kCons.high) : 0;

  // Talents, in the answer's key order.
  const json* skills = member(avatar, "skillLevelMap");
  std::vector<Int> levels;
  if (skills && skills->is_object()) {
    // Relies on ordered_json keeping the answer's key order. Reading stops at the first value that
    // is not an integer, so later levels are not used.
    for (const auto& [key, value] : skills->items()) {
      (void)key;
      const auto v = integerOf(&value);
      if (!v) break;
      levels.push_back(*v);
    }
  }
  // For kAyaka, four levels are needed and the normal attack comes from the fourth; for everyone
  // else it comes from the first. Skill and burst are always the second and third.
  const bool ayaka = target == kAyaka;
  const std::size_t needed = ayaka ? 4 : 3;
  if (levels.size() < needed) {
    out.fault = ShowcaseFault::fewTalents;
    out.stopReason = "fewer than " + std::to_string(needed) + " talent levels";
    return out;
  }
  ShowcaseTalents t;
  t.natk = std::clamp<Int>(levels[ayaka ? 3 : 0], kNormalAttack.low, kNormalAttack.high);
  t.eskill = std::clamp<Int>(levels[1], kSkill.low, kSkill.high);
  t.eburst = std::clamp<Int>(levels[2], kBurst.low, kBurst.high);
  // With a catalogue row, the constellation's talent bonus is added and each sum is capped again;
  // without one, the read levels stand.
  if (const CharacterInfo* row = characterInfo(target)) {
    const TalentLevelBoost boost = constellationTalentBoost(row->constype, static_cast<int>(*out.cons));
    t.natk = std::min<Int>(t.natk + boost.normalAttack, kNormalAttack.high);
    t.eskill = std::min<Int>(t.eskill + boost.skill, kSkill.high);
    t.eburst = std::min<Int>(t.eburst + boost.burst, kBurst.high);
  }
  out.talents = t;

  // Weapon and artifacts.
  const json* equipList = member(avatar, "equipList");
  std::optional<ShowcaseWeapon> weapon = readWeapon(equipList, target, catalogue);
  // A missing weapon only records the fault; the artifacts are still read, but the import stays
  // incomplete.
  if (weapon) {
    out.weapon = std::move(*weapon);
  } else {
    out.fault = ShowcaseFault::noWeapon;
    out.stopReason = "no weapon of a known type";
  }
  // Slots are tried in enum order, so artifacts and setKeys stay aligned; a refused slot adds to
  // neither.
  for (ArtifactType slot : allValues<ArtifactType>()) {
    if (auto a = readArtifact(equipList, slot, out)) {
      out.setKeys.push_back(a->setKey);
      out.artifacts.push_back(std::move(*a));
    }
  }
  std::tie(out.setA, out.setB) = deriveSetKeys(out.setKeys);
  return out;
}

const json& showcaseAvatar(const json& answer, std::size_t index) {
  // An out-of-range index gets this empty object, which mapShowcaseRecord refuses with noLevel.
  static const json empty = json::object();
  const json* list = member(answer, "avatarInfoList");
  if (!list || !list->is_array() || index >= list->size()) return empty;
  return (*list)[index];
}

std::optional<WeaponType> weaponTypeOfShowcaseId(std::string_view id) {
  // Only the length and the first two characters are checked: "12501" gives claymore, while "1250"
  // gives nothing.
  if (id.size() != 5) return std::nullopt;
  for (const auto& [prefix, type] : kWeaponTypeByIdPrefix)
    if (id.starts_with(prefix)) return type;
  return std::nullopt;
}

std::vector<std::string> showcaseAvatarIds(const json& answer) {
  std::vector<std::string> ids;
  const json* list = member(answer, "avatarInfoList");
  if (!list || !list->is_array()) return ids;
  for (const auto& record : *list) {
    const auto id = integerOf(member(record, "avatarId"));
    // A record whose avatarId is missing, not an integer or negative gives "diy", so there is one
    // id per record.
    ids.push_back(id && *id >= 0 ? std::to_string(*id) : std::string("diy"));
  }
  return ids;
}

bool applyShowcaseImport(const ShowcaseImport& import, const ActionHooks& hooks) {
  auto& gs = GlobalState::instance();
  auto& log = logging::logger();
  // Checked before the scope and the character switch, so a refused import leaves the state
  // untouched.
  if (!import.complete()) {
    log.info("showcase import refused: " + import.stopReason);
    return false;
  }

  // Every write stores; the scope's end notifies once and the engine runs once.
  const GlobalState::QuietScope quiet(GlobalState::EngineRun::always);
  // Runs first, loading the character's detail through the hooks before any value is written.
  switchCharacter(import.character, hooks);

  if (import.level) gs.setLevel(*import.level);
  if (import.cons) gs.setCons(*import.cons);
  if (import.talents) {
    gs.setNatkLv(import.talents->natk);
    gs.setEskillLv(import.talents->eskill);
    gs.setEburstLv(import.talents->eburst);
  }

  const ShowcaseWeapon& w = import.weapon;
  log.info("weapon: " + w.id + (w.fallback ? " (custom)" : ""));
  gs.setWeaponSelect(w.id);
  if (w.level) gs.setWeaponLv(*w.level);
  if (w.refinement) gs.setWeaponRef(*w.refinement);
  weaponstatcontrol();

  for (ArtifactType slot : allValues<ArtifactType>()) {
    // Each slot is reset before its values are written; a slot without an artifact in the import
    // is reset and left so.
    gs.resetArtifactAttr(slot);
    const auto it = std::find_if(import.artifacts.begin(), import.artifacts.end(),
                                 [slot](const ShowcaseArtifact& a) { return a.slot == slot; });
    if (it == import.artifacts.end()) continue;
    if (it->star) gs.setArtifactStar(slot, *it->star);
    if (it->level) gs.setArtifactLevel(slot, *it->level);
    if (it->mainAttr) gs.setArtifactMainAttr(slot, *it->mainAttr);
    for (const auto& [attr, value] : it->subStats) {
      gs.setArtifactAttrOn(slot, attr, true);
      gs.setArtifactAttrValue(slot, attr, value);
    }
  }

  log.info("setnames:" + joinKeys(import.setKeys));
  log.info("Input: " + joinKeys(import.setKeys));
  log.info("SetA: " + import.setA);
  log.info("SetB: " + import.setB);
  gs.setArtifactSetA(import.setA);
  gs.setArtifactSetB(import.setB);
  // The pickers are given the set keys read back from the state after they are stored.
  artifactstatcontrol("A", gs.artifactSetA());
  artifactstatcontrol("B", gs.artifactSetB());
  return true;
}

}  // namespace talmora
