/*
 * Builds Ayaka's damage lines and card. Her normal, charged and plunge hits switch between cryo
 * and physical on the infusion flag. Each skill and burst line is tiled with its Melt variant.
 */
#include "catalogue/character_ids.h"
#include "lines/card_table.h"
#include "lines/tables.h"

namespace talmora::lines {

using enum Element;
using enum AttackKind;

CharacterLines ayakaLines() {
  // Cryo only while the infusion flag is set; otherwise every normal-attack line is physical.
  const ElemSpec infused = elemIf(V(ayakaCryoInfusionOn), cryo, physical);
  Block normalBlock = {
      tile(B(key("Charged Attack Damage") + Rx(3), {atk(V(chargedRatio))}, {}, infused, charged),
           {
               hitLines(infused, {1, 1, 3, 1, 1}),
               plungeLines(infused),
           }),
  };

  const Line hyouka = B(key("Hyouka") + R(), {atk(V(ayakaHyoukaRatio))}, {}, cryo, skill);
  // The skill head is followed in its tile by its Melt variant at factor 1.5, as is each burst
  // head below.
  Block skillBlock = {tile(hyouka, {meltOf(hyouka, 1.5)})};

  const Line cutting = B(key("Soumetsu(Cutting)") + R(), {atk(V(ayakaSoumetsuCuttingRatio))}, {}, cryo, burst);
  const Line bloom = B(key("Soumetsu(Bloom)") + R(), {atk(V(ayakaSoumetsuBloomRatio))}, {}, cryo, burst);
  Block burstBlock = {
      tile(cutting, {meltOf(cutting, 1.5)}),
      tile(bloom, {meltOf(bloom, 1.5)}),
  };

  return {kAyaka, {normalBlock}, {skillBlock}, {burstBlock}};
}

// ---- Damage card -----------------------------------------------------------------

CardSection ayakaCard() {
  // The card shows the charged attack, with the infusion choice rebuilt inline, and the Soumetsu
  // cutting line, both without Melt variants.
  return {kAyaka,
          {
              B(key("Charged Attack Damage") + Rx(3), {atk(V(chargedRatio))}, {},
                elemIf(V(ayakaCryoInfusionOn), cryo, physical), charged),
              B(key("Soumetsu(Cutting)") + R(), {atk(V(ayakaSoumetsuCuttingRatio))}, {}, cryo, burst),
          }};
}

}  // namespace talmora::lines
