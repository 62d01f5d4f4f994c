// The Character tile after one change: a tap on one of the character's chips writes its
// switch (the engine replaced by nothing, so only the writes and the notification count),
// then the tile's model. Nahida has a drop-down, a field, a check box and chips whose
// labels compute; Furina has the most controls, talent and constellation sliders and a
// chip that writes two switches.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string_view>

#include "bench_state.h"
#include "options/actions.h"
#include "options/character_tile.h"

using namespace talmora;

namespace {

const options::Control& chipOf(std::string_view switchName) {
  const options::CharacterOptionsModel m = options::buildCharacterOptions();
  for (const options::ControlModel* c : m.model.controls())
    if (c->kind == options::Kind::switchChip && c->source->target.name == switchName) return *c->source;
  std::abort();
}

void BM_TapThenTileModel(benchmark::State& state, const char* character, std::string_view switchName) {
  bench::freshBuild(character);
  GlobalState::instance().setEngine([] {});
  const options::Control& chip = chipOf(switchName);
  for (auto _ : state) {
    options::tap(chip);  // one change
    options::CharacterOptionsModel model = options::buildCharacterOptions();
    benchmark::DoNotOptimize(model);
  }
  GlobalState::instance().setEngine({});
}

void BM_TileModelOnly(benchmark::State& state, const char* character) {
  bench::freshBuild(character);
  for (auto _ : state) {
    options::CharacterOptionsModel model = options::buildCharacterOptions();
    benchmark::DoNotOptimize(model);
  }
}

}  // namespace

BENCHMARK_CAPTURE(BM_TapThenTileModel, Nahida, "10000073", "nahidaIllusoryHeartOn")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TapThenTileModel, Furina, "10000089", "furinaC6p1On")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TileModelOnly, Nahida, "10000073")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TileModelOnly, Furina, "10000089")->Unit(benchmark::kMicrosecond);
