// A tap on a chip of the Character tile until every panel of the main frame's grid has
// been redrawn: the handler's write, the stat engine, the one coalesced refresh of
// every panel and the layout and paint it causes, on the offscreen platform. The
// panels are made as the shell registers them, for Nahida on the shipped catalogue.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

#include "bench_state.h"
#include "calc/buildcalc.h"
#include "calc/global_state.h"
#include "calc/variables.h"
#include "components/buff_panel.h"
#include "components/character_buff.h"
#include "platform/preferences.h"
#include "components/main_frame.h"
#include "services/state_bridge.h"
#include "shell/panels.h"
#include "widgets/chip.h"
#include "widgets/options_view.h"

using namespace talmora;

namespace {

constexpr PanelSlot kGrid[] = {PanelSlot::characterBasic, PanelSlot::weaponPanel, PanelSlot::artifactPanel,
                               PanelSlot::attributePanel, PanelSlot::skillDamage, PanelSlot::footerPanel};

// A fresh state for one character on the shipped catalogue, with the stat engine
// installed and the loaded flags raised, as at start-up.
void freshState(const char* character) {
  bench::freshBuild(character);
  GlobalState& gs = GlobalState::instance();
  gs.setEngine(buildcalc);
  gs.setCharacterLoaded(true);
  gs.setWeaponLoaded(true);
  gs.setArtifactLoaded(true);
  StateBridge::instance().attach();
}

// Runs the event loop until the state's refresh has been emitted and what it posted
// (layout, paint) has run.
void untilRedrawn(int refreshesBefore) {
  StateBridge& bridge = StateBridge::instance();
  while (bridge.refreshCount() == refreshesBefore) QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

void BM_CharacterChipTapRedrawsEveryPanel(benchmark::State& state) {
  freshState("10000073");
  installPanels();
  QWidget host;
  auto* lay = new QHBoxLayout(&host);
  for (PanelSlot slot : kGrid) lay->addWidget(createPanel(slot, PanelFactoryContext{}, &host));
  host.resize(1600, 1000);
  host.show();
  QCoreApplication::processEvents();
  auto* options = host.findChild<BuffPanel*>();
  Chip* chip = nullptr;
  if (options)
    for (Chip* c : options->characterBuff()->view()->chips())
      if (c->look().text == QStringLiteral("Illusory Heart")) chip = c;
  if (!chip) {
    state.SkipWithError("no Illusory Heart chip");
    return;
  }
  StateBridge& bridge = StateBridge::instance();
  untilRedrawn(bridge.refreshCount() - 1);
  // Where the time goes: the tap's handler (the write and the stat engine), the
  // panels' refresh (up to the end of the last slot of stateChanged, connected after
  // the panels'), then the layout and paint it posted. Milliseconds per tap.
  QElapsedTimer clock;
  qint64 panelsDone = 0;
  double handler = 0, panels = 0, layoutPaint = 0;
  QObject::connect(&bridge, &StateBridge::stateChanged, &host, [&] { panelsDone = clock.nsecsElapsed(); });
  for (auto _ : state) {
    const int before = bridge.refreshCount();
    clock.start();
    chip->click();
    const qint64 tapped = clock.nsecsElapsed();
    untilRedrawn(before);
    const qint64 end = clock.nsecsElapsed();
    handler += static_cast<double>(tapped) / 1e6;
    panels += static_cast<double>(panelsDone - tapped) / 1e6;
    layoutPaint += static_cast<double>(end - panelsDone) / 1e6;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["handler_ms"] = handler / n;
  state.counters["panels_ms"] = panels / n;
  state.counters["layout_paint_ms"] = layoutPaint / n;
  state.counters["selected"] = chip->isSelected() == vals().nahidaIllusoryHeartOn;
  for (PanelSlot slot : kGrid) setPanelFactory(slot, {});
  setPanelFactory(PanelSlot::buffPanel, {});
}

}  // namespace

BENCHMARK(BM_CharacterChipTapRedrawsEveryPanel)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  Preferences::setInstance(std::make_unique<Preferences>(dir.filePath(QStringLiteral("prefs.ini"))));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Preferences::setInstance(nullptr);
  return 0;
}
