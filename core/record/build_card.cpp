/*
 * Builds what each build-browser card shows from a per-kind spec table. serverCard and savedCard
 * first apply their card rule, then fill a BuildCardModel through commonCard and add the kind's
 * own number, title, note, badge and index values. savedSlots applies the same rule as savedCard
 * to give the saved strip's indices, newest first. buildCardNames looks up display names
 * separately, for a chosen language, once a card model exists.
 */
#include "record/build_card.h"

#include "catalogue/character_info.h"
#include "catalogue/enums.h"
#include "catalogue/managers.h"
#include "colour/colour.h"

namespace talmora {

namespace {

using enum CardAction;

// One row per BuildCardKind, looked up by buildCardSpec. Only the verified row carries title, note
// and badges; the saved row alone skips the set-icon requirement.
const BuildCardSpec kSpecs[] = {
    // kind                   strip  index  title  badges icons  filter  actions
    {BuildCardKind::verified, 650, false, true, true, true, false, {openLink, copyPanel}},
    {BuildCardKind::shared, 515, false, false, false, true, false, {openLink, copyPanel}},
    {BuildCardKind::saved, 515, true, false, false, false, true, {copyPanel, deletePanel}},
};

// An unknown id gives "", which the renderer treats as a missing picture.
std::string characterImage(const std::string& id) {
  const CharacterPtr c = CharacterManager::findCharacter(id);
  return c ? c->entity.imagelargeurl : std::string();
}

std::string weaponImage(const std::string& id) {
  const WeaponPtr w = WeaponManager::findWeapon(id);
  return w ? w->entity.imageurl : std::string();
}

// A letter or mark followed by a number ("C2", "#4"), built without the temporary
// concatenation that GCC 12 misreports under -Wrestrict.
std::string prefixed(char mark, int n) {
  std::string s(1, mark);
  s += std::to_string(n);
  return s;
}

// A set key with no icon gives "", not an error.
std::string setIcon(const std::string& key) { return std::string(artifactSetIcon(key).value_or("")); }

// The view points into catalogue data, not into `key`, so it outlives the argument.
std::string_view setName(const std::string& key) {
  const auto set = enumFromName<ArtifactSet>(key);
  return set ? info(*set).setName : std::string_view();
}

// First works out how the tag looks over that fixed backdrop. readableOn then returns a colour
// from the card colour that meets large-text contrast on it. The top byte is masked off to give
// plain RGB.
std::uint32_t refinementColor(std::uint32_t color) {
  const std::uint32_t worstGround = colour::laidOver(kRefinementTag, 0xFF000000u);
  return colour::readableOn(0xFF000000u | color, worstGround, colour::kLargeTextContrast) & 0xFFFFFFu;
}

// The picture group and texts that every card of a readable build shows.
template <class Build>
BuildCardModel commonCard(const BuildCardSpec& spec, const Build& b, const CharacterInfo& info) {
  // Shared by DBuild and SBuild, which both have these fields. Only the spec's titleAndNote flag
  // and actions are copied; the number, title and badges are left to the caller.
  BuildCardModel m;
  m.kind = spec.kind;
  m.consText = prefixed('C', b.cons);
  m.color = info.tcolor.primary;
  m.characterId = b.character;
  m.characterImage = characterImage(b.character);
  m.weaponId = b.weapon;
  m.weaponImage = weaponImage(b.weapon);
  m.refinementText = prefixed('R', b.weaponref);
  m.refinementColor = refinementColor(m.color);
  m.setIconA = setIcon(b.artifactAselect);
  m.setIconB = setIcon(b.artifactBselect);
  m.setNameA = setName(b.artifactAselect);
  m.setNameB = setName(b.artifactBselect);
  m.titleAndNote = spec.titleAndNote;
  m.actions = spec.actions;
  m.buildinfo = b.buildinfo;
  return m;
}

// The saved card rule: a row in the character table and the filter's character; an
// unreadable entry under "ALL" only.
bool savedShown(const SavedEntry& e, std::string_view filter) {
  // An unreadable entry has no character to match, so it is kept only for the unfiltered view.
  if (!e.build) return filter == "ALL";
  // A readable build whose character has no table row is hidden even under "ALL". savedCard relies
  // on this to dereference characterInfo safely.
  return characterInfo(e.build->character) && (filter == "ALL" || filter == e.build->character);
}

}  // namespace

BuildCardNames buildCardNames(const BuildCardModel& card, const std::string& language) {
  BuildCardNames names;
  names.setA = card.setNameA;
  names.setB = card.setNameB;
  // No character match leaves the name "".
  if (const CharacterPtr c = CharacterManager::findCharacter(card.characterId)) names.character = c->getName(language);
  try {
    // Only the weapon lookup is guarded; an exception from the character lookup still propagates.
    if (const WeaponPtr w = WeaponManager::findWeapon(card.weaponId)) names.weapon = w->getName(language);
  } catch (const std::exception&) {
    // a weapon whose detail cannot be read: no name
  }
  return names;
}

const BuildCardSpec& buildCardSpec(BuildCardKind kind) {
  for (const auto& s : kSpecs)
    if (s.kind == kind) return s;
  // An unknown kind falls back to the first (verified) row.
  return kSpecs[0];
}

std::optional<BuildCardModel> serverCard(BuildCardKind kind, const DBuild& build) {
  const BuildCardSpec& spec = buildCardSpec(kind);
  const CharacterInfo* info = characterInfo(build.character);
  if (!info) return std::nullopt;
  // Verified and shared cards are dropped if either set key has no icon; saved cards skip this
  // check.
  if (spec.needsSetIcons && (!artifactSetIcon(build.artifactAselect) || !artifactSetIcon(build.artifactBselect)))
    return std::nullopt;
  BuildCardModel m = commonCard(spec, build, *info);
  // For example, id "57" gives "#57".
  m.numberText = "#" + build.id;
  m.id = build.id;
  if (spec.titleAndNote) {
    m.title = build.cntitle;
    m.note = build.cninfo;
  }
  m.verifiedBadge = spec.badges;
  // The official badge needs both a badge-bearing kind and the server's flag.
  m.officialBadge = spec.badges && build.isofficial;
  return m;
}

std::optional<BuildCardModel> savedCard(const SavedEntry& entry, std::string_view filter) {
  const BuildCardSpec& spec = buildCardSpec(BuildCardKind::saved);
  if (!savedShown(entry, filter)) return std::nullopt;
  const std::string number = prefixed('#', entry.index);
  if (!entry.build) {
    BuildCardModel m;
    m.kind = spec.kind;
    m.readable = false;
    m.numberText = number;
    // A bare card offers only Delete. Its buildinfo is the raw stored text, which
    // withoutSavedBuild compares as `expected`.
    m.actions = {deletePanel};
    m.storedIndex = entry.index;
    m.buildinfo = entry.text;
    return m;
  }
  const SBuild& b = *entry.build;
  BuildCardModel m = commonCard(spec, b, *characterInfo(b.character));
  m.numberText = number;
  m.storedIndex = entry.index;
  return m;
}

std::vector<int> savedSlots(const std::vector<SavedEntry>& entries, std::string_view filter) {
  std::vector<int> slots;
  // Walking backwards gives newest first: three shown entries yield {2, 1, 0}.
  for (int i = static_cast<int>(entries.size()) - 1; i >= 0; --i)
    if (savedShown(entries[i], filter)) slots.push_back(i);
  return slots;
}

}  // namespace talmora
