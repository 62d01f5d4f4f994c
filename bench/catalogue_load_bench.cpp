#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "catalogue/json_convert.h"
#include "catalogue/logging.h"
#include "catalogue/managers.h"
#include "../tests/support/catalogue_load.h"

namespace talmora {
namespace {

void quiet() {
  logging::logger().setSink([](const std::string&) {});
  JsonConvert::setDebugPrinter([](const std::string&) {});
  setAssetReader(std::make_shared<FileAssetReader>(TALMORA_SOURCE_DIR));
}

// Start-up load: character list, weapons and sets with their details.
void BM_CatalogueInit(benchmark::State& state) {
  quiet();
  for (auto _ : state) {
    test::reloadManagers();
    benchmark::DoNotOptimize(WeaponManager::getWeapons().size());
  }
}
BENCHMARK(BM_CatalogueInit)->Unit(benchmark::kMillisecond);

// The whole shipped catalogue: start-up load plus every character's detail.
void BM_CatalogueLoadAll(benchmark::State& state) {
  quiet();
  for (auto _ : state) {
    test::reloadManagers();
    for (const auto& [id, c] : CharacterManager::getCharacters()) CharacterManager::loadFromRemote(c);
    benchmark::DoNotOptimize(CharacterManager::getCharacters().size());
  }
}
BENCHMARK(BM_CatalogueLoadAll)->Unit(benchmark::kMillisecond);

// One lookup by id as the stat engine makes it.
void BM_CharacterLookup(benchmark::State& state) {
  quiet();
  test::reloadManagers();
  for (auto _ : state) benchmark::DoNotOptimize(CharacterManager::getCharacter("10000037"));
}
BENCHMARK(BM_CharacterLookup);

}  // namespace
}  // namespace talmora
