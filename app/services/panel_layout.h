#pragma once

#include <optional>

namespace talmora {

// The window width above which the panels of a grid row share one height.
constexpr int kWideWindowWidth = 1200;

// True for a window wider than kWideWindowWidth.
constexpr bool isWideWindow(int windowWidth) { return windowWidth > kWideWindowWidth; }
// True for a window narrower than kWideWindowWidth (the floating tools then offer
// their scroll entries).
constexpr bool isNarrowWindow(int windowWidth) { return windowWidth < kWideWindowWidth; }

// How the main frame sizes its panels. The frame works it out from the window
// and tells the panels; no panel looks at the window itself.
struct PanelLayout {
  double height = 800;    // H, the panel height
  bool wide = false;      // the window is wider than kWideWindowWidth
  double viewHeight = 0;  // the height of the view the panels scroll in; 0 while unknown

  // The height a panel of a row takes: H while wide, else none (its content decides).
  std::optional<double> fixedHeight() const { return wide ? std::optional<double>(height) : std::nullopt; }
  bool operator==(const PanelLayout&) const = default;
};

}  // namespace talmora
