#pragma once

#include <QLayout>
#include <QPointer>

#include <cstddef>
#include <vector>

class QWidget;

namespace talmora {

// Holds the layouts from a widget up to its window while a batch of children is made,
// shown or hidden. Each shown child would lay out every layout around it at once, and
// its own layout at whatever size it has before it is placed; held, they are laid out
// once, when the layout requests posted on release are delivered. A hold made while
// another is open joins it and is released with it.
class LayoutHold {
public:
  explicit LayoutHold(QWidget* from);
  ~LayoutHold();
  LayoutHold(const LayoutHold&) = delete;
  LayoutHold& operator=(const LayoutHold&) = delete;

  // Shows a child with its own layout held too.
  void show(QWidget* child);

private:
  void hold(QLayout* layout);

  LayoutHold* outer_;                    // the open hold this one joined, or null
  std::vector<QPointer<QLayout>> held_;  // from the widget outwards, then the rest as held
  std::size_t chain_ = 0;
};

}  // namespace talmora
