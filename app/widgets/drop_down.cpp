/*
 * A combo box of consecutive integers, each item carrying its number as data. Changes made by the
 * program run under a signal blocker, so only the user's activation emits chosen().
 */
#include "widgets/drop_down.h"

#include "platform/wheel_policy.h"

namespace talmora {

DropDown::DropDown(QWidget* parent) : QComboBox(parent) {
  setSizeAdjustPolicy(QComboBox::AdjustToContents);
  takeWheelOnlyWhenFocused(this);
  connect(this, &QComboBox::activated, this, [this](int index) {
    if (index >= 0) emit chosen(itemData(index).toLongLong());
  });
}

void DropDown::setItems(qint64 first, qint64 last) {
  // The same range is not rebuilt, so the current index survives. For 1..12 the check is a count
  // of 12 and a first item of 1.
  if (count() == last - first + 1 && count() > 0 && itemData(0).toLongLong() == first) return;
  const QSignalBlocker block(this);
  clear();
  for (qint64 v = first; v <= last; ++v) addItem(QString::number(v), QVariant::fromValue(v));
}

void DropDown::setCurrentNumber(qint64 value) {
  const QSignalBlocker block(this);
  // findData gives -1 for a value that is no item, and that index clears the selection.
  setCurrentIndex(findData(QVariant::fromValue(value)));
}

qint64 DropDown::currentNumber() const { return currentIndex() >= 0 ? itemData(currentIndex()).toLongLong() : 0; }

}  // namespace talmora
