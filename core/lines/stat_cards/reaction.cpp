/*
 * Builds the reaction card from an elemental mastery section followed by thirteen reaction
 * sections. The mastery section lists EM sources, starting from the character's ascension value
 * looked up in characterEmTable. Each reaction section comes from one ReactionSpec through
 * reactionSection. That function adds an EM row, then only the set rows and HP rows whose spec
 * fields are non-zero, and passes every row through fifth().
 */
#include "calc/ascension_tables.h"
#include "calc/global_state.h"
#include "catalogue/character_ids.h"
#include "catalogue/weapon_ids.h"
#include "lines/stat_card.h"

namespace talmora::lines {

namespace {

using enum Swatch;
using A = ArtifactAttr;

const Ex r = weaponRef();

StatRow fixed(std::string_view label, Cond when, int value, Colour colour) {
  return stat(key(label), std::move(when), value, plain, colour);
}

// The character's ascension mastery: whether the table has a row, and its value.
Cond hasEmRow() {
  // This is evaluated against the panel context when needed. It is true when characterEmTable has
  // a row for the current character, so the baseEM row hides for characters without one.
  return Ex::computed([](const PanelContext& c) {
    return Num::boolean(findAscensionRow(characterEmTable, c.v.currentcharacter) != nullptr);
  });
}
Ex ascensionEm() {
  return Ex::computed([](const PanelContext& c) {
    // Looks up the table value at the level held in the state fields, then converts it to Int
    // before wrapping it as an integer number.
    return Num::integer(
        static_cast<Int>(ascensionValue(characterEmTable, c.v.currentcharacter, c.stateFields().level)));
  });
}

StatSection mastery() {
  const A em = A::em;
  StatSection s;
  s.key = "mastery";
  // The headline carries no percent signs: "<base> + <bonus> = <total>", with only bonus and total
  // given NumFmt::Round1.
  s.headline = key("Elemental Mastery") + ":" + num(V(baseEm)) + " + " + num(V(bonusEm), NumFmt::Round1) + " = " +
               num(V(totalEm), NumFmt::Round1);
  s.bar = BarKind::atkScale;
  s.inset = false;
  // a1 and a2 show only sub-stat EM, while a3 to a5 each get a main-stat row and a sub-stat row.
  // glided4 gives 150 - 50 * count, so a count of 1 gives 100 and 3 gives 0. At r = 1, 30000 HP
  // and 3 stacks, Khaj-Nisut 1 gives 30000 * 0.12 * 3 / 100 = 108, and Khaj-Nisut 2 gives 30000 *
  // 0.2 / 100 = 60. A Thousand Floating Dreams uses count minus 1 here, so a count of 3 at r = 1
  // gives 64.
  s.rows = {
      stat(key("baseEM"), hasEmRow(), ascensionEm(), plain, hue(red)),
      stat(key("weapon"), V(weaponEm) != 0, V(weaponEm), plain, hue(blue)),
      stat(key("a1"), artOn(a1, em), artSub(a1, em), plain, hue(yellow)),
      stat(key("a2"), artOn(a2, em), artSub(a2, em), plain, hue(pink)),
      stat(key("a3"), artIsMain(a3, em), artMain(a3, em), plain, hue(blueGrey)),
      stat(key("a3"), artOn(a3, em), artSub(a3, em), plain, hue(blueGrey)),
      stat(key("a4"), artIsMain(a4, em), artMain(a4, em), plain, hue(purple)),
      stat(key("a4"), artOn(a4, em), artSub(a4, em), plain, hue(purple)),
      stat(key("a5"), artIsMain(a5, em), artMain(a5, em), plain, hue(teal)),
      stat(key("a5"), artOn(a5, em), artSub(a5, em), plain, hue(teal)),
      fixed("Troupe's Dawnlight 2 set", V(troupe2pOn), 80, hue(green, 400)),
      stat(key("The Widsith"), weaponIs(weapon_id::kTheWidsith) && V(widsithBuffType) == 3, 60 * r + 180, plain,
           hue(grey)),
      stat(key("Manual"), V(manualEMOn), V(manualEM), f1, hue(red, 300)),
      stat(key("Elegy for the End"), V(elegyfortheendbuffOn), 25 * V(elegyfortheendref) + 75, plain, hue(blue, 600)),
      fixed("Keen Sight", characterIs(kTighnari) && V(tighnariKeenSightOn), 50, hue(green, 300)),
      fixed("Tighnari(Constellation4-1)", characterIs(kTighnari) && V(tighnariC4p1On), 60, hue(lightGreen, 700)),
      fixed("Tighnari(Constellation4-2)", characterIs(kTighnari) && V(tighnariC4p2On), 60, hue(lightGreen, 900)),
      fixed("Court of Dancing Petals", characterIs(kNilou) && V(nilouCourtOfDancingPetalsOn), 100, accent(blueAccent)),
      stat(key("2 Dendro"), V(dendro2On), 50 + when(V(dendro2p1On), 20, 0) + when(V(dendro2p2On), 30, 0), plain,
           hue(lightGreen)),
      fixed("glided2", V(glideddream2pOn), 80, hue(brown, 400)),
      fixed("Flower2", V(flower2pOn), 80, hue(deepPurple, 400)),
      stat(key("glided4"), V(glideddream4pOn), 150 - 50 * V(glideddream4pCount), plain, hue(blueGrey)),
      stat(key("Key of Khaj-Nisut") + "1", weaponIs(weapon_id::kKeyOfKhajNisut),
           V(totalHp) * (0.09 + 0.03 * r) * V(khajStack) / 100, f0, hue(yellow, 400)),
      stat(key("Key of Khaj-Nisut") + "2", weaponIs(weapon_id::kKeyOfKhajNisut) && V(khajFullStackOn),
           V(totalHp) * (0.15 + 0.05 * r) / 100, f0, hue(brown, 200)),
      fixed("Wolf’s Swiftness", characterIs(kCyno) && V(cynoWolfsSwiftnessOn), 100, hue(purple, 300)),
      stat(weaponName(weapon_id::kAThousandFloatingDreams), weaponIs(weapon_id::kAThousandFloatingDreams),
           (8 * r + 24) * (V(atfdSameElementCount) - 1), plain, hue(green, 300)),
      // The engine's own amount: rounded, at most 250.
      stat(key("Compassion Illuminated"),
           characterIs(kNahida) && V(nahidaIllusoryHeartOn) && V(nahidaCompassionIlluminatedOn),
           V(nahidaCompassionIlluminatedEm), plain, hue(green, 600)),
      stat(key("Nahida(Constellation4)"), characterIs(kNahida) && V(nahidaC4On), 20 * V(nahidaC4Count) + 80, plain,
           hue(green, 900)),
      stat(key("Alhaitham(Constellation2)"), characterIs(kAlhaitham) && V(alhaithamC2On), 50 * V(alhaithamC2Stack),
           plain, hue(green, 600)),
      fixed("Baizhu(C4)", characterIs(kBaizhu) && V(baizhuC4On), 80, hue(green, 500)),
      stat(weaponName(weapon_id::kSacrificialJade), weaponIs(weapon_id::kSacrificialJade), 10 * r + 30, plain,
           hue(green, 500)),
  };
  return s;
}

// One reaction: its multiplier, mastery share and the terms the engine adds to it.
struct ReactionSpec {
  std::string_view key;
  std::string_view title;
  // The reaction multiplier in percent; the headline shows it minus 100.
  Ex multiplier;
  // The mastery share; the EM row shows it times 100.
  Ex share;
  int witch;    // Crimson Witch 4-set term, 0 for none
  int thunder;  // Thundering Fury 4-set term, 0 for none
  bool flower;  // Flower4
  double hpK;   // factor of the two HP rows, 0 for none
};

// A row of a reaction section draws a fifth of its value on the percent scale.
StatRow fifth(StatRow row) {
  const Ex v = row.value;
  return row.barOf(v / 5);
}

// own picks between two rows whose conditions exclude each other. One uses Baizhu's own total HP
// when he is the current character, the other uses the stored baizhuhp for anyone else. HP counts
// up to 50000: with k = 0.8, 30000 HP gives 24 and the cap gives 40, and with k = 2 they give 60
// and 100.
StatRow baizhuHp(bool own, double k) {
  const Ex hp = own ? V(totalHp) : real(V(baizhuhp));
  const Cond who = own ? characterIs(kBaizhu) : !characterIs(kBaizhu);
  return fifth(stat(key("All Things Are of the Earth"), who && V(allthingsareoftheearthOn),
                    when(hp >= 50000, 50 * k, k * hp / 1000), f2, hue(green, 500)));
}

StatSection reactionSection(const ReactionSpec& x) {
  StatSection s;
  s.key = x.key;
  // A multiplier of 150 shows as 50%, and at 100 or below the headline is hidden.
  s.headline = key(x.title) + ":" + num(x.multiplier - 100, f1) + "%";
  s.headlineWhen = x.multiplier > 100;
  s.inset = false;
  // Rows are added in the order EM, Thundering Fury, Crimson Witch, Flower4, then the two HP rows.
  // A zero spec field skips its row entirely instead of adding a zero row. Flower4 at 2 stacks
  // gives 60.
  s.rows.push_back(fifth(stat(key("EM"), V(totalEm) != 0, x.share * 100, f1, hue(amber, 400))));
  if (x.thunder != 0)
    s.rows.push_back(fifth(fixed("Thundering Fury 4 Set", V(thunderbird4pOn), x.thunder, hue(purple, 400))));
  if (x.witch != 0)
    s.rows.push_back(fifth(fixed("Crimson Witch of Flames 4 Set", V(witch4pOn), x.witch, hue(red, 600))));
  if (x.flower) {
    s.rows.push_back(
        fifth(stat(key("Flower4"), V(flower4pOn), 10 * V(flower4pStack) + 40, plain, hue(deepPurple, 400))));
  }
  if (x.hpK != 0) {
    s.rows.push_back(baizhuHp(true, x.hpK));
    s.rows.push_back(baizhuHp(false, x.hpK));
  }
  return s;
}

std::vector<StatSection> sections() {
  const Ex amplifying = V(amplifyingEmBonus);
  const Ex quicken = V(quickenEmBonus);
  const Ex transformative = V(transformativeEmBonus);
  // The fields are, in order: key, title, multiplier, share, witch, thunder, flower, hpK. Vaporize
  // and melt use the amplifying share, aggravate and spread use quicken, and the rest use
  // transformative.
  const ReactionSpec reactions[] = {
      {"vaporize", "Vaporize Damage Plus", V(vaporizeBonus), amplifying, 15, 0, false, 0},
      {"melt", "Melt Damage Plus", V(meltBonus), amplifying, 15, 0, false, 0},
      {"aggravate", "Aggravate Damage Plus", V(aggravateBonus), quicken, 0, 20, false, 0.8},
      {"spread", "Spread Damage Plus", V(spreadBonus), quicken, 0, 0, false, 0.8},
      {"superconduct", "Superconduct Damage Plus", V(superconductBonus), transformative, 0, 40, false, 0},
      {"overloaded", "Overloaded Damage Plus", V(overloadedBonus), transformative, 40, 40, false, 0},
      {"bloom", "Bloom Damage Plus", V(bloomBonus), transformative, 0, 0, true, 2},
      {"hyperbloom", "Hyperbloom Damage Plus", V(hyperbloomBonus), transformative, 0, 40, true, 2},
      {"burgeon", "Burgeon Damage Plus", V(burgeonBonus), transformative, 40, 0, true, 2},
      {"electroCharged", "Electro-Charge Damage Plus", V(electroChargedBonus), transformative, 0, 40, false, 0},
      {"shattered", "Shattered Damage Plus", V(shatteredBonus), transformative, 0, 0, false, 0},
      {"swirl", "Swirl Damage Plus", V(swirlBonus), transformative, 0, 0, false, 0},
      {"burning", "Burning Damage Plus", V(burningBonus), transformative, 40, 0, false, 2},
  };
  // Mastery comes first, then the reactions in array order, fourteen sections in all.
  std::vector<StatSection> out = {mastery()};
  for (const ReactionSpec& x : reactions) out.push_back(reactionSection(x));
  return out;
}

}  // namespace

const StatCard& reactionCard() {
  // Built on the first call only and reused on every later call.
  static const StatCard card{"reaction", "Reaction Panel", sections()};
  return card;
}

}  // namespace talmora::lines
