/*
 * Checks the GlobalState singleton's start values and when a write notifies listeners and runs the
 * engine. It also covers how quiet scopes defer that work, and the artifact, buff and
 * enemy-resistance stores the singleton holds. The engine sits in its own slot apart from the
 * listeners. It runs before them, and only once the character, weapon and artifact flags are all
 * set. Each test starts from reset and registers a counting engine and a counting listener, so it
 * can assert how often each fired.
 */
#include "calc/global_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace talmora {
namespace {

class GlobalStateTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The singleton outlives each test, so reset comes first, and the fresh engine and listener
    // replace whatever the previous test left.
    gs.reset();
    gs.setEngine([this] { ++engineRuns; });
    gs.addListener([this] { ++notifications; });
  }
  void TearDown() override { gs.reset(); }
  // Setting the three flags itself notifies and, at the third, runs the engine, so the counters
  // are zeroed afterwards to count only what the test does.
  void load() {
    gs.setCharacterLoaded(true);
    gs.setWeaponLoaded(true);
    gs.setArtifactLoaded(true);
    engineRuns = notifications = 0;
  }
  GlobalState& gs = GlobalState::instance();
  int engineRuns = 0;
  int notifications = 0;
};

TEST_F(GlobalStateTest, StartValues) {
  EXPECT_FALSE(gs.cnMode());
  EXPECT_FALSE(gs.characterLoaded() || gs.weaponLoaded() || gs.artifactLoaded());
  EXPECT_EQ(gs.currentCharacter(), "10000037");
  EXPECT_EQ(gs.level(), 80);
  EXPECT_EQ(gs.natkLv(), 8);
  EXPECT_EQ(gs.eskillLv(), 8);
  EXPECT_EQ(gs.eburstLv(), 8);
  EXPECT_EQ(gs.cons(), 0);
  EXPECT_EQ(gs.weaponSelect(), "15502");
  EXPECT_EQ(gs.weaponLv(), 80);
  EXPECT_EQ(gs.weaponRef(), 1);
  EXPECT_EQ(gs.artifactSetA(), "blizzard");
  EXPECT_EQ(gs.artifactSetB(), "blizzard");
  EXPECT_EQ(gs.enemyLevel(), 80);
  EXPECT_EQ(gs.enemyType(), 1);
  EXPECT_EQ(gs.enemyDefence(), 0);
  EXPECT_TRUE(gs.buffs().empty());
  EXPECT_EQ(gs.dmgScale(), 10);
  EXPECT_EQ(gs.statScale(), 10);

  // Five slots in this order, each five-star at level 20 with no sub-stat switched on.
  const std::vector<std::pair<ArtifactType, ArtifactAttr>> slots{{ArtifactType::flower, ArtifactAttr::hp},
                                                                 {ArtifactType::plume, ArtifactAttr::atk},
                                                                 {ArtifactType::sands, ArtifactAttr::atkPercent},
                                                                 {ArtifactType::goblet, ArtifactAttr::cryoDmg},
                                                                 {ArtifactType::circlet, ArtifactAttr::crPercent}};
  ASSERT_EQ(gs.artifacts().size(), 5u);
  auto it = gs.artifacts().begin();
  for (const auto& [type, main] : slots) {
    EXPECT_EQ(it->first, type);
    EXPECT_EQ(it->second.mainAttr, main);
    EXPECT_EQ(it->second.star, 5);
    EXPECT_EQ(it->second.level, 20);
    EXPECT_EQ(it->second.attrOnCount(), 0);
    ++it;
  }

  // The eight resisted elements are stored in this order, each starting at 10.
  const std::vector<ElementType> order{ElementType::physical, ElementType::fire, ElementType::water, ElementType::grass,
                                       ElementType::electric, ElementType::wind, ElementType::ice,   ElementType::rock};
  ASSERT_EQ(gs.enemyResistance().size(), order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(gs.enemyResistance()[i].first, order[i]);
    EXPECT_EQ(gs.enemyResistance()[i].second, 10);
  }
}

