/*
 * Builds the reaction panel's entries once, in display order. Each entry pairs a reaction label,
 * which shows its bonus percent with one decimal, with one or more value rows read from top-level
 * values. The entry() and critEntry() helpers make one-row entries, and critEntry() also sets the
 * swatch for the crit form. Some entries are then adjusted: a condition, a column of their own, a
 * value gap or no trailing gap. reactionEntries() builds the list on its first call and returns
 * the same list on every later call.
 */
#include "catalogue/character_ids.h"
#include "lines/tables.h"

namespace talmora::lines {

namespace {

constexpr Colour lightBlue400{Swatch::lightBlue, 400};
constexpr Colour red400{Swatch::red, 400};
constexpr Colour red500{Swatch::red, 500};
constexpr Colour blue400{Swatch::blue, 400};
constexpr Colour purple400{Swatch::purple, 400};
constexpr Colour green500{Swatch::green, 500};

// One "DMG:" value row.
ReactionValueSpec dmg(Ex value, Colour colour, std::string_view suffix = {}) {
  return {key("DMG") + ":", std::move(value), colour, suffix};
}

ReactionEntry entry(Label label, ReactionValueSpec value) {
  ReactionEntry e;
  e.label = std::move(label);
  e.values.push_back(std::move(value));
  return e;
}

// A reaction whose plain form turns into a crit triplet while the reaction-crit switch
// is on.
ReactionEntry critEntry(Label label, ReactionValueSpec value, Swatch swatch) {
  // A swatch other than none marks the entry as having a crit form in shades of that swatch; plain
  // entries keep Swatch::none.
  ReactionEntry e = entry(std::move(label), std::move(value));
  e.critSwatch = swatch;
  return e;
}

std::vector<ReactionEntry> makeReactionEntries() {
  std::vector<ReactionEntry> v;

  // Foam is shown only while V(oceanhued4pOn) holds, and its plain form sits in a scrolling column
  // of its own.
  ReactionEntry foam = entry(key("Sea-Dyed Foam") + ":(30000HP)", dmg(V(oceanhuedFoamDmg), grey400));
  foam.condition = V(oceanhued4pOn);
  foam.ownColumn = true;
  v.push_back(foam);

  v.push_back(entry(key("Superconduct") + Req(V(superconductBonus), f1), dmg(V(superconductDmg), lightBlue400)));
  // The label's percent is the bonus times 4, printed with f1, so a bonus of 50 shows 200.0.
  v.push_back(entry(key("Overloaded") + Req(4 * V(overloadedBonus), f1), dmg(V(overloadedDmg), red400)));
  v.push_back(critEntry(key("Bloom") + Req(4 * V(bloomBonus), f1), dmg(V(bloomDmg), green500), Swatch::green));

  // Shown only for kNilou, in its own column; gapInColumn puts the gap after this entry inside
  // that column rather than below it.
  ReactionEntry cores = critEntry(key("Bountiful Cores Bloom") + Req(4 * V(bountifulCoresBloomBonus), f1),
                                  dmg(V(bountifulCoresBloomDmg), green500), Swatch::green);
  cores.condition = characterIs(kNilou);
  cores.ownColumn = true;
  cores.gapInColumn = true;
  v.push_back(cores);

  v.push_back(
      critEntry(key("Hyperbloom") + Req(6 * V(hyperbloomBonus), f1), dmg(V(hyperbloomDmg), green500), Swatch::green));
  v.push_back(critEntry(key("Burgeon") + Req(6 * V(burgeonBonus), f1), dmg(V(burgeonDmg), green500), Swatch::green));
  // Req has no "× 2" form, so this label is assembled by hand: num() prints 2.4 × bonus with one
  // decimal inside the literal, and the value row carries the same suffix.
  v.push_back(entry(key("Electro-Charged") + ":(" + num(2.4 * V(electroChargedBonus), f1) + "% \u00d7 2)",
                    dmg(V(electroChargedDmg), purple400, " \u00d7 2")));
  v.push_back(entry(key("Shattered") + Req(V(shatteredBonus), f1), dmg(V(shatteredDmg), grey400)));

  // Swirl is the only entry with several value rows, one per element, spaced 5 apart by valueGap.
  ReactionEntry swirl;
  swirl.label = key("Swirl") + Req(V(swirlBonus), f1);
  swirl.values = {
      {key("DMG on Cryo") + ":", V(swirlCryoDmg), lightBlue400, {}},
      {key("DMG on Pyro") + ":", V(swirlPyroDmg), red400, {}},
      {key("DMG on Hydro") + ":", V(swirlHydroDmg), blue400, {}},
      {key("DMG on Electro") + ":", V(swirlElectroDmg), purple400, {}},
  };
  swirl.valueGap = 5.0;
  v.push_back(swirl);

  ReactionEntry burning =
      critEntry(key("Burning") + Req(0.5 * V(burningBonus), f1), dmg(V(burningDmg), red500), Swatch::red);
  // The last entry ends the panel, so its trailing gap is set to 0 (no gap).
  burning.gapAfter = 0.0;
  v.push_back(burning);
  return v;
}

}  // namespace

const std::vector<ReactionEntry>& reactionEntries() {
  // A function-local static is initialised once, on the first call; C++ makes that initialisation
  // thread-safe.
  static const std::vector<ReactionEntry> entries = makeReactionEntries();
  return entries;
}

}  // namespace talmora::lines
