/*
 * Tests the name-keyed registry over the single Values struct returned by vals(). getValue,
 * setValue and findValue resolve names to members with a type and a start value. The typed pointer
 * lookups alias the struct's own members. The registry holds 761 entries, grouped so that party
 * switches can be cleared as a group. The fixture resets values before and after each test, since
 * the struct is shared. The last tests cover the keyed lookup tables: their key ranges, flat tails
 * and empty tables.
 */
#include "calc/variables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace talmora;

namespace {

class ValuesTest : public ::testing::Test {
protected:
  // Reset runs on both sides because vals() is one shared struct and some tests write it directly.
  void SetUp() override { resetValues(); }
  void TearDown() override { resetValues(); }
};

struct StartCase {
  const char* name;
  // A Value of the expected alternative: Int, double, bool or Text.
  Value start;
};

// Start values that differ from false / 0 / 0.0, plus a few plain ones.
const StartCase kStarts[] = {
    {"bennetbasicatk", Int{500}},
    {"kujobasicatk", Int{869}},
    {"bennetqlv", Int{8}},
    {"kazuhaem", Int{800}},
    {"raidenelv", Int{9}},
    {"shenheatk", Int{2700}},
    {"yunjindef", Int{2000}},
    {"yunjinpartynum", Int{3}},
    {"faruzanbasicatk", Int{761}},
    {"mikascount", Int{4}},
    {"baizhuhp", Int{50000}},
    {"elegyfortheendref", Int{1}},
    {"manualatk", Int{0}},
    {"manualnormalatk", 100.0},
    {"manualchargedatk", 200.0},
    {"manualplungeatk", 200.0},
    {"manualelementalskill", 300.0},
    {"manualelementalburst", 500.0},
    {"pyro2On", false},
    {"manualresdebuffOn", false},
    {"blizzard2pOn", true},
    {"blizzard4pCryoOn", true},
    {"blizzard4pFrozenOn", true},
    {"troupe2pOn", false},
    {"pale4pStack", Int{2}},
    {"glideddream4pCount", Int{1}},
    {"glow4pStack", Int{5}},
    {"witch4pStack", Int{0}},
    {"statcontrolSetA", Text{"blizzard"}},
    {"statcontrolSetB", Text{"blizzard"}},
    {"amos1On", true},
    {"hamayumiFullEnergyOn", true},
    {"rustOn", false},
    {"amosStack", Int{1}},
    {"tulaytullahStack", Int{10}},
    {"widsithBuffType", Int{1}},
    {"weapon14425Stack", Int{0}},
    {"xianglingSuperHotOn", true},
    {"cynoWolfsSwiftnessOn", true},
    {"wriothesleyReckoningOn", true},
    {"ganyuUndividedHeartOn", false},
    {"furinaC6p2On", false},
    {"aggravateOn", false},
    {"xiaoConquerorOfEvilBonus", Int{25}},
    {"yaeSesshouSakuraLv", Int{1}},
    {"ayatoNamisenStack", Int{4}},
    {"neuvilletteOver30HpStack", Int{50}},
    {"furinaFanfareStack", Int{300}},
    {"furinaFanfareOverLimitStack", Int{400}},
    {"yelanAdaptWithEaseBonus", 1.0},
    {"serverVersion", Text{"3.2"}},
    {"ratingResult", Text{"SSS"}},
    {"ratingAllPt", Text{"999"}},
    {"ratingStat3Pt", Text{"0"}},
    {"cardNote", Text{""}},
    {"hasNewVersion", false},
    {"physicalResMultiplier", 10.0},
    {"geoResMultiplier", 10.0},
    {"cryoResMultiplier", 10.0},
    {"baseCritRate", 5.0},
    {"baseCritDmg", 50.0},
    {"totalCritRate", 0.0},
    {"characterBaseAtk", Int{0}},
    {"totalEnemyDefenceDebuff", Int{0}},
    {"anyBuffOn", false},
    {"hit6Ratio", 0.0},
    {"surgingBladeRatio", 0.0},
    {"skywardspineDmgCrit", 0.0},
    {"spreadFlatDmgEm23", 0.0},
    {"nahidaHighestEm", Int{0}},
    {"currentcharacter", Text{"10000037"}},
};

}  // namespace

