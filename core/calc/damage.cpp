#include "calc/damage.h"

#include <algorithm>
#include <cmath>

#include "calc/global_state.h"
#include "calc/variables.h"

namespace talmora {

namespace {

enum class Word { none, atk10, atk58, hp10, hp58, em100, em23, cd10, cd78, cr10, cr39, dmg10 };

Word analysisWord(std::string_view w) {
  if (w.empty()) return Word::none;
  if (w == "atk10") return Word::atk10;
  if (w == "atk58") return Word::atk58;
  if (w == "hp10") return Word::hp10;
  if (w == "hp58") return Word::hp58;
  if (w == "em100") return Word::em100;
  if (w == "em23") return Word::em23;
  if (w == "cd10") return Word::cd10;
  if (w == "cd78") return Word::cd78;
  if (w == "cr10") return Word::cr10;
  if (w == "cr39") return Word::cr39;
  if (w == "dmg10") return Word::dmg10;
  return Word::none;
}

enum class Mode { nonCrit, crit, exp };

Mode modeOf(std::string_view m) {
  if (m == "c") return Mode::crit;
  if (m == "exp") return Mode::exp;
  return Mode::nonCrit;
}

// Integer inputs take part as doubles: every product of two in-range integers is exact
// in a double, so this equals integer arithmetic and cannot overflow.
double d(std::int64_t x) { return static_cast<double>(x); }

// The reaction flat damage of an electro or dendro hit: at most one of the triple.
double reactionFlat(const DamageOptions& o, Word w, double plain, double em100, double em23) {
  if (o.ignorereaction) return 0.0;
  if (w == Word::em100) return em100;
  if (w == Word::em23) return em23;
  return plain;
}

}  // namespace

double expectationFactor(double critDmg, double critRate) {
  const double p = critRate > 100 ? 100.0 : (critRate < 0 ? 0.0 : critRate);
  return 1 + critDmg / 100 * p / 100;
}

double defenceDenominator(std::int64_t level, std::int64_t enemyLevel, std::int64_t defenceDebuff, double ignoreDef) {
  // A reduction beyond 100 % would turn the enemy's DEF negative; it counts as 100 %.
  const double debuff = defenceDebuff > 100 ? 100.0 : d(defenceDebuff);
  const double ignore = ignoreDef > 100 ? 100.0 : ignoreDef;
  return (1 - debuff / 100) * (d(enemyLevel) + 100) * (1 - ignore / 100) + 100 + d(level);
}

double defenceFactor(std::int64_t level, std::int64_t enemyLevel, std::int64_t defenceDebuff, double ignoreDef) {
  const double den = defenceDenominator(level, enemyLevel, defenceDebuff, ignoreDef);
  const double num = d(level) + 100;
  if (!(den > 0) || !(num >= 0)) return 0.0;
  const double f = num / den;
  return std::isfinite(f) ? f : 0.0;
}

double calcDMG(std::span<const BaseSectionItem> sections, std::span<const double> extraBonuses,
               std::string_view element, std::string_view attackKind, std::string_view mode, const DamageOptions& o) {
  const Values& v = vals();
  const GlobalState& gs = GlobalState::instance();
  const Word w = analysisWord(o.bonusstring);
  const Mode md = modeOf(mode);
  const std::int64_t r = gs.weaponRef();
  const std::string& weapon = gs.weaponSelect();

  double cd = o.alonebonusCD;
  double cr = o.alonebonusCR;
  const double emStar = d(v.totalEm) + (w == Word::em100 ? 100.0 : 0.0) + (w == Word::em23 ? 23.0 : 0.0);

  double base = 0.0;

  // Element: bonus, RES multiplier and the element's own flat terms.
  double e = 0.0;
  double res = 0.0;
  if (element == "pyro") {
    e = v.pyroDmgBonus;
    res = v.pyroResMultiplier;
  } else if (element == "hydro") {
    e = v.hydroDmgBonus;
    res = v.hydroResMultiplier;
  } else if (element == "electro") {
    e = v.electroDmgBonus;
    res = v.electroResMultiplier;
    base += reactionFlat(o, w, v.aggravateFlatDmg, v.aggravateFlatDmgEm100, v.aggravateFlatDmgEm23);
  } else if (element == "cryo") {
    e = v.cryoDmgBonus;
    res = v.cryoResMultiplier;
    if (v.shenheepressOn || v.shenheeholdOn) base += d(v.shenheatk) * shenheelvtoratio.atOrBelow(v.shenheelv) / 100;
  } else if (element == "anemo") {
    e = v.anemoDmgBonus;
    res = v.anemoResMultiplier;
    if (v.faruzantalentOn) base += d(v.faruzanbasicatk) * 32 / 100;
  } else if (element == "geo") {
    e = v.geoDmgBonus;
    res = v.geoResMultiplier;
  } else if (element == "dendro") {
    e = v.dendroDmgBonus;
    res = v.dendroResMultiplier;
    base += reactionFlat(o, w, v.spreadFlatDmg, v.spreadFlatDmgEm100, v.spreadFlatDmgEm23);
  } else if (element == "physical") {
    e = v.physicalDmgBonus;
    res = v.physicalResMultiplier;
    if (v.mikac6On) cd += 60;
  }

  // Attack kind: bonus and the kind's flat terms.
  double k = 0.0;
  if (attackKind == "normal") {
    k = v.normalAtkDmgBonus;
    if (v.yunjinqOn)
      base += d(v.yunjindef) *
              (yunjinqlvtoratio.atOrBelow(v.yunjinqlv) + yunjinpartynumtoratio.atOrBelow(v.yunjinpartynum)) / 100;
    if (weapon == "12510") base += v.totalDef * (10 * d(r) + 30) / 100;
    if (weapon == "14506") base += v.totalHp * (0.5 + 0.5 * d(r)) / 100;
    if (md == Mode::crit && v.echo4pOn) base += v.totalAtk * 70 / 100;
    if (md == Mode::exp && v.echo4pOn) base += v.totalAtk * 35.28 / 100;
    if (weapon == "11512" && v.foliarOn) base += (30 * d(r) + 90) / 100 * emStar;
  } else if (attackKind == "charged") {
    k = v.chargedAtkDmgBonus;
    if (weapon == "12510") base += v.totalDef * (10 * d(r) + 30) / 100;
    if (weapon == "15511" && v.hunterOn) base += emStar * (40 * d(r) + 120) / 100;
  } else if (attackKind == "plunge") {
    k = v.plungeDmgBonus;
  } else if (attackKind == "skill") {
    k = v.skillDmgBonus;
    if (weapon == "11512" && v.foliarOn) base += (30 * d(r) + 90) / 100 * emStar;
  } else if (attackKind == "burst") {
    k = v.burstDmgBonus;
  }

  // Weapon crit rate.
  if (weapon == "13415" && attackKind == "burst") cr += 4.5 + 1.5 * d(r);
  if (weapon == "11413" && attackKind == "skill") cr += 4.5 + 1.5 * d(r);

  // Crit factor.
  double c = 1.0;
  if (md == Mode::crit) {
    c = 1 + (v.totalCritDmg + cd) / 100;
  } else if (md == Mode::exp) {
    double dmg = v.totalCritDmg + cd;
    if (w == Word::cd10) dmg += 10;
    if (w == Word::cd78) dmg += 7.8;
    double rate = v.totalCritRate + cr;
    if (w == Word::cr10) rate += 10;
    if (w == Word::cr39) rate += 3.9;
    c = expectationFactor(dmg, rate);
  }

  // Terms.
  for (const BaseSectionItem& s : sections) {
    if (s.type == "allatk") {
      double atk = v.totalAtk;
      if (w == Word::atk10) atk += d(v.baseAtk) * 10 / 100;
      if (w == Word::atk58) atk += d(v.baseAtk) * 5.8 / 100;
      base += s.ratio / 100 * atk;
    } else if (s.type == "alldef") {
      base += s.ratio / 100 * v.totalDef;
    } else if (s.type == "allHP") {
      double hp = v.totalHp;
      if (w == Word::hp10) hp += d(v.characterBaseHp) * 10 / 100;
      if (w == Word::hp58) hp += d(v.characterBaseHp) * 5.8 / 100;
      base += s.ratio / 100 * hp;
    } else if (s.type == "allEM") {
      base += s.ratio / 100 * emStar;
    } else if (s.type == "fix") {
      base += s.ratio;
    }
  }

  // Bonus factor.
  double m = 1 + e / 100 + k / 100 + v.allDmgBonus / 100;
  if (w == Word::dmg10) m += 0.1;
  for (const double x : extraBonuses) m += x / 100;

  const double f = defenceFactor(gs.level(), gs.enemyLevel(), v.totalEnemyDefenceDebuff, o.ignoreDef);
  return base * m * (f * res) * c;
}

DamageTriplet calcDMGTriplet(std::span<const BaseSectionItem> sections, std::span<const double> extraBonuses,
                             std::string_view element, std::string_view attackKind, const DamageOptions& options) {
  return {calcDMG(sections, extraBonuses, element, attackKind, "nc", options),
          calcDMG(sections, extraBonuses, element, attackKind, "exp", options),
          calcDMG(sections, extraBonuses, element, attackKind, "c", options)};
}

}  // namespace talmora
