// The UI-thread cost of one user action with every panel on screen: a real main
// window at 1600 x 1000 on the offscreen platform, the action's write, the engine,
// the panels' models and widget updates, and the repaint that follows.
//
//   frame_budget_bench [--runs N] [--tsv] [--only <action name prefix>] [--soak SECONDS]
//
// With --soak, it then repeats the actions, bars animating between them, for that long
// and prints the peak resident memory (VmHWM).
//
// Prints one row per action: median and worst of N runs, and the medians of the
// parts (thread CPU milliseconds). Updates held for widgets below the view run after
// each frame and are shown apart ("held"). Then one row per animation ("frame: ..."):
// median and worst of its frames. Then one row per resting state ("idle: ..."): the
// process's CPU time over 5 s of doing nothing on the calculator and on each wiki tab
// with a filter chosen.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QVariantAnimation>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calc/global_state.h"
#include "calc/phase_clock.h"
#include "calc/variables.h"
#include "catalogue/enums.h"
#include "catalogue/managers.h"
#include "components/artifact_set_panel.h"
#include "components/buff_panel.h"
#include "components/character_panel.h"
#include "components/footer_panel.h"
#include "components/home_page.h"
#include "components/main_frame.h"
#include "components/side_panel.h"
#include "components/weapon_panel.h"
#include "components/weapon_picker.h"
#include "pages/wiki_frame.h"
#include "pages/wiki_grid_page.h"
#include "pages/wiki_page.h"
#include "platform/app_settings.h"
#include "platform/clipboard.h"
#include "platform/preferences.h"
#include "platform/theme.h"
#include "record/build_record.h"
#include "record/user_actions.h"
#include "services/catalogue_access.h"
#include "services/navigation.h"
#include "services/state_bridge.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "widgets/chip.h"
#include "widgets/expansion_tile.h"
#include "widgets/paint/held_update.h"
#include "widgets/options_view.h"
#include "widgets/picture_flight.h"
#include "widgets/stop_slider.h"

using namespace talmora;

namespace {

// Sums the time the event loop spends painting: update requests and paint events,
// counted once at the outermost level.
class TimedApplication : public QApplication {
public:
  using QApplication::QApplication;
  double paintMs = 0;