// Each name must resolve through both getValue and findValue to the same start value, including
// type.
TEST_F(ValuesTest, StartValuesByName) {
  for (const auto& c : kStarts) {
    SCOPED_TRACE(c.name);
    auto v = getValue(c.name);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(*v, c.start);
    const ValueInfo* info = findValue(c.name);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->start, c.start);
  }
}

TEST_F(ValuesTest, StructMembersCarryStartValues) {
  EXPECT_TRUE(vals().blizzard2pOn);
  EXPECT_FALSE(vals().pyro2On);
  EXPECT_EQ(vals().bennetqlv, 8);
  EXPECT_DOUBLE_EQ(vals().manualnormalatk, 100.0);
  EXPECT_DOUBLE_EQ(vals().pyroResMultiplier, 10.0);
  EXPECT_DOUBLE_EQ(vals().characterPyroDmgBonus, 0.0);
  EXPECT_EQ(vals().currentcharacter, "10000037");
  EXPECT_EQ(vals().serverVersion, "3.2");
}

TEST_F(ValuesTest, EveryNameResolvesOnceWithItsStartValue) {
  std::set<std::string_view> seen;
  for (const ValueInfo& info : allValues()) {
    SCOPED_TRACE(std::string(info.name));
    EXPECT_TRUE(seen.insert(info.name).second) << "declared twice";
    EXPECT_EQ(findValue(info.name), &info);
    auto v = getValue(info.name);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(*v, info.start);
    EXPECT_EQ(static_cast<std::size_t>(info.type), v->index());
  }
  // 760 plain values plus the current character id.
  EXPECT_EQ(seen.size(), 761u);
}

// Groups are spot-checked with one or two names per group. The counts below show every party
// switch is a bool, which lets the Reset Buffs test clear them all with false.
TEST_F(ValuesTest, GroupsMatchTheDeclaration) {
  struct Case {
    const char* name;
    ValueType type;
    ValueGroup group;
  };
  const Case cases[] = {
      {"nahidaconstellation2On1", ValueType::Bool, ValueGroup::PartySwitch},
      {"manualERpercentOn", ValueType::Bool, ValueGroup::PartySwitch},
      {"yunjinpartynum", ValueType::Int, ValueGroup::PartyInput},
      {"manualelementalburst", ValueType::Double, ValueGroup::PartyInput},
      {"golden4pOffFieldOn", ValueType::Bool, ValueGroup::SetEffect},
      {"statcontrolSetB", ValueType::Text, ValueGroup::SetEffect},
      {"reedseaHpOn", ValueType::Bool, ValueGroup::WeaponPassive},
      {"weapon14514Stack", ValueType::Int, ValueGroup::WeaponPassive},
      {"spreadOn", ValueType::Bool, ValueGroup::CharacterOption},
      {"yelanAdaptWithEaseBonus", ValueType::Double, ValueGroup::CharacterOption},
      {"currentUid", ValueType::Text, ValueGroup::Shell},
      {"spoilerMode", ValueType::Bool, ValueGroup::Shell},
      {"totalEm", ValueType::Int, ValueGroup::Result},
      {"oceanhuedFoamDmg", ValueType::Double, ValueGroup::Result},
      {"currentcharacter", ValueType::Text, ValueGroup::Current},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ValueInfo* info = findValue(c.name);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->type, c.type);
    EXPECT_EQ(info->group, c.group);
  }

  int partySwitches = 0, record = 0;
  for (const ValueInfo& info : allValues()) {
    if (info.group == ValueGroup::PartySwitch) {
      ++partySwitches;
      EXPECT_EQ(info.type, ValueType::Bool) << info.name;
    }
    if (inBuildRecord(info)) ++record;
  }
  // 51 party switches; 87 entries are kept in a build record.
  EXPECT_EQ(partySwitches, 51);
  EXPECT_EQ(record, 87);
}

