/*
 * Builds kYoimiya's lines. The normal block holds the charged aimed shot, the physical hits and
 * the plunges, then a gap and the Kindling Arrow. In the skill block every normal hit turns pyro
 * and is scaled by the Teika Fire Dance percent. Each burst tile carries vaporize at 1.5 and melt
 * at 2. The skill's per-loop line appears twice, once plain and once with vaporize on some rows.
 * The card repeats both loop lines from the same ratios.
 */
#include "catalogue/character_ids.h"
#include "lines/card_table.h"
#include "lines/tables.h"

namespace talmora::lines {

using enum Element;
using enum AttackKind;

CharacterLines yoimiyaLines() {
  // The normal-attack ratios under the skill.
  const Ex teika = V(yoimiyaTeikaFireDanceRatio);
  // Worked example: hit1Ratio 35 and teika 160 give 35 × 160 / 100 = 56.
  const Ex yoimiyaTeikaHit1Ratio = V(hit1Ratio) * teika / 100;
  const Ex yoimiyaTeikaHit2Ratio = V(hit2Ratio) * teika / 100;
  const Ex yoimiyaTeikaHit3Ratio = V(hit3Ratio) * teika / 100;
  const Ex yoimiyaTeikaHit4Ratio = V(hit4Ratio) * teika / 100;
  const Ex yoimiyaTeikaHit5Ratio = V(hit5Ratio) * teika / 100;

  const Line chargedAim =
      B(key("Charged Aim Shoot Damage") + R(), {atk(V(yoimiyaChargedAimShootRatio))}, {}, pyro, charged);
  Block normalBlock = {
      tile(chargedAim,
           {
               hitLines(physical, {2, 1, 1, 2, 1}),
               B(key("Aim Shoot Damage") + R(), {atk(V(aimShootRatio))}, {}, physical, AttackKind::normal),
               plungeLines(physical),
           }),
      gap(10),
      B(key("Kindling Arrow") + Rx(3), {atk(V(yoimiyaKindlingArrowRatio))}, {}, pyro, charged),
  };

  const Ex vap = vaporizeFactor(1.5);
  // Seven rows: hits 1 and 4 appear twice each, matching the count of 2 given to hitLines for
  // those hits.
  const Line loop = L(key("Teika Fire Dance") + "/" + tr("per loop") + ":",
                      {
                          row({atk(yoimiyaTeikaHit1Ratio)}),
                          row({atk(yoimiyaTeikaHit1Ratio)}),
                          row({atk(yoimiyaTeikaHit2Ratio)}),
                          row({atk(yoimiyaTeikaHit3Ratio)}),
                          row({atk(yoimiyaTeikaHit4Ratio)}),
                          row({atk(yoimiyaTeikaHit4Ratio)}),
                          row({atk(yoimiyaTeikaHit5Ratio)}),
                      },
                      pyro, AttackKind::normal);
  // Only rows 1, 4 and 7 pass vap as their fourth argument; the other rows stay plain. This line
  // is drawn in red900.
  const Line loopVaporize = L(key("Vaporize") + key(":147Type"),
                              {
                                  row({atk(yoimiyaTeikaHit1Ratio)}, {}, false, vap),
                                  row({atk(yoimiyaTeikaHit1Ratio)}),
                                  row({atk(yoimiyaTeikaHit2Ratio)}),
                                  row({atk(yoimiyaTeikaHit3Ratio)}, {}, false, vap),
                                  row({atk(yoimiyaTeikaHit4Ratio)}),
                                  row({atk(yoimiyaTeikaHit4Ratio)}),
                                  row({atk(yoimiyaTeikaHit5Ratio)}, {}, false, vap),
                              },
                              pyro, AttackKind::normal, red900);
  // The label shows the talent ratio times the skill percent, for example :(35%*160% ×2) for hit
  // 1. The tail closes the bracket and marks the doubled hits.
  const auto hitLabel = [&](const char* k, const Ex& hit, const char* tail) {
    return key(k) + ":(" + num(hit) + "%*" + num(teika) + tail;
  };
  Block skillBlock = {
      tile(loop,
           {
               loopVaporize,
               B(hitLabel("1-Hit Damage", V(hit1Ratio), "% \u00d72)"), {atk(yoimiyaTeikaHit1Ratio)}, {}, pyro,
                 AttackKind::normal),
               B(hitLabel("2-Hit Damage", V(hit2Ratio), "%)"), {atk(yoimiyaTeikaHit2Ratio)}, {}, pyro,
                 AttackKind::normal),
               B(hitLabel("3-Hit Damage", V(hit3Ratio), "%)"), {atk(yoimiyaTeikaHit3Ratio)}, {}, pyro,
                 AttackKind::normal),
               B(hitLabel("4-Hit Damage", V(hit4Ratio), "% \u00d72)"), {atk(yoimiyaTeikaHit4Ratio)}, {}, pyro,
                 AttackKind::normal),
               B(hitLabel("5-Hit Damage", V(hit5Ratio), "%)"), {atk(yoimiyaTeikaHit5Ratio)}, {}, pyro,
                 AttackKind::normal),
           }),
  };

  const Line ryukin = B(key("Ryukin Saxifrage") + R(), {atk(V(yoimiyaRyukinSaxifrageRatio))}, {}, pyro, burst);
  const Line aurous = B(key("Aurous Blaze") + R(), {atk(V(yoimiyaAurousBlazeRatio))}, {}, pyro, burst);
  // Each burst line is followed by vaporize at 1.5 and melt at 2.
  Block burstBlock = {
      tile(ryukin, {vaporizeOf(ryukin, 1.5), meltOf(ryukin, 2)}),
      tile(aurous, {vaporizeOf(aurous, 1.5), meltOf(aurous, 2)}),
  };

  return {kYoimiya, {normalBlock}, {skillBlock}, {burstBlock}};
}

// ---- Damage card -----------------------------------------------------------------

CardSection yoimiyaCard() {
  const Ex teika = V(yoimiyaTeikaFireDanceRatio);
  const Ex vap = vaporizeFactor(1.5);
  // hit computes h × teika / 100 and passes factor to the row, with 1 as the default. The vaporize
  // line passes vap at the same three positions as in yoimiyaLines.
  const auto hit = [&](Ex h, Ex factor = 1) { return row({atk(h * teika / 100)}, {}, false, std::move(factor)); };
  const Label title = key("Teika Fire Dance") + "/" + tr("per loop");
  // The card's vaporize title keeps the loop name in front and uses tr for both added parts, while
  // yoimiyaLines uses key for them.
  return {kYoimiya,
          {
              L(title + ":",
                {hit(V(hit1Ratio)), hit(V(hit1Ratio)), hit(V(hit2Ratio)), hit(V(hit3Ratio)), hit(V(hit4Ratio)),
                 hit(V(hit4Ratio)), hit(V(hit5Ratio))},
                pyro, AttackKind::normal),
              L(title + tr("Vaporize") + tr(":147Type"),
                {hit(V(hit1Ratio), vap), hit(V(hit1Ratio)), hit(V(hit2Ratio)), hit(V(hit3Ratio), vap),
                 hit(V(hit4Ratio)), hit(V(hit4Ratio)), hit(V(hit5Ratio), vap)},
                pyro, AttackKind::normal),
          }};
}

}  // namespace talmora::lines
