#pragma once

#include <QLayout>
#include <QPointer>

#include <vector>

class QWidget;

namespace talmora {

// Holds the layouts from a widget up to its window while a batch of children is shown
// or hidden. Each shown child would lay out every layout around it at once; held, they
// are laid out once, when the layout requests the changes posted are delivered.
// Layouts already held by an outer hold are left to it.
class LayoutHold {
public:
  explicit LayoutHold(QWidget* from);
  ~LayoutHold();
  LayoutHold(const LayoutHold&) = delete;
  LayoutHold& operator=(const LayoutHold&) = delete;

private:
  std::vector<QPointer<QLayout>> held_;
};

}  // namespace talmora
