// The Character tile after one change, for Nahida (a drop-down, a field, a check box and
// chips whose labels compute): a tap on her "Illusory Heart" chip writes its switch (the
// engine replaced by nothing, so only the write and the notification count), then the
// tile's model.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench_state.h"
#include "options/actions.h"
#include "options/character_tile.h"

using namespace talmora;

namespace {

const options::Control& illusoryHeartChip() {
  const options::CharacterOptionsModel m = options::buildCharacterOptions();
  for (const options::ControlModel* c : m.model.controls())
    if (c->kind == options::Kind::switchChip && c->source->target.name == "nahidaIllusoryHeartOn") return *c->source;
  std::abort();
}

void BM_NahidaTapThenTileModel(benchmark::State& state) {
  bench::freshBuild("10000073");
  GlobalState::instance().setEngine([] {});
  const options::Control& chip = illusoryHeartChip();
  for (auto _ : state) {
    options::tap(chip);  // one change
    options::CharacterOptionsModel model = options::buildCharacterOptions();
    benchmark::DoNotOptimize(model);
  }
  GlobalState::instance().setEngine({});
}

void BM_NahidaTileModelOnly(benchmark::State& state) {
  bench::freshBuild("10000073");
  for (auto _ : state) {
    options::CharacterOptionsModel model = options::buildCharacterOptions();
    benchmark::DoNotOptimize(model);
  }
}

}  // namespace

BENCHMARK(BM_NahidaTapThenTileModel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NahidaTileModelOnly)->Unit(benchmark::kMicrosecond);
