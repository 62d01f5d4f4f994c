#pragma once

#include <QMainWindow>

#include "components/home_page.h"

namespace talmora {

inline constexpr const char* kWindowTitle = "Talmora Damage Calculator & Visualizer";

class HomePage;
class PageStack;

// The single window: its home is the home page; full pages open over it.
// Follows the theme switcher's colours.
class MainWindow : public QMainWindow {
  Q_OBJECT
public:
  explicit MainWindow(QWidget* parent = nullptr);
  MainWindow(StartupTimings timings, StartupHooks hooks, QWidget* parent = nullptr);

  HomePage* homePage() const { return home_; }
  PageStack* pages() const { return pages_; }

private:
  void applyTheme();

  PageStack* pages_;
  HomePage* home_;
};

}  // namespace talmora
