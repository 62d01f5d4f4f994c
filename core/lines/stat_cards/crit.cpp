/*
 * Builds the crit panel card with three sections: critical rate, critical damage and elemental
 * burst critical rate. Each section has a headline and rows, and each row pairs a label, a
 * condition, a value expression, a number format and a colour. critRate and critDamage start with
 * a character row and a weapon row, then append the six rows from artifactRows for their
 * ArtifactAttr, then their buff rows, so each row's index follows that order. critCard builds the
 * card on its first call and returns that same object on every later call.
 */
#include "catalogue/character_ids.h"
#include "catalogue/weapon_ids.h"
#include "lines/stat_card.h"

namespace talmora::lines {

namespace {

using enum Swatch;
using A = ArtifactAttr;

// Every formula below that uses r is built from this one value. For example, Sky-piercing Fang's r
// + 3 gives 4 when r evaluates to 1 and 8 when it is 5.
const Ex r = weaponRef();

// Both percent sections use this to build "<title>:<base>% + <bonus>% = <total>%", with each of
// the three numbers formatted by NumFmt::Round1.
Label percentHeadline(std::string_view title, Ex base, Ex bonus, Ex total) {
  return key(title) + ":" + num(std::move(base), NumFmt::Round1) + "% + " + num(std::move(bonus), NumFmt::Round1) +
         "% = " + num(std::move(total), NumFmt::Round1) + "%";
}

// The six artifact rows of a crit stat: four sub-stats, the circlet's main stat, its sub-stat.
std::vector<StatRow> artifactRows(A x) {
  return {
      stat(key("a1"), artOn(a1, x), artSub(a1, x), plain, hue(yellow, 700)),
      stat(key("a2"), artOn(a2, x), artSub(a2, x), plain, hue(pink, 700)),
      stat(key("a3"), artOn(a3, x), artSub(a3, x), plain, hue(blueGrey)),
      stat(key("a4"), artOn(a4, x), artSub(a4, x), plain, hue(purple)),
      stat(key("a5"), artIsMain(a5, x), artMain(a5, x), plain, hue(teal)),
      stat(key("a5"), artOn(a5, x), artSub(a5, x), plain, hue(teal)),
  };
}

StatSection critRate() {
  // Nilou's C6 rate is 0.0006 times total HP, and the when() in her row caps it at 30. So 40000 HP
  // gives 24, while 60000 HP gives 36, which is shown as 30.
  const Ex nilou = V(totalHp) * 0.0006;
  std::vector<StatRow> rows = {
      stat(key("character"), {}, V(baseCritRate), plain, hue(red)),
      stat(key("weapon"), V(weaponCritRate) != 0, V(weaponCritRate), f2, hue(blue, 700)),
  };
  // The artifact rows go after the two base rows, so they take indices 2 to 7 and the rows in rest
  // start at 8. The segmentOrder list below depends on these positions.
  for (StatRow& a : artifactRows(A::crPercent)) rows.push_back(std::move(a));
  const std::vector<StatRow> rest = {
      stat(key("Undevided Heart"), characterIs(kGanyu) && V(ganyuUndividedHeartOn), 20, plain, hue(amber)),
      stat(key("Sky-piercing Fang"), V(skywardblade1On), r + 3, plain, hue(amber)),
      stat(key("Black Wing"), V(skywardspine1On), 2 * r + 6, plain, hue(amber)),
      stat(key("Blizzard Strayer 4 set(cryo)"), V(blizzard4pCryoOn), 20, plain, hue(blue, 300)),
      stat(key("Blizzard Strayer 4 set(frozen)"), V(blizzard4pFrozenOn), 20, plain, hue(blue, 400)),
      stat(key("2 Cryo"), V(cryo2On), 15, plain, hue(blue, 200)),
      stat(key("hutao C6"), V(hutaoC6On), 100, plain, hue(grey)),
      stat(key("Harbinger of Dawn"), weaponIs(weapon_id::kHarbingerOfDawn), 10.5 + 3.5 * r, plain, hue(grey, 300)),
      stat(characterName(), characterIs(kKokomi), -100, plain, hue(blue, 300)).noBar(),
      stat(key("Nilou(Constellation6)"), characterIs(kNilou) && V(nilouC6On), when(nilou > 30, 30.0, nilou), f1,
           accent(blueAccent)),
      stat(key("Aristocratic Dignity"), characterIs(kKeqing) && V(keqingAristocraticDignityOn), 15, plain,
           hue(purple, 300)),
      stat(key("Jade-Claimed Flower(Cryo)"), characterIs(kWanderer) && V(wandererJadeCryoOn), 20, plain,
           hue(blue, 300)),
      stat(key("Light of Foliar Incision"), weaponIs(weapon_id::kLightOfFoliarIncision), r + 3, plain, hue(green)),
      stat(key("Alhaitham(Constellation6)"), characterIs(kAlhaitham) && V(alhaithamC6On), 10, plain, hue(green, 900)),
      stat(key("Manual"), V(manualCRpercentOn), V(manualCRpercent), f1, hue(red, 300)),
      stat(key("Marechaussee4"), V(marechaussee4pOn), 12 * V(marechaussee4pStack), plain, hue(yellow, 700)),
  };
  rows.insert(rows.end(), rest.begin(), rest.end());

  StatSection s;
  s.key = "critRate";
  s.headline = percentHeadline("Critical Rate", V(baseCritRate), V(bonusCritRate), V(totalCritRate));
  s.rows = std::move(rows);
  // "Harbinger of Dawn" draws after "2 Cryo", "hutao C6" after the Nilou segment.
  s.segmentOrder = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 17, 14, 18, 19, 20, 21, 22, 23};
  // The striped flag uses the same Kokomi check as the -100 row at index 16, so the two always
  // switch on together.
  s.striped = characterIs(kKokomi);
  return s;
}

StatSection critDamage() {
  // Crit damage uses twice the rate's factor and twice its cap. So 40000 HP gives 48, while 60000
  // HP gives 72, which is shown as 60.
  const Ex nilou = V(totalHp) * 0.0012;
  std::vector<StatRow> rows = {
      stat(key("character"), {}, V(baseCritDmg), plain, hue(red)),
      stat(key("weapon"), V(weaponCritDmg) != 0, V(weaponCritDmg), f2, hue(blue)),
  };
  for (StatRow& a : artifactRows(A::cdPercent)) rows.push_back(std::move(a));
  // Gorou's row adds 10 when goroue1On holds and 30 when goroue3On holds, so it reads 0, 10, 30 or
  // 40 while gorouc6On holds. Lyney's row adds 20 per stack, and Echoing Ballad gives 20 at r = 1.
  const std::vector<StatRow> rest = {
      stat(key("Echoing Ballad1"), V(skywardharp1On), 5 * r + 15, plain, accent(tealAccent)),
      stat(key("Kujo(C6)"), V(kujouc6On), 60, plain, hue(purple)),
      stat(key("Gorou(C6)"), V(gorouc6On), when(V(goroue1On), 10, 0) + when(V(goroue3On), 30, 0), plain, hue(yellow)),
      stat(key("Faruzan(C6)"), V(faruzanc6On), 40, plain, hue(teal)),
      stat(key("Nilou(Constellation6)"), characterIs(kNilou) && V(nilouC6On), when(nilou > 60, 60.0, nilou), f1,
           accent(blueAccent)),
      stat(key("Alhaitham(Constellation6)"), characterIs(kAlhaitham) && V(alhaithamC6On), 70, plain, hue(green, 900)),
      stat(key("Lyney(Constellation2)"), characterIs(kLyney) && V(lyneyC2On), 20 * V(lyneyC2Stack), plain,
           hue(red, 700)),
      stat(key("Manual"), V(manualCDpercentOn), V(manualCDpercent), f1, hue(red, 300)),
  };
  rows.insert(rows.end(), rest.begin(), rest.end());

  StatSection s;
  s.key = "critDamage";
  s.headline = percentHeadline("Critical Damage", V(baseCritDmg), V(bonusCritDmg), V(totalCritDmg));
  s.rows = std::move(rows);
  return s;
}

StatSection burstCrit() {
  StatSection s;
  s.key = "burstCritRate";
  s.headline = key("Elemental Burst Critical Rate") + ":" + num(V(burstCritRate)) + "%";
  // The headline appears only while the burst crit rate is above 0. The section's only row, The
  // Catch, gives 6 at r = 1 and 12 at r = 5.
  s.headlineWhen = V(burstCritRate) > 0;
  s.rows = {stat(key("The Catch"), weaponIs(weapon_id::kTheCatch), 4.5 + 1.5 * r, plain, hue(lightBlue))};
  return s;
}

}  // namespace

const StatCard& critCard() {
  // As a function-local static, the card's three sections are built on the first call only. C++
  // makes that first initialisation run once, even when several callers arrive at the same time.
  static const StatCard card{"crit", "Crit Panel", {critRate(), critDamage(), burstCrit()}};
  return card;
}

}  // namespace talmora::lines
