// The stat column after one change: the stat engine pass followed by the four stat card
// models, and the card models alone.

#include <benchmark/benchmark.h>

#include <string>

#include "calc/buildcalc.h"
#include "calc/global_state.h"
#include "bench_state.h"
#include "calc/variables.h"
#include "lines/stat_card.h"

using namespace talmora;

namespace {

void startBuild() {
  bench::freshBuild("10000037");
  vals().pyro2On = vals().bennetqOn = vals().kazuhatOn = true;
  buildcalc();
}

void BM_ChangeThenStatCards(benchmark::State& state) {
  startBuild();
  int flip = 0;
  for (auto _ : state) {
    vals().cryo2On = (++flip & 1) != 0;  // one change
    buildcalc();
    auto cards = lines::buildStatCards();
    benchmark::DoNotOptimize(cards);
  }
}

void BM_StatCardsOnly(benchmark::State& state) {
  startBuild();
  for (auto _ : state) {
    auto cards = lines::buildStatCards();
    benchmark::DoNotOptimize(cards);
  }
}

}  // namespace

BENCHMARK(BM_ChangeThenStatCards)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StatCardsOnly)->Unit(benchmark::kMicrosecond);
