#pragma once

// The builds the damage tests and benchmarks compute on, written as tables: the levels
// and weapon in GlobalState, then the figures the damage formula reads. What a build
// leaves out keeps its value.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calc/global_state.h"
#include "calc/variables.h"

namespace talmora::test {

// One figure of a build: a member of Values and its value.
class Figure {
public:
  Figure(double Values::*member, double value) : set_([=](Values& v) { v.*member = value; }) {}
  Figure(Int Values::*member, Int value) : set_([=](Values& v) { v.*member = value; }) {}
  Figure(bool Values::*member, bool value) : set_([=](Values& v) { v.*member = value; }) {}
  void applyTo(Values& v) const { set_(v); }

private:
  std::function<void(Values&)> set_;
};

// Every member starts empty, so that a build names only what it sets.
struct TestBuild {
  std::optional<Int> level{};
  std::optional<Int> enemyLevel{};
  std::string weapon{};  // "" keeps the weapon
  std::optional<Int> refinement{};
  std::vector<Figure> figures{};
  std::optional<double> allRes{};               // every element's RES multiplier, physical included
  std::optional<std::array<double, 6>> hits{};  // the ratios of the six normal attack hits
};

// Start values and a fresh state.
inline void resetAll() {
  resetValues();
  GlobalState::instance().reset();
}

// The ratios of the six normal attack hits, first to sixth.
inline void setHitRatios(Values& v, const std::array<double, 6>& hits) {
  double Values::*const ratios[] = {&Values::hit1Ratio, &Values::hit2Ratio, &Values::hit3Ratio,
                                    &Values::hit4Ratio, &Values::hit5Ratio, &Values::hit6Ratio};
  for (std::size_t i = 0; i < hits.size(); ++i) v.*ratios[i] = hits[i];
}

// Every element's RES multiplier, physical included, set to `m`.
inline void setAllResMultipliers(Values& v, double m) {
  for (double Values::*res : {&Values::physicalResMultiplier, &Values::pyroResMultiplier, &Values::hydroResMultiplier,
                              &Values::dendroResMultiplier, &Values::electroResMultiplier, &Values::anemoResMultiplier,
                              &Values::cryoResMultiplier, &Values::geoResMultiplier}) {
    v.*res = m;
  }
}

// Sets what `b` holds on top of the current values and state.
inline void applyBuild(const TestBuild& b, Values& v = vals()) {
  GlobalState& gs = GlobalState::instance();
  if (b.level) gs.setLevel(*b.level);
  if (b.enemyLevel) gs.setEnemyLevel(*b.enemyLevel);
  if (!b.weapon.empty()) gs.setWeaponSelect(b.weapon);
  if (b.refinement) gs.setWeaponRef(*b.refinement);
  for (const Figure& f : b.figures) f.applyTo(v);
  if (b.allRes) setAllResMultipliers(v, *b.allRes);
  if (b.hits) setHitRatios(v, *b.hits);
}

// A level 90 character against a level 90 enemy (DEF factor 0.5) at refinement 1, with
// ATK 2000, CR 50 and CD 100: the start of the damage formula's worked figures.
inline const TestBuild kLevel90Build{
    .level = 90,
    .enemyLevel = 90,
    .refinement = 1,
    .figures = {{&Values::totalAtk, 2000.0}, {&Values::totalCritRate, 50.0}, {&Values::totalCritDmg, 100.0}},
};

// The build numbers most line tests start from; each test file sets its own on top.
inline const TestBuild kLinesBuild{
    .figures =
        {
            {&Values::totalAtk, 2000.0},         {&Values::totalHp, 20000.0},      {&Values::totalDef, 800.0},
            {&Values::totalEm, Int{100}},        {&Values::totalCritRate, 40.0},   {&Values::totalCritDmg, 150.0},
            {&Values::hydroDmgBonus, 15.0},      {&Values::physicalDmgBonus, 5.0}, {&Values::normalAtkDmgBonus, 10.0},
            {&Values::chargedAtkDmgBonus, 12.0}, {&Values::plungeDmgBonus, 3.0},   {&Values::skillDmgBonus, 7.0},
            {&Values::burstDmgBonus, 8.0},       {&Values::meltBonus, 100.0},      {&Values::vaporizeBonus, 100.0},
            {&Values::aimShootRatio, 43.9},      {&Values::plungeRatio, 56.8},     {&Values::lowPlungeRatio, 113.6},
            {&Values::highPlungeRatio, 141.9},
        },
};

// On top of kLinesBuild, the card's build: more HP, DEF and EM, the pyro, cryo and electro
// bonuses, every RES multiplier 0.9 and normal attack ratios that differ from each other.
inline const TestBuild kCardBuild{
    .figures = {{&Values::totalHp, 30000.0},
                {&Values::totalDef, 900.0},
                {&Values::totalEm, Int{120}},
                {&Values::pyroDmgBonus, 20.0},
                {&Values::cryoDmgBonus, 46.6},
                {&Values::electroDmgBonus, 30.0},
                {&Values::chargedRatio, 55.123}},
    .allRes = 0.9,
    .hits = {{40.1, 41.2, 42.3, 43.4, 44.5, 45.6}},
};

// A fresh state holding `base`, then `own` on top.
inline void freshBuild(const TestBuild& base, const TestBuild& own = {}) {
  resetAll();
  applyBuild(base);
  applyBuild(own);
}

}  // namespace talmora::test
