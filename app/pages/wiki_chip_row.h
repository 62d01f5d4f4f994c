#pragma once

// One row of filter chips (rarity, element, weapon type) that scrolls sideways.

#include <QAbstractButton>
#include <QScrollArea>

#include <vector>

#include "wiki/wiki_grid.h"

class QHBoxLayout;

namespace talmora {

class WikiChip : public QAbstractButton {
  Q_OBJECT
  Q_CLASSINFO("accentRoles", "none")  // paints itself
public:
  WikiChip(const wiki::Chip& chip, QWidget* parent = nullptr);
  const wiki::Chip& chip() const { return chip_; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent*) override;

private:
  QColor fill() const;

  wiki::Chip chip_;
  QPixmap icon_;
  QString text_;  // shown when the icon file is missing
};

class WikiChipRow : public QScrollArea {
  Q_OBJECT
public:
  WikiChipRow(const std::vector<wiki::Chip>& chips, QWidget* parent = nullptr);
  // Shows the chosen chips (emits nothing).
  void setChosen(const wiki::GridFilter& filter);
  // A short row lines up left when `left`, else in the middle.
  void setAlignedLeft(bool left);
  const std::vector<WikiChip*>& chips() const { return chips_; }
  QSize sizeHint() const override;

signals:
  void chipToggled(const talmora::wiki::Chip& chip);

private:
  std::vector<WikiChip*> chips_;
};

}  // namespace talmora
