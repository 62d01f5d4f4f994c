#pragma once

#include "widgets/paint/text_label.h"

namespace talmora {

// One line of text that keeps to the width it is laid out in, never cut: narrower than
// its text, it shows the text scaled down (to 9 px at the least) or elided, the whole
// text then a tooltip, in the label's alignment. Its size hint is the text's own size; a layout may give it less,
// down to its minimum.
class FitLabel : public TextLabel {
  Q_OBJECT
public:
  enum class Fit { scale, elide };
  explicit FitLabel(Fit fit, QWidget* parent = nullptr);

  // The font size shown (smaller than the label's font while scaled) and the text shown.
  int shownPixelSize() const;
  QString shownText() const;

  QSize minimumSizeHint() const override;

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  // The text's width in the label's font, and at the smallest size: kept while the
  // text and font stay (layouts and paints ask for them over and over).
  struct Widths {
    QString text;
    QFont font;
    int natural = -1;
    int smallest = 0;
  };
  const Widths& widths() const;
  // The size and text shown for a text, font and width: kept, since a paint asks for
  // both and finding the size measures the text at several sizes.
  struct Shown {
    QString text;
    QFont font;
    int room = -1;
    int px = 0;
    QString shown;
  };
  const Shown& shown() const;
  int naturalWidth() const { return widths().natural; }
  bool fits() const;

  Fit fit_;
  mutable Widths widths_;
  mutable Shown shown_;
};

}  // namespace talmora
