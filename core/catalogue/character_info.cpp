/*
 * Maps character ids to a few build facts through a table built once. It also turns a
 * constellation type and count into talent-level boosts. characterInfo scans that table and
 * returns a pointer into it. constellationTalentBoost is plain arithmetic and does not touch the
 * table.
 */
#include "catalogue/character_info.h"

#include "catalogue/character_ids.h"

namespace talmora {

const std::vector<std::pair<std::string_view, CharacterInfo>>& characterInfoTable() {
  using namespace swatches;
  // Function-local static: built on the first call and kept for the program's life, so pointers
  // handed out by characterInfo stay valid.
  static const std::vector<std::pair<std::string_view, CharacterInfo>> kTable{
      {kGanyu, {"bow", 40, blue, 2}},
      {kYoimiya, {"bow", 60, red, 1}},
      {kAyaka, {"sword", 80, blue, 2}},
      {kRaiden, {"pole", 90, purple, 2}},
      {kEula, {"claymore", 80, blue, 2}},
      {kHutao, {"pole", 60, red, 1}},
      {kItto, {"claymore", 70, brown, 1}},
      {kXiao, {"pole", 70, green, 1}},
      {kZhongli, {"pole", 40, brown, 1}},
      {kYae, {"catalyst", 90, purple, 1}},
      {kAyato, {"sword", 80, indigo, 1}},
      {kXingqiu, {"sword", 80, indigo, 2}},
      {kXiangling, {"pole", 80, red, 2}},
      {kYelan, {"bow", 70, indigo, 2}},
      {kTartaglia, {"bow", 70, indigo, 1}},
      {kKokomi, {"catalyst", 70, indigo, 2}},
      {kTighnari, {"bow", 40, lightGreen, 2}},
      {kNilou, {"sword", 70, indigo, 2}},
      {kCyno, {"pole", 80, purple, 2}},
      {kNahida, {"catalyst", 50, lightGreen, 1}},
      {kKeqing, {"sword", 40, purple, 2}},
      {kFischl, {"bow", 60, purple, 1}},
      {kWanderer, {"catalyst", 60, green, 2}},
      {kAlhaitham, {"sword", 70, lightGreen, 1}},
      {kDehya, {"claymore", 70, red, 2}},
      {kBaizhu, {"catalyst", 80, lightGreen, 2}},
      {kJean, {"sword", 80, green, 2}},
      {kNoelle, {"claymore", 60, brown, 1}},
      {kLyney, {"bow", 60, red, 3}},
      {kNeuvillette, {"catalyst", 60, indigo, 3}},
      {kWriothesley, {"catalyst", 60, blue, 3}},
      {kFurina, {"sword", 60, indigo, 2}},
      {"diy", {"diy", 0, grey, 2}},
  };
  return kTable;
}

const CharacterInfo* characterInfo(std::string_view id) {
  // Linear scan in table order; if a key appeared twice, the first row would win.
  for (const auto& [key, row] : characterInfoTable()) {
    if (key == id) return &row;
  }
  return nullptr;
}

// Constellation 3 adds 3 to one talent and constellation 5 adds 3 to another. Example: constype 2
// at constellation 4 gives burst 3, skill 0, normalAttack 0; at constellation 6 it gives burst 3
// and skill 3.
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
    // An unrecognised constype leaves every boost at 0, whatever the constellation.
    default: break;
  }
  return b;
}

}  // namespace talmora
