/*
 * Builds Alhaitham's damage lines and his damage card from shared variables. alhaithamLines makes
 * a normal, a skill and a burst block. Several of those lines depend on the mirror count. The
 * mastery bonus is computed once and passed as an extra to the Mirror Projection line and to every
 * burst line. alhaithamCard returns a short section with only the Form Rush line and the
 * single-instance burst line.
 */
#include "catalogue/character_ids.h"
#include "lines/card_table.h"
#include "lines/tables.h"

namespace talmora::lines {

using enum Element;
using enum AttackKind;

namespace {

// The summed burst line for a mirror count: 4 + 2 x count instances, every third one
// (1, 4, 7, 10) taking the reaction addition.
Line fettersWhole(int count, const std::vector<Term>& instance, const Ex& bonus) {
  std::vector<LoopRow> rows;
  const int n = 4 + 2 * count;
  // Rows with k % 3 == 1 pass false and take the reaction. For count 2, n is 8, so k = 1, 4 and 7
  // take it and the other five rows pass true.
  for (int k = 1; k <= n; ++k) rows.push_back(row(instance, {bonus}, k % 3 != 1));
  // Each whole-field line is shown only when the mirror count equals its own count, so at most one
  // of the four calls in the burst block shows.
  return L(key("Particular Field: Fetters of Phenomena whole DMG") + ":", std::move(rows), dendro, burst)
      .when(V(alhaithamMirrorCount) == count);
}

}  // namespace

CharacterLines alhaithamLines() {
  // A tenth of the elemental mastery as a percent, at most the whole number 100.
  const Ex emTenth = V(totalEm) * 0.1;
  // Example: 800 mastery gives 80. 1200 gives 120, which is over 100, so the bonus is 100.
  const Ex alhaithamMysteriesLaidBareBonus = when(emTenth > 100, 100, emTenth);
  // Charged, normal and plunge hits are dendro while at least one mirror exists, and physical at
  // zero mirrors.
  const ElemSpec mirrored = elemIf(V(alhaithamMirrorCount) > 0, dendro, physical);

  Block normalBlock = {
      tile(B(key("Charged Attack Damage") + Rx(2, s2), {atk(V(chargedRatio))}, {}, mirrored, charged),
           {
               hitLines(mirrored, {1, 1, 2, 1, 1}),
               plungeLines(mirrored),
           }),
  };

  // Mirror Projection multiplies its label by the mirror count and is hidden at zero mirrors. Only
  // this line takes the mastery bonus; the Form Rush line has no extras.
  Block skillBlock = {
      B(key("Universality: An Elaboration on Form Rush DMG") + ":(" + num(V(alhaithamFormRushAtkRatio)) + "%ATK + " +
            num(V(alhaithamFormRushEmRatio)) + "%EM)",
        {atk(V(alhaithamFormRushAtkRatio)), em(V(alhaithamFormRushEmRatio))}, {}, dendro, skill),
      B(key("Mirror Projection DMG") + ":(" + num(V(alhaithamMirrorProjectionAtkRatio)) + "%ATK + " +
            num(V(alhaithamMirrorProjectionEmRatio)) + "%EM)\u00d7" + num(V(alhaithamMirrorCount)),
        {atk(V(alhaithamMirrorProjectionAtkRatio)), em(V(alhaithamMirrorProjectionEmRatio))},
        {alhaithamMysteriesLaidBareBonus}, dendro, skill)
          .when(V(alhaithamMirrorCount) > 0),
  };

  // Shared by the single-instance line and every whole-field line, so all of them read the same
  // two ratios.
  const std::vector<Term> instance = {atk(V(alhaithamFettersInstanceAtkRatio)), em(V(alhaithamFettersInstanceEmRatio))};
  Block burstBlock = {
      B(key("Particular Field: Fetters of Phenomena Single Instance DMG") + ":(" +
            num(V(alhaithamFettersInstanceAtkRatio)) + "%ATK + " + num(V(alhaithamFettersInstanceEmRatio)) + "%)",
        instance, {alhaithamMysteriesLaidBareBonus}, dendro, burst),
      fettersWhole(0, instance, alhaithamMysteriesLaidBareBonus),
      fettersWhole(1, instance, alhaithamMysteriesLaidBareBonus),
      fettersWhole(2, instance, alhaithamMysteriesLaidBareBonus),
      fettersWhole(3, instance, alhaithamMysteriesLaidBareBonus),
  };

  return {kAlhaitham, {normalBlock}, {skillBlock}, {burstBlock}};
}

// ---- Damage card -----------------------------------------------------------------

CardSection alhaithamCard() {
  const Ex rushAtk = V(alhaithamFormRushAtkRatio);
  const Ex rushEm = V(alhaithamFormRushEmRatio);
  const Ex fettersAtk = V(alhaithamFettersInstanceAtkRatio);
  const Ex fettersEm = V(alhaithamFettersInstanceEmRatio);
  // The card takes no mirror count, so it has neither Mirror Projection nor whole-field lines.
  return {kAlhaitham,
          {
              B(key("Universality: An Elaboration on Form Rush DMG") + ":(" + num(rushAtk) + "%ATK + " + num(rushEm) +
                    "%EM)",
                {atk(rushAtk), em(rushEm)}, {}, dendro, skill),
              gap(10),
              B(key("Particular Field: Fetters of Phenomena Single Instance DMG") + ":(" + num(fettersAtk) + "%ATK + " +
                    num(fettersEm) + "%)",
                {atk(fettersAtk), em(fettersEm)}, {capped(V(totalEm) * 0.1, 100.0)}, dendro, burst),
          }};
}

}  // namespace talmora::lines