TEST_F(ValuesTest, UnknownNamesResolveToNothing) {
  // Lookups are exact: case, trailing space and the empty name all miss. Every accessor reports a
  // miss rather than guessing.
  for (const char* name : {"", "pyro2on", "Pyro2On", "pyro2On ", "notAValue"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(findValue(name), nullptr);
    EXPECT_FALSE(getValue(name).has_value());
    EXPECT_FALSE(setValue(name, true));
    EXPECT_EQ(boolValue(name), nullptr);
  }
}

TEST_F(ValuesTest, SetByNameWritesTheMember) {
  EXPECT_TRUE(setValue("pyro2On", true));
  EXPECT_TRUE(vals().pyro2On);
  EXPECT_TRUE(setValue("shenheatk", Int{3100}));
  EXPECT_EQ(vals().shenheatk, 3100);
  EXPECT_TRUE(setValue("manualnormalatk", 123.5));
  EXPECT_DOUBLE_EQ(vals().manualnormalatk, 123.5);
  EXPECT_TRUE(setValue("cardNote", Text{"note"}));
  EXPECT_EQ(vals().cardNote, "note");
  // A whole number widens into a double value.
  EXPECT_TRUE(setValue("manualchargedatk", Int{150}));
  EXPECT_DOUBLE_EQ(vals().manualchargedatk, 150.0);
}

// A type mismatch returns false and leaves the member at its start value (2700 for shenheatk).
TEST_F(ValuesTest, SetByNameRejectsOtherTypes) {
  EXPECT_FALSE(setValue("pyro2On", Int{1}));
  EXPECT_FALSE(setValue("shenheatk", 3100.0));
  EXPECT_FALSE(setValue("shenheatk", true));
  EXPECT_FALSE(setValue("cardNote", Int{3}));
  EXPECT_FALSE(vals().pyro2On);
  EXPECT_EQ(vals().shenheatk, 2700);
  EXPECT_EQ(vals().cardNote, "");
}

// The typed lookups return the member's own address, so a write through the pointer is seen by
// getValue. A lookup of the wrong type returns null.
TEST_F(ValuesTest, TypedPointersAliasTheStruct) {
  bool* sw = boolValue("bennetqOn");
  ASSERT_EQ(sw, &vals().bennetqOn);
  *sw = true;
  EXPECT_EQ(getValue("bennetqOn"), Value{true});
  EXPECT_EQ(intValue("bennetqlv"), &vals().bennetqlv);
  EXPECT_EQ(doubleValue("hit1Ratio"), &vals().hit1Ratio);
  EXPECT_EQ(textValue("currentcharacter"), &vals().currentcharacter);
  EXPECT_EQ(intValue("bennetqOn"), nullptr);
  EXPECT_EQ(doubleValue("bennetqlv"), nullptr);
}

// The macro yields the member name as a string that findValue resolves.
TEST_F(ValuesTest, CompileTimeKey) {
  EXPECT_EQ(TALMORA_VALUE_KEY(pyro2On), "pyro2On");
  EXPECT_NE(findValue(TALMORA_VALUE_KEY(manualresdebuff)), nullptr);
}

TEST_F(ValuesTest, ResetRestoresStartValues) {
  vals().bennetqOn = true;
  vals().bennetqlv = 12;
  vals().hit1Ratio = 77.7;
  vals().currentcharacter = "10000049";
  vals().blizzard2pOn = false;
  resetValues();
  EXPECT_FALSE(vals().bennetqOn);
  EXPECT_EQ(vals().bennetqlv, 8);
  EXPECT_DOUBLE_EQ(vals().hit1Ratio, 0.0);
  EXPECT_EQ(vals().currentcharacter, "10000037");
  EXPECT_TRUE(vals().blizzard2pOn);
}

// Reset Buffs clears the party switches and leaves their inputs.
TEST_F(ValuesTest, ClearingPartySwitchesKeepsInputs) {
  vals().bennetqOn = true;
  vals().manualEMOn = true;
  vals().bennetqlv = 11;
  // Party switches are cleared by name. bennetqlv is a party input, not a switch, so it keeps 11.
  for (const ValueInfo& info : allValues()) {
    if (info.group == ValueGroup::PartySwitch) {
      ASSERT_TRUE(setValue(info.name, false));
    }
  }
  EXPECT_FALSE(vals().bennetqOn);
  EXPECT_FALSE(vals().manualEMOn);
  EXPECT_EQ(vals().bennetqlv, 11);
}

// Each party table holds exactly keys 1 to 15. Any key outside that range, even a very large one,
// finds nothing, and valueOr returns the given fallback.
TEST(KeyedTables, PartyTablesCoverKeysOneToFifteen) {
  struct Case {
    const char* name;
    const KeyedTable& table;
    double at1, at8, at15;
  };
  const Case cases[] = {
      {"bennetqlvtoratio", bennetqlvtoratio, 56, 89.6, 133},
      {"kujoelvtoratio", kujoelvtoratio, 42.96, 68.74, 102.03},
      {"gorouelvtodef", gorouelvtodef, 206, 330, 490},
      {"faruzanqlvtoratio", faruzanqlvtoratio, 18, 28.8, 42.8},
      {"monaqlvtoratio", monaqlvtoratio, 42, 56, 60},
      {"raidenelvtoratio", raidenelvtoratio, 0.22, 0.29, 0.3},
      {"yunjinqlvtoratio", yunjinqlvtoratio, 32.16, 51.46, 76.38},
      {"shenheelvtoratio", shenheelvtoratio, 45.66, 73.05, 108.43},
      {"shenheqlvtoratio", shenheqlvtoratio, 6, 13, 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.table.size(), 15u);
    EXPECT_EQ(c.table.find(1), c.at1);
    EXPECT_EQ(c.table.find(8), c.at8);
    EXPECT_EQ(c.table.find(15), c.at15);
    for (Int key : {Int{0}, Int{16}, Int{-1}, Int{1} << 40}) {
      EXPECT_FALSE(c.table.find(key).has_value()) << key;
      EXPECT_DOUBLE_EQ(c.table.valueOr(key, -7.0), -7.0);
    }
  }
}

// The top levels repeat one value: Shenhe burst 15 and Mona 60 from level 10, and Raiden 0.3 from
// level 9.
TEST(KeyedTables, FlatTails) {
  for (Int k = 10; k <= 15; ++k) {
    EXPECT_EQ(shenheqlvtoratio.find(k), 15.0) << k;
    EXPECT_EQ(monaqlvtoratio.find(k), 60.0) << k;
  }
  for (Int k = 9; k <= 15; ++k) EXPECT_EQ(raidenelvtoratio.find(k), 0.3) << k;
}

// Keys are party counts 1 to 4; 0 and 5 are missing.
TEST(KeyedTables, YunjinPartyCount) {
  EXPECT_EQ(yunjinpartynumtoratio.find(1), 2.5);
  EXPECT_EQ(yunjinpartynumtoratio.find(2), 5.0);
  EXPECT_EQ(yunjinpartynumtoratio.find(3), 7.5);
  EXPECT_EQ(yunjinpartynumtoratio.find(4), 11.5);
  EXPECT_FALSE(yunjinpartynumtoratio.find(0));
  EXPECT_FALSE(yunjinpartynumtoratio.find(5));
}

// One entry for each level 1 to 90, spot-checked across the range; levels 0 and 91 find nothing.
TEST(KeyedTables, ReactionBaseByLevel) {
  const std::pair<Int, double> cases[] = {
      {1, 8},    {2, 9},    {10, 17},  {11, 18},  {20, 40},  {21, 42},  {40, 104}, {50, 162},
      {55, 199}, {60, 246}, {70, 383}, {79, 522}, {80, 538}, {81, 555}, {89, 703}, {90, 723},
  };
  for (auto [lv, base] : cases) EXPECT_EQ(electroReactionBaseBYlv.find(lv), base) << lv;
  EXPECT_EQ(electroReactionBaseBYlv.size(), 90u);
  EXPECT_FALSE(electroReactionBaseBYlv.find(0));
  EXPECT_FALSE(electroReactionBaseBYlv.find(91));
}

// These damage-bonus tables are empty, so no level is found in any of them.
TEST(KeyedTables, DamageBonusTablesAreEmpty) {
  for (const KeyedTable* t :
       {&cleveltoPhysicalDMGpercent, &cleveltoPyroDMGpercent, &cleveltoCryoDMGpercent, &cleveltoElectroDMGpercent,
        &cleveltoAnemoDMGpercent, &weapontoPyroDMGpercent, &weapontoHydroDMGpercent, &weapontoElectroDMGpercent,
        &weapontoAnemoDMGpercent, &weapontoGeoDMGpercent, &weapontoDendroDMGpercent}) {
    EXPECT_TRUE(t->empty());
    for (Int lv : {1, 20, 80, 90}) EXPECT_FALSE(t->contains(lv));
  }
}
