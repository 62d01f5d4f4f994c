// The weapon tile's model: all entries tested, one block built, for a weapon with a
// long entry (two stacks, results in the labels); then a stack chip's tap (the engine
// replaced by nothing) followed by the model, and the whole options panel's model.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench_state.h"
#include "calc/switches.h"
#include "options/actions.h"
#include "options/options_panel.h"
#include "options/weapon_tile.h"

using namespace talmora;

namespace {

void chooseWeapon(const char* id) {
  bench::freshBuild("10000089");
  GlobalState& gs = GlobalState::instance();
  gs.setWeaponSelect(id);
  weaponstatcontrol();
  vals().totalHp = 30000.0;
}

const options::Control& stackChip(const char* stack, Int value) {
  for (const options::ControlModel* c : options::buildWeaponOptions().controls())
    if (c->source->target.name == stack && c->source->chipValue == value) return *c->source;
  std::abort();
}

void BM_WeaponTileModel(benchmark::State& state) {
  chooseWeapon("11513");
  for (auto _ : state) {
    options::OptionsModel model = options::buildWeaponOptions();
    benchmark::DoNotOptimize(model);
  }
}

void BM_WeaponTapThenTileModel(benchmark::State& state) {
  chooseWeapon("11513");
  GlobalState::instance().setEngine([] {});
  const options::Control& chip = stackChip("weapon11513SkillStack", 2);
  for (auto _ : state) {
    options::tap(chip);
    options::OptionsModel model = options::buildWeaponOptions();
    benchmark::DoNotOptimize(model);
  }
  GlobalState::instance().setEngine({});
}

void BM_OptionsModelWithWeaponEntry(benchmark::State& state) {
  chooseWeapon("11513");
  for (auto _ : state) {
    options::OptionsModel model = options::buildOptionsModel();
    benchmark::DoNotOptimize(model);
  }
}

}  // namespace

BENCHMARK(BM_WeaponTileModel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WeaponTapThenTileModel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OptionsModelWithWeaponEntry)->Unit(benchmark::kMicrosecond);
