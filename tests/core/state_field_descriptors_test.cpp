// Each whole-number field of the state gives one descriptor (range, getter, setter) that
// the slider rows, the showcase import and the enemy sliders read.

#include <gtest/gtest.h>

#include "calc/global_state.h"
#include "lines/enemy_panel.h"

namespace talmora {
namespace {

// One row per whole-number field: its descriptor, a member pointer to where StateFields stores it,
// and the bounds the panels expect.
struct Case {
  const char* name;
  const IntField& field;
  Int StateFields::*stored;
  FieldRange range;  // the panels' bounds
};

const Case kCases[] = {
    {"level", stateField::level, &StateFields::level, {1, 90}},
    {"natkLv", stateField::natkLv, &StateFields::natkLv, {1, 15}},
    {"eskillLv", stateField::eskillLv, &StateFields::eskillLv, {1, 15}},
    {"eburstLv", stateField::eburstLv, &StateFields::eburstLv, {1, 15}},
    {"cons", stateField::cons, &StateFields::cons, {0, 6}},
    {"weaponLv", stateField::weaponLv, &StateFields::weaponLv, {1, 90}},
    {"weaponRef", stateField::weaponRef, &StateFields::weaponRef, {1, 5}},
    {"enemyLevel", stateField::enemyLevel, &StateFields::enemyLevel, {1, 100}},
    {"enemyDefence", stateField::enemyDefence, &StateFields::enemyDefence, {0, 100}},
    {"dmgScale", stateField::dmgScale, &StateFields::dmgScale, {1, 10}},
    {"statScale", stateField::statScale, &StateFields::statScale, {1, 10}},
};

TEST(StateFieldDescriptors, EachReadsAndWritesItsOwnFieldWithinThePanelsBounds) {
  GlobalState& gs = GlobalState::instance();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.field.range.low, c.range.low);
    EXPECT_EQ(c.field.range.high, c.range.high);

    gs.reset();
    const StateFields before = gs.fields();
    int notifications = 0;
    gs.addListener([&notifications] { ++notifications; });
    // The written value always differs from the reset value: the high bound, or the low one if the
    // field already starts at its high bound. A setter that writes nothing is therefore caught.
    const Int written = before.*c.stored == c.range.high ? c.range.low : c.range.high;
    (gs.*c.field.set)(written);
    // Each set must notify listeners exactly once.
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ((gs.*c.field.get)(), written);
    EXPECT_EQ(gs.fields().*c.stored, written);
    // No other field moved.
    for (const Case& other : kCases) {
      if (&other != &c) {
        EXPECT_EQ(gs.fields().*other.stored, before.*other.stored) << other.name;
      }
    }
  }
  // Leaves the singleton reset, so later tests don't see the last write.
  gs.reset();
}

// The enemy panel's slider limits must equal the enemyLevel (1..100) and enemyDefence (0..100)
// ranges above.
TEST(StateFieldDescriptors, EnemySlidersTakeTheFieldsRanges) {
  EXPECT_EQ(lines::kEnemyLevelMin, 1);
  EXPECT_EQ(lines::kEnemyLevelMax, 100);
  EXPECT_EQ(lines::kEnemyDefenceMin, 0);
  EXPECT_EQ(lines::kEnemyDefenceMax, 100);
}

}  // namespace
}  // namespace talmora
