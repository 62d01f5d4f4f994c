// The weapon entries: what the chosen weapon's passive grants at its refinement r,
// which of its conditions the user declares met and how many stacks are up.
//
// One entry a weapon (one entry serves 12504 and 14504), in the order the tile tests
// them. Each entry is {ids, gate, rows}: rows of chips, a row wrapping on its own.
// Number forms: an integer formula prints as an integer; a real in its shortest form
// ("4.0"); f1 one decimal, f0 none. Label pieces with letters are translation keys,
// pieces of signs, digits and blanks are shown as they stand.

#include "options/weapon_tile.h"

#include <string>

#include "catalogue/weapon_ids.h"
#include "options/section_keys.h"

namespace talmora::options {

namespace {

using lines::f0;
using lines::f1;
using lines::key;
using lines::num;
using lines::when;

// Selected fills.
constexpr Colour noColour{};
// Unsuffixed names are shade 500; suffixed names take the shade they name.
constexpr Colour amber{Swatch::amber, 500};
constexpr Colour blue{Swatch::blue, 500};
constexpr Colour blue300{Swatch::blue, 300};
constexpr Colour blueGrey{Swatch::blueGrey, 500};
constexpr Colour brown200{Swatch::brown, 200};
constexpr Colour brown300{Swatch::brown, 300};
constexpr Colour brown400{Swatch::brown, 400};
constexpr Colour cyan{Swatch::cyan, 500};
constexpr Colour green{Swatch::green, 500};
constexpr Colour green300{Swatch::green, 300};
constexpr Colour grey{Swatch::grey, 500};
constexpr Colour grey300{Swatch::grey, 300};
constexpr Colour grey400{Swatch::grey, 400};
constexpr Colour indigo200{Swatch::indigo, 200};
constexpr Colour indigo300{Swatch::indigo, 300};
constexpr Colour lightBlue{Swatch::lightBlue, 500};
// The two accent swatches are used at shade 200.
constexpr Colour lightBlueAccent{Swatch::lightBlueAccent, 200};
constexpr Colour purple200{Swatch::purple, 200};
constexpr Colour purple300{Swatch::purple, 300};
constexpr Colour purple500{Swatch::purple, 500};
constexpr Colour red{Swatch::red, 500};
constexpr Colour red300{Swatch::red, 300};
constexpr Colour red400{Swatch::red, 400};
constexpr Colour red700{Swatch::red, 700};
constexpr Colour teal{Swatch::teal, 500};
constexpr Colour tealAccent{Swatch::tealAccent, 200};
constexpr Colour yellow400{Swatch::yellow, 400};
constexpr Colour yellow500{Swatch::yellow, 500};

// An information chip, always selected unless .shows() says otherwise.
Control info(Label label, Colour c) { return infoChip(std::move(label)).colours(c); }
// A switch chip over a bool.
Control sw(Label label, Target on, Colour c) { return switchChip(std::move(label), std::move(on)).colours(c); }
// A switch chip of an exclusive pair: the other switch takes the opposite state.
Control pairSw(Label label, Target on, Target other, Colour c) {
  // Flowing Purity and Deathmatch use this with each switch naming the other, so the coupling
  // holds whichever is pressed.
  return sw(std::move(label), std::move(on), c).also(std::move(other), negated());
}
// The stack choice chips "0.1s".."0.5s" for the tenths 1..5.
std::vector<Node> tenths(const Target& stack) {
  std::vector<Node> out;
  // Each chip writes its tenth t into the stack, and noTip() leaves it without a tooltip.
  for (Int t = 1; t <= 5; ++t) out.emplace_back(choiceChip(Label("0." + std::to_string(t) + "s"), stack, t).noTip());
  return out;
}
// A figure by the level a stack holds: 1, 2, else the third.
Ex byLevel(const Ex& level, const Ex& one, const Ex& two, const Ex& third) {
  // Any level other than 1 or 2, including 0 and 3, gives the third figure. Thundering Pulse at r
  // = 1 and level 2 gives 6·1+18 = 24.
  return when(level == 1, one, when(level == 2, two, third));
}
// Two runs of chips in one row.
std::vector<Node> joined(std::vector<Node> a, std::vector<Node> b) {
  // a is taken by value and b's nodes are moved onto its end; Key of Khaj-Nisut joins its 1..2 and
  // 3 toggles this way.
  for (Node& n : b) a.push_back(std::move(n));
  return a;
}

// The percent sign appended to most figures as it stands.
const Label pct = "%";

// Runs once, through weaponEntries(), so every figure below is an expression evaluated again at
// each model build, not a number fixed here.
std::vector<WeaponEntry> makeEntries() {
  // The refinement of the chosen weapon, read from the context at evaluation.
  const Ex r = lines::weaponRef();
  // Total EM and HP feed the figures that scale on a stat.
  const Ex em = V(totalEm);
  const Ex hp = V(totalHp);
  // Shared by The Unforged, Memory of Dust and Vortex Vanquisher; Vortex appends its shield
  // strength.
  const Label golden = key("Golden Majesty: on hit increases ATK by") + num(r + 3) + pct;
  const Label goldenShield = key("Golden Majesty: While protected by a shield, this ATK increase effect + 100%");
  // With 30000 HP at r = 1: 30000/1000·(0.1+0.2) = 9, under the cap of 8·1+4 = 12, shown as "9.0"
  // by f1.
  const Ex jadefall = hp / 1000 * (0.1 + 0.2 * r);
  // With 200% ER at r = 1: (200−100)·(7+21)/100 = 28, under the cap 10·1+70 = 80. At r = 5 the
  // factor is 56 and the cap 120.
  const Ex stove = (V(totalEr) - 100) * (7 * r + 21) / 100;
  // Each stack drives both the figure through byLevel and the level shown after it.
  const Ex thunder = V(thunderingpulseStack), mist = V(mistsplitterreforgedStack);

  // Four entries carry a gate: Amos' Bow, Skyward Harp, Thundering Pulse and Mistsplitter
  // Reforged. At r = 1, Polar Star shows the integer 48 at four stacks and the real 30 at three
  // ((7.5+2.5)·3), and Tome of the Eternal Flow at two stacks shows 14·2 = 28.
  return {
      {{weapon_id::kAmosBow},
       V(amos1On),
       {{info(key("Strong-Willed1: Normal and Charged Attack DMG + ") + num(3 * r + 9) + pct, purple300),
         info(key("Strong-Willed2: ") + num(2 * r + 6) + key("% every 0.1s the arrow is in the air for up to 5 times."),
              blue300)},
        tenths(W(amosStack))}},
      {{weapon_id::kSkywardHarp},
       V(skywardharp1On),
       {{info(key("Echoing Ballad1: Crit DMG + ") + num(5 * r + 15) + pct, tealAccent),
         info(key("Echoing Ballad2: ") + num(10 * r + 50) + key("% chance get a 125% Physical ATK AoE DMG every ") +
                  num(4.5 - 0.5 * r) + key("s"),
              noColour)}}},
      {{weapon_id::kPrototypeCrescent},
       {},
       {{sw(key("Unreturning: Charged Attack hits on weak points + 10% Movement SPD & ") + num(9 * r + 27) +
                key("% ATK for 10s"),
            W(prototypecrescentOn), tealAccent)}}},
      {{weapon_id::kPrimordialJadeCutter},
       {},
       {{info(key("Protector's Virtue: HP +") + num(5 * r + 15) + key("% & ATK + ") + num(0.9 + 0.3 * r, f1) +
                  key("% of Max HP"),
              green)
             .shows(V(jadecutterOn))}}},
      {{weapon_id::kFreedomSworn}, {}, {{info(key("DMG") + " " + num(7.5 + 2.5 * r) + pct, blue)}}},
      {{weapon_id::kLightOfFoliarIncision},
       {},
       {{info(key("Crit Rate") + " + " + num(r + 3) + pct, green),
         sw(key("Normal Attack DMG") + "&" + key("Elemental Skill DMG") + " + " + num(30 * r + 90) + pct + key("EM") +
                "(" + num(em * (30 * r + 90) / 100, f1) + ")",
            W(foliarOn), green)}}},
      {{weapon_id::kMagicGuide}, {}, {{sw(key("DMG") + " " + num(3 * r + 9) + pct, W(magicguideOn), blueGrey)}}},
      {{weapon_id::kWanderingEvenstar}, {}, {{info(key("ATK") + " + " + num((6 * r + 18) * em / 100, f1), teal)}}},
      {{weapon_id::kRust},
       {},
       {{sw(key("Rapid Firing: Normal ATK DMG + ") + num(10 * r + 30) + key("% & Charged ATK DMG - 10%"), W(rustOn),
            tealAccent)}}},
      {{weapon_id::kHarbingerOfDawn}, {}, {{info(key("Crit Rate") + " " + num(10.5 + 3.5 * r) + pct, grey300)}}},
      {{weapon_id::kSlingshot},
       {},
       {{info(key("Normal Attack DMG") + "&" + key("Charged Attack DMG") + " + " + num(6 * r + 30) + pct, grey300)}}},
      {{weapon_id::kEverlastingMoonglow},
       {},
       {{info(key("Healing Bonus") + " +" + num(7.5 + 2.5 * r) + "%/" + key("Normal Attack DMG") + " +" +
                  num(0.5 + 0.5 * r) + key("% of Max HP"),
              purple300)}}},
      // The figure is capped at 8r + 4 (also when it is not a number)
      {{weapon_id::kJadefallsSplendor},
       {},
       {{info(key("Damage Bonus") + " +" + num(when(jadefall < 8 * r + 4, jadefall, 8 * r + 4), f1) + pct, green)}}},
      // Charged attack DMG 4r + 10 a stack
      {{weapon_id::kTomeOfTheEternalFlow},
       {},
       {{info(key("HP") + " + " + num(4 * r + 12) + "% & " + key("Charged Attack DMG") + "+" +
                  num((4 * r + 10) * V(weapon14514Stack)) + pct,
              blue)},
        choiceRow(W(weapon14514Stack), 0, 3)}},
      {{weapon_id::kCashflowSupervision},
       {},
       {{info(key("ATK") + " + " + num(4 * r + 12) + "% & " + key("Normal Attack DMG") + "+" +
                  num((4 * r + 12) * V(weapon14513Stack)) + "% & " + key("Charged Attack DMG") + "+" +
                  num((10.5 + 3.5 * r) * V(weapon14513Stack)) + pct,
              blue)},
        choiceRow(W(weapon14513Stack), 0, 3)}},
      {{weapon_id::kBalladOfTheBoundlessBlue},
       {},
       {{info(key("Normal Attack DMG") + "+" + num((2 * r + 6) * V(weapon14426Stack)) + "% & " +
                  key("Charged Attack DMG") + "+" + num((4.5 + 1.5 * r) * V(weapon14426Stack)) + pct,
              blue)},
        choiceRow(W(weapon14426Stack), 0, 3)}},
      // The two switches are an exclusive pair
      {{weapon_id::kFlowingPurity},
       {},
       {{info(key("All Element DMG + ") + num(2 * r + 6) + pct, blue)},
        {pairSw(key("HP") + "+24%", W(weapon14425HpOn), W(weapon14425ElementDmgOn), blue)},
        {pairSw(key("All Element DMG + ") + num((1.5 + 0.5 * r) * V(weapon14425Stack)) + pct,
                W(weapon14425ElementDmgOn), W(weapon14425HpOn), blue)},
        choiceRow(W(weapon14425Stack), 0, 6)}},
      {{weapon_id::kSacrificialJade},
       {},
       {{info(key("HP") + "+" + num(8 * r + 24) + "% & " + key("EM") + "+" + num(10 * r + 30) + pct, green)}}},
      {{weapon_id::kSplendorOfTranquilWaters},
       {},
       {{info(key("Elemental Skill DMG") + " + " + num((2 * r + 6) * V(weapon11513SkillStack)) + pct, blue)},
        choiceRow(W(weapon11513SkillStack), 0, 3),
        {info(key("HP") + " + " + num((10.5 + 3.5 * r) * V(weapon11513HpStack)) + pct, blue)},
        choiceRow(W(weapon11513HpStack), 0, 2)}},
      {{weapon_id::kFesteringDesire},
       {},
       {{info(key("Elemental Skill DMG") + " + " + num(4 * r + 12) + "% & " + key("Elemental Skill") + " " +
                  key("Crit Rate") + " + " + num(4.5 + 1.5 * r) + pct,
              purple500)}}},
      {{weapon_id::kThunderingPulse},
       V(thunderingpulse1On),
       {{info(key("Rule by thunder1: ATK + ") + num(5 * r + 15) + pct, purple300),
         sw(key("Rule-by-thunder2: Normal ATK DMG +") + num(byLevel(thunder, 3 * r + 9, 6 * r + 18, 10 * r + 30)) +
                key("% Thunder Seal stack lv") + num(thunder),
            W(thunderingpulse2On), amber)},
        choiceRow(W(thunderingpulseStack), 1, 3)}},
      // n: party members of the same element
      {{weapon_id::kAThousandFloatingDreams},
       {},
       {{info(key("DMG") + " +" + num((4 * r + 6) * (4 - V(atfdSameElementCount))) + "% " + key("EM") + " +" +
                  num((8 * r + 24) * (V(atfdSameElementCount) - 1)),
              green300)},
        choiceRow(W(atfdSameElementCount), 1, 4)}},
      {{weapon_id::kMistsplitterReforged},
       V(mistsplitterreforged1On),
       {{info(key("Mistsplitter's Edge1: Element DMG + ") + num(3 * r + 9) + pct, purple300),
         sw(key("Mistsplitter's Edge2: Character Element DMG +") +
                num(byLevel(mist, 2 * r + 6, 4 * r + 12, 7 * r + 21)) + key("% Mistsplitter's Emblem lv") + num(mist),
            W(mistsplitterreforged2On), amber)},
        choiceRow(W(mistsplitterreforgedStack), 1, 3)}},
      {{weapon_id::kHuntersPath},
       {},
       {{info(key("All Element DMG + ") + num(3 * r + 9) + pct, green300),
         sw(key("Charged Attack DMG +") + num(40 * r + 120) + key("% of EM"), W(hunterOn), green300)}}},
      {{weapon_id::kHaranGeppakuFutsu},
       {},
       {{info(key("Honed Flow1: Element DMG + ") + num(3 * r + 9) + pct, indigo300),
         info(key("Honed Flow2: Normal Atk DMG +") + num((5 * r + 15) * V(haranStack)) + key("% Wavespike stack") +
                  num(V(haranStack)),
              indigo300)},
        toggleRow(W(haranStack), 1, 2)}},
      // Here the closing "%" is translated too
      {{weapon_id::kSkywardBlade},
       {},
       {{info(key("Sky-Piercing Fang1: Crit Rate + ") + num(r + 3) + key("%"), tealAccent).shows(V(skywardblade1On)),
         info(key("Sky-Piercing Fang2: Movement/ATK SPD + 10% & Normal/Charged hit deal additional DMG equal to ") +
                  num(5 * r + 15) + key("% ATK for 12s after Elemental Burst"),
              tealAccent)
             .shows(V(skywardblade2On))}}},
      {{weapon_id::kHamayumi},
       {},
       {{info(key("Normal Attack DMG") + " +" + num(when(V(hamayumiFullEnergyOn), 8 * r + 24, 4 * r + 12)) + "% &" +
                  key("Charged Attack DMG") + " +" + num(when(V(hamayumiFullEnergyOn), 6 * r + 18, 3 * r + 9)) + pct,
              purple200),
         sw(key("Energy reaches 100%"), W(hamayumiFullEnergyOn), purple200)}}},
      {{weapon_id::kStaffOfHoma},
       {},
       {{info(key("Reckless Cinnabar1: HP + ") + num(5 * r + 15) + key("% ATK + ") + num(0.6 + 0.2 * r, f1) +
                  key("% of Max HP"),
              red),
         sw(key("Reckless Cinnabar2: When HP is less than 50%, ATK + ") + num(0.8 + 0.2 * r, f1) + key("% of Max HP"),
            W(hpBelowHalfOn), amber)}}},
      // No blank before "Energy"
      {{weapon_id::kAmenomaKageuchi},
       {},
       {{info(key("Iwakura Succession: Gain 1 Succession Seed by Elemental Skill up to 3.After Elmental Burst "
                  "regenerates ") +
                  num(4.5 + 1.5 * r) + key("Energy for each Seed."),
              tealAccent)
             .shows(V(amenomakageuchiOn))}}},
      {{weapon_id::kTheBlackSword},
       {},
       {{info(key("Justice: Normal and Charged Attacks DMG + ") + num(5 * r + 15) + pct, grey)
             .shows(V(theblackswordOn))}}},
      {{weapon_id::kWhiteTassel}, {}, {{info(key("Normal Attack DMG") + " +" + num(6 * r + 18) + pct, grey)}}},
      {{weapon_id::kTheStringless},
       {},
       {{info(key("Elemental Skill DMG") + "&" + key("Elemental Burst DMG") + " +" + num(6 * r + 18) + pct, blue)}}},
      {{weapon_id::kBlackcliffLongsword},
       {},
       {{sw(key("Press the Advantage: ATK + ") + num((3 * r + 9) * V(blackclifflongswordStack)) + pct,
            W(blackclifflongswordOn), grey)},
        choiceRow(W(blackclifflongswordStack), 1, 3)}},
      // Three songs, stack toggles for 1, 2, 3 labelled with what they grant
      {{weapon_id::kTheWidsith},
       {},
       {{toggleChip(key("ATK") + " + " + num(15 * r + 45) + pct, W(widsithBuffType), 1).colours(grey),
         toggleChip(key("DMG") + " + " + num(12 * r + 36) + pct, W(widsithBuffType), 2).colours(grey),
         toggleChip(key("EM") + " + " + num(60 * r + 180), W(widsithBuffType), 3).colours(grey)}}},
      {{weapon_id::kKagurasVerity},
       {},
       {{info(key("Elemental Skill DMG") + " + " + num((3 * r + 9) * V(kaguraStack)) + pct, purple200),
         info(key("DMG") + " + " + num(3 * r + 9) + pct, purple200).shows(V(kaguraStack) == 3)},
        choiceRow(W(kaguraStack), 1, 3)}},
      // The figure is capped at 10r + 70 (also when it is not a number)
      {{weapon_id::kEngulfingLightning},
       {},
       {{info(key("Timeless Dream-Eternal Stove1: ATK+") + num(when(stove < 10 * r + 70, stove, 10 * r + 70), f1) +
                  key("% (MAX ") + num(10 * r + 70) + "%)",
              purple300)
             .shows(V(engulfinglightning1On)),
         sw(key("Timeless Dream-Eternal Stove2: ER +") + num(5 * r + 25) + key("% after Elemental Burst"),
            W(engulfinglightning2On), amber)}}},
      {{weapon_id::kSkywardSpine},
       {},
       {{info(key("Black Wing1: Crit Rate + ") + num(2 * r + 6) + key("% & Normal ATK SPD + 10%"), tealAccent)
             .shows(V(skywardspine1On)),
         info(key("Black Wing2: Normal/Charged hit have 50% chance to deal additional AoE DMG equal to ") +
                  num(15 * r + 25) + key("% ATK"),
              tealAccent)
             .shows(V(skywardspine2On))}}},
      {{weapon_id::kTheCatch},
       {},
       {{info(key("Elemental Burst Damage") + " + " + num(4 * r + 12) + pct, lightBlue)},
        {info(key("Elemental Burst Critical Rate") + " + " + num(4.5 + 1.5 * r) + pct, lightBlue)}}},
      // An exclusive pair
      {{weapon_id::kDeathmatch},
       {},
       {{pairSw(key("Gladiator1: At least 2 opponents nearby,ATK & DEF increased by ") + " + " + num(4 * r + 12) + pct,
                W(deathmatch1On), W(deathmatch2On), lightBlue)},
        {pairSw(key("Gladiator2: Fewer than 2 opponents nearby,ATK increased by ") + " + " + num(6 * r + 18) + pct,
                W(deathmatch2On), W(deathmatch1On), lightBlue)}}},
      {{weapon_id::kDragonsBane},
       {},
       {{sw(key("Bane of Flame and Water: Increased DMG against opponents affected by Hydro or Pyro by ") +
                num(4 * r + 16) + pct,
            W(dragonsbaneOn), red700)}}},
      {{weapon_id::kLionsRoar}, {}, {{info(key("DMG") + " + " + num(4 * r + 16) + pct, red700)}}},
      // "7" sets the full-stack flag, the other chips clear it
      {{weapon_id::kPrimordialJadeWingedSpear},
       {},
       {{sw(key("Eagle Spear of Justice1: on hit increases ATK by") + num(2.5 + 0.7 * r) + key("% for 6s"),
            W(primordialjadewingedspearOn), tealAccent)},
        choiceRow(W(primordialjadewingedspearStack), 1, 7,
                  {alsoWrite(W(primordialjadewingedspearFullStackOn), stackNow(W(primordialjadewingedspearStack), 7))}),
        {info(key("Eagle Spear of Justice2: While in maximum stacks, DMG increased by") + num(3 * r + 9) + pct,
              tealAccent)
             .shows(V(primordialjadewingedspearFullStackOn))}}},
      // No blank between the words and the number
      {{weapon_id::kTulaytullahsRemembrance},
       {},
       {{info(key("Normal Attack DMG") + num((3.6 + 1.2 * r) * V(tulaytullahStack), f1) + pct, cyan)},
        choiceRow(W(tulaytullahStack), 1, 10)}},
      {{weapon_id::kSongOfBrokenPines},
       {},
       {{info(key("Rebel's Banner-Hymn1: ATK + ") + num(4 * r + 12) + "% ", lightBlueAccent),
         sw(key("Rebel's Banner-Hymn2: Normal ATK SPD + ") + num(3 * r + 9) + "% & " + key("ATK") + " +" +
                num(5 * r + 15) + pct,
            W(brokenpines2On), tealAccent)}}},
      {{weapon_id::kRedhornStonethresher},
       {},
       {{info(key("Gokadaiou Otogibanashi: DEF + ") + num(7 * r + 21) + "% ", brown200),
         info(key("Gokadaiou Otogibanashi:Normal and Charged Attack DMG +") + num(10 * r + 30) + key("% of DEF") + "(" +
                  num(V(totalDef) * ((10 * r + 30) / 100), f1) + ")",
              brown200)}}},
      {{weapon_id::kAquaSimulacra},
       {},
       {{info(key("HP") + " + " + num(4 * r + 12) + "% ", indigo200),
         info(key("DMG") + " + " + num(5 * r + 15) + pct, indigo200)}}},
      {{weapon_id::kWolfsGravestone},
       {},
       {{info(key("Wolfish Tracker1: ATK + ") + num(5 * r + 15) + "% ", red300),
         sw(key("Wolfish Tracker2:Party Attack +") + num(10 * r + 30) + pct, W(wolfPartyAtkOn), red400)}}},
      // The two ATK chips differ by the blank after the first "%"
      {{weapon_id::kBeaconOfTheReedSea},
       {},
       {{sw(key("ATK") + " + " + num(5 * r + 15) + "% ", W(reedsea1On), brown300),
         sw(key("ATK") + " + " + num(5 * r + 15) + pct, W(reedsea2On), brown400),
         sw(key("HP") + " + " + num(8 * r + 24) + pct, W(reedseaHpOn), yellow400)}}},
      {{weapon_id::kSkywardPride},
       {},
       {{info(key("Sky-ripping Dragon Spine1: DMG + ") + num(2 * r + 6) + pct, tealAccent),
         info(key("Sky-ripping Dragon Spine2: vacuum blade DMG equal to ") + num(20 * r + 60) + key("% ATK"),
              tealAccent)}}},
      {{weapon_id::kSkywardAtlas}, {}, {{info(key("DMG") + " + " + num(3 * r + 9) + pct, tealAccent)}}},
      // Two weapons share the stack and the switch
      {{weapon_id::kTheUnforged, weapon_id::kMemoryOfDust},
       {},
       {{info(golden, yellow500)},
        toggleRow(W(unforgedStack), 1, 5),
        {sw(goldenShield, W(unforgedShieldOn), yellow500)}}},
      {{weapon_id::kVortexVanquisher},
       {},
       {{info(golden + key("Shield Strength") + num(5 * r + 15) + pct, yellow500)},
        toggleRow(W(vortexStack), 1, 5),
        {sw(goldenShield, W(vortexShieldOn), yellow500)}}},
      // The integer 12r + 36 at four stacks, else a real
      {{weapon_id::kPolarStar},
       {},
       {{info(key("ATK") + "+" + num(when(V(polarstarStack) == 4, 12 * r + 36, (7.5 + 2.5 * r) * V(polarstarStack))) +
                  pct,
              blue300)},
        toggleRow(W(polarstarStack), 1, 4),
        {info(key("Elemental Skill Damage") + "&" + key("Elemental Burst Damage") + " +" + num(3 * r + 9) + pct,
              blue300)}}},
      // "3" sets the full-stack flag when the stack becomes 3; "1" and "2" clear it
      {{weapon_id::kKeyOfKhajNisut},
       {},
       {{info(key("HP") + "+" + num(5 * r + 15) + "% " + key("EM") + "+" +
                  num(hp * (0.09 + 0.03 * r) * V(khajStack) / 100, f0),
              yellow400)},
        joined(toggleRow(W(khajStack), 1, 2, {alsoWrite(W(khajFullStackOn), 0)}),
               toggleRow(W(khajStack), 3, 3, {alsoWrite(W(khajFullStackOn), stackNow(W(khajStack), 3))})),
        {info(key("EM") + " +" + num(hp * (0.15 + 0.05 * r) / 100, f0), brown200).shows(V(khajFullStackOn))}}},
      // Integer products divided as reals; no percent sign
      {{weapon_id::kStaffOfTheScarletSands},
       {},
       {{info(key("ATK") + " + " + num((13 * r + 39) * em / 100, f1) + " " + key("ATK") + "+" +
                  num((7 * r + 21) * em * V(scarletsandStack) / 100, f1),
              yellow400)},
        toggleRow(W(scarletsandStack), 1, 3)}},
      {{weapon_id::kIronSting},
       {},
       {{info(key("DMG") + " + " + num((4.5 + 1.5 * r) * V(ironstingStack), f1) + pct, grey400)},
        toggleRow(W(ironstingStack), 1, 2)}},
      {{weapon_id::kLostPrayerToTheSacredWinds},
       {},
       {{info(key("DMG") + "+" + num((2 * r + 6) * V(lostprayerStack)) + pct, blue300)},
        toggleRow(W(lostprayerStack), 1, 4)}},
      {{weapon_id::kWhiteblind},
       {},
       {{info(key("ATK") + "&" + key("DEF") + "+" + num((4.5 + 1.5 * r) * V(whiteblindStack)) + pct, blue300)},
        toggleRow(W(whiteblindStack), 1, 4)}},
      {{weapon_id::kSerpentSpine},
       {},
       {{info(key("Wavesplitter: (per stack)Deal DMG +") + num(r + 5) + pct, grey)}, toggleRow(W(serpentStack), 1, 5)}},
      {{weapon_id::kLuxuriousSeaLord},
       {},
       {{info(key("Oceanic Victory:Elemental Burst DMG + ") + num(3 * r + 9) + pct, blueGrey)}}},
      // Three tiers; a stack of 0 shows the first
      {{weapon_id::kTheFirstGreatMagic},
       {},
       {{info(key("Charged Attack DMG") + " + " + num(4 * r + 12) + "% ", red700),
         info(key("ATK") + " + " +
                  num(when(V(thefirstgreatmagicStack) >= 3, 12 * r + 36,
                           when(V(thefirstgreatmagicStack) == 2, 8 * r + 24, 4 * r + 12))) +
                  pct,
              red700)},
        toggleRow(W(thefirstgreatmagicStack), 1, 3)}},
  };
}

// Shown while the gate holds, or while one of the entry's weapons is chosen.
Cond shownWhen(const WeaponEntry& e) {
  // A gate replaces the weapon test: a gated entry shows whenever its gate holds, whichever weapon
  // is chosen.
  if (!e.gate.empty()) return e.gate;
  // front() needs at least one id; every entry above lists one or two.
  Cond c = lines::weaponIs(e.ids.front());
  // Further ids are ORed in, so the shared entry shows for either The Unforged or Memory of Dust.
  for (std::size_t i = 1; i < e.ids.size(); ++i) c = c || lines::weaponIs(e.ids[i]);
  return c;
}

// A column of the entry's rows, each followed by a gap of 10.
Node block(const WeaponEntry& e) {
  std::vector<Node> items;
  for (const std::vector<Node>& r : e.rows) {
    // Every row, the last included, is followed by a gap of 10, so consecutive shown entries stand
    // 10 apart.
    items.emplace_back(row(r));
    items.emplace_back(gap(10));
  }
  // A group whose shown-when fails adds nothing to the model, gaps included, yet keeps its index:
  // the heading and gap take body indices 0 and 1, so entry k always keys as "weapon/" plus k + 2.
  return column(std::move(items)).when(shownWhen(e));
}

}  // namespace

const std::vector<WeaponEntry>& weaponEntries() {
  // Built on first call; weaponSection reads it each time it runs.
  static const std::vector<WeaponEntry> entries = makeEntries();
  return entries;
}

Section weaponSection() {
  // The heading and gap come first, ahead of one block per entry in table order.
  std::vector<Node> body{heading(key("Weapon bonus")), gap(10)};
  for (const WeaponEntry& e : weaponEntries()) body.push_back(block(e));
  Section s;
  s.key = kWeaponSection;
  s.title = key("Weapon");
  // Open at start, unlike the usual buffs tile.
  s.initiallyOpen = true;
  s.body = std::move(body);
  return s;
}

OptionsModel buildWeaponOptions(const lines::PanelContext& ctx) {
  // Its own table, separate from the panel's, so source pointers from this model point into it.
  static const std::vector<Section> table{weaponSection()};
  return evaluateSections(table, ctx);
}

// Against the current context, without the phase timing of buildOptionsModel().
OptionsModel buildWeaponOptions() { return buildWeaponOptions(lines::currentContext()); }

}  // namespace talmora::options
