#pragma once

#include <QComboBox>

namespace talmora {

// A drop-down of integers. The shown value is set by the program without a signal;
// chosen() comes only from the user's choice (activated), also when the same item is
// chosen again.
class DropDown : public QComboBox {
  Q_OBJECT
public:
  explicit DropDown(QWidget* parent = nullptr);

  // The items first..last, shown as their numbers.
  void setItems(qint64 first, qint64 last);
  // Shows a value; a value that is no item shows no selection.
  void setCurrentNumber(qint64 value);
  // The shown item's number; 0 while no item shows.
  qint64 currentNumber() const;

signals:
  void chosen(qint64 value);
};

}  // namespace talmora
