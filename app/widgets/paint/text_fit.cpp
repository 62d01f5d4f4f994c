#include "widgets/paint/text_fit.h"

#include <algorithm>

namespace talmora {

TextFit fitText(int natural, int room, const std::function<int(int px)>& widthAt,
                const std::function<int(int px)>& linesAt) {
  TextFit out{natural, 1, false};
  const int width = widthAt(natural);
  if (width <= room) return out;
  const int least = std::min(linesAt ? kReadableTextPx : kSmallestTextPx, natural);
  // Widths follow the size nearly in proportion: from the size that proportion gives,
  // up while the next size fits too, else down to the first that fits.
  int px = width > 0 ? std::clamp(natural * std::max(room, 0) / width, least, natural) : least;
  bool fits = px < natural && widthAt(px) <= room;
  if (fits) {
    while (px + 1 < natural && widthAt(px + 1) <= room) ++px;
  } else {
    while (!fits && px > least) fits = widthAt(--px) <= room;
  }
  out.px = px;
  if (fits || !linesAt) return out;

  out.flows = true;
  out.lines = 0;
  for (int p = natural; p >= least; --p) {
    const int lines = linesAt(p);
    if (lines > 0 && (out.lines == 0 || lines < out.lines)) {
      out.lines = lines;
      out.px = p;
    }
  }
  if (out.lines == 0) out.px = std::min(kSmallestTextPx, natural);
  return out;
}

}  // namespace talmora
