/*
 * Computes the damage of one hit from the stat totals in Values and a few context numbers: the
 * levels, the selected weapon and its refinement. calcDMG sums a base from the scaled stat
 * sections plus element-, attack-kind- and weapon-specific flat terms. It then multiplies that
 * base by the bonus factor, the defence factor, the RES multiplier and a crit factor chosen by
 * DamageMode. An optional analysis word in the options adds one small hypothetical stat increase,
 * so the same hit can be compared with and without it. The overloads without a context read the
 * live global state, and calcDMGTriplet evaluates the non-crit, expected and crit modes on the
 * same inputs.
 */
#include "calc/damage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "calc/global_state.h"
#include "calc/snapshot.h"
#include "calc/variables.h"
#include "catalogue/weapon_ids.h"

namespace talmora {

namespace {

// Any word not listed here, including the empty one, is Word::none and changes nothing.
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

// Integer inputs take part as doubles: every product of two in-range integers is exact
// in a double, so this equals integer arithmetic and cannot overflow.
double d(std::int64_t x) { return static_cast<double>(x); }

// The reaction flat damage of an electro or dendro hit: at most one of the triple.
double reactionFlat(const DamageOptions& o, Word w, double plain, double em100, double em23) {
  // With ignorereaction set, no reaction flat damage is added whatever the word. Otherwise em100
  // and em23 pick the flat value precomputed for EM raised by 100 or 23, matching the raised EM in
  // emStar.
  if (o.ignorereaction) return 0.0;
  if (w == Word::em100) return em100;
  if (w == Word::em23) return em23;
  return plain;
}

// keyOf returns "" for a value absent from a table, and fromKey falls back to the given default,
// so an unknown key becomes Element::none, AttackKind::other or DamageMode::nonCrit.
template <typename E, std::size_t N>
using KeyTable = std::array<std::pair<E, std::string_view>, N>;

constexpr KeyTable<Element, 8> kElementKeys{{
    {Element::cryo, "cryo"},
    {Element::pyro, "pyro"},
    {Element::hydro, "hydro"},
    {Element::electro, "electro"},
    {Element::anemo, "anemo"},
    {Element::geo, "geo"},
    {Element::dendro, "dendro"},
    {Element::physical, "physical"},
}};

constexpr KeyTable<AttackKind, 6> kAttackKindKeys{{
    {AttackKind::normal, "normal"},
    {AttackKind::charged, "charged"},
    {AttackKind::plunge, "plunge"},
    {AttackKind::skill, "skill"},
    {AttackKind::burst, "burst"},
    {AttackKind::other, "other"},
}};

constexpr KeyTable<DamageMode, 3> kModeKeys{{
    {DamageMode::nonCrit, "nc"},
    {DamageMode::crit, "c"},
    {DamageMode::exp, "exp"},
}};

template <typename E, std::size_t N>
std::string_view keyOf(const KeyTable<E, N>& table, E e) {
  for (const auto& [value, key] : table) {
    if (value == e) return key;
  }
  return "";
}

template <typename E, std::size_t N>
E fromKey(const KeyTable<E, N>& table, std::string_view key, E otherwise) {
  for (const auto& [value, k] : table) {
    if (k == key) return value;
  }
  return otherwise;
}

}  // namespace

std::string_view elementKey(Element e) { return keyOf(kElementKeys, e); }
Element elementFromKey(std::string_view key) { return fromKey(kElementKeys, key, Element::none); }
std::string_view attackKindKey(AttackKind k) { return keyOf(kAttackKindKeys, k); }
AttackKind attackKindFromKey(std::string_view key) { return fromKey(kAttackKindKeys, key, AttackKind::other); }
std::string_view damageModeKey(DamageMode m) { return keyOf(kModeKeys, m); }
DamageMode damageModeFromKey(std::string_view key) { return fromKey(kModeKeys, key, DamageMode::nonCrit); }

// Delegates to the five-value constructor, reading every field from the snapshot instead of the
// global state.
DamageContext::DamageContext(const Snapshot& s)
    : DamageContext(s.values, s.level, s.enemyLevel, s.weaponSelect, s.weaponRef) {}

// Reads vals() and the global state at the moment of the call.
DamageContext liveDamageContext() {
  const GlobalState& gs = GlobalState::instance();
  return {vals(), gs.level(), gs.enemyLevel(), gs.weaponSelect(), gs.weaponRef()};
}

// Crit rate is clamped to 0–100 while crit damage is not. Example: critDmg 100 and critRate 60
// give 1 + 1 × 0.6 = 1.6, and critRate 120 counts as 100, giving 2.0.
double expectationFactor(double critDmg, double critRate) {
  const double p = critRate > 100 ? 100.0 : (critRate < 0 ? 0.0 : critRate);
  return 1 + critDmg / 100 * p / 100;
}

double defenceDenominator(std::int64_t level, std::int64_t enemyLevel, std::int64_t defenceDebuff, double ignoreDef) {
  // A reduction beyond 100 % would turn the enemy's DEF negative; it counts as 100 %.
  const double debuff = defenceDebuff > 100 ? 100.0 : d(defenceDebuff);
  const double ignore = ignoreDef > 100 ? 100.0 : ignoreDef;
  // Example: level 90, enemy level 100, no debuff and no ignore give 1 × 200 × 1 + 100 + 90 = 390.
  // A 30 % debuff gives 0.7 × 200 + 190 = 330. Only the upper side of the debuff and the ignore is
  // capped.
  return (1 - debuff / 100) * (d(enemyLevel) + 100) * (1 - ignore / 100) + 100 + d(level);
}

double defenceFactor(std::int64_t level, std::int64_t enemyLevel, std::int64_t defenceDebuff, double ignoreDef) {
  const double den = defenceDenominator(level, enemyLevel, defenceDebuff, ignoreDef);
  const double num = d(level) + 100;
  // The negated comparisons also catch NaN. A non-positive or NaN denominator, a negative
  // numerator or a non-finite ratio yields 0, which zeroes the hit. Example: (90 + 100) / 390 ≈
  // 0.487.
  if (!(den > 0) || !(num >= 0)) return 0.0;
  const double f = num / den;
  return std::isfinite(f) ? f : 0.0;
}

double calcDMG(const DamageContext& ctx, std::span<const BaseSectionItem> sections,
               std::span<const double> extraBonuses, Element element, AttackKind attackKind, DamageMode mode,
               const DamageOptions& o) {
  const Values& v = ctx.v;
  const Word w = analysisWord(o.bonusstring);
  const std::int64_t r = ctx.weaponRef;
  const std::string_view weapon = ctx.weaponSelect;

  // The option's own crit additions; cd takes effect only in crit and exp mode, and cr only in exp
  // mode.
  double cd = o.alonebonusCD;
  double cr = o.alonebonusCR;
  // EM after the analysis word; every EM-scaled term below uses it, so em100 and em23 raise all of
  // them.
  const double emStar = d(v.totalEm) + (w == Word::em100 ? 100.0 : 0.0) + (w == Word::em23 ? 23.0 : 0.0);

  double base = 0.0;

  // Element: bonus, RES multiplier and the element's own flat terms.
  double e = 0.0;
  // An element matching none of the branches, such as Element::none, keeps res at 0, and the final
  // product then makes the whole hit 0.
  double res = 0.0;
  if (element == Element::pyro) {
    e = v.pyroDmgBonus;
    res = v.pyroResMultiplier;
  } else if (element == Element::hydro) {
    e = v.hydroDmgBonus;
    res = v.hydroResMultiplier;
  } else if (element == Element::electro) {
    e = v.electroDmgBonus;
    res = v.electroResMultiplier;
    base += reactionFlat(o, w, v.aggravateFlatDmg, v.aggravateFlatDmgEm100, v.aggravateFlatDmgEm23);
  } else if (element == Element::cryo) {
    e = v.cryoDmgBonus;
    res = v.cryoResMultiplier;
    if (v.shenheepressOn || v.shenheeholdOn) base += d(v.shenheatk) * shenheelvtoratio.atOrBelow(v.shenheelv) / 100;
  } else if (element == Element::anemo) {
    e = v.anemoDmgBonus;
    res = v.anemoResMultiplier;
    // Adds 32 % of faruzanbasicatk to every anemo hit while the talent is on.
    if (v.faruzantalentOn) base += d(v.faruzanbasicatk) * 32 / 100;
  } else if (element == Element::geo) {
    e = v.geoDmgBonus;
    res = v.geoResMultiplier;
  } else if (element == Element::dendro) {
    e = v.dendroDmgBonus;
    res = v.dendroResMultiplier;
    base += reactionFlat(o, w, v.spreadFlatDmg, v.spreadFlatDmgEm100, v.spreadFlatDmgEm23);
  } else if (element == Element::physical) {
    e = v.physicalDmgBonus;
    res = v.physicalResMultiplier;
    // Added through cd, so the 60 crit damage shows in crit and exp mode only.
    if (v.mikac6On) cd += 60;
  }

  // Attack kind: bonus and the kind's flat terms.
  double k = 0.0;
  if (attackKind == AttackKind::normal) {
    k = v.normalAtkDmgBonus;
    if (v.yunjinqOn)
      base += d(v.yunjindef) *
              (yunjinqlvtoratio.atOrBelow(v.yunjinqlv) + yunjinpartynumtoratio.atOrBelow(v.yunjinpartynum)) / 100;
    // Refinement r = 1 adds 40 % of total DEF and r = 5 adds 80 %; charged attacks get the same
    // term below.
    if (weapon == weapon_id::kRedhornStonethresher) base += v.totalDef * (10 * d(r) + 30) / 100;
    // r = 1 adds 1 % of total HP, r = 5 adds 3 %.
    if (weapon == weapon_id::kEverlastingMoonglow) base += v.totalHp * (0.5 + 0.5 * d(r)) / 100;
    // With echo4pOn, crit mode adds 70 % of ATK, exp mode 35.28 %, and non-crit mode nothing.
    if (mode == DamageMode::crit && v.echo4pOn) base += v.totalAtk * 70 / 100;
    if (mode == DamageMode::exp && v.echo4pOn) base += v.totalAtk * 35.28 / 100;
    // r = 1 adds 120 % of emStar and r = 5 adds 240 %; skill hits get the same term.
    if (weapon == weapon_id::kLightOfFoliarIncision && v.foliarOn) base += (30 * d(r) + 90) / 100 * emStar;
  } else if (attackKind == AttackKind::charged) {
    k = v.chargedAtkDmgBonus;
    if (weapon == weapon_id::kRedhornStonethresher) base += v.totalDef * (10 * d(r) + 30) / 100;
    // r = 1 adds 160 % of emStar, r = 5 adds 320 %.
    if (weapon == weapon_id::kHuntersPath && v.hunterOn) base += emStar * (40 * d(r) + 120) / 100;
  } else if (attackKind == AttackKind::plunge) {
    k = v.plungeDmgBonus;
  } else if (attackKind == AttackKind::skill) {
    k = v.skillDmgBonus;
    if (weapon == weapon_id::kLightOfFoliarIncision && v.foliarOn) base += (30 * d(r) + 90) / 100 * emStar;
  } else if (attackKind == AttackKind::burst) {
    k = v.burstDmgBonus;
  }

  // Weapon crit rate.
  if (weapon == weapon_id::kTheCatch && attackKind == AttackKind::burst) cr += 4.5 + 1.5 * d(r);
  // Both weapon crit-rate gains are 6 at r = 1 and 12 at r = 5, and like all of cr they count only
  // in exp mode.
  if (weapon == weapon_id::kFesteringDesire && attackKind == AttackKind::skill) cr += 4.5 + 1.5 * d(r);

  // Crit factor.
  double c = 1.0;
  // Non-crit mode leaves c at 1. Crit mode ignores the cd10 and cd78 words, which only the exp
  // branch applies along with the cr words. Example: totalCritDmg 150 gives c = 2.5 in crit mode.
  if (mode == DamageMode::crit) {
    c = 1 + (v.totalCritDmg + cd) / 100;
  } else if (mode == DamageMode::exp) {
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
    // Each section adds its ratio as a percent of its stat, and an unrecognised type adds nothing.
    // Example: allatk with ratio 150 and totalAtk 2000 adds 3000. atk10 and atk58 raise only this
    // ATK, by 10 % or 5.8 % of base ATK.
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
      // "fix" adds its ratio as a flat amount, not as a percentage.
      base += s.ratio;
    }
  }

