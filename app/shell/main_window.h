#pragma once

#include <QMainWindow>

#include "components/home_page.h"
#include "services/session.h"

namespace talmora {

inline constexpr const char* kWindowTitle = "Talmora Damage Calculator & Visualizer";

class AccentRoles;
class HomePage;
class PageStack;

// The single window: its home is the home page; full pages open over it.
// Follows the theme switcher's colours; the accent ones reach only the widgets that draw them.
class MainWindow : public QMainWindow {
  Q_OBJECT
public:
  explicit MainWindow(QWidget* parent = nullptr);
  MainWindow(StartupTimings timings, StartupHooks hooks, QWidget* parent = nullptr);

  HomePage* homePage() const { return home_; }
  Session* session() const { return session_; }

  // Shows the window: maximized at the first start, else where and as it was left.
  void showAtStart();
  PageStack* pages() const { return pages_; }

protected:
  // Keeps the build, the geometry and the state for the next start.
  void closeEvent(QCloseEvent* event) override;

private:
  void applyTheme();
  // Writes the current build (under the autosave's holds) and the window's layout to disk.
  void keepForNextStart();

  AccentRoles* accents_;
  Session* session_;
  PageStack* pages_;
  HomePage* home_;
};

}  // namespace talmora