TEST_F(GlobalStateTest, EngineRunsOnlyOnceAllThreeFlagsAreSet) {
  // Before loading, notifying still reaches listeners but never the engine.
  gs.notifyListeners();
  gs.updateBuff();
  EXPECT_EQ(engineRuns, 0);
  EXPECT_EQ(notifications, 2);

  // setLoaded, each load flag and updateBuff notify once apiece, taking the count from 2 to 8 by
  // the end. The engine runs only on the call that completes all three flags and on updateBuff
  // after it.
  gs.setLoaded();
  gs.setCharacterLoaded(true);
  gs.setWeaponLoaded(true);
  EXPECT_EQ(engineRuns, 0);
  gs.setArtifactLoaded(true);
  EXPECT_EQ(engineRuns, 1);
  gs.updateBuff();
  EXPECT_EQ(engineRuns, 2);

  gs.setLoaded();  // clears the flags, notifies, computes nothing
  EXPECT_FALSE(gs.allLoaded());
  EXPECT_EQ(engineRuns, 2);
  EXPECT_EQ(notifications, 8);
}

TEST_F(GlobalStateTest, FirstListenerRunsBeforeTheOthers) {
  load();
  std::vector<std::string> calls;
  // A replaced engine keeps its place: it still runs before a listener added later, and removing
  // that listener by its id leaves the engine running.
  gs.setEngine([&] { calls.push_back("engine"); });
  auto id = gs.addListener([&] { calls.push_back("panel"); });
  gs.setLevel(90);
  EXPECT_EQ(calls, (std::vector<std::string>{"engine", "panel"}));
  gs.removeListener(id);
  calls.clear();
  gs.setLevel(80);
  EXPECT_EQ(calls, (std::vector<std::string>{"engine"}));
}

