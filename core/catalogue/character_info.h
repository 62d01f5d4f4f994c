#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/enums.h"

namespace talmora {

// Per-character facts the catalogue files do not carry.
struct CharacterInfo {
  std::string_view wtype;  // weapon-class key, "diy" for the custom character
  int energy;              // burst energy cost
  NamedColour tcolor;      // build-card colour
  int constype;            // which talents constellations 3 and 5 raise (1, 2 or 3)
};

// Character id -> facts, in table order.
const std::vector<std::pair<std::string_view, CharacterInfo>>& characterInfoTable();
// The row of `id`, or nullptr when the table has none.
const CharacterInfo* characterInfo(std::string_view id);

// Talent levels added by constellations 3 and 5 for a constellation type.
struct TalentLevelBoost {
  int normalAttack = 0;
  int skill = 0;
  int burst = 0;
  bool operator==(const TalentLevelBoost&) const = default;
};
TalentLevelBoost constellationTalentBoost(int constype, int constellation);

}  // namespace talmora
