/*
 * Keeps the catalogue of characters, weapons and artifact sets in three process-wide maps keyed by
 * id. Each manager's init fills its map from a list file, and per-entry detail files refine the
 * records. Character init reads the first character's detail up front and keeps its parse for the
 * next load. Weapon and artifact init mark listed ids as pending, and a lookup or a full listing
 * reads their details lazily, replacing the map value with a detail-loaded record. File failures
 * are reported as asset faults and rethrown; init catches and logs them. reset clears each map
 * with its pending or kept state.
 */
#include "catalogue/managers.h"

#include <algorithm>
#include <optional>
#include <unordered_set>
#include <vector>

#include "catalogue/asset_faults.h"
#include "catalogue/character_ids.h"
#include "catalogue/logging.h"
#include "catalogue/weapon_ids.h"

namespace talmora {
namespace {

// Function-local statics, like the two below, built on first use and shared by every manager call
// until reset clears them.
OrderedMap<std::string, CharacterPtr>& characters() {
  static OrderedMap<std::string, CharacterPtr> map;
  return map;
}

OrderedMap<std::string, WeaponPtr>& weapons() {
  static OrderedMap<std::string, WeaponPtr> map;
  return map;
}

OrderedMap<std::string, ArtifactPtr>& artifacts() {
  static OrderedMap<std::string, ArtifactPtr> map;
  return map;
}

OrderedMap<std::string, std::string> buildTable(std::initializer_list<std::pair<const char*, const char*>> rows) {
  OrderedMap<std::string, std::string> m;
  for (const auto& [k, v] : rows) m.set(k, v);
  return m;
}

// A missing key yields a static null rather than throwing, so fromJson receives null for that
// field. The returned reference stays valid after the call.
const Json& member(const Json& object, const char* key) {
  static const Json kNull;
  if (!object.is_object()) {
    throw JsonTypeError("list entry is not an object: " + jsonTextForm(object));
  }
  const auto it = object.find(key);
  return it == object.end() ? kNull : *it;
}

// Runs `read`, which reads the shipped file at `path`: a failure is reported as that
// file's fault and passed on.
template <class Read>
auto readingFile(const std::string& path, Read read) -> decltype(read()) {
  // The fault is reported before the rethrow, so the caller still sees the failure and can log it.
  try {
    return read();
  } catch (const std::exception& e) {
    reportAssetFault(path, e);
    throw;
  }
}

// The "data" list of a list file.
Json readListData(const std::string& path) {
  // Json::parse throws on malformed text, and readingFile reports that as the file's fault.
  Json doc = Json::parse(loadLibJsonString(path));
  if (!doc.is_object()) throw JsonTypeError(path + ": not a JSON object");
  const auto it = doc.find("data");
  if (it == doc.end() || !it->is_array()) throw JsonTypeError(path + ": \"data\" is not a list");
  return std::move(*it);
}

// Calls `add` with each entry of the list file at `path`: a failure is reported as that
// file's fault and passed on.
template <class Add>
void forEachListed(const std::string& path, Add add) {
  readingFile(path, [&] {
    // A throwing entry ends the loop. Entries added before it stay in the map.
    for (const Json& element : readListData(path)) add(element);
  });
}

std::string entryId(const Json& element) {
  const Json& id = member(element, "id");
  // A numeric or missing id throws rather than being turned into text.
  if (!id.is_string()) throw JsonTypeError("type '" + jsonTextForm(id) + "' is not a subtype of type 'String' (id)");
  return id.get<std::string>();
}

// The path of an entry's detail file; throws for an id that cannot be part of one.
std::string detailPath(const std::string& kind, const std::string& id) {
  // An invalid id throws here, before readingFile, so it is logged but never reported as an asset
  // fault. dump() quotes and escapes the id in the log line.
  if (!isValidCatalogueId(id)) {
    logging::logger().error("invalid " + kind + " id: " + Json(id).dump());
    throw CatalogueError("invalid " + kind + " id");
  }
  return "assets/" + kind + "/" + id + ".json";
}

// The text of an entry's detail file.
std::string readDetailText(const std::string& kind, const std::string& id) {
  return loadLibJsonString(detailPath(kind, id));
}

// The JSON object of a detail file's text.
Json parseDetail(const std::string& kind, const std::string& id, const std::string& text) {
  Json doc = Json::parse(text);
  if (!doc.is_object()) throw JsonTypeError("assets/" + kind + "/" + id + ".json: not a JSON object");
  return doc;
}

// The JSON object of an entry's detail file.
Json readDetail(const std::string& kind, const std::string& id) {
  return parseDetail(kind, id, readDetailText(kind, id));
}

// The detail that init() reads first, kept with its text: the next character load
// takes it instead of parsing the same text again.
struct KeptDetail {
  // Id and exact file text of the parse, both compared before the doc is reused.
  std::string id;
  std::string text;
  Json doc;
};

std::optional<KeptDetail>& keptCharacterDetail() {
  static std::optional<KeptDetail> kept;
  return kept;
}

// A record already marked detailLoaded is returned unchanged. Otherwise the detail text is always
// read again, and a kept parse is used only if both its id and its full text match, so a changed
// file is parsed anew. The new record takes order, spoiler and supported from the given one and
// replaces the map value. Holders of the old pointer keep the old record.
CharacterPtr loadCharacter(const CharacterPtr& character, bool keep) {
  if (!character) throw CatalogueError("no character");
  if (character->detailLoaded) return character;
  const std::string id = character->entity.id;
  std::string text;
  Json detail;
  auto result = readingFile(detailPath("character", id), [&] {
    text = readDetailText("character", id);
    // Moving out of an optional leaves it engaged with a moved-from value. The reset makes the
    // kept parse usable at most once, even when it does not match.
    std::optional<KeptDetail> kept = std::move(keptCharacterDetail());
    keptCharacterDetail().reset();
    detail = kept && kept->id == id && kept->text == text ? std::move(kept->doc) : parseDetail("character", id, text);
    Character loaded = Character::fromJson(detail, character->order, character->spoiler, character->supported);
    loaded.detailLoaded = true;
    return std::make_shared<const Character>(std::move(loaded));
  });
  characters().set(id, result);
  logging::logger().info("loaded character: " + result->entity.id);
  // Only init passes keep, so only the first character's parse is held for reuse.
  if (keep) keptCharacterDetail() = KeptDetail{id, std::move(text), std::move(detail)};
  return result;
}

// Listed entries whose detail file is not read yet: each is read on its first lookup,
// so the start reads only the lists.
std::unordered_set<std::string>& pendingWeapons() {
  static std::unordered_set<std::string> ids;
  return ids;
}

std::unordered_set<std::string>& pendingArtifacts() {
  static std::unordered_set<std::string> ids;
  return ids;
}

// Reads the detail of a pending entry once; a failing read is logged and keeps the
// list record.
template <class Ptr, class Load>
void settleDetail(std::unordered_set<std::string>& pending, const OrderedMap<std::string, Ptr>& map,
                  const std::string& id, const std::string& kind, Load load) {
  // Returns early for ids that are not pending. The id is erased before loading, so a failing read
  // is not retried on later lookups.
  if (pending.empty() || pending.erase(id) == 0) return;
  const Ptr* found = map.find(id);
  if (!found) return;
  // Copying the pointer keeps the record alive while the load overwrites its map entry.
  const Ptr record = *found;  // the load replaces the map's value
  try {
    load(record);
  } catch (const std::exception& e) {
    // The list record stays in the map and the id is no longer pending, so the detail is not read
    // again until reset and init.
    logging::logger().error("load " + kind + " detail exception: " + e.what());
  }
}

// Reads every pending detail, in catalogue order.
template <class Ptr, class Load>
void settleAllDetails(std::unordered_set<std::string>& pending, const OrderedMap<std::string, Ptr>& map,
                      const std::string& kind, Load load) {
  // Ids are gathered first because each load rewrites map entries during the walk. The final clear
  // also drops pending ids that have no map entry.
  if (pending.empty()) return;
  std::vector<std::string> ids;
  for (const auto& [id, record] : map) {
    if (pending.count(id)) ids.push_back(id);
  }
  for (const std::string& id : ids) settleDetail(pending, map, id, kind, load);
  pending.clear();
}

void settleWeapon(const std::string& id) {
  settleDetail(pendingWeapons(), weapons(), id, "weapon", [](const WeaponPtr& w) { WeaponManager::loadFromRemote(w); });
}

void settleArtifact(const std::string& id) {
  settleDetail(pendingArtifacts(), artifacts(), id, "artifact",
               [](const ArtifactPtr& a) { ArtifactManager::loadFromRemote(a); });
}

// A new record on each call, never stored in the map. Its level rows copy the levels of the map's
// first character with zero base stats, and with an empty catalogue it has none.
CharacterPtr emptyDiyCharacter() {
  Character c = Character::getEmptyDiyCharacter();
  if (!characters().empty()) {
    for (const auto& row : characters().entries().front().second->entity.leveldata) {
      CharacterLeveldata zero;
      zero.level = row.level;
      zero.baseHp = 0.0;
      zero.baseAttack = 0.0;
      zero.baseDefense = 0.0;
      c.entity.leveldata.push_back(std::move(zero));
    }
  }
  return std::make_shared<const Character>(std::move(c));
}

// Built fresh and not stored. detailLoaded is true, so loadFromRemote returns it unchanged instead
// of looking for a "diy" detail file.
WeaponPtr diyWeapon(WeaponType type) {
  Weapon w;
  w.entity.id = "diy";
  w.entity.imageurl = std::string(info(type).icon);
  w.entity.type = std::string(info(type).key);
  w.entity.rarity = 0;
  w.detailLoaded = true;
  w.spoiler = false;
  w.weaponType = type;
  return std::make_shared<const Weapon>(std::move(w));
}

}  // namespace

// Only ASCII letters, digits and '-' are allowed, so an id cannot put a slash or dot into the
// detail path. "a-b1" passes and "../x" fails.
bool isValidCatalogueId(std::string_view id) {
  if (id.empty()) return false;
  return std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
  });
}

