/*
 * Checks the fixed character info table: its row count and first and last ids, lookups by id
 * (including the "diy" row and an unknown id), and that every id in the default weapon mapping has
 * a row. It also checks how constellationTalentBoost turns a constellation type and count into
 * talent-level boosts.
 */
#include "catalogue/character_info.h"

#include <gtest/gtest.h>

#include "catalogue/character.h"

namespace talmora {
namespace {

TEST(CharacterInfo, Rows) {
  const auto& table = characterInfoTable();
  ASSERT_EQ(table.size(), 33u);
  EXPECT_EQ(table.front().first, "10000037");
  EXPECT_EQ(table.back().first, "diy");

  const CharacterInfo* diy = characterInfo("diy");
  ASSERT_NE(diy, nullptr);
  EXPECT_EQ(diy->wtype, "diy");
  EXPECT_EQ(diy->energy, 0);
  EXPECT_EQ(diy->tcolor, swatches::grey);

  const CharacterInfo* raiden = characterInfo("10000052");
  ASSERT_NE(raiden, nullptr);
  EXPECT_EQ(raiden->wtype, "pole");
  EXPECT_EQ(raiden->energy, 90);
  EXPECT_EQ(raiden->tcolor.primary, 0x9C27B0u);
  EXPECT_EQ(characterInfo("10000087")->constype, 3);
  // An id with no row gives nullptr rather than throwing, so callers must check the result.
  EXPECT_EQ(characterInfo("10000099"), nullptr);

  // Every supported character (those with a default weapon) has a row.
  for (const auto& [id, weapon] : Character::defaultWeaponMapping()) {
    EXPECT_NE(characterInfo(id), nullptr) << id;
  }
}

TEST(CharacterInfo, ConstellationBoosts) {
  struct Case {
    int constype, constellation;
    TalentLevelBoost expected;
  };
  // For type 1, the second position gains 3 at C3 and the third at C6. For type 2, the third gains
  // 3 at C3 and the second at C5. For type 3, the first gains 3 at C4 and the third at C5. Below
  // each threshold nothing is added, as {1, 2} shows.
  const Case cases[] = {
      {1, 2, {0, 0, 0}}, {1, 3, {0, 3, 0}}, {1, 6, {0, 3, 3}}, {2, 3, {0, 0, 3}},
      {2, 5, {0, 3, 3}}, {3, 4, {3, 0, 0}}, {3, 5, {3, 0, 3}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(constellationTalentBoost(c.constype, c.constellation), c.expected)
        << c.constype << "/" << c.constellation;
  }
}

}  // namespace
}  // namespace talmora
