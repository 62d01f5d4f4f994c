/*
 * Builds the Basic card of the attribute column: the ATK, HP, DEF, energy recharge, shield and
 * healing sections, in that order, as StatCard data. Every amount is an unevaluated Ex made from
 * V() reads, catalogue reads and the shared expression `r`, so nothing is computed here;
 * evaluateStatCard later turns the card into numbers for a given context. Each section builder
 * fills a StatSection with a headline, a bar kind and rows whose order is both the legend order
 * and the bar order, since no section sets segmentOrder. The HP and DEF sections share row helpers
 * that turn artifact percent stats into flat amounts on a catalogue base.
 */
#include "calc/global_state.h"
#include "catalogue/character_ids.h"
#include "catalogue/weapon_ids.h"
#include "lines/stat_card.h"

namespace talmora::lines {

namespace {

using enum Swatch;
using A = ArtifactAttr;

// A file-scope expression shared by every refinement-scaled formula below (for example 4 * r +
// 12); basicCard's function-local static is built on its first call, after this has been
// initialised.
const Ex r = weaponRef();

// "<label>%(<n>)" with n in a form.
Label pct(std::string_view label, Ex n, NumFmt form) { return key(label) + "%(" + num(std::move(n), form) + ")"; }

// Produces "Title:base + bonus = total"; the base uses num's default form while bonus and total
// use f1, because the bonus and total carry decimals from percent rows.
Label statHeadline(std::string_view title, Ex base, Ex bonus, Ex total) {
  return key(title) + ":" + num(std::move(base)) + " + " + num(std::move(bonus), f1) + " = " +
         num(std::move(total), f1);
}

// ---- ATK -----------------------------------------------------------------------------

StatSection atk() {
  // B (V(baseAtk)) is the base that the set, weapon and buff percent rows multiply, while Bc
  // (catalogue character plus weapon ATK) is the base for artifact percent rows. For example, a 5%
  // ATK sub-stat with Bc = 800 gives a row of 5 * 800 / 100 = 40.
  const Ex B = V(baseAtk);
  const Ex Bc = catalogueCharacterAtk() + catalogueWeaponAtk();  // B'
  const Ex H = V(totalHp);
  const Ex D = V(totalDef);
  const Ex E = V(totalEm);
  const Ex R = V(totalEr);
  const A x = A::atk;
  const A xp = A::atkPercent;

  // Timeless Dream takes the energy recharge above 100 at (7r + 21)% and is capped at 10r + 70.
  // With r = 1 and R = 200 that is 100 * 28 / 100 = 28, which is under the cap of 80; with R = 500
  // it would be 112, so 80 is used.
  const Ex timeless = (R - 100) * (7 * r + 21) / 100;
  const Ex timelessCap = 10 * r + 70;
  const Ex timelessP = when(timeless >= timelessCap, timelessCap, timeless);
  // A flat ATK amount from max HP; its row caps it at 4 * B, so with B = 900 anything above 3600
  // shows as 3600.
  const Ex paramita = H * hutaoParamita() / 100;
  // These factors double the Golden Majesty stack bonus while the matching shield is on, and are 1
  // otherwise.
  const Ex unforgedK = when(V(unforgedShieldOn), 2, 1);
  const Ex vortexK = when(V(vortexShieldOn), 2, 1);
  const Ex polar = V(polarstarStack);
  // At exactly 4 stacks the Polar Star percent jumps to 12r + 36; below that it is (7.5 + 2.5r)
  // per stack. With r = 1, one stack gives 10 and four give 48 rather than 40.
  const Ex polarQ = when(polar == 4, 12 * r + 36, (7.5 + 2.5 * r) * polar);
  const Ex itto = D * V(ittoRoyalDescentDef2AtkRatio) / 100;
  const Ex elegyRef = V(elegyfortheendref);
  const Ex freedomRef = V(freedomswornref);
  // The larger of the two team-weapon refinements; on a tie the Freedom-Sworn value is taken,
  // which is the same number.
  const Ex teamRef = when(elegyRef > freedomRef, elegyRef, freedomRef);
  const Ex sands = V(scarletsandStack);
  const Ex nymph = V(nymph4pStack);
  // Maps 1, 2 and 3 stacks to 7, 16 and 25 percent; any other stack count, including 0, gives 0.
  const Ex nymphN = when(nymph == 1, 7, when(nymph == 2, 16, when(nymph == 3, 25, 0)));
  // A flat ATK amount from DEF: the ratio, plus 50 points with C6, applied to total DEF. A ratio
  // of 80 with C6 and D = 2000 gives 130 * 2000 / 100 = 2600.
  const Ex sweeping = (V(noelleSweepingTimeAtkBonusRatio) + when(V(noelleC6On), 50, 0)) * D / 100;
  const Ex magic = V(thefirstgreatmagicStack);
  // Tiers by stack: 1 gives 4r + 12, 2 gives 8r + 24, and 3 or more give 12r + 36; 0 or negative
  // stacks give 0.
  const Ex magicPct = when(magic == 1, 4 * r + 12, when(magic == 2, 8 * r + 24, when(magic >= 3, 12 * r + 36, 0)));
  const Ex blackcliff = V(blackclifflongswordStack);
  const Ex pale = V(pale4pStack);
  const Ex whiteblind = V(whiteblindStack);
  const Ex unforged = V(unforgedStack);
  const Ex vortex = V(vortexStack);
  const Ex glided = V(glideddream4pCount);
  const Ex reckoning = V(wriothesleyReckoningStack);
  // The burst ratio is read from the party table at the talent level, with keys outside the table
  // taken at the nearer end, plus 20 points when C1 is on; the row applies it to the supporting
  // character's base ATK, not to B.
  const Ex bennet = partyTable(bennetqlvtoratio, V(bennetqlv)) + when(V(bennetc1On), 20, 0);

  StatSection s;
  s.key = "atk";
  s.headline = statHeadline("ATK", B, V(bonusAtk), V(totalAtk));
  // ATK segments use the ATK scale (value / 7 × statScale / 10); the 10 gap after the section
  // applies whenever gapWhen is left empty.
  s.bar = BarKind::atkScale;
  s.gapAfter = 10;
  // The level and weapon rows list the catalogue figures but draw V(characterBaseAtk) and
  // V(weaponBaseAtk) on the bar. The Elegy, Freedom-Sworn and Millennial rows have mutually
  // exclusive conditions and draw no bar; the segmentOnly row draws the single team-weapon segment
  // whenever either buff is on. Rows whose condition is false appear in neither the legend nor the
  // bar.
  s.rows = {
      // Base and artifacts.
      stat(key("level"), {}, catalogueCharacterAtk(), plain, hue(red)).barOf(V(characterBaseAtk)),
      stat(key("weapon"), {}, catalogueWeaponAtk(), plain, hue(blue)).barOf(V(weaponBaseAtk)),
      stat(pct("level", V(characterAtkPercent), plain), V(characterAtkPercent) != 0, V(characterAtkPercent) * B / 100,
           f1, hue(red)),
      stat(key("Basic ATK"), V(manualbasicatkOn), V(manualbasicatk), plain, hue(pink, 900)),
      stat(pct("weapon", V(weaponAtkPercent), f1), V(weaponAtkPercent) != 0, V(weaponAtkPercentFlat), f1, hue(green)),
      stat(key("a1"), artOn(a1, x), artSub(a1, x), f1, hue(yellow)),
      stat(pct("a1", artSub(a1, xp), plain), artOn(a1, xp), artSub(a1, xp) * Bc / 100, f1, hue(yellow, 700)),
      stat(key("a2"), {}, artMain(a2, x), plain, hue(pink)),
      stat(pct("a2", artSub(a2, xp), plain), artOn(a2, xp), artSub(a2, xp) * Bc / 100, f1, hue(pink, 700)),
      stat(pct("a3", artMain(a3, xp), plain), artIsMain(a3, xp), artMain(a3, xp) * Bc / 100, f1, hue(blueGrey)),
      stat(pct("a3", artSub(a3, xp), plain), artOn(a3, xp), artSub(a3, xp) * Bc / 100, f1, hue(blueGrey)),
      stat(key("a3"), artOn(a3, x), artSub(a3, x), f1, hue(blueGrey, 700)),
      stat(pct("a4", artMain(a4, xp), plain), artIsMain(a4, xp), artMain(a4, xp) * Bc / 100, f1, hue(purple)),
      stat(pct("a4", artSub(a4, xp), plain), artOn(a4, xp), artSub(a4, xp) * Bc / 100, f1, hue(purple)),
      stat(key("a4"), artOn(a4, x), artSub(a4, x), f1, hue(purple, 700)),
      stat(pct("a5", artMain(a5, xp), plain), artIsMain(a5, xp), artMain(a5, xp) * Bc / 100, f1, hue(teal)),
      stat(pct("a5", artSub(a5, xp), plain), artOn(a5, xp), artSub(a5, xp) * Bc / 100, f1, hue(teal)),
      stat(key("a5"), artOn(a5, x), artSub(a5, x), f1, hue(teal, 700)),
      // Further sources.
      stat(key("2 Pyro") + "%(25)", V(pyro2On), B * 25 / 100, f1, hue(red)),
      stat(key("Tenacity4") + "%(20)", V(tena4pOn), B * 20 / 100, f1, hue(yellow, 400)),
      stat(key("Noblesse4") + "%(20)", V(nob4pOn), B * 20 / 100, f1, hue(blue, 400)),
      stat(key("Gladiator2") + "%(18)", V(gladiator2pOn), B * 18 / 100, f1, hue(red)),
      stat(key("Echoes2") + "%(18)", V(echo2pOn), B * 18 / 100, f1, hue(lightGreen, 400)),
      stat(key("Vermillion2") + "%(18)", V(vermillion2pOn), B * 18 / 100, f1, hue(purple, 400)),
      stat(pct("Vermillion4", 10 * V(vermillion4pStack) + 8, plain), V(vermillion4pOn),
           B * (10 * V(vermillion4pStack) + 8) / 100, f1, hue(deepPurple, 400)),
      stat(key("Reminiscence2") + "%(18)", V(reminiscenceofshime2pOn), B * 18 / 100, f1, hue(red)),
      stat(key("Noblesse4") + "%(20)", V(royal4pOn), B * 20 / 100, f1, hue(blue)),
      stat(pct("Unreturning", 9 * r + 27, f1), V(prototypecrescentOn), (9 * r + 27) * B / 100, f1, accent(tealAccent)),
      stat(pct("Gladiator", 4 * r + 12, f1), V(deathmatch1On), B * (4 * r + 12) / 100, f1, accent(tealAccent)),
      stat(pct("Gladiator", 6 * r + 18, f1), V(deathmatch2On), B * (6 * r + 18) / 100, f1, accent(tealAccent)),
      stat(pct("Eagle Spear of Justice", 2.5 + 0.7 * r, f1), V(primordialjadewingedspearOn),
           B * (2.5 + 0.7 * r) / 100 * V(primordialjadewingedspearStack), f1, accent(tealAccent)),
      stat(key("Dragon Slayers") + "%(48)", V(dragonslayerOn), B * 48 / 100, f1, hue(grey)),
      stat(key("Bennet(burst)"), V(bennetqOn), V(bennetbasicatk) * bennet / 100, f1, hue(red)),
      stat(key("Kujo(skill)"), V(kujoeOn), V(kujobasicatk) * partyTable(kujoelvtoratio, V(kujoelv)) / 100, f1,
           hue(purple)),
      stat(key("Manual") + ":" + key("ATK"), V(manualatkOn), V(manualatk), f1, hue(red, 300)),
      stat(key("Manual") + ":" + key("ATK") + "%(" + num(V(manualatkpercent)) + ")", V(manualatkpercentOn),
           B * V(manualatkpercent) / 100, f1, hue(red, 300)),
      stat(pct("Rule by Thunder1", 5 * r + 15, f1), V(thunderingpulse1On), (5 * r + 15) * B / 100, f1, hue(purple)),
      stat(pct("Press the Advantage", (3 * r + 9) * blackcliff, f1), V(blackclifflongswordOn) && blackcliff > 0,
           (3 * r + 9) * B * blackcliff / 100, f1, lines::black),
      stat(key("Protector's Virtue"), V(jadecutterOn), H * (0.9 + 0.3 * r) / 100, f1, hue(green)),
      stat(key("Timeless Dream%(") + num(timelessP, f1) + ")", V(engulfinglightning1On), B / 100 * timelessP, f1,
           hue(purple, 300)),
      stat(key("Reckless Cinnabar1"), weaponIs(weapon_id::kStaffOfHoma), H * (0.6 + 0.2 * r) / 100, f1, hue(red)),
      stat(key("Reckless Cinnabar2"), weaponIs(weapon_id::kStaffOfHoma) && V(hpBelowHalfOn), H * (0.8 + 0.2 * r) / 100,
           f1, hue(amber)),
      stat(key("Paramita Papilio"), characterIs(kHutao) && V(hutaoParamitaOn), when(paramita > 4 * B, 4 * B, paramita),
           f1, hue(red)),
      stat(pct("Rebel's Banner-Hymn1", 4 * r + 12, f1), weaponIs(weapon_id::kSongOfBrokenPines), B * (4 * r + 12) / 100,
           f1, accent(lightBlueAccent)),
      stat(pct("Rebel's Banner-Hymn2", 5 * r + 15, f1), V(brokenpines2On), (5 * r + 15) * B / 100, f1,
           accent(tealAccent)),
      stat(key("pale4"), V(pale4pOn) && pale > 0, B * pale * 9 / 100, f1, hue(blueGrey, 300)),
      stat(pct("Wolfish Tracker1", 5 * r + 15, f1), weaponIs(weapon_id::kWolfsGravestone), (5 * r + 15) * B / 100, f1,
           hue(red, 300)),
      stat(pct("Wolfish Tracker2", 10 * r + 30, f1), weaponIs(weapon_id::kWolfsGravestone) && V(wolfPartyAtkOn),
           B * (10 * r + 30) / 100, f1, hue(red, 400)),
      stat(pct("Whiteblind", (4.5 + 1.5 * r) * whiteblind, f1), weaponIs(weapon_id::kWhiteblind),
           (4.5 + 1.5 * r) * whiteblind * B / 100, f1, hue(blue, 300)),
      stat(pct("Golden Majesty", (r + 3) * unforged * unforgedK, f1),
           weaponIs(weapon_id::kTheUnforged) || (weaponIs(weapon_id::kMemoryOfDust) && unforged != 0),
           (r + 3) * B * unforged * unforgedK / 100, f1, hue(yellow)),
      stat(pct("Golden Majesty", (r + 3) * vortex * vortexK, f1), weaponIs(weapon_id::kVortexVanquisher) && vortex != 0,
           (r + 3) * B * vortex * vortexK / 100, f1, hue(yellow)),
      stat(pct("Polar Star", polarQ, f1), weaponIs(weapon_id::kPolarStar) && polar != 0, B * polarQ / 100, f1,
           hue(blue, 300)),
      stat(key("Royal Descent:Behold, Itto the Evil") + "(" + num(itto, f1) + ")",
           characterIs(kItto) && V(ittoRoyalDescentOn), itto, f1, hue(yellow)),
      stat(key("The Widsith"), weaponIs(weapon_id::kTheWidsith) && V(widsithBuffType) == 1, (15 * r + 45) * B / 100, f1,
           hue(grey)),
      stat(key("Beware,It's Super Hot") + "%(10)", characterIs(kXiangling) && V(xianglingSuperHotOn), B * 0.1, f1,
           hue(red)),
      // The three team weapons share one segment: the larger refinement's amount.
      stat(pct("Elegy for the End", 5 * elegyRef + 15, plain), V(elegyfortheendbuffOn) && !V(freedomswornbuffOn),
           B * (0.05 * elegyRef + 0.15), f1, hue(blue, 600))
          .noBar(),
      stat(pct("Freedom-Sworn", 5 * freedomRef + 15, plain), V(freedomswornbuffOn) && !V(elegyfortheendbuffOn),
           B * (0.05 * freedomRef + 0.15), f1, hue(blue, 600))
          .noBar(),
      stat(pct("Millennial Movement", 5 * teamRef + 15, plain), V(elegyfortheendbuffOn) && V(freedomswornbuffOn),
           B * (0.05 * teamRef + 0.15), f1, hue(blue, 600))
          .noBar(),
      segmentOnly(V(elegyfortheendbuffOn) || V(freedomswornbuffOn), B * (0.05 * teamRef + 0.15), hue(blue, 600)),
      stat(pct("glided4", 14 * glided, plain), V(glideddream4pOn), B * glided * 14 / 100, f1, hue(blueGrey)),
      stat(key("Staff of the Scarlet Sands"), weaponIs(weapon_id::kStaffOfTheScarletSands),
           ((13 * r + 39) * E + (7 * r + 21) * E * sands) / 100, f1, hue(yellow, 400)),
      stat(key("Wandering Evenstar"), weaponIs(weapon_id::kWanderingEvenstar), (6 * r + 18) * E / 100, f1, hue(teal)),
      stat(key("Keqing(Constellation4)") + "%(25)", characterIs(kKeqing) && V(keqingC4On), B * 0.25, f1,
           hue(purple, 300)),
      stat(key("Jade-Claimed Flower(Pyro)") + "%(30)", characterIs(kWanderer) && V(wandererJadePyroOn), B * 0.3, f1,
           hue(red, 300)),
      stat(key("Beacon of the Reed Sea") + "1%(" + num(5 * r + 15, f1) + ")",
           weaponIs(weapon_id::kBeaconOfTheReedSea) && V(reedsea1On), (5 * r + 15) * B / 100, f1, hue(brown, 300)),
      stat(key("Beacon of the Reed Sea") + "2%(" + num(5 * r + 15, f1) + ")",
           weaponIs(weapon_id::kBeaconOfTheReedSea) && V(reedsea2On), (5 * r + 15) * B / 100, f1, hue(brown, 400)),
      stat(pct("Nymph4", nymphN, plain), V(nymph4pOn), nymphN * B / 100, f1, hue(green, 600)),
      stat(pct("Sweeping Time", sweeping, f1), characterIs(kNoelle) && V(noelleSweepingTimeOn), sweeping, f1,
           hue(yellow, 400)),
      stat(key("The First Great Magic"), weaponIs(weapon_id::kTheFirstGreatMagic), magicPct * B / 100, f1,
           hue(red, 700)),
      stat(pct("There Shall Be a Reckoning for Sin", 6 * reckoning, f1),
           characterIs(kWriothesley) && V(wriothesleyReckoningOn), B * reckoning * 6 / 100, f1, hue(blue, 300)),
      stat(weaponName(weapon_id::kCashflowSupervision), weaponIs(weapon_id::kCashflowSupervision),
           B * (4 * r + 12) / 100, f1, hue(blue, 300)),
  };
  return s;
}

// ---- HP, DEF, energy recharge, shield, healing ----------------------------------------

// The artifact rows of HP or DEF: "aN" flat sub-stats and "aN%(p)" percent rows on the
// catalogue base.
struct ArtifactStat {
  // The ArtifactAttr of the flat sub-stat and of the percent stat; the percent rows turn the
  // percent into a flat amount on `base`.
  A flat;
  A percent;
  Ex base;  // H' or D'
};

// Shown only while the flat sub-stat is switched on; the value is that sub-stat's value.
StatRow flatRow(std::string_view slotLabel, ArtifactType slot, const ArtifactStat& a, Colour c) {
  return stat(key(slotLabel), artOn(slot, a.flat), artSub(slot, a.flat), f1, c);
}
// The label shows the percent and the value converts it to a flat amount on a.base. For example,
// 5.8% on a base of 10000 gives 580.
StatRow subPercentRow(std::string_view slotLabel, ArtifactType slot, const ArtifactStat& a, Colour c) {
  return stat(pct(slotLabel, artSub(slot, a.percent), plain), artOn(slot, a.percent),
              artSub(slot, a.percent) * a.base / 100, f1, c);
}
// The same conversion for the main stat, shown only when the slot's main stat is that percent
// stat.
StatRow mainPercentRow(std::string_view slotLabel, ArtifactType slot, const ArtifactStat& a, Colour c) {
  return stat(pct(slotLabel, artMain(slot, a.percent), plain), artIsMain(slot, a.percent),
              artMain(slot, a.percent) * a.base / 100, f1, c);
}

// Rows a3 to a5 of HP and DEF: main %, sub %, flat sub.
std::vector<StatRow> lowerSlots(const ArtifactStat& a) {
  // For each of slots a3, a4 and a5 in turn the order is main percent, sub percent, then flat
  // sub-stat; the flat row uses the 700 shade of the slot's hue.
  return {
      mainPercentRow("a3", a3, a, hue(blueGrey)), subPercentRow("a3", a3, a, hue(blueGrey)),
      flatRow("a3", a3, a, hue(blueGrey, 700)),   mainPercentRow("a4", a4, a, hue(purple)),
      subPercentRow("a4", a4, a, hue(purple)),    flatRow("a4", a4, a, hue(purple, 700)),
      mainPercentRow("a5", a5, a, hue(teal)),     subPercentRow("a5", a5, a, hue(teal)),
      flatRow("a5", a5, a, hue(teal, 700)),
  };
}

// Appends each further vector to `head` in argument order. The first argument may be a braced list
// because it converts to a vector parameter, but the pack cannot deduce from a braced list, so
// later lists must be written as std::vector<StatRow>{...}.
template <typename... Rows>
std::vector<StatRow> concat(std::vector<StatRow> head, const std::vector<StatRow>& more, Rows... tail) {
  head.insert(head.end(), more.begin(), more.end());
  // Ends the recursion once no vectors are left, so one call handles any number of trailing
  // vectors.
  if constexpr (sizeof...(tail) > 0) return concat(std::move(head), tail...);
  return head;
}

StatSection hp() {
  // The level row and the buff percent rows use V(characterBaseHp), while the artifact percent
  // rows use the catalogue base HP held in `a`.
  const Ex H = V(characterBaseHp);
  const ArtifactStat a{A::hp, A::hpPercent, catalogueBaseHp()};
  // Turn Control is 6% per element type below 4 types and a flat 30% at exactly 4, so the two rows
  // never both show. For example, 3 types give 18%.
  const Ex yelan = V(yelanElementTypesCount);
  const Ex eternal = 4 * r + 12;
  StatSection s;
  s.key = "hp";
  s.headline = statHeadline("HP", H, V(bonusHp), V(totalHp));
  // HP segments use the HP scale (value / 75 × statScale / 10), and this section sets no gap after
  // it.
  s.bar = BarKind::hpScale;
  // The a1 row with the HP main stat has an empty condition, so it is always listed; artMain gives
  // 0 when the flower's main stat is something else.
  s.rows = concat(
      {
          stat(key("level"), {}, H, plain, hue(red)),
          stat(pct("weapon", V(weaponHpPercent), plain), V(weaponHpPercentFlat) > 0, V(weaponHpPercentFlat), f1,
               hue(blue)),
          stat(pct("level", V(characterHpPercent), plain), V(characterHpPercent) != 0, V(characterHpPercent) * H / 100,
               f1, hue(red)),
          flatRow("a1", a1, a, hue(yellow)),
          subPercentRow("a1", a1, a, hue(yellow, 700)),
          stat(key("a1"), {}, artMain(a1, A::hp), plain, hue(yellow)),
          flatRow("a2", a2, a, hue(pink)),
          subPercentRow("a2", a2, a, hue(pink, 700)),
      },
      lowerSlots(a),
      std::vector<StatRow>{
          stat(pct("Protector's Virtue", 5 * r + 15, f1), V(jadecutterOn), (5 * r + 15) * H / 100, f1, hue(green)),
          stat(pct("Reckless Cinnabar1", 5 * r + 15, f1), weaponIs(weapon_id::kStaffOfHoma), (5 * r + 15) * H / 100, f1,
               hue(red)),
          stat(key("Tenacity2") + "%(20)", V(tenacity2pOn), H * 20 / 100, f1, hue(yellow, 300)),
          stat(key("Glow2") + "%(20)", V(glow2pOn), H * 20 / 100, f1, hue(pink, 300)),
          stat(key("Ayato Constellation2") + "%(50)", characterIs(kAyato) && V(ayatoC2On) && V(ayatoNamisenStack) >= 3,
               H * 50 / 100, f1, hue(blue, 300)),
          stat(pct("Aqua Simulacra", 4 * r + 12, f1), weaponIs(weapon_id::kAquaSimulacra), H * (4 * r + 12) / 100, f1,
               hue(indigo, 200)),
          stat(pct("Turn Control", 6 * yelan, f1), characterIs(kYelan) && yelan < 4, H * yelan * 6 / 100, f1,
               hue(blue, 300)),
          stat(key("Turn Control") + "%(30)", characterIs(kYelan) && yelan == 4, H * 30 / 100, f1, hue(blue, 300)),
          stat(pct("Yelan Constellation4", 10 * V(yelanC4Count), f1), characterIs(kYelan) && V(yelanC4On),
               H * V(yelanC4Count) * 10 / 100, f1, hue(blue, 600)),
          stat(key("2 Hydro") + "%(25)", V(hydro2On), H * 25 / 100, f1, hue(blue)),
          stat(pct("Key of Khaj-Nisut", 5 * r + 15, f1), weaponIs(weapon_id::kKeyOfKhajNisut), (5 * r + 15) * H / 100,
               f1, hue(yellow, 400)),
          stat(pct("Beacon of the Reed Sea", 8 * r + 24, f1),
               weaponIs(weapon_id::kBeaconOfTheReedSea) && V(reedseaHpOn), H * (8 * r + 24) / 100, f1,
               hue(yellow, 400)),
          stat(key("Constellation1") + "%(20)", characterIs(kDehya) && V(dehyaC1On), H * 20 / 100, f1, hue(red, 300)),
          stat(pct("Tome of the Eternal Flow", eternal, f1), weaponIs(weapon_id::kTomeOfTheEternalFlow),
               H * eternal / 100, f1, hue(blue, 500)),
          stat(weaponName(weapon_id::kSacrificialJade) + "%(" + num(8 * r + 24, f1) + ")",
               weaponIs(weapon_id::kSacrificialJade), H * (8 * r + 24) / 100, f1, hue(green, 500)),
          stat(weaponName(weapon_id::kFlowingPurity) + "%(24)",
               weaponIs(weapon_id::kFlowingPurity) && V(weapon14425HpOn), H * 0.24, f1, hue(blue, 300)),
          stat(pct("Furina(C2)", 0.35 * V(furinaFanfareOverLimitStack), f1), characterIs(kFurina) && V(furinaC2On),
               V(furinaFanfareOverLimitStack) * 0.35 * H / 100, f1, hue(blue)),
          stat(weaponName(weapon_id::kSplendorOfTranquilWaters) + "%(" +
                   num((10.5 + 3.5 * r) * V(weapon11513HpStack), f1) + ")",
               weaponIs(weapon_id::kSplendorOfTranquilWaters), (10.5 + 3.5 * r) * V(weapon11513HpStack) * H / 100, f1,
               hue(blue, 300)),
          stat(key("Manual") + ":" + key("HP") + "%(" + num(V(manualhppercent)) + ")", V(manualhppercentOn),
               H * V(manualhppercent) / 100, f1, hue(red, 300)),
      });
  return s;
}

StatSection def() {
  // As in HP, the level and buff rows use V(characterBaseDef), and the artifact percent rows use
  // the catalogue base DEF.
  const Ex D = V(characterBaseDef);
  const ArtifactStat a{A::def, A::defPercent, catalogueBaseDef()};
  const Ex whiteblind = V(whiteblindStack);
  const Ex husk = V(husk4pStack);
  const Ex grimheart = V(eulaGrimheartStack);
  StatSection s;
  s.key = "def";
  s.headline = statHeadline("DEF", D, V(bonusDef), V(totalDef));
  // DEF reuses the ATK bar scale rather than the HP one.
  s.bar = BarKind::atkScale;
  // The weapon row is shown when the weapon's flat DEF amount is non-zero, and its label prints
  // the weapon's DEF percent.
  s.rows = concat(
      {
          stat(key("level"), {}, D, plain, hue(red)),
          stat(pct("level", V(characterDefPercent), plain), V(characterDefPercent) != 0,
               V(characterDefPercent) * D / 100, f1, hue(red)),
          stat(pct("weapon", V(weaponDefPercent), plain), V(weaponDefPercentFlat) != 0, V(weaponDefPercentFlat), f1,
               hue(blue)),
          flatRow("a1", a1, a, hue(yellow)),
          subPercentRow("a1", a1, a, hue(yellow, 700)),
          flatRow("a2", a2, a, hue(pink)),
          subPercentRow("a2", a2, a, hue(pink, 700)),
      },
      lowerSlots(a),
      std::vector<StatRow>{
          stat(pct("Gladiator", 4 * r + 12, f1), V(deathmatch1On), D * (4 * r + 12) / 100, f1, accent(tealAccent)),
          stat(pct("Gokadaiou Otogibanashi", 7 * r + 21, f1), weaponIs(weapon_id::kRedhornStonethresher),
               (7 * r + 21) * D / 100, f1, hue(brown, 200)),
          stat(pct("Whiteblind", (4.5 + 1.5 * r) * whiteblind, f1), weaponIs(weapon_id::kWhiteblind),
               (4.5 + 1.5 * r) * whiteblind * D / 100, f1, hue(blue, 300)),
          stat(key("husk2") + "%(30)", V(husk2pOn), D * 30 / 100, f1, hue(yellow, 800)),
          stat(pct("husk4", 6 * husk, f1), V(husk4pOn) && husk >= 1, D * husk * 6 / 100, f1, hue(yellow, 900)),
          stat(pct("Grimheart", 30 * grimheart, f1), V(eulaGrimheart2On) && grimheart > 0, D * grimheart * 30 / 100, f1,
               hue(yellow, 900)),
          stat(key("Gorou(skill:1 geo)"), V(goroue1On), partyTable(gorouelvtodef, V(gorouelv)), f1, hue(yellow, 800)),
          stat(key("Gorou(talent)") + "%(25)", V(goroutalentOn), D * 25 / 100, f1, hue(yellow, 700)),
          stat(key("Manual") + ":" + key("DEF") + "%(" + num(V(manualdefpercent)) + ")", V(manualdefpercentOn),
               D * V(manualdefpercent) / 100, f1, hue(red, 300)),
      });
  return s;
}

StatSection energyRecharge() {
  const A er = A::erPercent;
  StatSection s;
  s.key = "er";
  // Every piece is already a percent, so each is followed by "%"; the base uses the default form
  // and bonus and total use f1.
  s.headline =
      key("Energy Recharge") + ":" + num(V(baseEr)) + "% + " + num(V(bonusEr), f1) + "% = " + num(V(totalEr), f1) + "%";
  // The bar stays at the default percent kind (value × 2), so 20% draws 40 wide. Slot a3 has both
  // a main-stat and a sub-stat row, while a4 and a5 have only sub-stat rows; set and talent rows
  // add fixed percents.
  s.rows = {
      stat(key("baseER") + "%", {}, V(baseEr), plain, hue(red)),
      stat(key("weapon") + "%", V(weaponEr) != 0, V(weaponEr), f1, hue(blue)),
      stat(key("a1") + "%", artOn(a1, er), artSub(a1, er), plain, hue(yellow, 700)),
      stat(key("a2") + "%", artOn(a2, er), artSub(a2, er), plain, hue(pink, 700)),
      stat(key("a3") + "%", artIsMain(a3, er), artMain(a3, er), plain, hue(blueGrey)),
      stat(key("a3") + "%", artOn(a3, er), artSub(a3, er), plain, hue(blueGrey)),
      stat(key("a4") + "%", artOn(a4, er), artSub(a4, er), plain, hue(purple)),
      stat(key("a5") + "%", artOn(a5, er), artSub(a5, er), plain, hue(teal)),
      stat(key("Emblem of Severed Fate") + "%", V(tsuba2pOn), 20, plain, hue(deepPurple)),
      stat(key("Timeless Dream"), V(engulfinglightning2On), 5 * r + 25, plain, hue(amber)),
      stat(key("Aristocratic Dignity"), characterIs(kKeqing) && V(keqingAristocraticDignityOn), 15, plain,
           hue(purple, 300)),
      stat(key("Manual"), V(manualERpercentOn), V(manualERpercent), f1, hue(red, 300)),
  };
  return s;
}

StatSection shield() {
  StatSection s;
  s.key = "shield";
  // The whole section, headline included, is left out while shield strength is 0.
  s.sectionWhen = V(shieldStrength) != 0;
  s.headline = key("Shield Strength") + ":" + num(V(shieldStrength), f1) + "%";
  // Each row's value is a percent point count; Resonant Waves adds 5 per stack, so 3 stacks give
  // 15.
  s.rows = {
      stat(key("Tenacity4"), V(tenacity4pOn), 30, plain, hue(yellow, 300)),
      stat(key("Bolide2"), V(bolide2pOn), 35, plain, hue(orange, 300)),
      stat(key("Golden Majesty"), weaponIs(weapon_id::kVortexVanquisher), 5 * r + 15, plain, hue(yellow)),
      stat(key("2 Geo"), V(geo2On), 15, plain, hue(yellow, 300)),
      stat(key("Resonant Waves"), characterIs(kZhongli) && V(zhonglieOn), 5 * V(zhongliResonantWavesStack), plain,
           hue(amber)),
  };
  return s;
}

StatSection healing() {
  const Ex own = V(totalHealingBonus);
  const Ex incoming = V(incomingHealingBonus);
  StatSection s;
  s.key = "healing";
  // The section appears only if either the own healing bonus or the incoming healing bonus is
  // non-zero.
  s.sectionWhen = own != 0 || incoming != 0;
  // The headline's total is the sum of the two bonuses, computed here rather than read from the
  // state.
  s.headline = key("Healing Bonus") + "+" + key("Incoming Healing Bonus") + ":" + num(own, f1) + "% + " +
               num(incoming, f1) + "% = " + num(own + incoming, f1) + "%";
  // Most rows are fixed percents behind a set, weapon or character test; the Fanfare row
  // multiplies a per-stack ratio by the Fanfare stack count.
  s.rows = {
      stat(key("character"), V(characterHealingBonus) != 0, V(characterHealingBonus), plain, hue(red)),
      stat(key("kokomi"), characterIs(kKokomi), 25, plain, hue(blue, 300)),
      stat(key("Maiden2"), V(maiden2pOn), 15, plain, hue(pink, 300)),
      stat(key("Ocean2"), V(oceanhued2pOn), 15, plain, hue(blue, 700)),
      stat(weaponName(weapon_id::kEverlastingMoonglow), weaponIs(weapon_id::kEverlastingMoonglow), 7.5 + 2.5 * r, plain,
           hue(purple, 300)),
      stat(key("a5") + "%", artIsMain(a5, A::healingBonus), artMain(a5, A::healingBonus), plain, hue(teal)),
      stat(key("Five Fortunes Forever"), characterIs(kBaizhu) && V(baizhuFiveFortunes1On), 20, plain, hue(green, 500)),
      stat(key("Maiden4"), V(maiden4pOn), 20, plain, hue(pink, 400)),
      stat(key("Fanfare"), characterIs(kFurina), V(furinaFanfareToIncomingHealingBonus) * V(furinaFanfareStack), plain,
           hue(blue)),
  };
  return s;
}

}  // namespace

// Built once on first call as a function-local static, whose initialisation C++ makes thread-safe,
// so the returned reference stays valid for the rest of the program. The sections follow column
// order, and because their values are expressions, one card serves every context passed to
// evaluateStatCard.
const StatCard& basicCard() {
  static const StatCard card{"basic", "Basic Panel", {atk(), hp(), def(), energyRecharge(), shield(), healing()}};
  return card;
}

}  // namespace talmora::lines
