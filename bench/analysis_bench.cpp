// The panel analysis model of every id of its dispatch table, snapshot included, after one
// stat engine pass of that character's start build with a few party and set switches on.

#include <benchmark/benchmark.h>

#include <set>
#include <string>

#include "bench_state.h"
#include "calc/buildcalc.h"
#include "calc/snapshot.h"
#include "lines/analysis.h"

using namespace talmora;

namespace {

void startBuild(const std::string& character) {
  bench::freshBuild(character.c_str());
  vals().tsuba4pOn = true;
  vals().echo4pOn = true;
  vals().yunjinqOn = true;
  vals().witch4pOn = true;
  buildcalc();
}

void analysis(benchmark::State& state, const std::string& character) {
  startBuild(character);
  const GlobalState& gs = GlobalState::instance();
  for (auto _ : state) {
    // What opening the dialog does: take the state, then build the model over it.
    lines::AnalysisModel model = lines::analysisModel(captureSnapshot(gs));
    benchmark::DoNotOptimize(model);
  }
}

// One benchmark per id, in dispatch order (an id with two blocks once).
const bool registered = [] {
  std::set<std::string_view> seen;
  for (const lines::AnalysisBlock& block : lines::analysisBlocks()) {
    for (std::string_view id : block.ids) {
      if (!seen.insert(id).second) continue;
      const std::string name = "BM_Analysis/" + std::string(id);
      benchmark::RegisterBenchmark(name.c_str(), analysis, std::string(id))->Unit(benchmark::kMicrosecond);
    }
  }
  return true;
}();

}  // namespace
