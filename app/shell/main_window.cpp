#include "shell/main_window.h"

#include "platform/theme.h"
#include "services/navigation.h"

namespace talmora {

MainWindow::MainWindow(QWidget* parent) : MainWindow(StartupTimings{}, defaultStartupHooks(), parent) {}

MainWindow::MainWindow(StartupTimings timings, StartupHooks hooks, QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QString::fromUtf8(kWindowTitle));
  pages_ = new PageStack(this);
  home_ = new HomePage(QString::fromUtf8(kWindowTitle), timings, std::move(hooks), pages_);
  pages_->addWidget(home_);
  setCentralWidget(pages_);
  connect(&ThemeSwitcher::instance(), &ThemeSwitcher::themeChanged, this, &MainWindow::applyTheme);
  applyTheme();
  resize(1280, 860);
}

void MainWindow::applyTheme() { setPalette(ThemeSwitcher::instance().colors().palette()); }

}  // namespace talmora
