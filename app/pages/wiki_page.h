#pragma once

// The wiki home: three tabs (characters, weapons, artifact sets) over their grids.

#include <QWidget>

class QStackedWidget;
class QTabBar;

namespace talmora {

class WikiGridPage;

class WikiPage : public QWidget {
  Q_OBJECT
public:
  explicit WikiPage(QWidget* parent = nullptr);

  int currentTab() const;
  // Shows a tab; its grid starts afresh.
  void setCurrentTab(int index);
  WikiGridPage* currentGrid() const { return grid_; }
  QTabBar* tabBar() const { return tabs_; }

private:
  void showTab(int index);

  QTabBar* tabs_;
  QStackedWidget* body_;
  WikiGridPage* grid_ = nullptr;
};

}  // namespace talmora
