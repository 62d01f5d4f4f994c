/*
 * Builds the 4- and 5-star main-stat table once, on first use, and answers lookups in it.
 * ArtifactAttribute combines that table with its own per-slot maps of sub-stat switches and
 * values.
 */
#include "catalogue/artifact_attribute.h"

#include <array>
#include <initializer_list>

namespace talmora {
namespace {

using A = ArtifactAttr;
using Row = std::array<double, 6>;
// Only these levels get entries, so a level such as 10 finds no cell and reads as 0 through
// getMainAttrValue().
constexpr std::array<int, 6> kLevels{1, 4, 8, 12, 16, 20};

std::map<int, double> byLevel(const Row& row) {
  std::map<int, double> m;
  for (std::size_t i = 0; i < kLevels.size(); ++i) m[kLevels[i]] = row[i];
  return m;
}

MainStatTable buildTable() {
  MainStatTable t;
  // Every listed stat gets the same two rows, with position i of a row going to level kLevels[i].
  const auto put = [&t](std::initializer_list<A> attrs, const Row& four, const Row& five) {
    for (A a : attrs) {
      t[a][4] = byLevel(four);
      t[a][5] = byLevel(five);
    }
  };
  put({A::hpPercent, A::atkPercent, A::pyroDmg, A::hydroDmg, A::cryoDmg, A::electroDmg, A::anemoDmg, A::geoDmg,
       A::dendroDmg},
      {8.1, 13.4, 20.6, 27.7, 34.8, 34.8}, {9.0, 14.9, 22.8, 30.8, 38.7, 46.6});
  put({A::defPercent, A::physicalDmg}, {10.1, 16.8, 25.7, 34.6, 43.5, 43.5}, {11.2, 18.6, 28.6, 38.5, 48.4, 58.3});
  put({A::em}, {32, 54, 82, 111, 139, 139}, {36, 60, 91, 123, 155, 187});
  put({A::erPercent}, {9.0, 14.9, 22.8, 30.8, 38.7, 38.7}, {10.0, 16.6, 25.4, 34.2, 43.0, 51.8});
  put({A::crPercent}, {5.4, 9.0, 13.7, 18.5, 23.2, 23.2}, {6.0, 9.9, 15.2, 20.5, 25.8, 31.1});
  put({A::cdPercent}, {10.8, 17.9, 27.4, 36.9, 46.4, 46.4}, {12.0, 19.9, 30.5, 41.0, 51.6, 62.2});
  put({A::hp}, {828, 1377, 2108, 2839, 3571, 3571}, {920, 1530, 2342, 3155, 3967, 4780});
  put({A::atk}, {54, 90, 137, 185, 232, 232}, {60, 100, 152, 205, 258, 311});
  put({A::healingBonus}, {6.2, 10.3, 15.8, 21.3, 26.8, 26.8}, {6.9, 11.5, 17.6, 23.7, 29.8, 35.9});
  return t;
}

}  // namespace

const MainStatTable& mainStatTable() {
  static const MainStatTable table = buildTable();
  return table;
}

// Any missing key returns nullopt; e.g. atk, 5 stars, level 20 reaches the last cell of its
// five-star row, 311.
std::optional<double> mainStatValue(ArtifactAttr attr, int star, int level) {
  const auto& table = mainStatTable();
  const auto row = table.find(attr);
  if (row == table.end()) return std::nullopt;
  const auto stars = row->second.find(star);
  if (stars == row->second.end()) return std::nullopt;
  const auto cell = stars->second.find(level);
  if (cell == stars->second.end()) return std::nullopt;
  return cell->second;
}

double ArtifactAttribute::getMainAttrValue(ArtifactAttr attr) const {
  if (attr != mainAttr) return 0;
  return mainStatValue(mainAttr, star, level).value_or(0);
}

double ArtifactAttribute::getAttrValue(ArtifactAttr attr, bool forceValue) const {
  if (!isAttrOn(attr) && !forceValue) return 0;
  const auto it = subStatValues.find(attr);
  return it == subStatValues.end() ? 0 : it->second;
}

bool ArtifactAttribute::isAttrOn(ArtifactAttr attr) const {
  const auto it = subStatOn.find(attr);
  return it != subStatOn.end() && it->second;
}

void ArtifactAttribute::setSecondary(ArtifactAttr attr, int on, double value) {
  // Each part is skipped on a negative argument, so setSecondary(a, 0, -1) switches a off and
  // keeps its value; any on other than 1, such as 2, stores false.
  if (on >= 0) subStatOn[attr] = (on == 1);
  if (value >= 0) subStatValues[attr] = value;
}

int ArtifactAttribute::attrOnCount() const {
  int count = 0;
  for (ArtifactAttr a : allValues<ArtifactAttr>()) {
    // Stats marked mainOnly are not counted even when their switch is on.
    if (!info(a).mainOnly && isAttrOn(a)) ++count;
  }
  return count;
}

}  // namespace talmora
