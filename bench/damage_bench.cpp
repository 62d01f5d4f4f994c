/*
 * Times calcDMG for one two-term charged line with one extra value, under a fixed level-90 build.
 * It runs once on the live state and once on a Snapshot of that state, and captureSnapshot is also
 * timed on its own. Each benchmark calls prepare first, so all three run on the same build.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "calc/damage.h"
#include "calc/global_state.h"
#include "calc/snapshot.h"
#include "calc/variables.h"
#include "support/test_build.h"

namespace {

using namespace talmora;

void prepare() {
  // Every benchmark starts from the same weapon and the listed Values figures, so their times can
  // be compared; totalEm is the only figure given as an Int.
  test::freshBuild(test::kLevel90Build, {.weapon = "15511",
                                         .figures = {{&Values::totalAtk, 2345.6},
                                                     {&Values::totalEm, Int{180}},
                                                     {&Values::totalCritRate, 63.1},
                                                     {&Values::totalCritDmg, 188.4},
                                                     {&Values::cryoDmgBonus, 46.6},
                                                     {&Values::chargedAtkDmgBonus, 20.0},
                                                     {&Values::cryoResMultiplier, 0.9},
                                                     {&Values::hunterOn, true}}});
}

// One expectation-mode call of a typical two-term charged line with a weapon term.
void BM_calcDMG(benchmark::State& state) {
  prepare();
  // The line and extras are built outside the loop, so only calcDMG is timed.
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
  // The snapshot is captured once, before the loop, so the loop times only calcDMG reading it in
  // place of GlobalState.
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
