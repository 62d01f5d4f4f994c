/*
 * Builds kXingqiu's lines. The physical normal tile is headed by a seven-row per-loop line. There
 * are two hydro rain-screen skill tiles and a Raincutter burst tile, and each hydro line has a
 * vaporize variant at factor 2. The card holds only Raincutter.
 */
#include "catalogue/character_ids.h"
#include "lines/card_table.h"
#include "lines/tables.h"

namespace talmora::lines {

using enum Element;
using enum AttackKind;

CharacterLines xingqiuLines() {
  // The fourth constellation raises the rain-screen hits by half; labels keep the
  // talent multiplier.
  const Ex xingqiuC4Factor = when(V(xingqiuC4On), 1.5, 1);
  // Worked example: a ratio of 100 becomes 150 in the ATK term when xingqiuC4On holds.
  const Ex xingqiuFatalRainscreenHit1Term = V(xingqiuFatalRainscreenHit1Ratio) * xingqiuC4Factor;
  const Ex xingqiuFatalRainscreenHit2Term = V(xingqiuFatalRainscreenHit2Ratio) * xingqiuC4Factor;

  // The rows repeat hits 3 and 5, matching the count of 2 given to hitLines for each of those
  // hits.
  const Line loop = L(key("Normal Attack Damage") + "/" + tr("per loop") + ":",
                      {
                          row({atk(V(hit1Ratio))}),
                          row({atk(V(hit2Ratio))}),
                          row({atk(V(hit3Ratio))}),
                          row({atk(V(hit3Ratio))}),
                          row({atk(V(hit4Ratio))}),
                          row({atk(V(hit5Ratio))}),
                          row({atk(V(hit5Ratio))}),
                      },
                      physical, AttackKind::normal);
  Block normalBlock = {
      tile(loop,
           {
               hitLines(physical, {1, 1, 2, 1, 2}),
               B(key("Charged Attack Damage") + R(s2), {atk(V(chargedRatio))}, {}, physical, charged),
               plungeLines(physical),
           }),
  };

  // Req receives the untouched ratio while the ATK term receives the scaled one, so a label
  // showing 100 sits next to damage computed from 150.
  const Line rain1 = B(key("Guhua Sword:Fatal Rainscreen 1hit Damage") + Req(V(xingqiuFatalRainscreenHit1Ratio)),
                       {atk(xingqiuFatalRainscreenHit1Term)}, {}, hydro, skill);
  const Line rain2 = B(key("Guhua Sword:Fatal Rainscreen 2hit Damage") + Req(V(xingqiuFatalRainscreenHit2Ratio)),
                       {atk(xingqiuFatalRainscreenHit2Term)}, {}, hydro, skill);
  Block skillBlock = {
      tile(rain1, {vaporizeOf(rain1, 2)}),
      tile(rain2, {vaporizeOf(rain2, 2)}),
  };

  const Line raincutter =
      B(key("Guhua Sword:Raincutter rain sword Damage") + R(), {atk(V(xingqiuRaincutterRatio))}, {}, hydro, burst);
  Block burstBlock = {tile(raincutter, {vaporizeOf(raincutter, 2)})};

  return {kXingqiu, {normalBlock}, {skillBlock}, {burstBlock}};
}

// ---- Damage card -----------------------------------------------------------------

CardSection xingqiuCard() {
  // The card line matches raincutter but has no vaporize variant.
  return {
      kXingqiu,
      {
          B(key("Guhua Sword:Raincutter rain sword Damage") + R(), {atk(V(xingqiuRaincutterRatio))}, {}, hydro, burst),
      }};
}

}  // namespace talmora::lines
