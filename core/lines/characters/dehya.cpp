/*
 * Builds Dehya's damage lines and card. Constellation flags are turned into HP, bonus and crit
 * values up front. Each skill and burst line combines ATK and HP terms and is tiled with a
 * Vaporize variant at 1.5 and a Melt variant at 2. The burst lines also set crit rate and crit
 * damage through CR and CD.
 */
#include "catalogue/character_ids.h"
#include "lines/card_table.h"
#include "lines/tables.h"

namespace talmora::lines {

using enum Element;
using enum AttackKind;

CharacterLines dehyaLines() {
  // HP percent that the first constellation adds to skill and burst hits.
  const Ex skillC1Hp = when(V(dehyaC1On), 3.6, 0);
  // The burst uses 6 where the skill uses 3.6. Both are added as a separate HP term, not folded
  // into the line's own ratio.
  const Ex burstC1Hp = when(V(dehyaC1On), 6, 0);
  // Only the field line receives this 50 bonus.
  const Ex fieldC2Bonus = when(V(dehyaC2On), 50, 0);
  // The sixth constellation's crit overrides of every burst line.
  const Ex dehyaC6CritRate = when(V(dehyaC6On), 10.0, 0.0);
  // Example: 4 stacks give 60 crit damage. Without the sixth constellation, both crit values are
  // 0.
  const Ex dehyaC6CritDamage = when(V(dehyaC6On), real(15 * V(dehyaC6Stack)), 0.0);

  // Four physical loop rows, one per hit, built with the default row arguments.
  Block normalBlock = {
      tile(L(key("Normal Attack Damage") + "/" + tr("per loop") + ":",
             {row({atk(V(hit1Ratio))}), row({atk(V(hit2Ratio))}), row({atk(V(hit3Ratio))}), row({atk(V(hit4Ratio))})},
             physical, AttackKind::normal),
           {
               hitLines(physical, {1, 1, 2, 1}),
               B(key("Charged Attack Spinning Damage") + R(), {atk(V(chargedCyclicRatio))}, {}, physical, charged),
               B(key("Charged Attack Final Damage") + R(), {atk(V(chargedFinalRatio))}, {}, physical, charged),
               plungeLines(physical),
           }),
  };

  // For pyro heads, Melt takes factor 2 and Vaporize takes 1.5.
  const auto pyroTile = [](const Line& head) { return tile(head, {vaporizeOf(head, 1.5), meltOf(head, 2)}); };
  // The field line carries two HP terms, its own ratio plus the C1 share, and it alone takes the
  // C2 bonus.
  Block skillBlock = {
      pyroTile(B(key("Molten Inferno:Indomitable Flame DMG") + R(), {atk(V(dehyaIndomitableFlameRatio)), hp(skillC1Hp)},
                 {}, pyro, skill)),
      pyroTile(B(key("Molten Inferno:Ranging Flame DMG") + R(), {atk(V(dehyaRangingFlameRatio)), hp(skillC1Hp)}, {},
                 pyro, skill)),
      pyroTile(B(key("Molten Inferno:Field DMG") + ":(" + num(V(dehyaFieldAtkRatio)) + "%ATK + " +
                     num(V(dehyaFieldHpRatio)) + "%HP)",
                 {atk(V(dehyaFieldAtkRatio)), hp(V(dehyaFieldHpRatio)), hp(skillC1Hp)}, {fieldC2Bonus}, pyro, skill)),
  };

  // pyroTile receives the head after CR and CD are set, so the burst tiles are built from the head
  // that already has the crit values.
  const auto burstTile = [&](const char* k, const Ex& atkRatio, const Ex& hpRatio) {
    const Line head = B(key(k) + ":(" + num(atkRatio) + "%ATK + " + num(hpRatio) + "%HP)",
                        {atk(atkRatio), hp(hpRatio), hp(burstC1Hp)}, {}, pyro, burst)
                          .CR(dehyaC6CritRate)
                          .CD(dehyaC6CritDamage);
    return pyroTile(head);
  };
  Block burstBlock = {
      burstTile("The Lioness' Bite: Flame-Mane's Fist DMG", V(dehyaFlameManesFistAtkRatio),
                V(dehyaFlameManesFistHpRatio)),
      burstTile("The Lioness' Bite: Incineration Drive DMG", V(dehyaIncinerationDriveAtkRatio),
                V(dehyaIncinerationDriveHpRatio)),
  };

  return {kDehya, {normalBlock}, {skillBlock}, {burstBlock}};
}

// ---- Damage card -----------------------------------------------------------------

CardSection dehyaCard() {
  const Ex fieldAtk = V(dehyaFieldAtkRatio);
  const Ex fieldHp = V(dehyaFieldHpRatio);
  const Ex fistAtk = V(dehyaFlameManesFistAtkRatio);
  const Ex fistHp = V(dehyaFlameManesFistHpRatio);
  const Cond c6 = V(dehyaC6On);
  // The card shows the field line and the fist burst line, rebuilding the same C1, C2 and C6
  // values inline, with a gap of 10 between them.
  return {
      kDehya,
      {
          B(key("Molten Inferno:Field DMG") + ":(" + num(fieldAtk) + "%ATK + " + num(fieldHp) + "%HP)",
            {atk(fieldAtk), hp(fieldHp), hp(when(V(dehyaC1On), 3.6, 0))}, {when(V(dehyaC2On), 50, 0)}, pyro, skill),
          gap(10),
          B(key("The Lioness' Bite: Flame-Mane's Fist DMG") + ":(" + num(fistAtk) + "%ATK + " + num(fistHp) + "%HP)",
            {atk(fistAtk), hp(fistHp), hp(when(V(dehyaC1On), 6, 0))}, {}, pyro, burst)
              .CR(when(c6, 10, 0))
              .CD(when(c6, 15 * V(dehyaC6Stack), 0)),
      }};
}

}  // namespace talmora::lines
