// The "Usual Buffs" tile: what the rest of the party brings. Elemental resonances,
// enemy debuffs and party sets, one row per support character (its chips, talent
// levels and the stat its buff scales on) and the party's weapons.

#include "catalogue/character_ids.h"
#include "options/section_keys.h"
#include "options/tiles.h"

namespace talmora::options {

namespace {

using lines::key;
using lines::num;

// Shorthand for a swatch and shade pair, used by the chip helpers below.
constexpr Colour c(Swatch s, int shade) { return {s, shade}; }

// A switch chip in a hue: selected at shade 400, unselected at 100.
Control chip(const char* text, Target s, Swatch hue) {
  return switchChip(key(text), std::move(s)).colours(c(hue, 400), c(hue, 100));
}
// A typed value labelled "<label>:" with its start text, wide enough for its label.
Control typed(const char* label, Target value, int digits, const char* startText) {
  // digits caps what can be typed, e.g. Baizhu's HP takes 5 digits and starts at "50000"; the
  // width of 140 is the same for every typed field.
  return intField(key(label) + ":", std::move(value), digits).start(startText).width(140);
}
// A drop-down labelled "<label>:" with the items first..last.
Control levels(const char* label, Target value, Int first = 1, Int last = 13) {
  // The default 1..13 serves the talent levels; party element types use 1..4 and Mika's stacks
  // 1..5.
  return dropDown(key(label) + ":", std::move(value), first, last);
}

// A resonance chip: its word, then its effect.
Control resonance(const char* word, const Label& effect, Target s, Swatch hue) {
  // The word is looked up by key; the effect is appended as built, so it can mix keys and literal
  // signs.
  return switchChip(key(word) + effect, std::move(s)).colours(c(hue, 400), c(hue, 100));
}

Group resonanceRow() {
  // The three dendro chips share one hue so they read as one group.
  constexpr Swatch dendro = Swatch::lightGreen;
  // The effect texts here are fixed; none of these labels depends on the context.
  return row({
      resonance("2 Pyro", ": " + key("ATK") + " + 25%", W(pyro2On), Swatch::red),
      resonance("2 Hydro", ": " + key("HP") + " + 25%", W(hydro2On), Swatch::blue),
      resonance("2 Cryo", ": " + key("Crit Rate") + " +15%", W(cryo2On), Swatch::lightBlue),
      resonance("2 Geo", ": " + key("DMG") + " +15% " + key("Enemy GEO res") + " -20%", W(geo2On), Swatch::yellow),
      // The +50 chip takes both extras off with it; either extra brings it on.
      resonance("2 Dendro", ": " + key("EM") + " + 50", W(dendro2On), dendro)
          .onDeselect(W(dendro2p1On), false)
          .onDeselect(W(dendro2p2On), false),
      resonance("2 Dendro", ": " + key("EM") + " + 20", W(dendro2p1On), dendro).onSelect(W(dendro2On), true),
      resonance("2 Dendro", ": " + key("EM") + " + 30", W(dendro2p2On), dendro).onSelect(W(dendro2On), true),
  });
}

// Enemy resistance debuffs, party sets and two separate Nahida C2 flags, each chip its own switch.
Group partyRow() {
  return row({
      chip("Zhongli(skill):Enemy All res - 20%", W(zhonglieOn), Swatch::yellow),
      chip("Viridescent Venerer:Enemy Pyro/Electro/Hydro/Cryo res - 40%", W(vsetOn), Swatch::green),
      chip("Deepwood Memories:Enemy Dendro res - 30%", W(deepwood4On), Swatch::green),
      chip("Superconduct:Enemy Physical res - 40%", W(superconductOn), Swatch::grey),
      chip("Tenacity4: ATK +20%", W(tena4pOn), Swatch::yellow),
      chip("Noblesse Oblige 4: ATK +20%", W(nob4pOn), Swatch::blue),
      chip("Nahida C2(Bloom)", W(nahidaconstellation2On2), Swatch::green),
      chip("Nahida C2(Quicken)", W(nahidaconstellation2On1), Swatch::green),
  });
}

// One centred, wrapping row per party member, in display order.
std::vector<Group> memberRows() {
  // Baizhu's and Raiden's rows are hidden while that character is the current one. Gorou's 3-geo
  // chip also switches the 1-geo one on, and Faruzan's burst chip also writes the talent switch
  // through selection().
  return {
      centredRow({chip("Bennet(burst)", W(bennetqOn), Swatch::red), chip("Bennet(C1)", W(bennetc1On), Swatch::red),
                  typed("Bennet Basic atk", W(bennetbasicatk), 4, "500"), levels("Bennet Burst lv", W(bennetqlv))}),
      centredRow({chip("Kujo(skill)", W(kujoeOn), Swatch::purple), typed("Kujo Basic atk", W(kujobasicatk), 3, "869"),
                  levels("Kujo Skill lv", W(kujoelv)), chip("Kujo(C6)", W(kujouc6On), Swatch::purple)}),
      centredRow({chip("Kazuha(talent)", W(kazuhatOn), Swatch::green), typed("Kazuha EM", W(kazuhaem), 4, "800")}),
      centredRow({chip("Baizhu(talent)", W(allthingsareoftheearthOn), Swatch::green),
                  typed("Baizhu HP", W(baizhuhp), 5, "50000")})
          .when(!lines::characterIs(kBaizhu)),
      centredRow({chip("Mona(burst)", W(monaqOn), Swatch::purple), levels("Mona Burst lv", W(monaqlv))}),
      centredRow({chip("Raiden(skill)", W(raideneOn), Swatch::purple), levels("Raiden skill lv", W(raidenelv))})
          .when(!lines::characterIs(kRaiden)),
      centredRow({chip("Gorou(skill:1 geo)", W(goroue1On), Swatch::amber),
                  chip("Gorou(skill:3 geo)", W(goroue3On), Swatch::amber).onSelect(W(goroue1On), true),
                  chip("Gorou(talent)", W(goroutalentOn), Swatch::yellow), levels("Gorou skill lv", W(gorouelv)),
                  chip("Gorou(C6)", W(gorouc6On), Swatch::yellow)}),
      centredRow({chip("Yun Jin(burst)", W(yunjinqOn), Swatch::orange),
                  chip("Yun Jin(Constellation2)", W(yunjinc2On), Swatch::orange),
                  typed("Yun Jin def", W(yunjindef), 4, "2000"), levels("Yun Jin Burst lv", W(yunjinqlv)),
                  levels("Party Elemental Types", W(yunjinpartynum), 1, 4)}),
      centredRow({chip("Shenhe(skill:press)", W(shenheepressOn), Swatch::blue),
                  chip("Shenhe(skill:hold)", W(shenheeholdOn), Swatch::blue),
                  typed("Shenhe atk", W(shenheatk), 4, "2700"), levels("Shenhe Skill lv", W(shenheelv)),
                  chip("Shenhe(burst)", W(shenheqOn), Swatch::blue), levels("Shenhe Burst lv", W(shenheqlv))}),
      centredRow({chip("Faruzan(burst)", W(faruzanqOn), Swatch::teal).also(W(faruzantalentOn), selection()),
                  chip("Faruzan(Talent)", W(faruzantalentOn), Swatch::teal),
                  typed("Faruzan basic atk", W(faruzanbasicatk), 3, "761"), levels("Faruzan Burst lv", W(faruzanqlv)),
                  chip("Faruzan(C6)", W(faruzanc6On), Swatch::teal)}),
      centredRow({chip("Mika(Talent)", W(mikasOn), Swatch::blue), levels("Talent Stack", W(mikascount), 1, 5),
                  chip("Mika(C6)", W(mikac6On), Swatch::blue)}),
  };
}

Group weaponColumn() {
  // Refinement values read from the context, so the texts follow the refinement drop-downs below.
  const Ex elegy = V(elegyfortheendref);
  const Ex freedom = V(freedomswornref);
  // At refinement 1 this reads EM +100 (25·1+75) and ATK +20% (5·1+15); at 5, EM +200 and ATK
  // +40%.
  const Label elegyText = key("Elegy for the End") + ": " + key("EM") + " +" + num(Ex(25) * elegy + Ex(75)) +
                          key("ATK") + " +" + num(Ex(5) * elegy + Ex(15)) + "%";
  // At refinement 1: attacks +16% (4·1+12) and ATK +20%; at 5: +32% and +40%.
  const Label freedomText = key("Freedom-Sworn") + ": " + key("Normal Attack/Charged Attack/Plunge Attack") + " +" +
                            num(Ex(4) * freedom + Ex(12)) + "% " + key("ATK") + " +" + num(Ex(5) * freedom + Ex(15)) +
                            "%";
  // One under the other, each at its own width.
  std::vector<Node> stacked;
  // Each control gets its own row, so each keeps its own width instead of wrapping beside the
  // others.
  for (Control item :
       {chip("Thrilling Tales of Dragon Slayers(R5): ATK +48%", W(dragonslayerOn), Swatch::grey),
        switchChip(elegyText, W(elegyfortheendbuffOn)).colours(c(Swatch::green, 400), c(Swatch::green, 100)),
        levels("Refinement", W(elegyfortheendref), 1, 5),
        switchChip(freedomText, W(freedomswornbuffOn)).colours(c(Swatch::blue, 400), c(Swatch::blue, 100)),
        levels("Refinement", W(freedomswornref), 1, 5)})
    stacked.emplace_back(row({std::move(item)}));
  return column(std::move(stacked), 10);
}

}  // namespace

Section usualSection() {
  // Resonances, then the party chips, then the member rows and the weapons.
  std::vector<Node> body{heading(key("Elemental Resonance")), resonanceRow(), gap(10), heading(key("Character Buffs")),
                         partyRow()};
  // A gap of 10 goes before each member row, which also separates the first from the party row.
  for (Group& g : memberRows()) {
    body.emplace_back(gap(10));
    body.emplace_back(std::move(g));
  }
  body.emplace_back(gap(10));
  body.emplace_back(heading(key("Weapon Buffs")));
  body.emplace_back(weaponColumn());
  // Designated initializers must follow the member order of Section; members left out keep their
  // defaults.
  return Section{.key = kUsualSection,
                 .title = key("Usual Buffs"),
                 .initiallyOpen = false,
                 .shownWhen = {},
                 .body = std::move(body)};
}

OptionsModel buildUsualBuffs(const lines::PanelContext& ctx) {
  // Built once so that the model's source pointers stay valid; it is a separate copy from the
  // panel's table.
  static const std::vector<Section> table{usualSection()};
  return evaluateSections(table, ctx);
}

}  // namespace talmora::options
