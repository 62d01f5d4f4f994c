/*
 * Builds the damage lines for the kHutao character. A Paramita switch turns normal, charged and
 * plunge attacks from physical to pyro. A low-HP switch picks the burst ratio. hutaoCard repeats
 * that ratio choice for its two Vaporize entries.
 */
#include <string>

#include "catalogue/character_ids.h"
#include "lines/card_table.h"
#include "lines/tables.h"

namespace talmora::lines {

using enum Element;
using enum AttackKind;

CharacterLines hutaoLines() {
  // The burst ratio at low HP or not.
  const Ex hutaoSpiritSootherLineRatio =
      when(V(hpBelowHalfOn), V(hutaoSpiritSootherLowHpRatio), V(hutaoSpiritSootherRatio));

  const Cond paramita = V(hutaoParamitaOn);
  // The same spec feeds the charged head, the hit lines and the plunge lines, so one switch moves
  // all of them between pyro and physical.
  const ElemSpec infused = elemIf(paramita, pyro, physical);
  const Line chargedHead = B(key("Charged Attack Damage") + R(), {atk(V(chargedRatio))}, {}, infused, charged);
  // These reaction copies are forced to pyro and shown only under paramita, because without it the
  // head they copy is physical.
  std::vector<Line> normalChildren = {
      vaporizeOf(chargedHead, 1.5).withElem(pyro).when(paramita),
      meltOf(chargedHead, 2).withElem(pyro).when(paramita),
  };
  append(normalChildren, hitLines(infused, {1, 1, 2, 2, 2, 2}));
  append(normalChildren, plungeLines(infused));
  Block normalBlock = {tile(chargedHead, normalChildren)};

  // The C2 switch adds an HP term of 10; while it is off the term is 0 and only the ATK ratio
  // counts.
  Block skillBlock = {
      B(key("Blood Blossom DMG") + R(), {atk(V(hutaoBloodBlossomRatio)), hp(when(V(hutaoC2On), 10, 0))}, {}, pyro,
        skill),
  };

  // Req puts the chosen ratio into the label, so the percentage shown follows the low-HP switch.
  const Line soother = B(key("Spirit Soother DMG") + Req(hutaoSpiritSootherLineRatio),
                         {atk(hutaoSpiritSootherLineRatio)}, {}, pyro, burst);
  Block burstBlock = {tile(soother, {vaporizeOf(soother, 1.5), meltOf(soother, 2)})};

  return {kHutao, {normalBlock}, {skillBlock}, {burstBlock}};
}

// ---- Damage card -----------------------------------------------------------------

CardSection hutaoCard() {
  // This is the same expression as hutaoSpiritSootherLineRatio in hutaoLines, and the two must be
  // kept in step.
  const Ex soother = when(V(hpBelowHalfOn), V(hutaoSpiritSootherLowHpRatio), V(hutaoSpiritSootherRatio));
  return {kHutao,
          {
              B(key("Charged Attack Damage") + ":(" + num(V(chargedRatio)) + "%) " + vaporizeLabel(1.5),
                {atk(V(chargedRatio))}, {}, pyro, charged, vaporizeFactor(1.5)),
              B(key("Spirit Soother DMG") + Req(soother) + vaporizeLabel(1.5), {atk(soother)}, {}, pyro, burst,
                vaporizeFactor(1.5)),
          }};
}

}  // namespace talmora::lines
