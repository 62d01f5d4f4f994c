// One full stat-engine pass on the shipped catalogue: the start build, and a heavy build
// with every party, set and weapon switch on and every sub-stat filled.

#include <benchmark/benchmark.h>

#include <string>

#include "calc/buildcalc.h"
#include "calc/global_state.h"
#include "calc/load_sequence.h"
#include "calc/variables.h"
#include "catalogue/logging.h"
#include "catalogue/managers.h"

using namespace talmora;

namespace {

// The static flag's initialiser runs only on the first call, so the catalogue and the two
// character details load once per program, however many benchmarks call this. The sink that drops
// every message keeps load logging out of the benchmark output.
void loadCatalogueOnce() {
  static const bool loaded = [] {
    logging::logger().setSink([](const std::string&) {});
    resetValues();
    GlobalState::instance().reset();
    initData();
    // These two characters get their details loaded on top of the start-up load; heavyBuild later
    // selects 10000073.
    CharacterManager::loadFromRemote(CharacterManager::getCharacter("10000037"));
    CharacterManager::loadFromRemote(CharacterManager::getCharacter("10000073"));
    return true;
  }();
  (void)loaded;
}

void defaultBuild() {
  loadCatalogueOnce();
  // Resetting after the one-time load gives every benchmark the same start build, whatever an
  // earlier one left in the values or the state.
  resetValues();
  GlobalState::instance().reset();
}

void heavyBuild() {
  defaultBuild();
  for (const ValueInfo& info : allValues()) {
    const bool switchGroup = info.group == ValueGroup::PartySwitch || info.group == ValueGroup::SetEffect ||
                             info.group == ValueGroup::WeaponPassive || info.group == ValueGroup::CharacterOption;
    // Only Bool values in the four switch groups become true; values of other types in those
    // groups keep their reset value.
    if (switchGroup && info.type == ValueType::Bool) setValue(info.name, Value{true});
  }
  GlobalState& gs = GlobalState::instance();
  vals().currentcharacter = "10000073";
  gs.setCurrentCharacter("10000073");
  gs.setWeaponSelect("14511");
  gs.setWeaponRef(5);
  gs.setLevel(90);
  gs.setEnemyType(4);
  const ArtifactAttr subs[] = {ArtifactAttr::atkPercent, ArtifactAttr::crPercent, ArtifactAttr::cdPercent,
                               ArtifactAttr::em};
  for (ArtifactType slot :
       {ArtifactType::flower, ArtifactType::plume, ArtifactType::sands, ArtifactType::goblet, ArtifactType::circlet}) {
    for (ArtifactAttr attr : subs) {
      // Four sub-stats in five slots make twenty entries, each given 7.5 and switched on.
      gs.setArtifactAttrValue(slot, attr, 7.5);
      gs.setArtifactAttrOn(slot, attr, true);
    }
  }
}

void BM_BuildcalcDefault(benchmark::State& state) {
  defaultBuild();
  for (auto _ : state) {
    // Setup runs before the loop, so only buildcalc and the read of totalAtk are timed;
    // DoNotOptimize keeps the pass from being dropped as unused.
    buildcalc();
    benchmark::DoNotOptimize(vals().totalAtk);
  }
}
BENCHMARK(BM_BuildcalcDefault)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_BuildcalcHeavy(benchmark::State& state) {
  heavyBuild();
  for (auto _ : state) {
    buildcalc();
    benchmark::DoNotOptimize(vals().totalAtk);
  }
}
BENCHMARK(BM_BuildcalcHeavy)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
