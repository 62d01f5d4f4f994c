#include "shell/main_window.h"

#include <QApplication>
#include <QScreen>

#include "platform/accent_roles.h"
#include "platform/preferences.h"
#include "platform/theme.h"
#include "services/navigation.h"

namespace talmora {

MainWindow::MainWindow(QWidget* parent) : MainWindow(StartupTimings{}, defaultStartupHooks(), parent) {}

MainWindow::MainWindow(StartupTimings timings, StartupHooks hooks, QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QString::fromUtf8(kWindowTitle));
  session_ = new Session(timings, std::move(hooks), this);
  pages_ = new PageStack(this);
  home_ = new HomePage(QString::fromUtf8(kWindowTitle), *session_, pages_);
  pages_->addWidget(home_);
  setCentralWidget(pages_);
  accents_ = new AccentRoles(this);
  connect(&ThemeSwitcher::instance(), &ThemeSwitcher::shownColorsChanged, this, &MainWindow::applyTheme);
  applyTheme();
  resize(1280, 860);
  // A quit that closes no window (a termination signal, say) keeps the same.
  connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
    if (isVisible()) keepForNextStart();
  });
}

void MainWindow::showAtStart() {
  const auto& prefs = Preferences::instance();
  const QByteArray geometry = prefs.windowGeometry();
  if (geometry.isEmpty() || !restoreGeometry(geometry)) {
    // Without a window manager to maximize it, the window still fills the screen.
    if (const QScreen* s = screen()) setGeometry(s->availableGeometry());
    showMaximized();
    return;
  }
  restoreState(prefs.windowState());
  show();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  keepForNextStart();
  QMainWindow::closeEvent(event);
}

void MainWindow::keepForNextStart() {
  auto& prefs = Preferences::instance();
  prefs.setWindowLayout(saveGeometry(), saveState());
  // One write to disk: the build's, or the layout's alone when a hold keeps the build.
  if (!session_->keepBuildForNextStart()) prefs.sync();
}

void MainWindow::applyTheme() {
  const QPalette theme = ThemeSwitcher::instance().shownColors().palette();
  setPalette(withoutAccentRoles(theme));
  accents_->apply(theme);
}

}  // namespace talmora
