// The options panel after one change: a chip's handler writes its switch (the engine
// replaced by nothing, so only the write and the notification count), then the model
// of every section; for the custom character, which shows every tile.

#include <benchmark/benchmark.h>

#include "calc/global_state.h"
#include "calc/load_sequence.h"
#include "calc/variables.h"
#include "catalogue/logging.h"
#include "options/actions.h"
#include "options/options_panel.h"

using namespace talmora;

namespace {

void startBuild(const char* character) {
    static const bool loaded = [] {
        logging::logger().setSink([](const std::string&) {});
        resetValues();
        GlobalState::instance().reset();
        initData();
        return true;
    }();
    (void)loaded;
    resetValues();
    GlobalState& gs = GlobalState::instance();
    gs.reset();
    vals().currentcharacter = character;
    if (std::string(character) != "diy") gs.setCurrentCharacter(character);
}

const options::Control& manualAtkChip() {
    const options::OptionsModel m = options::buildOptionsModel();
    for (const options::ControlModel* c : m.controls())
        if (c->kind == options::Kind::switchChip && c->source->target.name == "manualatkOn") return *c->source;
    std::abort();
}

void BM_DiyTapThenOptionsModel(benchmark::State& state) {
    startBuild("diy");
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
    startBuild("diy");
    for (auto _ : state) {
        options::OptionsModel model = options::buildOptionsModel();
        benchmark::DoNotOptimize(model);
    }
}

}  // namespace

BENCHMARK(BM_DiyTapThenOptionsModel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DiyOptionsModelOnly)->Unit(benchmark::kMicrosecond);
