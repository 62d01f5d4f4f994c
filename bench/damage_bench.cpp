#include <benchmark/benchmark.h>

#include <vector>

#include "calc/damage.h"
#include "calc/global_state.h"
#include "calc/snapshot.h"
#include "calc/variables.h"

namespace {

using namespace talmora;

void prepare() {
  resetValues();
  auto& gs = GlobalState::instance();
  gs.reset();
  gs.setLevel(90);
  gs.setEnemyLevel(90);
  gs.setWeaponSelect("15511");
  gs.setWeaponRef(1);
  Values& v = vals();
  v.totalAtk = 2345.6;
  v.totalEm = 180;
  v.totalCritRate = 63.1;
  v.totalCritDmg = 188.4;
  v.cryoDmgBonus = 46.6;
  v.chargedAtkDmgBonus = 20;
  v.cryoResMultiplier = 0.9;
  v.hunterOn = true;
}

// One expectation-mode call of a typical two-term charged line with a weapon term.
void BM_calcDMG(benchmark::State& state) {
  prepare();
  const std::vector<BaseSectionItem> line{{245.6, "allatk"}, {100, "fix"}};
  const std::vector<double> extras{15};
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        calcDMG(line, extras, Element::cryo, AttackKind::charged, DamageMode::exp, {.bonusstring = "em100"}));
  }
}
BENCHMARK(BM_calcDMG);

// The same call on a snapshot of that state.
void BM_calcDMGOnSnapshot(benchmark::State& state) {
  prepare();
  const Snapshot snapshot = captureSnapshot(GlobalState::instance());
  const std::vector<BaseSectionItem> line{{245.6, "allatk"}, {100, "fix"}};
  const std::vector<double> extras{15};
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        calcDMG(snapshot, line, extras, Element::cryo, AttackKind::charged, DamageMode::exp, {.bonusstring = "em100"}));
  }
}
BENCHMARK(BM_calcDMGOnSnapshot);

// Taking a snapshot of the live state.
void BM_captureSnapshot(benchmark::State& state) {
  prepare();
  for (auto _ : state) {
    Snapshot snapshot = captureSnapshot(GlobalState::instance());
    benchmark::DoNotOptimize(snapshot);
  }
}
BENCHMARK(BM_captureSnapshot);

}  // namespace
