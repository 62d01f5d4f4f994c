#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>

#include "widgets/paint/shaped_text.h"

namespace talmora {

// A chip: a rounded label that the user taps. Its whole look (text, tooltip, whether
// it shows selected, its fills) comes from setLook(); a tap emits tapped() and changes
// nothing by itself, so the chip shows what the state says after the tap's refresh;
// the view around keeps the chip under the pointer while that refresh resizes what is
// above it. A filter chip keeps the room of its check mark while unselected, so that
// selecting it resizes nothing and no chip of its row moves.
// The text wraps onto more lines when the chip is given less than its natural width.
// Enter taps a focused chip as Space does, as it presses every button (installEnterPresses).
class Chip : public QAbstractButton {
  Q_OBJECT
  Q_CLASSINFO("accentRoles", "none")  // paints itself
public:
  enum class Style {
    filter,  // a check mark while selected, its room kept while not
    choice,  // no mark
  };
  struct Look {
    QString text;
    QString tooltip;  // empty: none; shown above the chip
    bool selected = false;
    QColor selectedFill;    // invalid: the default
    QColor unselectedFill;  // invalid: the default
    Style style = Style::filter;
    bool operator==(const Look&) const = default;
  };

  explicit Chip(QWidget* parent = nullptr);

  void setLook(const Look& look);
  const Look& look() const { return look_; }
  bool isSelected() const { return look_.selected; }
  // The fill shown now.
  QColor fill() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

signals:
  void tapped();

protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

private:
  int markWidth() const;
  QRect textRect(const QRect& r) const;
  void forgetSizes();

  Look look_;
  // Layouts ask for the sizes many times per pass; the text is measured once, and laid
  // out once for its natural width and once for the width shown (the paints use it).
  mutable QSize hint_;
  mutable int hfwWidth_ = -1;
  mutable int hfwHeight_ = 0;
  mutable ShapedText natural_;
  mutable ShapedText wrapped_;
};

}  // namespace talmora
