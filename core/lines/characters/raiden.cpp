/*
 * Builds the damage lines for the kRaiden character. Resolve stacks add ATK percentage points to
 * the burst ratios. burstLine labels each burst line with its ratio and bonus and gives it the C2
 * defence ignore. The burst tile puts Musounohitotachi, with the initial bonus, over the hits,
 * charged and plunges, which use the per-hit bonus. raidenCard rebuilds the head line only.
 */
#include <string>

#include "catalogue/character_ids.h"
#include "lines/card_table.h"
#include "lines/tables.h"

namespace talmora::lines {

using enum Element;
using enum AttackKind;

CharacterLines raidenLines() {
  // Resolve bonuses: percent of ATK added to the burst ratios per stack.
  const Ex stack = real(V(raidenResolveStack));
  // Example: an initial ratio of 0.05 with 40 stacks adds 2 percentage points.
  const Ex raidenResolveInitBonus = V(raidenResolveBonusInitRatio) * stack;
  const Ex raidenResolveHitBonus = V(raidenResolveBonusRatio) * stack;

  // The key is built from the number, such as "3-Hit Damage".
  const auto hitKey = [](int n) { return key(std::to_string(n) + "-Hit Damage"); };

  std::vector<LoopRow> loopRows;
  // Hit 4 is listed twice, so the loop adds six rows: 1, 2, 3, 4, 4, 5.
  for (int n : {1, 2, 3, 4, 4, 5}) loopRows.push_back(row({atk(hitRatio(n))}));
  std::vector<Line> normalChildren = hitLines(physical, {1, 1, 1, 2, 1});
  normalChildren.push_back(B(key("Charged Attack Damage") + R(s2), {atk(V(chargedRatio))}, {}, physical, charged));
  append(normalChildren, plungeLines(physical));
  Block normalBlock = {
      tile(L(key("Normal Attack Damage") + "/" + tr("per loop") + ":", loopRows, physical, AttackKind::normal),
           normalChildren),
  };

  Block skillBlock = {
      B(key("Transcendence: Baleful Omen") + R(), {atk(V(raidenTranscendenceRatio))}, {}, electro, skill).gapAfter(10),
      B(key("Transcendence: Baleful Omen Coordinated Atk") + R(), {atk(V(raidenTranscendenceCoRatio))}, {}, electro,
        skill)
          .gapAfter(10),
  };

  // "<key>:(R%) + Resolve Bonus:(B%)", the charged line ending "% ×2)".
  const auto resolveLabel = [](Label k, const Ex& r, const Ex& b, const char* tail) {
    // The bonus is shown to two decimals, and tail closes the label.
    return std::move(k) + ":(" + num(r) + "%) + " + tr("Resolve Bonus") + ":(" + num(b, f2) + tail;
  };
  // While C2 is on, 60 is passed to ignoreDef; while it is off, 0.
  const Ex c2Def = when(V(raidenC2On), 60, 0);
  // The line computes ATK at r + added, but the label shows r and bonus. The two differ only for
  // the charged line.
  const auto burstLine = [&](Label k, const Ex& r, const Ex& bonus, const Ex& added, const char* tail) {
    return B(resolveLabel(std::move(k), r, bonus, tail), {atk(r + added)}, {}, electro, burst).ignoreDef(c2Def);
  };
  // This array is indexed n − 1 in the loop below.
  const Ex hits[] = {V(raidenMusoushinsetsuHit1Ratio), V(raidenMusoushinsetsuHit2Ratio),
                     V(raidenMusoushinsetsuHit3Ratio), V(raidenMusoushinsetsuHit4Ratio),
                     V(raidenMusoushinsetsuHit5Ratio)};
  std::vector<Line> burstChildren;
  for (int n = 1; n <= 5; ++n) {
    const Ex& r = hits[n - 1];
    burstChildren.push_back(burstLine(hitKey(n), r, raidenResolveHitBonus, raidenResolveHitBonus, "%)"));
  }
  // The charged line adds the per-hit bonus twice and shows "×2". For example, a bonus of 3 adds
  // 6.
  burstChildren.push_back(burstLine(key("Charged Attack Damage"), V(raidenMusoushinsetsuChargedRatio),
                                    raidenResolveHitBonus, 2 * raidenResolveHitBonus, "% \u00d72)"));
  burstChildren.push_back(burstLine(key("Plunge Damage"), V(raidenMusoushinsetsuPlungeRatio), raidenResolveHitBonus,
                                    raidenResolveHitBonus, "%)"));
  burstChildren.push_back(burstLine(key("Low Plunge Damage"), V(raidenMusoushinsetsuLowPlungeRatio),
                                    raidenResolveHitBonus, raidenResolveHitBonus, "%)"));
  burstChildren.push_back(burstLine(key("High Plunge Damage"), V(raidenMusoushinsetsuHighPlungeRatio),
                                    raidenResolveHitBonus, raidenResolveHitBonus, "%)"));
  // Only the head uses the initial bonus; all its children use the per-hit bonus.
  Block burstBlock = {
      tile(burstLine(key("Musounohitotachi"), V(raidenMusounohitotachiRatio), raidenResolveInitBonus,
                     raidenResolveInitBonus, "%)"),
           burstChildren),
  };

  return {kRaiden, {normalBlock}, {skillBlock}, {burstBlock}};
}

// ---- Damage card -----------------------------------------------------------------

CardSection raidenCard() {
  // The stack is not wrapped in real() here, unlike in raidenLines.
  const Ex resolve = V(raidenResolveBonusInitRatio) * V(raidenResolveStack);
  return {kRaiden,
          {
              B(key("Musounohitotachi") + ":(" + num(V(raidenMusounohitotachiRatio)) + "%) + " + key("Resolve Bonus") +
                    ":(" + num(resolve, f2) + "%)",
                {atk(V(raidenMusounohitotachiRatio) + resolve)}, {}, electro, burst)
                  .ignoreDef(when(V(raidenC2On), 60, 0)),
          }};
}

}  // namespace talmora::lines