const OrderedMap<std::string, std::string>& characterIdByShortName() {
  // Built once on the first call, in the row order given.
  static const auto kTable = buildTable({
      {"ganyu", kGanyu},         {"yoimiya", kYoimiya}, {"ayaka", kAyaka},         {"raiden", kRaiden},
      {"eula", kEula},           {"hutao", kHutao},     {"itto", kItto},           {"xiao", kXiao},
      {"zhongli", kZhongli},     {"yae", kYae},         {"ayato", kAyato},         {"xingqiu", kXingqiu},
      {"xiangling", kXiangling}, {"yelan", kYelan},     {"tartaglia", kTartaglia}, {"kokomi", kKokomi},
      {"tighnari", kTighnari},   {"nilou", kNilou},     {"cyno", kCyno},           {"nahida", kNahida},
      {"keqing", kKeqing},       {"fischl", kFischl},   {"wanderer", kWanderer},   {"alhaitham", kAlhaitham},
      {"dehya", kDehya},         {"baizhu", kBaizhu},   {"jean", kJean},           {"noelle", kNoelle},
      {"lyney", kLyney},
  });
  return kTable;
}

const OrderedMap<std::string, std::string>& weaponIdByShortName() {
  static const auto kTable = buildTable({
      {"amos", weapon_id::kAmosBow},
      {"skywardharp", weapon_id::kSkywardHarp},
      {"alleyhunter", weapon_id::kAlleyHunter},
      {"blackcliffwarbow", weapon_id::kBlackcliffWarbow},
      {"compoundbow", weapon_id::kCompoundBow},
      {"elegyfortheend", weapon_id::kElegyForTheEnd},
      {"favoniuswarbow", weapon_id::kFavoniusWarbow},
      {"prototypecrescent", weapon_id::kPrototypeCrescent},
      {"rust", weapon_id::kRust},
      {"sacrificialbow", weapon_id::kSacrificialBow},
      {"thestringless", weapon_id::kTheStringless},
      {"theviridescenthunt", weapon_id::kTheViridescentHunt},
      {"windblumeode", weapon_id::kWindblumeOde},
      {"slingshot", weapon_id::kSlingshot},
      {"sharpshooteroath", weapon_id::kSharpshootersOath},
      {"recurvebow", weapon_id::kRecurveBow},
      {"messenger", weapon_id::kMessenger},
      {"thunderingpulse", weapon_id::kThunderingPulse},
      {"mistsplitterreforged", weapon_id::kMistsplitterReforged},
      {"skywardblade", weapon_id::kSkywardBlade},
      {"amenomakageuchi", weapon_id::kAmenomaKageuchi},
      {"blackclifflongsword", weapon_id::kBlackcliffLongsword},
      {"theblacksword", weapon_id::kTheBlackSword},
      {"jadecutter", weapon_id::kPrimordialJadeCutter},
      {"engulfinglightning", weapon_id::kEngulfingLightning},
      {"skywardspine", weapon_id::kSkywardSpine},
      {"catch", weapon_id::kTheCatch},
      {"homa", weapon_id::kStaffOfHoma},
      {"deathmatch", weapon_id::kDeathmatch},
      {"primordialjadewingedspear", weapon_id::kPrimordialJadeWingedSpear},
      {"dragonsbane", weapon_id::kDragonsBane},
      {"brokenpines", weapon_id::kSongOfBrokenPines},
      {"redhorn", weapon_id::kRedhornStonethresher},
      {"wolf", weapon_id::kWolfsGravestone},
      {"sealord", weapon_id::kLuxuriousSeaLord},
      {"whiteblind", weapon_id::kWhiteblind},
      {"serpent", weapon_id::kSerpentSpine},
      {"snowtomb", weapon_id::kSnowTombedStarsilver},
      {"unforged", weapon_id::kTheUnforged},
      {"skywardpride", weapon_id::kSkywardPride},
      {"polarstar", weapon_id::kPolarStar},
      {"hamayumi", weapon_id::kHamayumi},
      {"blacktassel", weapon_id::kBlackTassel},
      {"favoniuslance", weapon_id::kFavoniusLance},
      {"vortex", weapon_id::kVortexVanquisher},
      {"kagura", weapon_id::kKagurasVerity},
      {"whitetassel", weapon_id::kWhiteTassel},
      {"dragonspine", weapon_id::kDragonspineSpear},
      {"crescentpike", weapon_id::kCrescentPike},
      {"memoryofdust", weapon_id::kMemoryOfDust},
      {"lostprayer", weapon_id::kLostPrayerToTheSacredWinds},
      {"skywardatlas", weapon_id::kSkywardAtlas},
      {"widsith", weapon_id::kTheWidsith},
      {"haran", weapon_id::kHaranGeppakuFutsu},
      {"sacrificial", weapon_id::kSacrificialSword},
      {"aqua", weapon_id::kAquaSimulacra},
      {"ttds", weapon_id::kThrillingTalesOfDragonSlayers},
      {"moonglow", weapon_id::kEverlastingMoonglow},
      {"amber", weapon_id::kPrototypeAmber},
      {"hunter", weapon_id::kHuntersPath},
      {"khaj", weapon_id::kKeyOfKhajNisut},
      {"scarletsand", weapon_id::kStaffOfTheScarletSands},
      {"harbinger", weapon_id::kHarbingerOfDawn},
      {"freedomsworn", weapon_id::kFreedomSworn},
      {"ironsting", weapon_id::kIronSting},
      {"atfd", weapon_id::kAThousandFloatingDreams},
      {"magicguide", weapon_id::kMagicGuide},
      {"sacrificialfragments", weapon_id::kSacrificialFragments},
      {"wanderingevenstar", weapon_id::kWanderingEvenstar},
      {"lionroar", weapon_id::kLionsRoar},
      {"tulaytullah", weapon_id::kTulaytullahsRemembrance},
      {"foliar", weapon_id::kLightOfFoliarIncision},
      {"reedsea", weapon_id::kBeaconOfTheReedSea},
      {"favoniussword", weapon_id::kFavoniusSword},
      {"jadefall", weapon_id::kJadefallsSplendor},
      {"thefirstgreatmagic", weapon_id::kTheFirstGreatMagic},
  });
  return kTable;
}

