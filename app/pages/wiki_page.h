#pragma once

// The wiki home: three tabs (characters, weapons, artifact sets) over their grids.

#include <QPointF>
#include <QPointer>
#include <QWidget>

class QAbstractButton;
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

  // Travel across the body, past the slop, that turns a drag into a swipe.
  static constexpr int kSwipeSlop = 18;
  // A swipe changes the tab when it ends this far away, or a quarter of the body's width
  // when that is less.
  static constexpr int kSwipeDistance = 100;

protected:
  // A drag across the body from right to left shows the next tab, one from left to right
  // the previous one; a drag that turns into a swipe taps nothing.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void showTab(int index);

  QTabBar* tabs_;
  QStackedWidget* body_;
  WikiGridPage* grid_ = nullptr;
  bool pressed_ = false;
  bool swiping_ = false;
  QPointF pressAt_;
  QPointer<QAbstractButton> pressedButton_;
};

}  // namespace talmora
