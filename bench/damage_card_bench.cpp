// The damage card's model: the snapshot taken when the card opens and the model built
// from it (texts, chips, artifact rows and the damage section), for the start build, a
// character with a ten-hit rotation and a card with every chip switched on.

#include <benchmark/benchmark.h>

#include "bench_state.h"
#include "calc/buildcalc.h"
#include "calc/snapshot.h"
#include "lines/damage_card.h"

using namespace talmora;

namespace {

void cardOf(benchmark::State& state, const char* character, bool allChips) {
  bench::freshBuild(character);
  if (allChips)
    for (bool Values::*s : lines::cardChipSwitches()) vals().*s = true;
  buildcalc();
  const GlobalState& gs = GlobalState::instance();
  for (auto _ : state) {
    const Snapshot snap = captureSnapshot(gs);
    lines::DamageCardModel model = lines::buildDamageCard(snap, gs.artifacts(), "en");
    benchmark::DoNotOptimize(model);
  }
}

void BM_GanyuCard(benchmark::State& state) { cardOf(state, "10000037", false); }
void BM_KeqingCard(benchmark::State& state) { cardOf(state, "10000042", false); }
void BM_GanyuCardEveryChip(benchmark::State& state) { cardOf(state, "10000037", true); }

}  // namespace

BENCHMARK(BM_GanyuCard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeqingCard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GanyuCardEveryChip)->Unit(benchmark::kMicrosecond);
