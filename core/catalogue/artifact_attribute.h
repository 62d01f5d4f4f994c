#pragma once

#include <map>
#include <optional>

#include "catalogue/enums.h"

namespace talmora {

// Main-stat value by stat, then star (4, 5), then level (1, 4, 8, 12, 16, 20).
using MainStatTable = std::map<ArtifactAttr, std::map<int, std::map<int, double>>>;
const MainStatTable& mainStatTable();
// The exact table entry, or nothing when the stat, star or level has none.
std::optional<double> mainStatValue(ArtifactAttr attr, int star, int level);

// The state of one artifact slot.
class ArtifactAttribute {
public:
  explicit ArtifactAttribute(ArtifactAttr mainAttr) : mainAttr(mainAttr) {}

  int star = 5;
  int level = 20;
  ArtifactAttr mainAttr;
  std::map<ArtifactAttr, bool> subStatOn;
  std::map<ArtifactAttr, double> subStatValues;

  // Main-stat contribution to `attr`; 0 when `attr` is not the main stat or the
  // table has no entry for the slot's star and level.
  double getMainAttrValue(ArtifactAttr attr) const;
  // Stored sub-stat value when switched on (or forced), else 0.
  double getAttrValue(ArtifactAttr attr, bool forceValue = false) const;
  bool isAttrOn(ArtifactAttr attr) const;
  // on >= 0 stores the switch (on exactly when 1); value >= 0 stores the value;
  // negative arguments leave that part unchanged.
  void setSecondary(ArtifactAttr attr, int on, double value);
  // Switched-on stats that can be sub-stats.
  int attrOnCount() const;

  bool operator==(const ArtifactAttribute&) const = default;
};

}  // namespace talmora