// Writes inside quiet scopes store at once; the end of the outermost scope notifies once,
// only when something inside notified, and runs the engine once (before the catalogue is
// loaded only when a scope asked for it).
TEST_F(GlobalStateTest, QuietScopesNotifyOnceAtTheOutermostEnd) {
  using Run = GlobalState::EngineRun;
  struct Case {
    const char* name;
    bool loaded;
    Run outer, inner;
    int writes;  // inside the inner scope, then as many in the outer one
    int notified, runs;
  };
  // In the first case, three setLevel calls in the inner scope and three setCons calls in the
  // outer one are stored at once but fire nothing. The outer scope's end then notifies once and,
  // being loaded, runs the engine once. An inner scope's request for the run carries to the
  // outermost end. When a run is requested, it happens even with no write and no notification.
  const std::vector<Case> cases{
      {"nested scopes with writes", true, Run::whenLoaded, Run::whenLoaded, 3, 1, 1},
      {"no write", true, Run::whenLoaded, Run::whenLoaded, 0, 0, 0},
      {"an inner scope asking for the run", true, Run::whenLoaded, Run::always, 2, 1, 1},
      {"not loaded", false, Run::whenLoaded, Run::whenLoaded, 2, 1, 0},
      {"not loaded, run asked by the inner scope", false, Run::whenLoaded, Run::always, 2, 1, 1},
      {"not loaded, run asked, no write", false, Run::always, Run::whenLoaded, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // setLoaded clears the flags before each case, so the unloaded cases really start unloaded;
    // load sets them again for the loaded ones.
    gs.setLoaded();
    if (c.loaded) load();
    engineRuns = notifications = 0;
    {
      const GlobalState::QuietScope outer(c.outer);
      {
        const GlobalState::QuietScope inner(c.inner);
        for (int i = 0; i < c.writes; ++i) gs.setLevel(10 + i);
      }
      for (int i = 0; i < c.writes; ++i) gs.setCons(i);
      EXPECT_EQ(notifications, 0);
      EXPECT_EQ(engineRuns, 0);
      if (c.writes > 0) {
        EXPECT_EQ(gs.level(), 10 + c.writes - 1);  // stored at once
      }
    }
    EXPECT_EQ(notifications, c.notified);
    EXPECT_EQ(engineRuns, c.runs);
    // Outside any scope, every write notifies again.
    gs.setLevel(80);
    EXPECT_EQ(notifications, c.notified + 1);
  }
}

TEST_F(GlobalStateTest, EverySetterNotifiesOnce) {
  load();
  struct Case {
    const char* name;
    std::function<void()> set;
    std::function<bool()> stored;
  };
  // Each setter must store its value, notify once and, with the state loaded, run the engine once.
  const std::vector<Case> cases{
      {"cnMode", [&] { gs.setCnMode(true); }, [&] { return gs.cnMode(); }},
      {"currentCharacter", [&] { gs.setCurrentCharacter("diy"); }, [&] { return gs.currentCharacter() == "diy"; }},
      {"level", [&] { gs.setLevel(90); }, [&] { return gs.level() == 90; }},
      {"natkLv", [&] { gs.setNatkLv(10); }, [&] { return gs.natkLv() == 10; }},
      {"eskillLv", [&] { gs.setEskillLv(11); }, [&] { return gs.eskillLv() == 11; }},
      {"eburstLv", [&] { gs.setEburstLv(12); }, [&] { return gs.eburstLv() == 12; }},
      {"cons", [&] { gs.setCons(6); }, [&] { return gs.cons() == 6; }},
      {"weaponSelect", [&] { gs.setWeaponSelect("bow"); }, [&] { return gs.weaponSelect() == "bow"; }},
      {"weaponLv", [&] { gs.setWeaponLv(90); }, [&] { return gs.weaponLv() == 90; }},
      {"weaponRef", [&] { gs.setWeaponRef(5); }, [&] { return gs.weaponRef() == 5; }},
      {"artifactSetA", [&] { gs.setArtifactSetA("echo"); }, [&] { return gs.artifactSetA() == "echo"; }},
      {"artifactSetB", [&] { gs.setArtifactSetB(""); }, [&] { return gs.artifactSetB().empty(); }},
      {"enemyLevel", [&] { gs.setEnemyLevel(100); }, [&] { return gs.enemyLevel() == 100; }},
      {"enemyType", [&] { gs.setEnemyType(5); }, [&] { return gs.enemyType() == 5; }},
      {"enemyDefence", [&] { gs.setEnemyDefence(30); }, [&] { return gs.enemyDefence() == 30; }},
      {"dmgScale", [&] { gs.setDmgScale(3); }, [&] { return gs.dmgScale() == 3; }},
      {"statScale", [&] { gs.setStatScale(4); }, [&] { return gs.statScale() == 4; }},
      {"artifactStar", [&] { gs.setArtifactStar(ArtifactType::sands, 4); },
       [&] { return gs.getArtifactStar(ArtifactType::sands) == 4; }},
      {"artifactLevel", [&] { gs.setArtifactLevel(ArtifactType::sands, 16); },
       [&] { return gs.getArtifactLevel(ArtifactType::sands) == 16; }},
      {"artifactMain", [&] { gs.setArtifactMainAttr(ArtifactType::sands, ArtifactAttr::em); },
       [&] { return gs.getArtifactMainAttr(ArtifactType::sands) == ArtifactAttr::em; }},
  };
  for (const Case& c : cases) {
    engineRuns = notifications = 0;
    c.set();
    EXPECT_TRUE(c.stored()) << c.name;
    EXPECT_EQ(notifications, 1) << c.name;
    EXPECT_EQ(engineRuns, 1) << c.name;
  }
}

TEST_F(GlobalStateTest, MainStatSums) {
  struct Case {
    ArtifactAttr attr;
    double sum;
  };
  // The defaults give five-star level-20 main stats: 4780 hp on the flower, 311 atk on the plume,
  // 46.6 for atk% and cryo, and 31.1 crit rate. Attributes that no slot uses as its main stat sum
  // to 0.
  for (const Case& c : std::vector<Case>{{ArtifactAttr::hp, 4780.0},
                                         {ArtifactAttr::atk, 311.0},
                                         {ArtifactAttr::atkPercent, 46.6},
                                         {ArtifactAttr::cryoDmg, 46.6},
                                         {ArtifactAttr::crPercent, 31.1},
                                         {ArtifactAttr::def, 0.0},
                                         {ArtifactAttr::hpPercent, 0.0}}) {
    EXPECT_DOUBLE_EQ(gs.getSumMainArtifactAttrValue(c.attr), c.sum) << name(c.attr);
  }
  EXPECT_DOUBLE_EQ(gs.getMainArtifactAttrValue(ArtifactType::flower, ArtifactAttr::hp), 4780.0);
  EXPECT_DOUBLE_EQ(gs.getMainArtifactAttrValue(ArtifactType::plume, ArtifactAttr::hp), 0.0);
  // ByBase multiplies the sum by the base: 4780 * 2 = 9560.
  EXPECT_DOUBLE_EQ(gs.getSumMainArtifactAttrValueByBase(ArtifactAttr::hp, 2.0), 9560.0);

  // Two sands-like slots with the same main stat add up.
  gs.setArtifactMainAttr(ArtifactType::circlet, ArtifactAttr::atkPercent);
  // A four-star level-16 atk% main stat is worth 34.8, added to the sands' 46.6.
  gs.setArtifactStar(ArtifactType::circlet, 4);
  gs.setArtifactLevel(ArtifactType::circlet, 16);
  EXPECT_DOUBLE_EQ(gs.getSumMainArtifactAttrValue(ArtifactAttr::atkPercent), 46.6 + 34.8);
}

TEST_F(GlobalStateTest, SubStatSwitchesValuesAndSums) {
  load();
  const auto flower = ArtifactType::flower;
  const auto cr = ArtifactAttr::crPercent;
  // A stored sub-stat counts toward the sum only while its switch is on, and the switch may be set
  // before or after the value.
  gs.setArtifactAttrValue(flower, cr, 3.9);
  EXPECT_DOUBLE_EQ(gs.getSumArtifactAttrValue(cr), 0.0);  // stored but off
  gs.setArtifactAttrOn(flower, cr, true);
  EXPECT_DOUBLE_EQ(gs.getSumArtifactAttrValue(cr), 3.9);
  gs.setArtifactAttrOn(ArtifactType::goblet, cr, true);
  gs.setArtifactAttrValue(ArtifactType::goblet, cr, 7.0);
  EXPECT_DOUBLE_EQ(gs.getSumArtifactAttrValue(cr), 10.9);
  // 10.9 * 10 = 109.
  EXPECT_DOUBLE_EQ(gs.getSumArtifactAttrValueByBase(cr, 10.0), 109.0);
  // Switched on without a value adds 0.
  gs.setArtifactAttrOn(flower, ArtifactAttr::em, true);
  EXPECT_DOUBLE_EQ(gs.getSumArtifactAttrValue(ArtifactAttr::em), 0.0);
  // A crit-rate circlet main stat is not a sub-stat.
  EXPECT_DOUBLE_EQ(gs.getSumMainArtifactAttrValue(cr), 31.1);

  // A negative value keeps the stored one but still notifies.
  engineRuns = notifications = 0;
  // A negative value is rejected without changing the stored 3.9, but the call still notifies and
  // runs the engine.
  gs.setArtifactAttrValue(flower, cr, -1);
  EXPECT_DOUBLE_EQ(gs.getArtifactAttribute(flower).getAttrValue(cr), 3.9);
  EXPECT_EQ(notifications, 1);
  EXPECT_EQ(engineRuns, 1);
  gs.setArtifactAttrValue(flower, cr, 0.0);  // zero is a value
  EXPECT_DOUBLE_EQ(gs.getArtifactAttribute(flower).getAttrValue(cr, true), 0.0);

  // The slot handed out is the live one.
  gs.getArtifactAttribute(flower).setSecondary(ArtifactAttr::cdPercent, 1, 7.8);
  EXPECT_DOUBLE_EQ(gs.getSumArtifactAttrValue(ArtifactAttr::cdPercent), 7.8);
}

TEST_F(GlobalStateTest, ResetArtifactAttrClearsSubStatsOnly) {
  load();
  const auto flower = ArtifactType::flower;
  for (ArtifactAttr attr : allValues<ArtifactAttr>()) {
    gs.getArtifactAttribute(flower).setSecondary(attr, 1, 5.0);
  }
  gs.getArtifactAttribute(ArtifactType::plume).setSecondary(ArtifactAttr::em, 1, 20.0);
  gs.setArtifactStar(flower, 4);
  gs.setArtifactLevel(flower, 16);
  engineRuns = notifications = 0;
  // Resetting one slot notifies once and clears only its sub-stats, while the main attribute,
  // star, level and other slots stay.
  gs.resetArtifactAttr(flower);
  EXPECT_EQ(notifications, 1);
  EXPECT_EQ(engineRuns, 1);
  const ArtifactAttribute& slot = gs.getArtifactAttribute(flower);
  for (ArtifactAttr attr : allValues<ArtifactAttr>()) {
    // Main-only kinds set through setSecondary stay switched on after the reset.
    if (info(attr).mainOnly) {
      EXPECT_TRUE(slot.isAttrOn(attr)) << name(attr);  // only the ten sub-stat kinds
    } else {
      EXPECT_FALSE(slot.isAttrOn(attr)) << name(attr);
      EXPECT_DOUBLE_EQ(slot.getAttrValue(attr, true), 0.0) << name(attr);
    }
  }
  EXPECT_EQ(slot.mainAttr, ArtifactAttr::hp);
  EXPECT_EQ(slot.star, 4);
  EXPECT_EQ(slot.level, 16);
  EXPECT_DOUBLE_EQ(gs.getSumArtifactAttrValue(ArtifactAttr::em), 20.0);  // other slots stay
}

TEST_F(GlobalStateTest, BuffSetHoldsOneBuffPerId) {
  load();
  // The set is keyed by id alone: the second 40001 differs only in owner and is not added. The
  // call still notifies, so three adds give three notifications.
  Buff pooled("40001");
  pooled.belongTo = "10000037";
  pooled.order = 3;
  Buff other("40001");
  other.belongTo = "10000002";
  gs.addBuff(pooled);
  gs.addBuff(other);
  gs.addBuff(Buff("50000"));
  ASSERT_EQ(gs.buffs().size(), 2u);
  EXPECT_EQ(gs.buffs()[0].belongTo, "10000037");  // the first one stays
  EXPECT_EQ(gs.buffs()[1].id, "50000");
  EXPECT_TRUE(gs.hasBuff(Buff("40001")));
  EXPECT_TRUE(gs.hasBuffById("40001"));
  EXPECT_EQ(notifications, 3);

  // Removing notifies and runs the engine whether or not the buff is present, bringing both counts
  // to 5.
  gs.removeBuff(Buff("40001"));
  EXPECT_FALSE(gs.hasBuffById("40001"));
  gs.removeBuff(Buff("40001"));  // absent: still notifies
  EXPECT_EQ(notifications, 5);
  EXPECT_EQ(engineRuns, 5);
  ASSERT_EQ(gs.buffs().size(), 1u);
}

TEST_F(GlobalStateTest, EnemyResistanceStoresWithoutNotifying) {
  load();
  // diy has no stored resistance and reads 0; setEnemyResistance writes directly without notifying
  // or running the engine.
  EXPECT_EQ(gs.getEnemyResistance(ElementType::diy), 0);
  gs.setEnemyResistance(ElementType::ice, 999);
  EXPECT_EQ(gs.getEnemyResistance(ElementType::ice), 999);
  EXPECT_EQ(gs.getEnemyResistance(ElementType::fire), 10);
  EXPECT_EQ(notifications, 0);
  EXPECT_EQ(engineRuns, 0);
}

TEST_F(GlobalStateTest, ResetRestoresStartValuesAndKeepsTheEngineListener) {
  load();
  gs.setLevel(1);
  gs.setArtifactAttrOn(ArtifactType::flower, ArtifactAttr::em, true);
  gs.addBuff(Buff("x"));
  gs.setEnemyResistance(ElementType::ice, 1);
  // reset restores the start values and clears the load flags, sub-stat switches, buffs and stored
  // resistances.
  gs.reset();
  EXPECT_EQ(gs.level(), 80);
  EXPECT_FALSE(gs.allLoaded());
  EXPECT_FALSE(gs.getArtifactAttribute(ArtifactType::flower).isAttrOn(ArtifactAttr::em));
  EXPECT_TRUE(gs.buffs().empty());
  EXPECT_EQ(gs.getEnemyResistance(ElementType::ice), 10);

  int runs = 0;
  gs.setEngine([&] { ++runs; });
  notifications = 0;
  // load sets all three flags, so the new engine runs on the third flag and again on updateBuff.
  load();
  gs.updateBuff();
  EXPECT_EQ(runs, 2);           // the engine listener survived the reset
  EXPECT_EQ(notifications, 0);  // the test's own listener did not
}

}  // namespace
}  // namespace talmora
