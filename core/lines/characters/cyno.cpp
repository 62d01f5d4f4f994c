/*
 * Builds Cyno's damage lines and card, driven by the Wolf's Swiftness and Nine Bows flags. With
 * Wolf's Swiftness on, the normal-attack lines turn electro. The per-loop line then switches to a
 * six-row set with a mastery share, and the skill shows Mortuary Rite instead of Chasmic
 * Soulfarer. With it off, a five-row physical loop is used. Featherfall adds a bonus to Mortuary
 * Rite and shows Duststalker Bolt.
 */
#include "catalogue/character_ids.h"
#include "lines/card_table.h"
#include "lines/tables.h"

namespace talmora::lines {

using enum Element;
using enum AttackKind;

CharacterLines cynoLines() {
  const Ex wolf = V(cynoWolfsSwiftnessOn);
  const Ex nineBows = V(cynoNineBowsOn);
  // Mastery share of the burst's hits: only in the burst for the normal-attack tile.
  const Ex cynoLoopEmRatio = onlyIf(nineBows, 150);
  // Single-hit lines get the mastery share only when both flags are on, while the loop rows and
  // the fifth hit need only Nine Bows.
  const Ex cynoHitEmRatio = onlyIf(wolf && nineBows, 150);
  const Ex cynoBoltEmRatio = onlyIf(nineBows, 250);
  const Ex cynoMortuaryRiteBonus = when(V(cynoFeatherfallOn), 35, 0);
  const ElemSpec stance = elemIf(wolf, electro, physical);
  const Label perLoop = key("Normal Attack Damage") + "/" + tr("per loop") + ":";

  // Rows passed false take the reaction: hit 1 and the first hit 4, two of the six rows.
  const auto burstRow = [&](int hit, bool ignoreReaction) {
    return row({atk(hitRatio(hit)), em(cynoLoopEmRatio)}, {}, ignoreReaction);
  };
  const auto plainRow = [](int hit) { return row({atk(hitRatio(hit))}, {}, true); };
  const auto hitLine = [&](int hit, Label label) {
    return B(std::move(label), {atk(hitRatio(hit)), em(cynoHitEmRatio)}, {}, stance, AttackKind::normal);
  };

  // Exactly one per-loop line shows, chosen by the wolf flag. The ×2 marks on hits 3 and 4 follow
  // the repeated rows: hit 3 twice in the physical set, hit 4 twice in the wolf set.
  Block normalBlock = {
      tile(
          {
              L(perLoop,
                {burstRow(1, false), burstRow(2, true), burstRow(3, true), burstRow(4, false), burstRow(4, true),
                 burstRow(5, true)},
                electro, AttackKind::normal)
                  .when(wolf),
              L(perLoop, {plainRow(1), plainRow(2), plainRow(3), plainRow(3), plainRow(4)}, physical,
                AttackKind::normal)
                  .when(!wolf),
          },
          {
              hitLine(1, key("1-Hit Damage") + R()),
              hitLine(2, key("2-Hit Damage") + R()),
              hitLine(3, key("3-Hit Damage") + ":(" + firstRatio() + "%" + choose(wolf, {}, " \u00d72") + ")"),
              hitLine(4, key("4-Hit Damage") + ":(" + firstRatio() + "%" + choose(wolf, " \u00d72", {}) + ")"),
              B(key("5-Hit Damage") + R(), {atk(V(hit5Ratio)), em(cynoLoopEmRatio)}, {}, electro, AttackKind::normal)
                  .when(wolf),
              B(key("Physical") + tr("Charged Attack Damage") + R(s2), {atk(V(chargedRatio))}, {}, stance, charged),
              plungeLines(stance, {}, {}, PlungeLabel::physical),
          }),
  };

  // Chasmic Soulfarer and Mortuary Rite exclude each other on the wolf flag. Mortuary Rite adds 35
  // with Featherfall, and the bolt's 250 mastery share also needs Nine Bows.
  Block skillBlock = {
      B(key("Secret Rite: Chasmic Soulfarer DMG") + R(), {atk(V(cynoChasmicSoulfarerRatio))}, {}, electro, skill)
          .when(!wolf),
      B(key("Mortuary Rite DMG") + R(), {atk(V(cynoMortuaryRiteRatio))}, {cynoMortuaryRiteBonus}, electro, skill)
          .when(wolf),
      B(key("Duststalker Bolt DMG") + ":(100%)", {atk(100), em(cynoBoltEmRatio)}, {}, electro, skill)
          .when(V(cynoFeatherfallOn)),
  };

  return {kCyno, {normalBlock}, {skillBlock}, {}};
}

// ---- Damage card -----------------------------------------------------------------

CardSection cynoCard() {
  // The card repeats only the two per-loop lines, with the same row sets and wolf gating.
  const Ex wolf = V(cynoWolfsSwiftnessOn);
  const Ex emRatio = onlyIf(V(cynoNineBowsOn), 150);
  const auto burstRow = [&](int hit, bool ignoreReaction) {
    return row({atk(hitRatio(hit)), em(emRatio)}, {}, ignoreReaction);
  };
  const auto plainRow = [](int hit) { return row({atk(hitRatio(hit))}, {}, true); };
  const Label title = key("Normal Attack Damage") + "/" + tr("per loop") + ":";
  return {kCyno,
          {
              L(title,
                {burstRow(1, false), burstRow(2, true), burstRow(3, true), burstRow(4, false), burstRow(4, true),
                 burstRow(5, true)},
                electro, AttackKind::normal)
                  .when(wolf),
              L(title, {plainRow(1), plainRow(2), plainRow(3), plainRow(3), plainRow(4)}, physical, AttackKind::normal)
                  .when(!wolf),
          }};
}

}  // namespace talmora::lines
