/*
 * Shared layout helpers for the character blocks.
 */
#include "options/characters/characters.h"

namespace talmora::options::characters {

// Makes one choice chip per number, labelled with its decimal text, with all chips writing the
// same stack; an empty list gives an empty row.
Group choices(const Target& stack, std::vector<Int> numbers) {
  std::vector<Node> items;
  for (Int n : numbers) items.emplace_back(choiceChip(Label(std::to_string(n)), stack, n).noTip());
  return row(std::move(items));
}

// A gap follows even the last item: {a, b} gives a, gap, b, gap.
std::vector<Node> spaced(std::vector<Node> items) {
  std::vector<Node> out;
  for (Node& n : items) {
    out.push_back(std::move(n));
    out.emplace_back(gap(10));
  }
  return out;
}

// Gaps go only between items: {a, b} gives a, gap, b, while an empty list or a single item gains
// no gap.
std::vector<Node> separated(std::vector<Node> items) {
  std::vector<Node> out;
  for (Node& n : items) {
    if (!out.empty()) out.emplace_back(gap(10));
    out.push_back(std::move(n));
  }
  return out;
}

}  // namespace talmora::options::characters
