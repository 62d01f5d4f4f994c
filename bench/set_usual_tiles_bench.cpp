// The "Artifact" and "Usual Buffs" tile models on their own, and after one tap (the
// engine replaced by nothing): the artifact tile with a full 4-piece set and its
// stacks, the usual buffs with every row shown.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench_state.h"
#include "calc/switches.h"
#include "expr/expr.h"
#include "options/actions.h"
#include "options/tiles.h"

using namespace talmora;

namespace {

void witchInBothSlots() {
  bench::freshBuild("10000002");
  GlobalState& gs = GlobalState::instance();
  gs.setArtifactSetA("witch");
  gs.setArtifactSetB("witch");
  artifactstatcontrol("A", "witch");
  artifactstatcontrol("B", "witch");
}

// The first shown control writing `name` in a model.
const options::Control& controlOf(const options::OptionsModel& m, std::string_view name) {
  for (const options::ControlModel* c : m.controls())
    if (c->source && c->source->target.name == name) return *c->source;
  std::abort();
}

void BM_ArtifactTileModel(benchmark::State& state) {
  witchInBothSlots();
  for (auto _ : state) {
    options::OptionsModel model = options::buildArtifactOptions(lines::currentContext());
    benchmark::DoNotOptimize(model);
  }
}

void BM_ArtifactStackTapThenModel(benchmark::State& state) {
  witchInBothSlots();
  GlobalState::instance().setEngine([] {});
  const options::Control& toggle = controlOf(options::buildArtifactOptions(lines::currentContext()), "witch4pStack");
  for (auto _ : state) {
    options::tap(toggle);
    options::OptionsModel model = options::buildArtifactOptions(lines::currentContext());
    benchmark::DoNotOptimize(model);
  }
  GlobalState::instance().setEngine({});
}

void BM_UsualBuffsModel(benchmark::State& state) {
  bench::freshBuild("10000002");
  for (auto _ : state) {
    options::OptionsModel model = options::buildUsualBuffs(lines::currentContext());
    benchmark::DoNotOptimize(model);
  }
}

void BM_UsualDendroTapThenModel(benchmark::State& state) {
  bench::freshBuild("10000002");
  GlobalState::instance().setEngine([] {});
  const options::Control& chip = controlOf(options::buildUsualBuffs(lines::currentContext()), "dendro2p1On");
  for (auto _ : state) {
    options::tap(chip);
    options::OptionsModel model = options::buildUsualBuffs(lines::currentContext());
    benchmark::DoNotOptimize(model);
  }
  GlobalState::instance().setEngine({});
}

}  // namespace

BENCHMARK(BM_ArtifactTileModel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArtifactStackTapThenModel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UsualBuffsModel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UsualDendroTapThenModel)->Unit(benchmark::kMicrosecond);