// ---- characters ----

void CharacterManager::init() {
  // The first character's detail leads the catalogue; when it cannot be read, the list
  // is read all the same.
  try {
    // Not spoiler, supported and order 0 are the values the loaded record carries. keep=true holds
    // its parse for the next loadCharacter of this id.
    auto placeholder = std::make_shared<Character>();
    placeholder->entity.id = kGanyu;
    placeholder->spoiler = false;
    placeholder->supported = true;
    placeholder->order = 0;
    loadCharacter(placeholder, true);
  } catch (const std::exception& e) {
    logging::logger().error(std::string("load characters exception: ") + e.what());
  }
  try {
    // Read even after a failed first detail. List entries are set by id, so the first character is
    // set again from its list entry; the kept parse then lets a later loadFromRemote skip a second
    // parse if the file is unchanged.
    forEachListed("assets/characterlist.json", [](const Json& element) {
      // order, spoiler and supported pass as raw JSON members, null when the entry lacks them.
      Character c = Character::fromJson(element, member(element, "order"), member(element, "spoiler"),
                                        member(element, "supported"));
      characters().set(entryId(element), std::make_shared<const Character>(std::move(c)));
    });
    logging::logger().debug("loaded characters: " + std::to_string(characters().size()));
  } catch (const std::exception& e) {
    logging::logger().error(std::string("load characters exception: ") + e.what());
  }
}