  bool notify(QObject* receiver, QEvent* event) override {
    const QEvent::Type t = event->type();
    if (depth_ > 0 || (t != QEvent::UpdateRequest && t != QEvent::Paint)) return QApplication::notify(receiver, event);
    ++depth_;
    const double start = phase::threadCpuMs();
    const bool r = QApplication::notify(receiver, event);
    paintMs += phase::threadCpuMs() - start;
    --depth_;
    return r;
  }

private:
  int depth_ = 0;
};

struct Sample {
  double total, engine, models, widgets, paint, held;
};

struct Action {
  std::string name;
  std::function<void(int run)> write;
  std::function<void()> before = {}, after = {};  // around the runs: what the user does first and last
  std::function<void()> prepare = {};             // before each run, unmeasured
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Delivers the posted events until the coalesced refresh, the layouts and the repaint
// it asked for are done. Timers do not run: a bar's animation frames come later.
void settle() {
  for (int i = 0; i < 3; ++i) {
    do {
      QCoreApplication::sendPostedEvents();
    } while (StateBridge::instance().pending());
  }
}

// Runs the whole event loop, timers too, for a while: opening tiles and bar animations end.
void idle(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Kept out of line so that a profiler can collect this function alone.
[[gnu::noinline]] Sample measure(TimedApplication& app, const std::function<void()>& write) {
  phase::clear();
  app.paintMs = 0;
  const double start = phase::threadCpuMs();
  write();
  settle();
  Sample s{};
  s.total = phase::threadCpuMs() - start;
  s.engine = phase::totalMs(phase::Phase::engine);
  s.models = phase::totalMs(phase::Phase::models);
  s.paint = app.paintMs;
  s.widgets = std::max(0.0, s.total - s.engine - s.models - s.paint);
  return s;
}

// The updates held for widgets below the view, run after the frame as they are once the
// program rests; kept out of line as well.
[[gnu::noinline]] double runHeld() {
  const double start = phase::threadCpuMs();
  runHeldUpdates();
  settle();
  return phase::threadCpuMs() - start;
}

// One action: its frame, then what it held.
Sample act(TimedApplication& app, const std::function<void()>& write) {
  Sample s = measure(app, write);
  s.held = runHeld();
  return s;
}

// A chip in a tile of the options panel that a tap changes; nullptr when the tile has none.
Chip* firstChip(BuffPanel* options, const std::string& key) {
  OptionsView* view = options->sectionView(key);
  if (!view) return nullptr;
  // An unselected one first: a tap on a selected choice chip changes nothing.
  Chip* selected = nullptr;
  for (Chip* c : view->findChildren<Chip*>()) {
    if (!c->isVisibleTo(view) || !c->isEnabled()) continue;
    if (!c->isSelected()) return c;
    if (!selected) selected = c;
  }
  return selected;
}

// The scroll area that shows `w`, or null.
QScrollArea* scrollAround(QWidget* w) {
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(p)) return area;
  return nullptr;
}

// CPU time of the whole process, every thread, in milliseconds.
double processCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// The process's CPU time over `ms` of waiting for events, as the idle program waits.
double idleCpuMs(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  const double start = processCpuMs();
  loop.exec();
  return processCpuMs() - start;
}

// The VmHWM line of /proc/self/status.
std::string peakMemory() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return line;
  }
  return "VmHWM: unknown";
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  GlobalState::instance();
  prepareProcess();
  TimedApplication app(argc, argv);
  int runs = 100;
  bool tsv = false;
  int soakSeconds = 0;
  QString only;
  const QStringList args = QApplication::arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == "--runs" && i + 1 < args.size()) runs = std::max(1, args[++i].toInt());
    if (args[i] == "--tsv") tsv = true;
    if (args[i] == "--soak" && i + 1 < args.size()) soakSeconds = std::max(0, args[++i].toInt());
    if (args[i] == "--only" && i + 1 < args.size()) only = args[++i];
  }

  // A throw-away preference store, and no remote address: nothing leaves the machine.
  QTemporaryDir dir;
  Preferences::setInstance(std::make_unique<Preferences>(dir.filePath("prefs.ini")));
  // Dropped after the window and before the folder, so its last write cannot make the folder again.
  struct DropPreferences {
    ~DropPreferences() { Preferences::setInstance(nullptr); }
  } dropPreferences;
  for (const char* key : {AppSettings::kContentServer, AppSettings::kVisitCounter}) {
    AppSettings::instance().setOverride(key, QString());
  }
  setupApplication();
  MainWindow window;
  window.resize(1600, 1000);
  window.show();
  MainFrame* frame = window.homePage()->mainFrame();
  while (!frame->isLoaded()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  settle();

  auto* character = static_cast<CharacterBasic*>(frame->panel(PanelSlot::characterBasic));
  auto* weapon = qobject_cast<WeaponPanel*>(frame->panel(PanelSlot::weaponPanel));
  auto* options = qobject_cast<BuffPanel*>(frame->panel(PanelSlot::buffPanel));
  auto* footer = qobject_cast<FooterPanel*>(frame->panel(PanelSlot::footerPanel));
  GlobalState& gs = GlobalState::instance();

  std::vector<Action> actions;
  std::function<void(int run)> elementSwitch;  // to a character of another element and back
  StopSlider* level = character->slider(CharacterBasic::level);
  actions.push_back(
      {"character slider step", [level](int run) { level->applyUserValue(level->stopValue(run % 2 == 0 ? 8 : 9)); }});
  if (weapon) {
    const std::string first = gs.weaponSelect();
    std::string other;
    const CharacterPtr c = CharacterManager::findCharacter(gs.currentCharacter());
    for (const std::string& id : weaponPickerIds(c ? c->entity.weapon : std::string())) {
      if (id != first && id != "diy") {
        other = id;
        break;
      }
    }
    if (!other.empty()) {
      actions.push_back(
          {"weapon change", [weapon, first, other](int run) { weapon->setWeapon(run % 2 == 0 ? other : first); }});
    }
  }
  {
    const std::string first = gs.artifactSetA();
    std::string other;
    for (ArtifactSet set : allValues<ArtifactSet>()) {
      if (std::string(name(set)) != first) {
        other = std::string(name(set));
        break;
      }
    }
    actions.push_back(
        {"set change", [first, other](int run) { selectArtifactSet("A", run % 2 == 0 ? other : first); }});
  }
  if (options) {
    for (const std::string& key : options->sectionKeys()) {
      if (ExpansionTile* tile = options->section(key)) tile->setOpen(true);
      idle(300);
      if (!firstChip(options, key)) continue;
      // A chip is tapped where it shows: its column scrolled to it, and back after.
      QScrollArea* area = scrollAround(options);
      actions.push_back({"chip tap: " + key,
                         [options, key](int) {
                           if (Chip* c = firstChip(options, key)) c->click();
                         },
                         [area, options, key] {
                           if (area) area->ensureWidgetVisible(firstChip(options, key));
                         },
                         [area] {
                           if (area) area->verticalScrollBar()->setValue(0);
                         }});
    }
  }
  {
    // Character switches from the side panel, to a second character and back: one of
    // the same element (the colours stay), one of another element (a new theme).
    auto* side = new SidePanel();
    side->hide();
    // The panel reads every character's detail in spare turns: done before any frame is
    // measured, so that none of them carries a turn of it.
    while (side->loadingDetails()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const std::string first = gs.currentCharacter();
    const CharacterPtr firstCharacter = CharacterManager::findCharacter(first);
    const std::string element = firstCharacter ? firstCharacter->entity.element : std::string();
    std::string same, other;
    for (const auto& [key, c] : CharacterManager::getCharacters()) {
      if (c->entity.id == first || c->entity.id == "diy") continue;
      std::string& slot = c->entity.element == element ? same : other;
      if (slot.empty() && loadCharacterDetail(c->entity.id)) slot = c->entity.id;
    }
    const auto switchTo = [&](const std::string& name, const std::string& second) {
      if (second.empty()) return;
      actions.push_back(
          {name, [side, first, second](int run) { side->selectCharacter(run % 2 == 0 ? second : first); }});
    };
    switchTo("character switch", same);
    switchTo("character switch: element", other);
    if (!other.empty())
      elementSwitch = [side, first, other](int run) { side->selectCharacter(run % 2 == 0 ? other : first); };
  }
  if (footer) {
    // Two records that differ in the character's level.
    const std::string a = exportText();
    level->applyUserValue(level->stopValue(8));
    settle();
    const std::string b = exportText();
    actions.push_back({"build paste", [footer, a, b](int run) {
                         Clipboard::setText(QString::fromStdString(run % 2 == 0 ? b : a));
                         footer->pasteBuild();
                       }});
  }

  {
    // The tap on the menu button, the drawer closed and the page under it drawn again
    // before each: the frame of the tap, which the slide's frames follow.
    auto* menu = frame->findChild<QToolButton*>("menuButton");
    actions.push_back({"tap: drawer open",
                       [menu](int) { menu->click(); },
                       {},
                       [frame] {
                         frame->closeDrawer();
                         idle(600);
                       },
                       [frame] {
                         frame->closeDrawer();
                         if (QVariantAnimation* slide = frame->drawerSlide()) slide->setCurrentTime(slide->duration());
                         while (frame->drawerSettling()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                         settle();
                       }});
  }

  const double goalMedian = 4.0;
  const double goalWorst = 8.0;
  phase::setMeasuring(true);
  if (tsv) {
    std::printf("action\tmedian\tworst\tengine\tmodels\twidgets\tpaint\theld\n");
  } else {
    std::printf("UI-thread CPU ms per action, %d runs, window 1600 x 1000 (goal: median <= %.0f, worst <= %.0f)\n",
                runs, goalMedian, goalWorst);
    std::printf("held: the updates of widgets below the view, run after the frame (not in the median)\n");
    std::printf("%-28s %8s %6s %8s %6s %8s %8s %8s %8s %8s\n", "action", "median", "goal", "worst", "goal", "engine",
                "models", "widgets", "paint", "held");
  }
  for (const Action& a : actions) {
    if (!only.isEmpty() && !QString::fromStdString(a.name).startsWith(only)) continue;
    if (a.before) a.before();
    idle(600);
    for (int w = 0; w < 4; ++w) {  // warm-up
      if (a.prepare) a.prepare();
      act(app, [&] { a.write(w); });
    }
    std::vector<double> total, engine, models, widgets, paint, held;
    for (int run = 0; run < runs; ++run) {
      if (a.prepare) a.prepare();
      const Sample s = act(app, [&] { a.write(run); });
      total.push_back(s.total);
      engine.push_back(s.engine);
      models.push_back(s.models);
      widgets.push_back(s.widgets);
      paint.push_back(s.paint);
      held.push_back(s.held);
    }
    if (a.after) {
      a.after();
      idle(300);
    }
    const double med = median(total);
    const double worst = *std::max_element(total.begin(), total.end());
    if (tsv) {
      std::printf("%s\t%.3f\t%.3f\t%.3f\t%.3f\t%.3f\t%.3f\t%.3f\n", a.name.c_str(), med, worst, median(engine),
                  median(models), median(widgets), median(paint), median(held));
    } else {
      std::printf("%-28s %8.2f %4s%2.0f %8.2f %4s%2.0f %8.2f %8.2f %8.2f %8.2f %8.2f\n", a.name.c_str(), med,
                  med <= goalMedian ? "<=" : "!>", goalMedian, worst, worst <= goalWorst ? "<=" : "!>", goalWorst,
                  median(engine), median(models), median(widgets), median(paint), median(held));
    }
    std::fflush(stdout);
  }
  // The frames of the animations an action starts: the theme's colours blending in after a
  // switch to another element, the drawer sliding in and out, and a wiki tile's picture
  // flying into its page and back. The animation is stepped 16 ms at a time, and each step
  // with the repaint it asks for counts as one frame; so does each frame of what it leaves
  // to do after its end.
  {
    struct Series {
      std::string name;
      std::function<QVariantAnimation*(int run)> start;  // starts it, unmeasured
      std::function<bool()> settling = {};               // work left after its end, a frame at a time
    };
    std::vector<Series> series;
    if (elementSwitch) {
      series.push_back({"frame: theme blend", [&](int run) {
                          elementSwitch(run);
                          settle();
                          return ThemeSwitcher::instance().blendAnimation();
                        }});
    }
    series.push_back({"frame: drawer slide",
                      [frame](int run) {
                        if (run % 2 == 0) {
                          frame->openDrawer();
                        } else {
                          frame->closeDrawer();
                        }
                        settle();
                        return frame->drawerSlide();
                      },
                      [frame] { return frame->drawerSettling(); }});
    // A wiki tile's picture flying into the page the tile opens, and back into its tile as
    // the page closes. The page is built and drawn as the flight starts, before its frames.
    PageStack* pages = PageStack::of(frame);
    series.push_back({"frame: picture flight", [frame, pages](int run) -> QVariantAnimation* {
                        if (!pages) return nullptr;
                        if (pages->depth() == 1) {
                          openPage(frame, PageId::wiki);
                          idle(300);
                        }
                        auto* wiki = pages->currentWidget()->findChild<WikiPage*>();
                        if (run % 2 == 0 && wiki) {
                          wiki->currentGrid()->openTile(0);
                        } else {
                          pages->pop();
                        }
                        QVariantAnimation* flight = PictureFlight::over(pages)->animation();
                        flight->pause();
                        const auto* detail = pages->currentWidget()->findChild<DetailFrame*>();
                        while (detail && detail->loading()) QCoreApplication::processEvents();
                        settle();
                        return flight;
                      }});
    const int rounds = std::max(4, runs / 10);
    for (const Series& s : series) {
      if (!only.isEmpty() && !QString::fromStdString(s.name).startsWith(only)) continue;
      idle(600);
      std::vector<double> total, paint;
      for (int run = -2; run < rounds; ++run) {  // two rounds of warm-up
        QVariantAnimation* animation = s.start(run + 2);
        if (!animation) break;
        animation->pause();
        const int duration = animation->duration();
        for (int t = 16; t < duration + 16; t += 16) {
          const Sample frameSample = measure(app, [&] { animation->setCurrentTime(std::min(t, duration)); });
          if (run < 0) continue;
          total.push_back(frameSample.total);
          paint.push_back(frameSample.paint);
        }
        if (animation->state() != QAbstractAnimation::Stopped) animation->stop();
        settle();
        // What it left for the frames after its end: each frame runs until it has repainted.
        while (s.settling && s.settling()) {
          const Sample frameSample = measure(app, [&] {
            do {
              QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            } while (app.paintMs == 0 && s.settling());
          });
          if (run < 0) continue;
          total.push_back(frameSample.total);
          paint.push_back(frameSample.paint);
        }
      }
      if (total.empty()) continue;
      const double med = median(total);
      const double worst = *std::max_element(total.begin(), total.end());
      if (tsv) {
        std::printf("%s\t%.3f\t%.3f\t\t\t\t%.3f\t\n", s.name.c_str(), med, worst, median(paint));
      } else {
        std::printf("%-28s %8.2f %4s%2.0f %8.2f %4s%2.0f %8s %8s %8s %8.2f   (%zu frames)\n", s.name.c_str(), med,
                    med <= goalMedian ? "<=" : "!>", goalMedian, worst, worst <= goalWorst ? "<=" : "!>", goalWorst, "",
                    "", "", median(paint), total.size());
      }
      std::fflush(stdout);
    }
    // Back to the calculator for what follows.
    while (pages && pages->depth() > 1) pages->pop();
    settle();
  }
  phase::setMeasuring(false);
  // What the program costs while the user does nothing: the calculator, then each wiki tab
  // with a filter chosen (the chips tapped in turn, the last one kept), each left alone for
  // 5 s once what it started has run out.
  {
    struct Rest {
      std::string name;
      int tab;  // -1: the calculator
      std::vector<wiki::Chip> taps;
    };
    constexpr auto stars = [](int n) { return wiki::Chip{wiki::ChipKind::rarity, n}; };
    const Rest rests[] = {{"idle: calculator", -1, {}},
                          {"idle: wiki characters 4-star", 0, {stars(5), stars(5), stars(4)}},
                          {"idle: wiki weapons 5-star", 1, {stars(4), stars(4), stars(5)}},
                          {"idle: wiki artifact sets", 2, {}}};
    constexpr int kIdleMs = 5000;
    PageStack* pages = PageStack::of(frame);
    bool header = false;
    for (const Rest& r : rests) {
      if (!only.isEmpty() && !QString::fromStdString(r.name).startsWith(only)) continue;
      if (r.tab >= 0 && pages) {
        if (pages->depth() == 1) openPage(frame, PageId::wiki);
        settle();
        if (auto* wiki = pages->currentWidget()->findChild<WikiPage*>()) {
          wiki->setCurrentTab(r.tab);
          settle();
          for (const wiki::Chip& chip : r.taps) {
            wiki->currentGrid()->toggleChip(chip);
            settle();
          }
        }
      }
      idle(600);
      const double cpu = idleCpuMs(kIdleMs);
      if (tsv) {
        std::printf("%s\t%.3f\n", r.name.c_str(), cpu);
      } else {
        if (!header)
          std::printf("process CPU ms over %d s of rest, window 1600 x 1000 (goal: near 0)\n", kIdleMs / 1000);
        header = true;
        std::printf("%-28s %8.1f\n", r.name.c_str(), cpu);
      }
      std::fflush(stdout);
    }
    while (pages && pages->depth() > 1) pages->pop();
    settle();
  }
  if (soakSeconds > 0) {
    QElapsedTimer soak;
    soak.start();
    long rounds = 0;
    while (soak.elapsed() < soakSeconds * 1000LL) {
      for (const Action& a : actions) {
        if (a.prepare) a.prepare();
        a.write(static_cast<int>(rounds));
        settle();
        idle(30);
      }
      ++rounds;
    }
    std::printf("after %d s of scripted use (%ld rounds of every action): %s\n", soakSeconds, rounds,
                peakMemory().c_str());
  } else {
    std::printf("%s\n", peakMemory().c_str());
  }
  return 0;
}
