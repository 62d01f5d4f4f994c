/*
 * Builds the damage lines for the kLyney character. Most heads carry the Conclusive Ovation bonus
 * as an extra. pyroTile pairs each pyro head with a Vaporize copy whose extras are replaced, by
 * default with none. The Perilous Performance value appears as an ATK term on the strike and as an
 * extra on the reprised strike. lyneyCard recomputes the ovation bonus for two lines.
 */
#include "catalogue/character_ids.h"
#include "lines/card_table.h"
#include "lines/tables.h"

namespace talmora::lines {

using enum Element;
using enum AttackKind;

CharacterLines lyneyLines() {
  // The bonus is 60 plus 20 per pyro member while the switch is on. For example, 2 members give 60
  // + 40 = 100. While it is off the bonus is 0.
  const Ex lyneyConclusiveOvationBonus = when(V(lyneyConclusiveOvationOn), 60 + 20 * V(lyneyPyroCount), 0);
  // This is the stack count times the per-stack ratio. For example, 3 stacks at 4 give 12 percent
  // of ATK.
  const Ex lyneyBewilderingLightsStackTerm = V(lyneyPropSurplusStack) * V(lyneyBewilderingLightsPerStackRatio);
  // The reprised strike uses 80% of the strike ratio. For example, a ratio of 200 gives 160.
  const Ex lyneyReprisedRatio = V(lyneyPyrotechnicStrikeRatio) * 0.8;
  // This is 80 while Perilous Performance is on and 0 otherwise.
  const Ex perilous80 = when(V(lyneyPerilousPerformanceOn), 80, 0);

  // A head with its Vaporize variant; the variant keeps the extras given here (as a
  // rule none: the ovation bonus rides on the heads only).
  const auto pyroTile = [](const Line& head, std::vector<Ex> variantExtras = {}) {
    // variantExtras is moved into the Vaporize copy and replaces the head's extras. With the
    // default empty list, the copy loses the ovation bonus.
    return tile(head, {vaporizeOf(head, 1.5).withExtras(std::move(variantExtras))});
  };
  const std::vector<Ex> ovation = {lyneyConclusiveOvationBonus};

  const Line chargedAim =
      B(key("Charged Aim Shoot Damage") + R(), {atk(V(lyneyChargedAimShootRatio))}, ovation, pyro, charged);
  // Req shows the derived 80% ratio. The extras hold Perilous Performance and the ovation bonus.
  const Line reprised = B(key("Pyrotechnic Strike: Reprised DMG") + Req(lyneyReprisedRatio), {atk(lyneyReprisedRatio)},
                          {perilous80, lyneyConclusiveOvationBonus}, pyro, charged);
  Block normalBlock = {
      tile(chargedAim,
           {
               vaporizeOf(chargedAim, 1.5).withExtras({}),
               hitLines(physical, {1, 1, 2, 1}, ovation),
               B(key("Aim Shoot Damage") + R(), {atk(V(aimShootRatio))}, ovation, physical, AttackKind::normal),
               plungeLines(physical, ovation),
           }),
      pyroTile(B(key("Prop Arrow DMG") + R(), {atk(V(lyneyPropArrowRatio))}, ovation, pyro, charged)),
      // The variant follows the rule of the others: its head's extras without the
      // ovation bonus, so Perilous Performance counts once, as the ATK term.
      pyroTile(B(key("Pyrotechnic Strike DMG") + R(), {atk(V(lyneyPyrotechnicStrikeRatio)), atk(perilous80)}, ovation,
                 pyro, charged)),
      pyroTile(B(key("Spiritbreath Thorn DMG") + R(), {atk(V(spiritbreathThornRatio))}, ovation, pyro, other)),
      valueLine(key("Grin-Malkin Hat HP") + ":(" + num(V(lyneyGrinMalkinHatHp), f1) + ")", V(lyneyGrinMalkinHatHp),
                grey900, perFiveHundred),
      pyroTile(reprised, {perilous80}).when(V(lyneyC6On)),
  };

  Block skillBlock = {
      pyroTile(B(key("Bewildering Lights DMG") + " " + num(V(lyneyPropSurplusStack)) + tr("stacks") + " " +
                     tr("Prop Surplus") + ":(" + num(V(lyneyBewilderingLightsRatio)) + "% + " +
                     num(lyneyBewilderingLightsStackTerm, f1) + "%)",
                 {atk(V(lyneyBewilderingLightsRatio)), atk(lyneyBewilderingLightsStackTerm)}, ovation, pyro, skill)),
      pyroTile(
          B(key("Grin-Malkin Hat Explosive DMG") + R(), {atk(V(lyneyPyrotechnicStrikeRatio))}, ovation, pyro, charged)),
  };

  Block burstBlock = {
      pyroTile(
          B(key("Wondrous Trick: Miracle Parade DMG") + R(), {atk(V(lyneyMiracleParadeRatio))}, ovation, pyro, burst)),
      pyroTile(B(key("Explosive Firework DMG") + R(), {atk(V(lyneyExplosiveFireworkRatio))}, ovation, pyro, burst)),
  };

  return {kLyney, {normalBlock}, {skillBlock}, {burstBlock}};
}

// ---- Damage card -----------------------------------------------------------------

CardSection lyneyCard() {
  // This is the same formula as lyneyConclusiveOvationBonus, so the two must be kept in step.
  const Ex ovation = when(V(lyneyConclusiveOvationOn), 60 + 20 * V(lyneyPyroCount), 0);
  return {kLyney,
          {
              B(key("Prop Arrow DMG") + R(), {atk(V(lyneyPropArrowRatio))}, {ovation}, pyro, charged),
              B(key("Explosive Firework DMG") + R(), {atk(V(lyneyExplosiveFireworkRatio))}, {ovation}, pyro, burst),
          }};
}

}  // namespace talmora::lines
