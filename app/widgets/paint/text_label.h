#pragma once

#include <QFont>
#include <QLabel>
#include <QMargins>

#include <array>
#include <optional>

#include "widgets/paint/shaped_text.h"

namespace talmora {

// A label that keeps its laid-out text. QLabel lays its text out again for every
// height-for-width query and every paint; this one does so only when the text, font or
// width changes, and paints the same pixels. Rich text, pictures, selectable text and
// mnemonics are left to QLabel.
class TextLabel : public QLabel {
  Q_OBJECT
public:
  explicit TextLabel(QWidget* parent = nullptr);
  explicit TextLabel(const QString& text, QWidget* parent = nullptr);

  // Keeps one line where it fits and wraps only where it is given less: the size hint is
  // the unwrapped line, the least width that of the wrapped text.
  void setWrapWhenNarrow(bool on);

  int heightForWidth(int width) const override;
  // One unwrapped line of plain text is measured from the text laid out for painting.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  // Whether the text is one this label lays out itself.
  bool plainText() const;

  // What QLabel's height for a width depends on, besides the width.
  struct Measure {
    QString text;
    QFont font;
    QMargins contents;
    int margin = 0;
    int indent = 0;
    int alignment = 0;
    bool wrap = false;
    bool operator==(const Measure&) const = default;
  };
  Measure measure() const;

  // The height QLabel gives a plain text in this box at `width`, shared with every label
  // of the same text and box: a panel made again for a character shown before finds its
  // labels' heights.
  int sharedHeight(const Measure& m, int width) const;

  struct Height {
    Measure measure;
    int width = -1;
    int height = 0;
  };
  mutable std::array<Height, 2> heights_;  // the last two widths asked
  mutable int nextHeight_ = 0;
  // The size of one unwrapped line, QLabel's size hint and minimum both, when it is one.
  std::optional<QSize> lineHint() const;
  mutable Measure hintMeasure_;
  mutable QSize lineHint_;
  mutable ShapedText shape_;
  bool wrapWhenNarrow_ = false;
};

}  // namespace talmora
