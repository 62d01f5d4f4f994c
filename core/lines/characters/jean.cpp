/*
 * Builds the damage and healing lines for the kJean character. Shared healing expressions are
 * computed first and then reused both as bar values and inside their labels. The normal block sums
 * five hits per loop, and the burst block puts two heals built by healLabel after its damage
 * lines. jeanCard lists the skill and burst damage only.
 */
#include <string>

#include "catalogue/character_ids.h"
#include "lines/card_table.h"
#include "lines/tables.h"

namespace talmora::lines {

using enum Element;
using enum AttackKind;

CharacterLines jeanLines() {
  // Healing: the amount times the healing multiplier of the build.
  const Ex healing = 1 + V(totalHealingBonus) / 100 + V(incomingHealingBonus) / 100;
  // The companion heals 15% of total ATK times that multiplier. For example, ATK 2000 with a
  // multiplier of 1.3 gives 2000 × 0.15 × 1.3 = 390.
  const Ex jeanWindCompanionHealing = V(totalAtk) * 0.15 * healing;
  // The ratio is a percent of ATK, hence /100, and the flat amount is added before the healing
  // multiplier is applied.
  const Ex jeanFieldActivationHealing =
      (V(jeanFieldActivationHealingRatio) * V(totalAtk) / 100 + V(jeanFieldActivationHealingFlat)) * healing;
  const Ex jeanContinuousRegenerationHealing =
      (V(jeanContinuousRegenerationRatio) * V(totalAtk) / 100 + V(jeanContinuousRegenerationFlat)) * healing;

  std::vector<LoopRow> loopRows;
  // There is one row for each of hits 1 to 5, so the per-loop line adds up all five normal hits.
  for (int n = 1; n <= 5; ++n) loopRows.push_back(row({atk(hitRatio(n))}));
  std::vector<Line> normalChildren = hitLines(physical, {1, 1, 1, 1, 1});
  normalChildren.push_back(B(key("Charged Attack Damage") + R(s2), {atk(V(chargedRatio))}, {}, physical, charged));
  append(normalChildren, plungeLines(physical));
  Block normalBlock = {
      tile(L(key("Normal Attack Damage") + "/" + tr("per loop") + ":", loopRows, physical, AttackKind::normal),
           normalChildren),
      statBar(key("Wind Companion Healing") + ":" + num(jeanWindCompanionHealing, f2) + "(15%ATK)",
              jeanWindCompanionHealing, greenAccent400)
          .when(V(jeanWindCompanionOn)),
  };

  Block skillBlock = {
      B(key("Gale Blade DMG") + R(), {atk(V(jeanGaleBladeRatio))}, {when(V(jeanC1On), 40, 0)}, anemo, skill)
          .gapAfter(10),
  };

  // The label reads "<key>:<value>(<ratio>%ATK+<flat>)", with the value shown to two decimals.
  const auto healLabel = [](const char* k, const Ex& value, const Ex& ratio, const Ex& flat) {
    return key(k) + ":" + num(value, f2) + "(" + num(ratio) + "%ATK+" + num(flat) + ")";
  };
  Block burstBlock = {
      B(key("Dandelion Breeze Burst DMG") + R(), {atk(V(jeanDandelionBreezeBurstRatio))}, {}, anemo, burst)
          .gapAfter(10),
      B(key("Dandelion Breeze Field DMG") + R(), {atk(V(jeanDandelionBreezeFieldRatio))}, {}, anemo, burst)
          .gapAfter(10),
      statBar(healLabel("Field Activation Healing", jeanFieldActivationHealing, V(jeanFieldActivationHealingRatio),
                        V(jeanFieldActivationHealingFlat)),
              jeanFieldActivationHealing, greenAccent400)
          .gapAfter(10),
      statBar(healLabel("Field Continuous Regeneration", jeanContinuousRegenerationHealing,
                        V(jeanContinuousRegenerationRatio), V(jeanContinuousRegenerationFlat)),
              jeanContinuousRegenerationHealing, greenAccent400)
          .gapAfter(10),
  };

  return {kJean, {normalBlock}, {skillBlock}, {burstBlock}};
}

// ---- Damage card -----------------------------------------------------------------

CardSection jeanCard() {
  // The card keeps the C1 extra on Gale Blade but drops the gapAfter spacing.
  return {kJean,
          {
              B(key("Gale Blade DMG") + R(), {atk(V(jeanGaleBladeRatio))}, {when(V(jeanC1On), 40, 0)}, anemo, skill),
              B(key("Dandelion Breeze Burst DMG") + R(), {atk(V(jeanDandelionBreezeBurstRatio))}, {}, anemo, burst),
          }};
}

}  // namespace talmora::lines
