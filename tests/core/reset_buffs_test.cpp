// Reset Buffs: exactly the party, resonance and manual switches go off, with one refresh.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "calc/buff.h"
#include "calc/global_state.h"
#include "calc/variables.h"
#include "engine_test_support.h"
#include "options/actions.h"
#include "record/build_record.h"

using namespace talmora;

namespace {

// The switches Reset Buffs turns off, in the order the action writes them.
const std::vector<std::string_view> kResetSwitches = {
    "vsetOn",
    "pyro2On",
    "hydro2On",
    "tena4pOn",
    "nob4pOn",
    "cryo2On",
    "geo2On",
    "dendro2On",
    "dendro2p1On",
    "dendro2p2On",
    "deepwood4On",
    "zhonglieOn",
    "dragonslayerOn",
    "bennetqOn",
    "bennetc1On",
    "kujoeOn",
    "kazuhatOn",
    "allthingsareoftheearthOn",
    "superconductOn",
    "raideneOn",
    "goroue1On",
    "goroue3On",
    "goroutalentOn",
    "shenheepressOn",
    "shenheeholdOn",
    "shenheqOn",
    "yunjinqOn",
    "yunjinc2On",
    "monaqOn",
    "elegyfortheendbuffOn",
    "freedomswornbuffOn",
    "faruzanqOn",
    "mikasOn",
    "mikac6On",
    "faruzantalentOn",
    "faruzanc6On",
    "gorouc6On",
    "kujouc6On",
    "nahidaconstellation2On1",
    "nahidaconstellation2On2",
    "manualatkOn",
    "manualbasicatkOn",
    "manualatkpercentOn",
    "manualhppercentOn",
    "manualdefpercentOn",
    "manualCRpercentOn",
    "manualCDpercentOn",
    "manualERpercentOn",
    "manualEMOn",
    "manualDMGpercentOn",
    "manualresdebuffOn",
};

// The tests zero this fixture's engineRuns counter and read it after each call to the action.
class ResetBuffs : public enginetest::CountingEngineTest {};

TEST_F(ResetBuffs, TheGroupIsTheListOfFiftyOne) {
  // Pins the list at 51 names, so a name added or dropped here fails before the group comparison.
  ASSERT_EQ(kResetSwitches.size(), 51u);
  std::vector<std::string> group, listed;
  for (const ValueInfo& info : allValues())
    if (info.group == ValueGroup::PartySwitch) group.emplace_back(info.name);
  for (std::string_view n : kResetSwitches) listed.emplace_back(n);
  // Sorting both lists makes the comparison ignore order while still catching a missing or
  // duplicated name in the PartySwitch group.
  std::sort(group.begin(), group.end());
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(group, listed);
  for (const ValueInfo& info : allValues()) {
    if (info.group == ValueGroup::PartySwitch) {
      // Every party switch must be a bool, since the tests read and write them through boolValue.
      EXPECT_EQ(info.type, ValueType::Bool) << info.name;
    }
  }
}

TEST_F(ResetBuffs, OnlyTheListedSwitchesGoOffWithOneRefresh) {
  // Turns every listed switch on. It also sets a manual number, a level and three switches outside
  // the list, so the test can tell that the action touches only the listed ones.
  for (std::string_view n : kResetSwitches) *boolValue(n) = true;
  vals().manualatk = 123;
  vals().yunjinqlv = 11;
  vals().amos1On = true;          // the weapon's passive
  vals().troupe4pOn = true;       // a set effect of the build
  vals().hutaoParamitaOn = true;  // the character's own switch
  // Added buffs are not switches and must survive the reset.
  Buff buff("party-buff");
  GlobalState::instance().addBuff(buff);
  int notifications = 0;
  GlobalState::instance().addListener([&] { ++notifications; });
  // Zeroed after setup, so only the engine runs that the action causes are counted.
  engineRuns = 0;

  options::resetBuffs();

  // One notification and one engine run show that the action writes all 51 switches and then
  // refreshes once, not once per switch.
  EXPECT_EQ(notifications, 1);
  EXPECT_EQ(engineRuns, 1);
  for (std::string_view n : kResetSwitches) EXPECT_FALSE(*boolValue(n)) << n;
  EXPECT_EQ(vals().manualatk, 123);
  EXPECT_EQ(vals().yunjinqlv, 11);
  EXPECT_TRUE(vals().amos1On);
  EXPECT_TRUE(vals().troupe4pOn);
  EXPECT_TRUE(vals().hutaoParamitaOn);
  EXPECT_TRUE(GlobalState::instance().hasBuff(buff));

  // The record written afterwards holds every one of them as false.
  const auto record = exportdata();
  for (std::string_view n : kResetSwitches) {
    ASSERT_TRUE(record.contains(std::string(n))) << n;
    EXPECT_EQ(record[std::string(n)], false) << n;
  }

  // With all of them off already it still recalculates.
  options::resetBuffs();
  EXPECT_EQ(notifications, 2);
  EXPECT_EQ(engineRuns, 2);
}

}  // namespace
