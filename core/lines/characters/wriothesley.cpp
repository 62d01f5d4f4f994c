/*
 * Builds kWriothesley's cryo lines. In the normal block the charged line becomes Vaulting Fist
 * under the plea flag, and the ratios of the per-loop normal-attack tile switch to the Icefang
 * Rush scaling. In the burst block each line carries a melt variant at 1.5. The skill slot is left
 * empty. The card rebuilds the charged line and the loop inline from the same flags.
 */
#include "catalogue/character_ids.h"
#include "lines/card_table.h"
#include "lines/tables.h"

namespace talmora::lines {

using enum Element;
using enum AttackKind;

CharacterLines wriothesleyLines() {
  const Ex plea = V(wriothesleyPleaOn);
  const Ex icefang = V(wriothesleyIcefangRushOn);
  const Ex enhanced = V(wriothesleyEnhancedRepellingFistRatio);
  // The when calls are nested: plea together with wriothesleyC1On gives 200, plea alone gives 50,
  // and no plea gives 0.
  const Ex wriothesleyPleaBonus = when(plea && V(wriothesleyC1On), 200, when(plea, 50, 0));
  const Ex wriothesleyPleaCritRate = when(plea && V(wriothesleyC6On), 10.0, 0.0);
  const Ex wriothesleyPleaCritDamage = when(plea && V(wriothesleyC6On), 80.0, 0.0);
  // Under Icefang Rush the talent ratio is scaled by the enhanced percent, for example 50 × 140 /
  // 100 = 70. Otherwise the plain ratio is used.
  const auto wriothesleyFistHitRatio = [&](int n) { return when(icefang, hitRatio(n) * enhanced / 100, hitRatio(n)); };
  // With three reckoning stacks and wriothesleyC2On this adds 3 × 40 = 120. Otherwise it adds 0.
  const Ex wriothesleyWolfbiteBonus = when(V(wriothesleyC2On), V(wriothesleyReckoningStack) * 40, 0);

  const Line vaulting = B(choose(plea, key("Rebuke: Vaulting Fist DMG"), key("Charged Attack Damage")) + R(),
                          {atk(V(chargedRatio))}, {wriothesleyPleaBonus}, cryo, charged)
                            .CR(wriothesleyPleaCritRate)
                            .CD(wriothesleyPleaCritDamage);

  // "n-Hit Damage" with its talent ratio, and the enhanced ratio beside it under the
  // skill; the fourth hit is marked twice.
  const auto hitLine = [&](int n) {
    const std::string k = std::to_string(n) + "-Hit Damage";
    const char* tail = n == 4 ? "% \u00d72)" : "%)";
    const Label ratio = ":(" + num(hitRatio(n));
    return B(key(k) + choose(icefang, ratio + "% \u00d7" + num(enhanced) + tail, ratio + tail),
             {atk(wriothesleyFistHitRatio(n))}, {}, cryo, AttackKind::normal);
  };
  std::vector<LoopRow> loop;
  // Hit 4 appears twice, matching the ×2 mark on its line. The vector is moved into the loop line
  // below, so it is empty afterwards and must not be read again.
  for (int n : {1, 2, 3, 4, 4, 5}) loop.push_back(row({atk(wriothesleyFistHitRatio(n))}));

  Block normalBlock = {
      tile(vaulting,
           {
               meltOf(vaulting, 1.5).col(blue),
               B(key("Addtional icicle DMG") + R(), {atk(V(chargedRatio))}, {}, cryo, charged).when(V(wriothesleyC6On)),
           })
          .childGaps(0),
      tile(L(key("Normal Attack Damage") + "/" + tr("per loop") + ":", std::move(loop), cryo, AttackKind::normal),
           {
               hitLine(1),
               hitLine(2),
               hitLine(3),
               hitLine(4),
               hitLine(5),
               plungeLines(cryo),
           }),
  };

  // Used for both burst lines: each becomes the head of a tile whose only child is its melt
  // variant at 1.5, drawn in blue.
  const auto cryoTile = [](const Line& head) { return tile(head, {meltOf(head, 1.5).col(blue)}); };
  Block burstBlock = {
      cryoTile(B(key("Darkgold Wolfbite DMG") + Rx(5), {atk(V(wriothesleyDarkgoldWolfbiteRatio))},
                 {wriothesleyWolfbiteBonus}, cryo, burst)),
      cryoTile(B(key("Surging Blade DMG") + R(), {atk(V(surgingBladeRatio))}, {}, cryo, burst)),
  };

  return {kWriothesley, {normalBlock}, {}, {burstBlock}};
}

// ---- Damage card -----------------------------------------------------------------

CardSection wriothesleyCard() {
  // Here plea is a Cond, and c6 joins it with the sixth constellation. So the 10 and 80 values
  // apply only when both hold, the same as in wriothesleyLines.
  const Cond plea = V(wriothesleyPleaOn);
  const Cond c6 = plea && V(wriothesleyC6On);
  const Ex fist = V(wriothesleyEnhancedRepellingFistRatio);
  const auto hit = [&](int n) {
    return row({atk(when(V(wriothesleyIcefangRushOn), hitRatio(n) * fist / 100, hitRatio(n)))});
  };
  return {kWriothesley,
          {
              B(choose(plea, key("Rebuke: Vaulting Fist DMG"), key("Charged Attack Damage")) + ":(" +
                    num(V(chargedRatio)) + "%)",
                {atk(V(chargedRatio))}, {when(plea && V(wriothesleyC1On), 200, when(plea, 50, 0))}, cryo, charged)
                  .CR(when(c6, 10, 0))
                  .CD(when(c6, 80, 0)),
              L(key("Normal Attack Damage") + "/" + tr("per loop") + ":",
                {hit(1), hit(2), hit(3), hit(4), hit(4), hit(5)}, cryo, AttackKind::normal),
          }};
}

}  // namespace talmora::lines
