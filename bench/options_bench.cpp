// The options panel after one change: a chip's handler writes its switch (the engine
// replaced by nothing, so only the write and the notification count), then the model
// of every section; for the custom character, which shows every tile.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench_state.h"
#include "options/actions.h"
#include "options/options_panel.h"

using namespace talmora;

namespace {

const options::Control& manualAtkChip() {
  const options::OptionsModel m = options::buildOptionsModel();
  for (const options::ControlModel* c : m.controls())
    if (c->kind == options::Kind::switchChip && c->source->target.name == "manualatkOn") return *c->source;
  std::abort();
}

void BM_DiyTapThenOptionsModel(benchmark::State& state) {
  bench::freshBuild("diy");
  GlobalState::instance().setEngine([] {});
  const options::Control& chip = manualAtkChip();
  for (auto _ : state) {
    options::tap(chip);  // one change
    options::OptionsModel model = options::buildOptionsModel();
    benchmark::DoNotOptimize(model);
  }
  GlobalState::instance().setEngine({});
}

void BM_DiyOptionsModelOnly(benchmark::State& state) {
  bench::freshBuild("diy");
  for (auto _ : state) {
    options::OptionsModel model = options::buildOptionsModel();
    benchmark::DoNotOptimize(model);
  }
}

}  // namespace

BENCHMARK(BM_DiyTapThenOptionsModel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DiyOptionsModelOnly)->Unit(benchmark::kMicrosecond);
