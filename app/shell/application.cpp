/*
 * Prepares the process and the application at start-up, and checks that the shipped data folders
 * exist. setupApplication sets the style, the asset reader, the image hosts, the engine,
 * translation, theme, focus ring, Enter handling, the state bridge and the panel builders, in that
 * order. StartupProbe is an application-wide event filter. It times the window's first painted
 * frame and its first frame after the state reports all loaded, then removes itself.
 */
#include "shell/application.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QWidget>

#include <memory>

#include "calc/buildcalc.h"
#include "calc/display_helpers.h"
#include "calc/global_state.h"
#include "catalogue/asset_reader.h"
#include "platform/app_settings.h"
#include "platform/focus_ring.h"
#include "platform/key_rules.h"
#include "platform/preferences.h"
#include "platform/scroll_bar_style.h"
#include "platform/theme.h"
#include "platform/translator.h"
#include "shell/panels.h"
#include "services/state_bridge.h"

namespace talmora {

void prepareProcess() {
  // An existing QT_NO_GLIB value, whatever it is, is left as it is.
  if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
}

void setupApplication() {
  QApplication::setStyle(new ScrollBarCacheStyle);
  // The shipped assets are read beside the binary, and only there.
  setAssetReader(std::make_shared<FileAssetReader>(QCoreApplication::applicationDirPath().toStdString()));
  ImageHosts hosts;
  const auto& settings = AppSettings::instance();
  // An empty setting leaves the default host in ImageHosts for that region.
  if (!settings.imageBase().isEmpty()) hosts.international = settings.imageBase().toStdString();
  if (!settings.imageBaseCn().isEmpty()) hosts.china = settings.imageBaseCn().toStdString();
  setImageHosts(hosts);
  GlobalState::instance().setEngine(buildcalc);
  Translator::instance().init(Preferences::instance());
  ThemeSwitcher::instance().restore();
  ThemeSwitcher::instance().setTransition(kThemeTransition);
  FocusRing::install();
  installEnterPresses();
  // Creating the bridge attaches its GlobalState listener before any panel is installed, so panels
  // built afterwards can connect to stateChanged.
  StateBridge::instance();
  installPanels();
}

QStringList missingProgramData(const QString& dir) {
  QStringList missing;
  // A path must be a directory: a plain file named "assets" is still reported. If only "langs" is
  // absent from a folder, the list holds that one full path.
  for (const char* name : {"assets", "langs"}) {
    const QString path = QDir(dir).filePath(QString::fromLatin1(name));
    if (!QFileInfo(path).isDir()) missing << QDir::toNativeSeparators(path);
  }
  return missing;
}

QString missingProgramDataMessage(const QStringList& missing) {
  return translate(
             "The program cannot start: its data folders are missing (%1). Install it again, with the "
             "folders \"assets\" and \"langs\" beside the program.")
      .arg(missing.join(QStringLiteral(", ")));
}

StartupProbe::StartupProbe(QWidget* window, QElapsedTimer clock, QObject* parent)
    : QObject(parent), window_(window), clock_(clock) {
  // The filter is installed on the application, so it sees every object's events until it removes
  // itself.
  qApp->installEventFilter(this);
}

bool StartupProbe::eventFilter(QObject* watched, QEvent* event) {
  // The filter always returns false, so it never consumes a paint.
  if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
  auto* w = static_cast<QWidget*>(watched);
  if (w->window() != window_) return false;
  // The first paint of any widget in the window sets the first-frame time, and the signal is
  // emitted only once.
  if (firstFrame_ < 0) {
    firstFrame_ = clock_.elapsed();
    emit firstFrame(firstFrame_);
  }
  // The panels frame needs both the loaded state and a paint of the widget named "gridHost". Once
  // it is recorded, the filter is removed so later paints cost nothing.
  if (panelsFrame_ < 0 && GlobalState::instance().allLoaded() && w->objectName() == "gridHost") {
    panelsFrame_ = clock_.elapsed();
    emit panelsFrame(panelsFrame_);
    qApp->removeEventFilter(this);
  }
  return false;
}

}  // namespace talmora
