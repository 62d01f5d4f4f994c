// The skill damage panel after one change: the stat engine pass followed by the panel
// model of every line, for the start build (ganyu), the custom character (the most
// lines) and the panel model alone.

#include <benchmark/benchmark.h>

#include "bench_state.h"
#include "calc/buildcalc.h"
#include "lines/skill_damage.h"

using namespace talmora;

namespace {

void startBuild(const char* character) {
  bench::freshBuild(character);
  vals().nahidaconstellation2On2 = true;
  vals().oceanhued4pOn = true;
  buildcalc();
}

void changeAndEvaluate(benchmark::State& state, const char* character) {
  startBuild(character);
  int flip = 0;
  for (auto _ : state) {
    vals().ayakaCryoInfusionOn = (++flip & 1) != 0;  // one change
    buildcalc();
    lines::SkillDamageModel model = lines::buildSkillDamageModel();
    benchmark::DoNotOptimize(model);
  }
}

void BM_GanyuChangeThenPanel(benchmark::State& state) { changeAndEvaluate(state, "10000037"); }
void BM_DiyChangeThenPanel(benchmark::State& state) { changeAndEvaluate(state, "diy"); }

void BM_GanyuPanelOnly(benchmark::State& state) {
  startBuild("10000037");
  for (auto _ : state) {
    lines::SkillDamageModel model = lines::buildSkillDamageModel();
    benchmark::DoNotOptimize(model);
  }
}

}  // namespace

BENCHMARK(BM_GanyuChangeThenPanel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DiyChangeThenPanel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GanyuPanelOnly)->Unit(benchmark::kMicrosecond);
