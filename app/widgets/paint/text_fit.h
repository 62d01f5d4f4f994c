#pragma once

#include <functional>

namespace talmora {

// No fitted text is drawn smaller than this.
constexpr int kSmallestTextPx = 9;
// A text that may flow onto more lines does so before it gets smaller than this.
constexpr int kReadableTextPx = 11;
// The contrast a text below kReadableTextPx is given: its thin strokes never reach their
// colour, and at this their pixels still reach the contrast of texts.
constexpr double kSmallTextContrast = 7.0;

// The size a text is drawn at to fit a width, and on how many lines.
struct TextFit {
  int px = 0;
  // 1 on one line; more when it flows; 0 when no readable size holds its widest piece
  // on a line of its own: `px` is then the smallest size, and the pieces break.
  int lines = 1;
  bool flows = false;  // laid out on lines of the width
  bool operator==(const TextFit&) const = default;
};

// The one rule by which every text of the window keeps to its width. A text whose width
// at its own size `natural` (widthAt) passes `room` is drawn at the largest size that
// keeps it on one line. Without `linesAt` it gets no smaller than kSmallestTextPx (and
// the caller cuts what is still too wide). With it, a text too wide at kReadableTextPx
// flows: the fewest lines at a readable size, at the largest size giving them, where
// linesAt(px) gives the lines it takes at `px` in the width, or 0 when a piece of it is
// wider than the width.
TextFit fitText(int natural, int room, const std::function<int(int px)>& widthAt,
                const std::function<int(int px)>& linesAt = {});

}  // namespace talmora
