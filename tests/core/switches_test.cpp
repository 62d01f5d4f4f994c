/*
 * Checks the switch control that derives flags from the chosen artifact sets and weapon, working
 * on the global Values reached through vals() and boolValue. The fixture resets GlobalState and
 * Values around each test and counts engine runs and listener notifications, so tests can assert
 * that the controls change flags without notifying or recomputing. artifactstatcontrol stores a
 * set name per slot "A" or "B" and rewrites every set switch from both stored slots;
 * weaponstatcontrol reads the weapon chosen through setWeaponSelect and rewrites weapon switches
 * and stacks. Flags are preset to the wrong value first, so only rewritten flags pass.
 */
#include "calc/switches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calc/global_state.h"
#include "calc/variables.h"

namespace talmora {
namespace {

class SwitchesTest : public ::testing::Test {
protected:
  void SetUp() override {
    GlobalState::instance().reset();
    resetValues();
    GlobalState::instance().setEngine([this] { ++engineRuns; });
    GlobalState::instance().addListener([this] { ++notifications; });
  }
  void TearDown() override {
    GlobalState::instance().reset();
    resetValues();
  }
  // setWeaponSelect may itself notify listeners, so the count is zeroed afterwards; what is left
  // then counts only weaponstatcontrol's notifications.
  void selectWeapon(const std::string& id) {
    GlobalState::instance().setWeaponSelect(id);
    notifications = 0;
    weaponstatcontrol();
  }
  // Counters bumped by the engine hook and the listener installed in SetUp.
  int engineRuns = 0;
  int notifications = 0;
};

// Every set switch the control writes, by name.
const std::vector<std::string> kAllSetSwitches{"blizzard2pOn",
                                               "blizzard4pCryoOn",
                                               "blizzard4pFrozenOn",
                                               "troupe2pOn",
                                               "troupe4pOn",
                                               "royal2pOn",
                                               "royal4pOn",
                                               "gladiator2pOn",
                                               "gladiator4pOn",
                                               "maiden2pOn",
                                               "maiden4pOn",
                                               "thunderbird2pOn",
                                               "thunderbird4pOn",
                                               "thundersoother4pOn",
                                               "reminiscenceofshime2pOn",
                                               "reminiscenceofshime4pOn",
                                               "witch2pOn",
                                               "witch4pOn",
                                               "tsuba2pOn",
                                               "tsuba4pOn",
                                               "pale2pOn",
                                               "pale4pOn",
                                               "husk2pOn",
                                               "husk4pOn",
                                               "blood2pOn",
                                               "viridescent2pOn",
                                               "archaic2pOn",
                                               "tenacity2pOn",
                                               "tenacity4pOn",
                                               "bolide2pOn",
                                               "bolide4pOn",
                                               "echo2pOn",
                                               "echo4pOn",
                                               "vermillion2pOn",
                                               "vermillion4pOn",
                                               "heartofdepth2pOn",
                                               "heartofdepth4pOn",
                                               "oceanhued2pOn",
                                               "oceanhued4pOn",
                                               "glideddream2pOn",
                                               "glideddream4pOn",
                                               "deepwood2pOn",
                                               "desert2pOn",
                                               "desert4pOn",
                                               "flower2pOn",
                                               "flower4pOn",
                                               "nymph2pOn",
                                               "nymph4pOn",
                                               "glow2pOn",
                                               "glow4pOn",
                                               "marechaussee2pOn",
                                               "marechaussee4pOn",
                                               "golden2pOn",
                                               "golden4pOn",
                                               "golden4pOffFieldOn"};

// Returns the set switches that are on, in kAllSetSwitches order. The expected vectors are written
// in that order, which is why "tenacity2pOn" precedes "glideddream2pOn".
std::vector<std::string> switchesOn() {
  std::vector<std::string> on;
  for (const auto& n : kAllSetSwitches) {
    if (*boolValue(n)) on.push_back(n);
  }
  return on;
}

TEST_F(SwitchesTest, SetSwitchesFollowBothSlots) {
  struct Case {
    std::string a, b;
    std::vector<std::string> on;
  };
  // The same set in both slots turns on its 2p and 4p switches (blizzard has two 4p ones); two
  // different sets give each one's 2p. Sets with only one listed switch (thundersoother, blood)
  // give just that one. Empty names, unknown names and "Blizzard" with a capital give nothing, so
  // names must match exactly.
  const std::vector<Case> cases{
      {"blizzard", "blizzard", {"blizzard2pOn", "blizzard4pCryoOn", "blizzard4pFrozenOn"}},
      {"echo", "blizzard", {"blizzard2pOn", "echo2pOn"}},
      {"thundersoother", "thundersoother", {"thundersoother4pOn"}},
      {"thundersoother", "echo", {"echo2pOn"}},
      {"blood", "blood", {"blood2pOn"}},
      {"viridescent", "archaic", {"viridescent2pOn", "archaic2pOn"}},
      {"troupe", "troupe", {"troupe2pOn", "troupe4pOn"}},
      {"golden", "golden", {"golden2pOn", "golden4pOn"}},
      {"glideddream", "tenacity", {"tenacity2pOn", "glideddream2pOn"}},
      {"", "", {}},
      {"nosuchset", "Blizzard", {}},
  };
  for (const Case& c : cases) {
    for (const auto& n : kAllSetSwitches) *boolValue(n) = true;  // overwritten every time
    artifactstatcontrol("A", c.a);
    artifactstatcontrol("B", c.b);
    // Both slot names are stored as given, even when they match no set.
    EXPECT_EQ(vals().statcontrolSetA, c.a);
    EXPECT_EQ(vals().statcontrolSetB, c.b);
    EXPECT_EQ(switchesOn(), c.on) << c.a << " / " << c.b;
  }
  // Set changes alone neither notify listeners nor run the engine.
  EXPECT_EQ(notifications, 0);
  EXPECT_EQ(engineRuns, 0);
}

// After reset both slots hold blizzard, so its three switches are on before any call and stay on
// when slot A is set to blizzard again.
TEST_F(SwitchesTest, StartSwitchesMatchStartKeys) {
  EXPECT_EQ(switchesOn(), (std::vector<std::string>{"blizzard2pOn", "blizzard4pCryoOn", "blizzard4pFrozenOn"}));
  artifactstatcontrol("A", "blizzard");
  EXPECT_EQ(switchesOn(), (std::vector<std::string>{"blizzard2pOn", "blizzard4pCryoOn", "blizzard4pFrozenOn"}));
}

// deepwood2pOn follows the slots like other set switches. deepwood4On, a party switch, is turned
// on only when both slots hold deepwood and is never turned off by the control.
TEST_F(SwitchesTest, DeepwoodPartySwitchIsOnlyEverSwitchedOn) {
  vals().deepwood4On = false;
  artifactstatcontrol("A", "deepwood");
  EXPECT_FALSE(vals().deepwood4On);
  artifactstatcontrol("B", "deepwood");
  EXPECT_TRUE(vals().deepwood2pOn);
  EXPECT_TRUE(vals().deepwood4On);
  artifactstatcontrol("A", "flower");
  EXPECT_TRUE(vals().deepwood2pOn);  // slot B
  EXPECT_TRUE(vals().deepwood4On);
  EXPECT_TRUE(vals().flower2pOn);
  EXPECT_FALSE(vals().flower4pOn);
  // Party member's set: left on even with no deepwood slot at all.
  artifactstatcontrol("B", "flower");
  EXPECT_FALSE(vals().deepwood2pOn);
  EXPECT_TRUE(vals().deepwood4On);
}

// Slot words other than exactly "A" or "B", including lowercase "a", store nothing. All set
// switches are still recomputed from the stored echo/blizzard slots: echo2pOn comes back on and
// golden4pOffFieldOn goes off.
TEST_F(SwitchesTest, OtherSlotWordStoresNothingButRecomputes) {
  artifactstatcontrol("A", "echo");
  vals().echo2pOn = false;
  vals().golden4pOffFieldOn = true;
  artifactstatcontrol("C", "golden");
  artifactstatcontrol("a", "golden");
  EXPECT_EQ(vals().statcontrolSetA, "echo");
  EXPECT_EQ(vals().statcontrolSetB, "blizzard");
  EXPECT_TRUE(vals().echo2pOn);
  EXPECT_FALSE(vals().golden2pOn);
  EXPECT_FALSE(vals().golden4pOffFieldOn);
}

// Stack counts are left alone by the set control, so they survive slot changes.
TEST_F(SwitchesTest, SetStacksKeepTheirValues) {
  vals().witch4pStack = 2;
  vals().marechaussee4pStack = 3;
  artifactstatcontrol("A", "witch");
  artifactstatcontrol("B", "golden");
  EXPECT_EQ(vals().witch4pStack, 2);
  EXPECT_EQ(vals().marechaussee4pStack, 3);
}

TEST_F(SwitchesTest, ChosenWeaponSwitchesOnAndOthersOff) {
  struct Case {
    std::string weapon;
    std::vector<bool Values::*> on;
  };
  const std::vector<Case> cases{
      {"15502", {&Values::amos1On, &Values::amos2On}},
      {"15501", {&Values::skywardharp1On}},
      {"15406", {&Values::prototypecrescentOn}},
      {"15509", {&Values::thunderingpulse1On, &Values::thunderingpulse2On}},
      {"15405", {&Values::rustOn}},
      {"11509", {&Values::mistsplitterreforged1On, &Values::mistsplitterreforged2On}},
      {"11505", {&Values::jadecutterOn}},
      {"11512", {&Values::foliarOn}},
      {"15511", {&Values::hunterOn}},
      {"11511", {&Values::khajFullStackOn}},
      {"11502", {&Values::skywardblade1On, &Values::skywardblade2On}},
      {"11414", {&Values::amenomakageuchiOn}},
      {"11408", {&Values::blackclifflongswordOn}},
      {"11409", {&Values::theblackswordOn}},
      {"13509", {&Values::engulfinglightning1On, &Values::engulfinglightning2On}},
      {"13502", {&Values::skywardspine1On, &Values::skywardspine2On}},
      {"13505", {&Values::primordialjadewingedspearOn}},
      {"13405", {&Values::deathmatch1On}},
      {"13401", {&Values::dragonsbaneOn}},
      {"14301", {&Values::magicguideOn}},
      {"12503", {&Values::brokenpines2On}},
      {"12511", {&Values::reedsea1On, &Values::reedsea2On, &Values::reedseaHpOn}},
      {"14425", {&Values::weapon14425ElementDmgOn}},
      {"15512", {}},
      {"99999", {}},
      {"bow", {}},
  };
  // primordialjadewingedspearFullStackOn, deathmatch2On and weapon14425HpOn are in no row's list,
  // so choosing any weapon leaves them off. "15512", unknown ids and "bow" switch every listed
  // flag off.
  const std::vector<bool Values::*> all{&Values::amos1On,
                                        &Values::amos2On,
                                        &Values::skywardharp1On,
                                        &Values::prototypecrescentOn,
                                        &Values::thunderingpulse1On,
                                        &Values::thunderingpulse2On,
                                        &Values::rustOn,
                                        &Values::mistsplitterreforged1On,
                                        &Values::mistsplitterreforged2On,
                                        &Values::jadecutterOn,
                                        &Values::foliarOn,
                                        &Values::hunterOn,
                                        &Values::khajFullStackOn,
                                        &Values::skywardblade1On,
                                        &Values::skywardblade2On,
                                        &Values::amenomakageuchiOn,
                                        &Values::blackclifflongswordOn,
                                        &Values::theblackswordOn,
                                        &Values::engulfinglightning1On,
                                        &Values::engulfinglightning2On,
                                        &Values::skywardspine1On,
                                        &Values::skywardspine2On,
                                        &Values::primordialjadewingedspearOn,
                                        &Values::primordialjadewingedspearFullStackOn,
                                        &Values::deathmatch1On,
                                        &Values::deathmatch2On,
                                        &Values::dragonsbaneOn,
                                        &Values::magicguideOn,
                                        &Values::brokenpines2On,
                                        &Values::reedsea1On,
                                        &Values::reedsea2On,
                                        &Values::reedseaHpOn,
                                        &Values::weapon14425ElementDmgOn,
                                        &Values::weapon14425HpOn};
  // Every weapon switch is preset true, so any switch the control leaves untouched would fail;
  // only the selected weapon's listed switches may end up on.
  for (const Case& c : cases) {
    for (auto sw : all) vals().*sw = true;
    selectWeapon(c.weapon);
    for (auto sw : all) {
      const bool expected = std::find(c.on.begin(), c.on.end(), sw) != c.on.end();
      EXPECT_EQ(vals().*sw, expected) << "weapon " << c.weapon;
    }
    // Selecting a weapon through weaponstatcontrol sends no notifications.
    EXPECT_EQ(notifications, 0);
  }
}

TEST_F(SwitchesTest, WeaponStacks) {
  struct Case {
    std::string weapon;
    Int firstgreatmagic, w14514, w14513, w14426, w14425, skill11513, hp11513;
  };
  for (const Case& c : std::vector<Case>{
           {"15512", 1, 0, 0, 0, 0, 0, 0},
           {"14514", 0, 3, 0, 0, 0, 0, 0},
           {"14513", 0, 0, 3, 0, 0, 0, 0},
           {"14426", 0, 0, 0, 3, 0, 0, 0},
           {"14425", 0, 0, 0, 0, 6, 0, 0},
           {"11513", 0, 0, 0, 0, 0, 3, 2},
           {"15502", 0, 0, 0, 0, 0, 0, 0},
       }) {
    Values& v = vals();
    // All stacks start at 9. The chosen weapon's stacks take their defaults (for 11513, skill 3
    // and HP 2) and every other weapon's stacks go to 0, so 15502 zeroes them all.
    v.thefirstgreatmagicStack = v.weapon14514Stack = v.weapon14513Stack = 9;
    v.weapon14426Stack = v.weapon14425Stack = v.weapon11513SkillStack = 9;
    v.weapon11513HpStack = 9;
    selectWeapon(c.weapon);
    EXPECT_EQ(v.thefirstgreatmagicStack, c.firstgreatmagic) << c.weapon;
    EXPECT_EQ(v.weapon14514Stack, c.w14514) << c.weapon;
    EXPECT_EQ(v.weapon14513Stack, c.w14513) << c.weapon;
    EXPECT_EQ(v.weapon14426Stack, c.w14426) << c.weapon;
    EXPECT_EQ(v.weapon14425Stack, c.w14425) << c.weapon;
    EXPECT_EQ(v.weapon11513SkillStack, c.skill11513) << c.weapon;
    EXPECT_EQ(v.weapon11513HpStack, c.hp11513) << c.weapon;
  }
}

// khajStack is raised to 3 when weapon 11511 is chosen but is not reset when another weapon is
// chosen; only the full-stack switch goes off.
TEST_F(SwitchesTest, KhajStackSurvivesAnotherWeapon) {
  vals().khajStack = 1;
  selectWeapon("11511");
  EXPECT_TRUE(vals().khajFullStackOn);
  EXPECT_EQ(vals().khajStack, 3);
  selectWeapon("15502");
  EXPECT_FALSE(vals().khajFullStackOn);
  EXPECT_EQ(vals().khajStack, 3);
}

// deathmatch2On is forced off on selecting 13405 even if it was on. deathmatch1On is set on each
// selection, so reselecting the same weapon undoes a manual change.
TEST_F(SwitchesTest, DeathmatchSecondPassiveAlwaysOffAndUnlistedValuesKept) {
  vals().deathmatch2On = true;
  vals().amosStack = 2;  // not a listed value
  selectWeapon("13405");
  EXPECT_TRUE(vals().deathmatch1On);
  EXPECT_FALSE(vals().deathmatch2On);
  // Choosing the same weapon again restores its defaults.
  vals().deathmatch1On = false;
  selectWeapon("13405");
  EXPECT_TRUE(vals().deathmatch1On);
  // Neither selection of 13405 touches amosStack.
  EXPECT_EQ(vals().amosStack, 2);
}

}  // namespace
}  // namespace talmora