  // Bonus factor.
  double m = 1 + e / 100 + k / 100 + v.allDmgBonus / 100;
  // Bonuses add up rather than multiply: dmg10 adds 10 points, and an extra bonus of 20 adds 0.2
  // to m.
  if (w == Word::dmg10) m += 0.1;
  for (const double x : extraBonuses) m += x / 100;

  const double f = defenceFactor(ctx.level, ctx.enemyLevel, v.totalEnemyDefenceDebuff, o.ignoreDef);
  // Example: base 3000, m 1.5, f 0.487, res 0.9 and c 1.6 give 3000 × 1.5 × 0.438 × 1.6 ≈ 3156.
  return base * m * (f * res) * c;
}

double calcDMG(std::span<const BaseSectionItem> sections, std::span<const double> extraBonuses, Element element,
               AttackKind attackKind, DamageMode mode, const DamageOptions& options) {
  return calcDMG(liveDamageContext(), sections, extraBonuses, element, attackKind, mode, options);
}

DamageTriplet calcDMGTriplet(const DamageContext& ctx, std::span<const BaseSectionItem> sections,
                             std::span<const double> extraBonuses, Element element, AttackKind attackKind,
                             const DamageOptions& options) {
  // Three independent calls on the same inputs, filled in non-crit, expected, crit order.
  return {calcDMG(ctx, sections, extraBonuses, element, attackKind, DamageMode::nonCrit, options),
          calcDMG(ctx, sections, extraBonuses, element, attackKind, DamageMode::exp, options),
          calcDMG(ctx, sections, extraBonuses, element, attackKind, DamageMode::crit, options)};
}

DamageTriplet calcDMGTriplet(std::span<const BaseSectionItem> sections, std::span<const double> extraBonuses,
                             Element element, AttackKind attackKind, const DamageOptions& options) {
  // The live context is taken once, so all three modes see the same values.
  return calcDMGTriplet(liveDamageContext(), sections, extraBonuses, element, attackKind, options);
}

}  // namespace talmora
