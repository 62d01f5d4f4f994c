#pragma once

#include <QLayout>
#include <QPointer>

#include <cstddef>
#include <vector>

class QBoxLayout;
class QWidget;

namespace talmora {

// Holds the layouts from a shown child's parent up to its window, or up to a scroll area
// whose size does not follow its widget, while a batch of children is shown.
// Each shown child would lay out every layout around it at once, and its own layout at
// whatever size it has before it is placed; held, they are laid out once, on release,
// outermost first. Nothing is held until the first child is shown. A hold made while
// another is open joins it and ends with it.
class LayoutHold {
public:
  LayoutHold();
  ~LayoutHold();
  LayoutHold(const LayoutHold&) = delete;
  LayoutHold& operator=(const LayoutHold&) = delete;

  // Shows a child with the layouts around and its own layout held.
  void show(QWidget* child);

private:
  LayoutHold& root() { return outer_ ? *outer_ : *this; }
  void hold(QLayout* layout);

  LayoutHold* outer_;  // the open hold this one joined, or null
  std::vector<QPointer<QLayout>> held_;
};

// Delivers what a batch of widget updates left for later, so that the next paint shows
// the batch in place: new widgets' polish, layouts, the scroll areas' fitting of their
// bars to new ranges (queued calls), then the layouts and repaints those ask for, twice
// over (a fitted bar can change a row's height).
void settleLayouts();

// Makes a box layout hold exactly `widgets`, in that order. Items already in place are
// kept, with the sizes they measured; moved ones are moved, new ones added, and the rest
// taken out.
void placeInOrder(QBoxLayout* layout, const std::vector<QWidget*>& widgets);

}  // namespace talmora
