#include "widgets/drop_down.h"

#include <QEvent>

namespace talmora {

DropDown::DropDown(QWidget* parent) : QComboBox(parent) {
  setSizeAdjustPolicy(QComboBox::AdjustToContents);
  connect(this, &QComboBox::activated, this, [this](int index) {
    if (index >= 0) emit chosen(itemData(index).toLongLong());
  });
}

void DropDown::setItems(qint64 first, qint64 last) {
  if (count() == last - first + 1 && count() > 0 && itemData(0).toLongLong() == first) return;
  const QSignalBlocker block(this);
  clear();
  for (qint64 v = first; v <= last; ++v) addItem(QString::number(v), QVariant::fromValue(v));
}

void DropDown::setCurrentNumber(qint64 value) {
  const QSignalBlocker block(this);
  setCurrentIndex(findData(QVariant::fromValue(value)));
}

qint64 DropDown::currentNumber() const { return currentIndex() >= 0 ? itemData(currentIndex()).toLongLong() : 0; }

// A combo box restyles its hidden list at every palette change, which costs more than the
// box itself: the list takes the new palette when it opens.
void DropDown::changeEvent(QEvent* event) {
  if (event->type() != QEvent::PaletteChange) {
    QComboBox::changeEvent(event);
    return;
  }
  listPaletteStale_ = true;
  QWidget::changeEvent(event);
}

void DropDown::showPopup() {
  if (listPaletteStale_) {
    listPaletteStale_ = false;
    QEvent change(QEvent::PaletteChange);
    QComboBox::changeEvent(&change);
  }
  QComboBox::showPopup();
}

}  // namespace talmora
