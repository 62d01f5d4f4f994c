#pragma once

#include <QScrollArea>

#include <functional>
#include <vector>

namespace talmora {

// A horizontally scrolling row of equal slots whose widgets are made by a factory,
// either all at once or only as their slots scroll into view.
class LazyStrip : public QScrollArea {
  Q_OBJECT
public:
  using Factory = std::function<QWidget*(int slot, QWidget* parent)>;

  LazyStrip(int slotWidth, int height, QWidget* parent = nullptr);

  // Replaces the slots; `eager` makes every slot's widget now.
  void setSlots(int count, Factory factory, bool eager = false);
  int slotCount() const { return static_cast<int>(made_.size()); }
  int madeCount() const;
  // The slot's widget, or nullptr while it is not made.
  QWidget* slotWidget(int slot) const;

protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void makeVisible();
  void make(int slot);

  int slotWidth_;
  int height_;
  QWidget* content_;
  Factory factory_;
  std::vector<QWidget*> made_;
};

}  // namespace talmora