CharacterPtr CharacterManager::findCharacter(const std::string& key) {
  std::string id = key;
  // Short names win over "diy". Unlike weapons, no detail is read here: a found record may lack
  // its detail until loadFromRemote.
  if (const std::string* mapped = characterIdByShortName().find(key)) {
    id = *mapped;
  } else if (key == "diy") {
    return emptyDiyCharacter();
  }
  const CharacterPtr* found = characters().find(id);
  return found ? *found : nullptr;
}

CharacterPtr CharacterManager::getCharacter(const std::string& key) {
  if (CharacterPtr c = findCharacter(key)) return c;
  throw CatalogueError("unknown character: " + key);
}

OrderedMap<std::string, CharacterPtr> CharacterManager::getCharacters(bool withDiy) {
  // A copy, so adding "diy" never touches the catalogue.
  OrderedMap<std::string, CharacterPtr> copy = characters();
  if (withDiy) copy.set("diy", emptyDiyCharacter());
  return copy;
}

OrderedMap<std::string, CharacterPtr> CharacterManager::getSortedCharacters() {
  std::vector<CharacterPtr> records;
  for (const auto& [id, c] : getCharacters(true)) records.push_back(c);
  // stable_sort keeps map order among equal order values. Unsupported records are dropped
  // afterwards, and entries are keyed by entity.id rather than by their map key.
  std::stable_sort(records.begin(), records.end(),
                   [](const CharacterPtr& a, const CharacterPtr& b) { return a->order < b->order; });
  OrderedMap<std::string, CharacterPtr> sorted;
  for (const CharacterPtr& c : records) {
    if (c->supported) sorted.set(c->entity.id, c);
  }
  return sorted;
}

