/*
 * Builds the damage lines for the kItto character. One Royal Descent switch makes the slashes,
 * hits and plunges either geo or physical. The slash lambda gives every charged slash the same DEF
 * term and C6 crit damage, and ittoCard rebuilds one of those slashes for the damage card.
 */
#include <string>

#include "catalogue/character_ids.h"
#include "lines/card_table.h"
#include "lines/tables.h"

namespace talmora::lines {

using enum Element;
using enum AttackKind;

CharacterLines ittoLines() {
  const ElemSpec infused = elemIf(V(ittoRoyalDescentOn), geo, physical);
  // The Bloodline switch adds a DEF term of 35, or 0 while it is off. The slash lambda captures
  // it, so every slash shares it.
  const Term bloodline = def(when(V(ittoBloodlineOn), 35, 0));
  const Ex c6CritDmg = when(V(ittoC6On), 70, 0);
  // Each slash is a charged line with ATK ratio r plus the bloodline term. When C6 is on, .CD adds
  // 70 crit damage.
  const auto slash = [&](const char* k, const Ex& r) {
    return B(key(k) + R(), {atk(r), bloodline}, {}, infused, charged).CD(c6CritDmg);
  };

  std::vector<Line> normalChildren = {slash("Saichimonji Slash", V(ittoSaichimonjiSlashRatio))};
  append(normalChildren, hitLines(infused, {1, 1, 2, 2}));
  append(normalChildren, plungeLines(infused));
  // This tile has two heads, the combo slash and the final slash, passed as a vector. Its children
  // start with Saichimonji Slash, then the hits and the plunges.
  Block normalBlock = {
      tile(std::vector<Line>{slash("Arataki Kesagiri Combo Slash", V(ittoKesagiriComboSlashRatio)),
                             slash("Arataki Kesagiri Final Slash", V(ittoKesagiriFinalSlashRatio))},
           normalChildren),
  };

  // gapAfter(10) puts space between the burst damage line and the HP value line under it.
  Block skillBlock = {
      B(key("Masatsu Zetsugi: Akaushi Burst DMG") + R(), {atk(V(ittoAkaushiBurstRatio))}, {}, geo, skill).gapAfter(10),
      valueLine(key("Masatsu Zetsugi: Akaushi Burst HP") + ":(" + num(V(totalHp)) + ")", V(totalHp), grey900,
                perFiveHundred),
  };

  return {kItto, {normalBlock}, {skillBlock}, {}};
}

// ---- Damage card -----------------------------------------------------------------

CardSection ittoCard() {
  // The card rebuilds the element and the bloodline term inline and does not add the C6 crit
  // damage that the slash lambda applies.
  return {kItto,
          {
              B(key("Arataki Kesagiri Combo Slash") + R(),
                {atk(V(ittoKesagiriComboSlashRatio)), def(when(V(ittoBloodlineOn), 35, 0))}, {},
                elemIf(V(ittoRoyalDescentOn), geo, physical), charged),
          }};
}

}  // namespace talmora::lines
