#include "calc/character_ids.h"
#include "lines/card_table.h"
#include "lines/tables.h"

namespace talmora::lines {

using enum Element;
using enum AttackKind;

CharacterLines ayakaLines() {
  const ElemSpec infused = elemIf(V(ayakaCryoInfusionOn), cryo, physical);
  Block normalBlock = {
      tile(B(key("Charged Attack Damage") + Rx(3), {atk(V(chargedRatio))}, {}, infused, charged),
           {
               B(key("1-Hit Damage") + R(), {atk(V(hit1Ratio))}, {}, infused, AttackKind::normal),
               B(key("2-Hit Damage") + R(), {atk(V(hit2Ratio))}, {}, infused, AttackKind::normal),
               B(key("3-Hit Damage") + Rx(3), {atk(V(hit3Ratio))}, {}, infused, AttackKind::normal),
               B(key("4-Hit Damage") + R(), {atk(V(hit4Ratio))}, {}, infused, AttackKind::normal),
               B(key("5-Hit Damage") + R(), {atk(V(hit5Ratio))}, {}, infused, AttackKind::normal),
               B(key("Plunge Damage") + R(), {atk(V(plungeRatio))}, {}, infused, plunge),
               B(key("Low Plunge Damage") + R(), {atk(V(lowPlungeRatio))}, {}, infused, plunge),
               B(key("High Plunge Damage") + R(), {atk(V(highPlungeRatio))}, {}, infused, plunge),
           }),
  };

  const Line hyouka = B(key("Hyouka") + R(), {atk(V(ayakaHyoukaRatio))}, {}, cryo, skill);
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
  return {kAyaka,
          {
              B(key("Charged Attack Damage") + Rx(3), {atk(V(chargedRatio))}, {},
                elemIf(V(ayakaCryoInfusionOn), cryo, physical), charged),
              B(key("Soumetsu(Cutting)") + R(), {atk(V(ayakaSoumetsuCuttingRatio))}, {}, cryo, burst),
          }};
}

}  // namespace talmora::lines