CharacterPtr CharacterManager::loadFromRemote(const CharacterPtr& character) { return loadCharacter(character, false); }

// The kept parse is cleared too, so it cannot outlive the catalogue it belongs to.
void CharacterManager::reset() {
  characters().clear();
  keptCharacterDetail().reset();
}

// ---- weapons ----

void WeaponManager::init() {
  // Ids are collected while the list is read and marked pending only afterwards. After a failure
  // midway, the entries already added are still pending.
  std::vector<std::string> listed;
  // The default weapon's detail leads the catalogue; when it cannot be read, the list is
  // read all the same.
  try {
    // Loads the default weapon's detail into the map. The list read below then sets that id again
    // and marks it pending too.
    auto placeholder = std::make_shared<Weapon>();
    placeholder->entity.id = Character::getDefaultWeapon();
    loadFromRemote(placeholder);
  } catch (const std::exception& e) {
    logging::logger().error(std::string("load weapons exception: ") + e.what());
  }
  try {
    forEachListed("assets/weaponlist.json", [&listed](const Json& element) {
      const std::string id = entryId(element);
      weapons().set(id, std::make_shared<const Weapon>(Weapon::fromJson(element, member(element, "spoiler"))));
      listed.push_back(id);
    });
    logging::logger().debug("loaded weapons: " + std::to_string(weapons().size()));
  } catch (const std::exception& e) {
    logging::logger().error(std::string("load weapons exception: ") + e.what());
  }
  pendingWeapons().insert(listed.begin(), listed.end());
}

