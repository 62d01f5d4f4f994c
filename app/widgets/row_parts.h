#pragma once

// What a RowList and the layout of its rows both name: the kinds of rows and the height
// of a bar stack.

namespace talmora {

enum class RowKind { damage, bar, reaction };

namespace rows {
inline constexpr int kBarHeight = 20;
}  // namespace rows

}  // namespace talmora
