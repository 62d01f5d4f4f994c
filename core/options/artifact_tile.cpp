// The "Artifact" tile: one entry per set key with the chips of its 2-piece effect,
// shown while either set slot holds the key, and of its 4-piece effect, shown while
// both do. A 4-piece effect with a stack or count stands as one group: its chips on a
// line, the numbered chips on the line below.

#include "options/section_keys.h"
#include "options/tiles.h"

namespace talmora::options {

namespace {

using lines::f0;
using lines::key;
using lines::num;
using lines::when;

// Holds one artifact set's chips, split by how many slots must hold the set. setChips turns each
// vector into nodes with the matching visibility condition.
struct SetEntry {
  // The key is passed to setChosen and setFull, so it must match the key the set slots hold.
  const char* key;
  std::vector<Control> two;   // while either slot holds the key
  std::vector<Control> four;  // while both do
  // When this vector is non-empty, the 4-piece chips and these nodes are wrapped in one column
  // gated as a whole. When it is empty, each 4-piece chip is gated on its own. golden uses this
  // slot for a switch chip, not for numbered chips.
  std::vector<Node> stacks;   // the numbered chips below the 4-piece chips
};

// These are label prefixes for the 2-piece and 4-piece effects; the heartofdepth 4-piece label
// skips four() because it wants no blank after the colon.
Label two(Label rest) { return key("2 set") + ": " + std::move(rest); }
Label four(Label rest) { return key("4 set") + ": " + std::move(rest); }

// A chip that shows a set flag and only refreshes.
Control info(Label label, Ex flag, Colour selected, Colour unselected) {
  // These chips carry no writes, so a tap only triggers the buff refresh, and the selected colour
  // simply follows the flag.
  return infoChip(std::move(label)).shows(std::move(flag)).colours(selected, unselected);
}
Control info(Label label, const Target& flag, Colour selected, Colour unselected) {
  // Reads the flag through the target, so the chip mirrors a stored value without ever writing it.
  return info(std::move(label), flag.read(), selected, unselected);
}
Control sw(Label label, Target s, Colour selected, Colour unselected) {
  // Unlike info, this chip flips the stored value on every tap.
  return switchChip(std::move(label), std::move(s)).colours(selected, unselected);
}

// A shorthand for a palette colour made of a swatch and a shade, as in c(S::blue, 300).
constexpr Colour c(Swatch s, int shade) { return {s, shade}; }

// Choice chips "1".."k" over a count; chip n stands for the count n - 1.
std::vector<Node> countChips(const Target& count, Int k) {
  std::vector<Node> out;
  // Labels start at 1 but write n - 1, so with k = 4 the chips 1 to 4 store counts 0 to 3.
  for (Int n = 1; n <= k; ++n) out.emplace_back(choiceChip(Label(std::to_string(n)), count, n - 1).noTip());
  return out;
}

// 7, 16 or 25 (ATK) and 4, 9 or 15 (Hydro) at 1, 2 or 3 stacks, else 0.
Ex byStack(const Ex& stack, Int one, Int two, Int three) {
  // The conditionals are nested, so stack 2 picks `two`, and a stack outside 1..3, including 0,
  // gives 0.
  return when(stack == Ex(1), Ex(one), when(stack == Ex(2), Ex(two), when(stack == Ex(3), Ex(three), Ex(0))));
}

// The entries are built afresh on each call because setChips moves their chips out; table order is
// display order.
std::vector<SetEntry> setEntries() {
  using S = Swatch;
  // Each gladiator effect comes as a pair of chips with opposite conditions: a writable switch for
  // other weapon types, and a read-only info chip for bows and catalysts. Exactly one of the pair
  // shows.
  const Cond bowOrCatalyst = lines::weaponTypeIs("bow") || lines::weaponTypeIs("catalyst");
  const Label gladiator4 = four(key("Increase Normal Attack DMG by 35% (Using sword/claymore/poleram)"));
  // The tsuba 4-piece figure is a quarter of total ER, capped at 75, and it shows 0 while the
  // 4-piece flag is off. 240 ER shows 60, and 320 ER shows 75.
  const Ex tsuba = V(totalEr) / Ex(4);
  // The glow 4-piece shows 10 plus 8 per stack, so stack 0 gives 10 and stack 5 gives 50.
  const Ex glow = Ex(10) + Ex(8) * V(glow4pStack);
  // Each entry lists its key, its 2-piece chips, its 4-piece chips and its numbered chips. Several
  // labels depend on other flags. The witch 2-piece shows 15 + 7.5 per stack while its 4-piece is
  // on, so 37.5 at stack 3. The pale 2-piece shows 50 only when its 4-piece is on at stack 2, and
  // 25 otherwise. The thundersoother 2-piece reads never(), so it always shows unselected.
  // glideddream shows 14% ATK per count and 150 - 50 * count EM.
  return {
      {"blood", {info(two(key("Physical DMG") + " +25%"), W(blood2pOn), c(S::grey, 300), c(S::grey, 200))}, {}, {}},
      {"viridescent",
       {info(two(key("Anemo DMG") + " +15%"), W(viridescent2pOn), c(S::green, 300), c(S::green, 200))},
       {},
       {}},
      {"deepwood",
       {info(two(key("Dendro DMG") + " +15%"), W(deepwood2pOn), c(S::green, 300), c(S::green, 200))},
       {},
       {}},
      {"archaic", {info(two(key("Geo DMG") + " +15%"), W(archaic2pOn), c(S::brown, 300), c(S::brown, 200))}, {}, {}},
      {"tenacity",
       {info(two(key("HP") + " +20%"), W(tenacity2pOn), c(S::yellow, 300), c(S::yellow, 200))},
       {info(four(key("ATK") + " +20% " + key("Shield Strength") + " +30%"), W(tenacity4pOn), c(S::yellow, 300),
             c(S::yellow, 200))},
       {}},
      {"glow",
       {info(two(key("HP") + " +20%"), W(glow2pOn), c(S::pink, 300), c(S::pink, 200))},
       {info(four(key("Elemental Skill DMG") + " + " + num(glow) + "% "), W(glow4pOn), c(S::pink, 300),
             c(S::pink, 200)),
        info(four(key("Elemental Burst DMG") + " + " + num(glow) + "% "), W(glow4pOn), c(S::pink, 300),
             c(S::pink, 200))},
       toggleRow(W(glow4pStack), 1, 5)},
      {"bolide",
       {info(two(key("Shield Strength") + " +35%"), W(bolide2pOn), c(S::orange, 300), c(S::orange, 200))},
       {info(four(key("Normal and Charged Attack DMG") + " +40% "), W(bolide4pOn), c(S::orange, 300),
             c(S::orange, 200))},
       {}},
      {"blizzard",
       {sw(two(key("Cryo DMG") + " +15%"), W(blizzard2pOn), c(S::blue, 300), c(S::blue, 200))},
       {sw(four(key("Crit Rate") + " +20%(" + key("cryo") + ")"), W(blizzard4pCryoOn), c(S::blue, 300),
           c(S::blue, 200)),
        sw(four(key("Crit Rate") + " +20%(" + key("frozen") + ")"), W(blizzard4pFrozenOn), c(S::blue, 400),
           c(S::blue, 300))},
       {}},
      {"troupe",
       {sw(two(key("EM") + " +80 "), W(troupe2pOn), c(S::green, 400), c(S::green, 300))},
       {sw(four(key("Charged ATK") + " +35% "), W(troupe4pOn), c(S::green, 400), c(S::green, 300))},
       {}},
      {"glideddream",
       {info(two(key("EM") + " +80 "), W(glideddream2pOn), c(S::brown, 400), c(S::brown, 300))},
       {sw(four(key("ATK") + " + " + num(Ex(14) * V(glideddream4pCount)) + "% " + key("EM") + " " +
                num(Ex(150) - Ex(50) * V(glideddream4pCount))),
           W(glideddream4pOn), c(S::blueGrey, 300), c(S::blueGrey, 200))},
       countChips(W(glideddream4pCount), 4)},
      {"royal",
       {sw(two(key("Elemental Burst DMG") + " +20% "), W(royal2pOn), c(S::blue, 500), c(S::blue, 200))},
       {sw(four(key("Using an Elemental Burst increases all party members' ATK by 20% for 12s")), W(royal4pOn),
           c(S::blue, 500), c(S::blue, 200))},
       {}},
      {"gladiator",
       {sw(two(key("ATK") + " +18% "), W(gladiator2pOn), c(S::red, 400), c(S::red, 300)).when(!bowOrCatalyst),
        info(two(key("ATK") + " +18% "), W(gladiator2pOn), c(S::red, 400), c(S::red, 300)).when(bowOrCatalyst)},
       {sw(gladiator4, W(gladiator4pOn), c(S::red, 400), c(S::red, 300)).when(!bowOrCatalyst),
        info(gladiator4, W(gladiator4pOn), c(S::red, 400), c(S::red, 300)).when(bowOrCatalyst)},
       {}},
      {"maiden",
       {info(two(key("Character Healing Effectiveness +15%")), W(maiden2pOn), c(S::grey, 500), c(S::grey, 500))},
       {info(four(key("Healing Received +20%")), W(maiden4pOn), c(S::grey, 500), c(S::grey, 500))},
       {}},
      {"thunderbird",
       {sw(two(key("Electro DMG Bonus +15%")), W(thunderbird2pOn), c(S::purple, 400), c(S::purple, 300))},
       {sw(four(key("Superconduct DMG") + " + 40% "), W(thunderbird4pOn), c(S::purple, 400), c(S::purple, 300))},
       {}},
      {"thundersoother",
       {info(two(key("Electro RES") + " +40% "), never(), c(S::grey, 500), c(S::grey, 500))},
       {sw(four(key("DMG Against Opponents Affected By Electro +35%")), W(thundersoother4pOn),
           Colour{S::rgb, 0, 0x6446e6}, Colour{S::rgb, 0, 0x6480ff})},
       {}},
      {"reminiscenceofshime",
       {info(two(key("ATK") + " +18% "), W(reminiscenceofshime2pOn), c(S::red, 400), c(S::red, 300))},
       {sw(four(key("Normal/Charged/ Plunging Attack DMG +50%")), W(reminiscenceofshime4pOn), c(S::red, 400),
           c(S::red, 300))},
       {}},
      {"desert",
       {info(two(key("Anemo DMG") + " +15% "), W(desert2pOn), c(S::lightBlue, 400), c(S::lightBlue, 300))},
       {sw(four(key("Normal/Charged/ Plunging Attack DMG +40%")), W(desert4pOn), c(S::lightBlue, 400),
           c(S::lightBlue, 300))},
       {}},
      {"flower",
       {info(two(key("EM") + " +80 "), W(flower2pOn), c(S::deepPurple, 400), c(S::deepPurple, 300))},
       {info(four(key("Bloom/Hyperbloom/Burgeon DMG +") + num(Ex(40) + Ex(10) * V(flower4pStack)) + "%"), W(flower4pOn),
             c(S::deepPurple, 400), c(S::deepPurple, 300))},
       toggleRow(W(flower4pStack), 1, 4)},
      {"heartofdepth",
       {info(two(key("Hydro Damage") + " +15% "), W(heartofdepth2pOn), c(S::red, 400), c(S::red, 300))},
       // The label has no blank after the colon; the tooltip has one.
       {info(key("4 set") + ":" + key("Normal Attack DMG") + "/" + key("Charged Attack DMG") + "+30%",
             W(heartofdepth4pOn), c(S::red, 400), c(S::red, 300))
            .tip(four(key("Normal Attack DMG") + "/" + key("Charged Attack DMG") + "+30%"))},
       {}},
      {"nymph",
       {info(two(key("Hydro Damage") + " +15% "), W(nymph2pOn), c(S::green, 400), c(S::green, 300))},
       {info(four(key("ATK") + " + " + num(byStack(V(nymph4pStack), 7, 16, 25)) + "% "), W(nymph4pOn), c(S::green, 600),
             c(S::green, 300)),
        info(four(key("Hydro Damage") + " + " + num(byStack(V(nymph4pStack), 4, 9, 15)) + "% "), W(nymph4pOn),
             c(S::green, 600), c(S::green, 300))},
       toggleRow(W(nymph4pStack), 1, 3)},
      {"tsuba",
       {info(two(key("Energy Recharge") + " +20% "), W(tsuba2pOn), c(S::deepPurple, 300), c(S::deepPurple, 200))},
       {info(four(key("Elemental Burst Damage") + " + " +
                  num(when(V(tsuba4pOn), when(tsuba >= Ex(75), Ex(75), tsuba), Ex(0)), f0) + "% "),
             W(tsuba4pOn), c(S::deepPurple, 300), c(S::deepPurple, 200))},
       {}},
      {"witch",
       {info(
           two(key("Pyro Damage") + " +" + num(when(V(witch4pOn), Ex(15) + Ex(7.5) * V(witch4pStack), Ex(15))) + "% "),
           W(witch2pOn), c(S::red, 600), c(S::red, 300))},
       {info(four(key("Overloaded and Burning Damage") + " + " + "40% "), W(witch4pOn), c(S::red, 600), c(S::red, 300)),
        info(four(key("Vaporize and Melt Damage") + " + " + "15% "), W(witch4pOn), c(S::red, 600), c(S::red, 300)),
        info(key("2-Piece Set Bonus +50% of its starting value (Max 3 stacks)"), W(witch4pOn), c(S::red, 600),
             c(S::red, 300))},
       toggleRow(W(witch4pStack), 1, 3)},
      {"pale",
       {info(two(key("Physical Damage") + " +" + num(when(V(pale4pOn) && V(pale4pStack) == Ex(2), Ex(50), Ex(25))) +
                 "% "),
             W(pale2pOn), c(S::blueGrey, 300), c(S::blueGrey, 200))},
       {info(four(key("ATK") + " + " + num(Ex(9) * V(pale4pStack)) + "% "), W(pale4pOn), c(S::blueGrey, 300),
             c(S::blueGrey, 200))},
       toggleRow(W(pale4pStack), 1, 2)},
      {"husk",
       {info(two(key("DEF") + " +30% "), W(husk2pOn), c(S::yellow, 800), c(S::yellow, 600))},
       {info(four(key("DEF") + " + " + num(Ex(6) * V(husk4pStack)) + "% & " + key("Geo Damage") + " +" +
                  num(Ex(6) * V(husk4pStack)) + "%"),
             W(husk4pOn), c(S::yellow, 900), c(S::yellow, 700))},
       toggleRow(W(husk4pStack), 1, 4)},
      {"echo",
       {info(two(key("ATK") + " +18% "), W(echo2pOn), c(S::lightGreen, 400), c(S::lightGreen, 300))},
       {info(four(key("Normal Attack DMG +70% of Atk(probably)")), W(echo4pOn), c(S::lightGreen, 400),
             c(S::lightGreen, 300))},
       {}},
      {"vermillion",
       {info(two(key("ATK") + " +18% "), W(vermillion2pOn), c(S::purple, 400), c(S::purple, 300))},
       {info(four(key("ATK") + " + " + num(Ex(8) + Ex(10) * V(vermillion4pStack)) + "%"), W(vermillion4pOn),
             c(S::deepPurple, 400), c(S::deepPurple, 300))},
       toggleRow(W(vermillion4pStack), 1, 4)},
      {"marechaussee",
       {info(two(key("Normal Attack DMG") + " & " + key("Charged Attack DMG") + " + " + "15% "), W(marechaussee2pOn),
             c(S::yellow, 700), c(S::yellow, 600))},
       {info(four(key("Critical Rate") + " + " + num(Ex(12) * V(marechaussee4pStack)) + "% "), W(marechaussee4pOn),
             c(S::yellow, 700), c(S::yellow, 600))},
       toggleRow(W(marechaussee4pStack), 1, 3)},
      {"golden",
       {info(two(key("Elemental Skill DMG") + " + " + "20% "), W(golden2pOn), c(S::yellow, 400), c(S::yellow, 300))},
       {info(four(key("Elemental Skill DMG") + " + " + "25% "), W(golden4pOn), c(S::yellow, 400), c(S::yellow, 300))},
       {sw(key("Not on the field") + ": " + key("Elemental Skill DMG") + " + " + "25% ", W(golden4pOffFieldOn),
           c(S::yellow, 400), c(S::yellow, 300))}},
  };
}

// A control shown while `cond` and its own condition hold.
Control shownWhile(Control chip, const Cond& cond) {
  // Joins the set condition with the chip's own condition, such as gladiator's weapon-type check,
  // so both must hold; a chip without its own condition just takes the set condition.
  chip.shownWhen = chip.shownWhen.empty() ? cond : cond && chip.shownWhen;
  return chip;
}

// Every entry's chips in one wrapping run, in table order.
Group setChips() {
  // Consumes the freshly built entries, moving their chips and their numbered nodes into the run.
  std::vector<Node> run;
  for (SetEntry& e : setEntries()) {
    const Cond either = lines::setChosen(e.key);
    const Cond both = lines::setFull(e.key);
    // 2-piece chips need only one slot holding the key.
    for (Control& chip : e.two) run.emplace_back(shownWhile(std::move(chip), either));
    // Without numbered chips, each 4-piece chip is gated on setFull by itself.
    if (e.stacks.empty()) {
      for (Control& chip : e.four) run.emplace_back(shownWhile(std::move(chip), both));
      continue;
    }
    // The 4-piece chips are copied into nodes without an extra condition, because the column made
    // from them and the numbered row is gated on setFull as a whole.
    std::vector<Node> chips(e.four.begin(), e.four.end());
    run.emplace_back(column({row(std::move(chips)), row(std::move(e.stacks))}, 10).when(both));
  }
  return row(std::move(run));
}

}  // namespace

Section artifactSection() {
  return Section{.key = kArtifactSection,
                 .title = key("Artifact"),
                 .initiallyOpen = true,
                 .shownWhen = {},
                 .body = {heading(key("Artifact Bonus")), gap(10), setChips()}};
}

OptionsModel buildArtifactOptions(const lines::PanelContext& ctx) {
  // The table is built on the first call only, so setEntries runs once per process; each call
  // re-evaluates that same table against ctx.
  static const std::vector<Section> table{artifactSection()};
  return evaluateSections(table, ctx);
}

}  // namespace talmora::options