WeaponPtr WeaponManager::findWeapon(const std::string& key) {
  std::string id = key;
  // Short names come first. A weapon type key then gives a fresh diy weapon of that type, without
  // a map lookup. Anything else is used as the id, and its pending detail is read before the
  // lookup.
  if (const std::string* mapped = weaponIdByShortName().find(key)) {
    id = *mapped;
  } else if (const WeaponType type = weaponTypeFromKey(key); type != WeaponType::diy) {
    return diyWeapon(type);
  }
  settleWeapon(id);
  const WeaponPtr* found = weapons().find(id);
  return found ? *found : nullptr;
}

WeaponPtr WeaponManager::getWeapon(const std::string& key) {
  if (WeaponPtr w = findWeapon(key)) return w;
  throw CatalogueError("unknown weapon: " + key);
}

OrderedMap<std::string, WeaponPtr> WeaponManager::getWeapons() {
  // Every pending detail is read before the copy, so the returned records carry their details
  // where the reads succeeded.
  settleAllDetails(pendingWeapons(), weapons(), "weapon", [](const WeaponPtr& w) { loadFromRemote(w); });
  return weapons();
}

// An invalid id throws from detailPath before readingFile. spoiler carries over from the given
// record. The id leaves the pending set only after a successful read.
WeaponPtr WeaponManager::loadFromRemote(const WeaponPtr& weapon) {
  if (!weapon) throw CatalogueError("no weapon");
  if (weapon->detailLoaded) return weapon;
  const std::string id = weapon->entity.id;
  auto result = readingFile(detailPath("weapon", id), [&] {
    Weapon loaded = Weapon::fromJson(readDetail("weapon", id), weapon->spoiler);
    loaded.detailLoaded = true;
    return std::make_shared<const Weapon>(std::move(loaded));
  });
  weapons().set(id, result);
  pendingWeapons().erase(id);
  logging::logger().info("loaded weapon: " + result->entity.id);
  return result;
}

void WeaponManager::reset() {
  weapons().clear();
  pendingWeapons().clear();
}

// ---- artifact sets ----

void ArtifactManager::init() {
  // Unlike the other two managers, no detail is read up front; every set starts pending.
  std::vector<std::string> listed;
  try {
    forEachListed("assets/artifactlist.json", [&listed](const Json& element) {
      const std::string id = entryId(element);
      artifacts().set(id, std::make_shared<const Artifact>(Artifact::fromJson(element, member(element, "spoiler"))));
      listed.push_back(id);
    });
    logging::logger().debug("loaded artifacts: " + std::to_string(artifacts().size()));
  } catch (const std::exception& e) {
    logging::logger().error(std::string("load artifacts exception: ") + e.what());
  }
  pendingArtifacts().insert(listed.begin(), listed.end());
}

ArtifactPtr ArtifactManager::findArtifact(const std::string& id) {
  // No short names: the key must be the set's id.
  settleArtifact(id);
  const ArtifactPtr* found = artifacts().find(id);
  return found ? *found : nullptr;
}

ArtifactPtr ArtifactManager::getArtifact(const std::string& id) {
  if (ArtifactPtr a = findArtifact(id)) return a;
  throw CatalogueError("unknown artifact set: " + id);
}

OrderedMap<std::string, ArtifactPtr> ArtifactManager::getArtifacts() {
  settleAllDetails(pendingArtifacts(), artifacts(), "artifact", [](const ArtifactPtr& a) { loadFromRemote(a); });
  return artifacts();
}

// Same steps as WeaponManager::loadFromRemote, over the artifact map and pending set.
ArtifactPtr ArtifactManager::loadFromRemote(const ArtifactPtr& artifact) {
  if (!artifact) throw CatalogueError("no artifact set");
  if (artifact->detailLoaded) return artifact;
  const std::string id = artifact->entity.id;
  auto result = readingFile(detailPath("artifact", id), [&] {
    Artifact loaded = Artifact::fromJson(readDetail("artifact", id), artifact->spoiler);
    loaded.detailLoaded = true;
    return std::make_shared<const Artifact>(std::move(loaded));
  });
  artifacts().set(id, result);
  pendingArtifacts().erase(id);
  logging::logger().info("loaded artifact: " + result->entity.id);
  return result;
}

// Clearing the pending set as well stops later lookups from trying to read details for ids no
// longer in the map.
void ArtifactManager::reset() {
  artifacts().clear();
  pendingArtifacts().clear();
}

}  // namespace talmora
