#pragma once

#include "widgets/paint/text_label.h"

namespace talmora {

// One line of text that keeps to the width it is laid out in, never cut: narrower than
// its text, it shows the text scaled down (to kSmallestTextPx at the least) or elided, the
// whole text then a tooltip, in the label's alignment. Its size hint is the text's own size;
// a layout may give it less, down to its minimum.
//
// `wrap` scales down to kReadableTextPx at the least, then flows the text onto the fewest
// lines at a readable size (the largest that gives them): its height follows its width.
// Both keep to fitText's rule.
class FitLabel : public TextLabel {
  Q_OBJECT
public:
  enum class Fit { scale, elide, wrap };
  explicit FitLabel(Fit fit, QWidget* parent = nullptr);

  // The font size shown (smaller than the label's font while scaled) and the text shown.
  int shownPixelSize() const;
  QString shownText() const;

  // The lines shown (more than 1 only while a `wrap` label flows).
  int shownLines() const;

  QSize minimumSizeHint() const override;
  int heightForWidth(int width) const override;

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
    int lines = 1;
    int height = 0;         // of the wrapped lines
    bool anywhere = false;  // broken inside words
  };
  const Shown& shown() const;
  // What a text shows in `room` at the label's font.
  Shown layOut(const QString& t, int room) const;
  int naturalWidth() const { return widths().natural; }
  bool fits() const;

  Fit fit_;
  mutable Widths widths_;
  mutable Shown shown_;
  mutable Shown asked_;  // the last height asked for a width
};

}  // namespace talmora
