/*
 * Checks that a Snapshot captured from the global state reproduces the damage and panel figures of
 * its moment, and keeps them after the live state changes. Each pass rebuilds the level 90 build
 * with liveBuild, captures a snapshot, then applies one entry of kChanges to the live values or
 * GlobalState. It then compares the live results with those computed from the snapshot. The
 * fixture's TearDown calls resetAll, so state one test leaves behind does not reach the next.
 */
#include "calc/snapshot.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "calc/damage.h"
#include "calc/global_state.h"
#include "lines_test_support.h"

namespace talmora {
namespace {

using namespace talmora::linestest;
using test::freshBuild;
using test::kLevel90Build;

// Level 90 against level 90 with a weapon whose passive adds DEF to normal attacks.
void liveBuild() {
  // The figure sets totalDef to 1000 so the DEF-based passive has something to read, which is what
  // lets the "a DEF result" change move the damage.
  freshBuild(kLevel90Build, {.weapon = "12510",
                             .figures = {{&Values::totalDef, 1000.0}},
                             .allRes = 1.0,
                             .hits = {{40.1, 41.2, 42.3, 43.4, 44.5, 45.6}}});
}

// A named mutation of the build. apply receives both the values and the global state because some
// entries change a result value and others a setting.
struct Change {
  const char* name;
  std::function<void(Values&, GlobalState&)> apply;
};

// Each changes a figure of the damage panel.
const std::vector<Change> kChanges = {
    {"character level", [](Values&, GlobalState& gs) { gs.setLevel(70); }},
    {"enemy level", [](Values&, GlobalState& gs) { gs.setEnemyLevel(100); }},
    {"weapon", [](Values&, GlobalState& gs) { gs.setWeaponSelect("15502"); }},
    {"refinement", [](Values&, GlobalState& gs) { gs.setWeaponRef(5); }},
    {"a result value", [](Values& v, GlobalState&) { v.totalAtk = 3000; }},
    {"a DEF result", [](Values& v, GlobalState&) { v.totalDef = 2500; }},
};

class SnapshotTest : public ::testing::Test {
protected:
  void TearDown() override { resetAll(); }
};

TEST_F(SnapshotTest, DamageIsTakenFromTheSnapshotNotTheLiveState) {
  const std::vector<BaseSectionItem> line{{100, "allatk"}};
  // live reads the current global state, while off reads only the given snapshot. Both pass the
  // same line, element, kind and mode, so the only difference between them is where the state
  // comes from.
  const auto live = [&](DamageMode m) { return calcDMG(line, {}, Element::physical, AttackKind::normal, m); };
  const auto off = [&](const Snapshot& s, DamageMode m) {
    return calcDMG(s, line, {}, Element::physical, AttackKind::normal, m);
  };
  for (const Change& c : kChanges) {
    for (DamageMode m : {DamageMode::nonCrit, DamageMode::exp, DamageMode::crit}) {
      SCOPED_TRACE(std::string(c.name) + " " + std::string(damageModeKey(m)));
      // Rebuilt on every pass, so each change is measured against the same starting build and not
      // against the one the previous change left.
      liveBuild();
      const double before = live(m);
      const Snapshot taken = captureSnapshot(GlobalState::instance());
      // This is exact equality on doubles, so the snapshot path must compute the same value as the
      // live path, not merely a close one.
      EXPECT_EQ(off(taken, m), before);

      c.apply(vals(), GlobalState::instance());
      // Guards the test itself: if a change did not alter live damage in this mode, the equality
      // below would prove nothing.
      EXPECT_NE(live(m), before);
      // The snapshot keeps the figures of its moment; one of the changed state gives
      // those of the live state.
      EXPECT_EQ(off(taken, m), before);
      // A snapshot captured after the change matches the live figure, which shows capture picks up
      // each changed field.
      EXPECT_EQ(off(captureSnapshot(GlobalState::instance()), m), live(m));
    }
  }
}

TEST_F(SnapshotTest, PanelModelOffASnapshotIgnoresLaterChanges) {
  const auto texts = [](const SkillDamageModel& model) {
    std::vector<std::string> out;
    for (const PanelModel& p : model.panels) {
      for (const DamageRow& r : damageRowsOf(p)) {
        // One string per damage row, made of the label and its three texts, so any changed digit
        // in any column makes the lists differ.
        out.push_back(r.label.text() + " " + r.texts[0] + " " + r.texts[1] + " " + r.texts[2]);
      }
    }
    return out;
  };
  for (const Change& c : kChanges) {
    SCOPED_TRACE(c.name);
    liveBuild();
    const Snapshot taken = captureSnapshot(GlobalState::instance());
    const std::vector<std::string> before = texts(lines::buildSkillDamageModel());
    // Without this, two empty lists would compare equal and the test would pass trivially.
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(texts(lines::buildSkillDamageModel(lines::snapshotContext(taken))), before);

    c.apply(vals(), GlobalState::instance());
    EXPECT_NE(texts(lines::buildSkillDamageModel()), before);
    EXPECT_EQ(texts(lines::buildSkillDamageModel(lines::snapshotContext(taken))), before);
  }
}

TEST_F(SnapshotTest, CopiesAreIndependentOfEachOtherAndOfTheState) {
  liveBuild();
  Snapshot a = captureSnapshot(GlobalState::instance());
  // b is a copy. The checks below show that writing to it changes neither a nor vals() nor
  // GlobalState, and that 2000, 90 and "12510" come from liveBuild.
  Snapshot b = a;
  b.values.totalAtk = 1;
  b.level = 1;
  b.weaponSelect = "15502";
  EXPECT_EQ(a.values.totalAtk, 2000);
  EXPECT_EQ(a.level, 90);
  EXPECT_EQ(a.weaponSelect, "12510");
  EXPECT_EQ(vals().totalAtk, 2000);
  EXPECT_EQ(GlobalState::instance().level(), 90);
  // Every field of the state is taken, including those the damage panel does not show.
  EXPECT_EQ(a.artifactSetA, GlobalState::instance().artifactSetA());
  EXPECT_EQ(a.dmgScale, GlobalState::instance().dmgScale());
}

}  // namespace
}  // namespace talmora
