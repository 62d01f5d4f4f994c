#include "catalogue/character_info.h"

namespace talmora {

const std::vector<std::pair<std::string_view, CharacterInfo>>& characterInfoTable() {
  using namespace swatches;
  static const std::vector<std::pair<std::string_view, CharacterInfo>> kTable{
      {"10000037", {"bow", 40, blue, 2}},
      {"10000049", {"bow", 60, red, 1}},
      {"10000002", {"sword", 80, blue, 2}},
      {"10000052", {"pole", 90, purple, 2}},
      {"10000051", {"claymore", 80, blue, 2}},
      {"10000046", {"pole", 60, red, 1}},
      {"10000057", {"claymore", 70, brown, 1}},
      {"10000026", {"pole", 70, green, 1}},
      {"10000030", {"pole", 40, brown, 1}},
      {"10000058", {"catalyst", 90, purple, 1}},
      {"10000066", {"sword", 80, indigo, 1}},
      {"10000025", {"sword", 80, indigo, 2}},
      {"10000023", {"pole", 80, red, 2}},
      {"10000060", {"bow", 70, indigo, 2}},
      {"10000033", {"bow", 70, indigo, 1}},
      {"10000054", {"catalyst", 70, indigo, 2}},
      {"10000069", {"bow", 40, lightGreen, 2}},
      {"10000070", {"sword", 70, indigo, 2}},
      {"10000071", {"pole", 80, purple, 2}},
      {"10000073", {"catalyst", 50, lightGreen, 1}},
      {"10000042", {"sword", 40, purple, 2}},
      {"10000031", {"bow", 60, purple, 1}},
      {"10000075", {"catalyst", 60, green, 2}},
      {"10000078", {"sword", 70, lightGreen, 1}},
      {"10000079", {"claymore", 70, red, 2}},
      {"10000082", {"catalyst", 80, lightGreen, 2}},
      {"10000003", {"sword", 80, green, 2}},
      {"10000034", {"claymore", 60, brown, 1}},
      {"10000084", {"bow", 60, red, 3}},
      {"10000087", {"catalyst", 60, indigo, 3}},
      {"10000086", {"catalyst", 60, blue, 3}},
      {"10000089", {"sword", 60, indigo, 2}},
      {"diy", {"diy", 0, grey, 2}},
  };
  return kTable;
}

const CharacterInfo* characterInfo(std::string_view id) {
  for (const auto& [key, row] : characterInfoTable()) {
    if (key == id) return &row;
  }
  return nullptr;
}

TalentLevelBoost constellationTalentBoost(int constype, int constellation) {
  TalentLevelBoost b;
  const int third = constellation >= 3 ? 3 : 0;
  const int fifth = constellation >= 5 ? 3 : 0;
  switch (constype) {
    case 1:
      b.skill = third;
      b.burst = fifth;
      break;
    case 2:
      b.burst = third;
      b.skill = fifth;
      break;
    case 3:
      b.normalAttack = third;
      b.burst = fifth;
      break;
    default:
      break;
  }
  return b;
}

}  // namespace talmora
