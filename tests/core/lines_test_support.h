// Helpers shared by the damage line tests: walking a panel model, the damage formula in
// the three modes, and the fixtures that reset the values and state around a test.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "calc/buildcalc.h"
#include "calc/damage.h"
#include "calc/global_state.h"
#include "calc/load_sequence.h"
#include "calc/switches.h"
#include "calc/variables.h"
#include "catalogue/logging.h"
#include "catalogue/managers.h"
#include "engine_test_support.h"
#include "lines/skill_damage.h"
#include "support/test_build.h"

namespace talmora {

// Messages name a mode by its word.
inline std::ostream& operator<<(std::ostream& os, DamageMode m) { return os << damageModeKey(m); }

}  // namespace talmora

namespace talmora::linestest {

using lines::BarRow;
using lines::ColumnModel;
using lines::DamageRow;
using lines::GapRow;
using lines::ItemModel;
using lines::PanelContext;
using lines::PanelModel;
using lines::ReactionRow;
using lines::RowModel;
using lines::SkillDamageModel;
using lines::TileModel;

using Terms = std::vector<BaseSectionItem>;
using Triplet = std::array<double, 3>;

// The three modes of calcDMG in the order a damage row holds its values.
inline constexpr std::array<DamageMode, 3> kModes = {DamageMode::nonCrit, DamageMode::exp, DamageMode::crit};

// ---- Model walking ----------------------------------------------------------------------

// Every row of a panel in display order: tile heads, then their children.
inline std::vector<RowModel> rowsOf(const PanelModel& p) {
  std::vector<RowModel> out;
  for (const ItemModel& item : p.items) {
    std::visit(
        [&](const auto& x) {
          using X = std::decay_t<decltype(x)>;
          if constexpr (std::is_same_v<X, TileModel>) {
            out.insert(out.end(), x.head.begin(), x.head.end());
            out.insert(out.end(), x.children.begin(), x.children.end());
          } else if constexpr (std::is_same_v<X, ColumnModel>) {
            out.insert(out.end(), x.rows.begin(), x.rows.end());
          } else {
            out.push_back(x);
          }
        },
        item);
  }
  return out;
}

// The rows of one kind among `rows`, in order.
template <typename Row>
std::vector<Row> rowsOfKind(const std::vector<RowModel>& rows) {
  std::vector<Row> out;
  for (const RowModel& r : rows) {
    if (const auto* x = std::get_if<Row>(&r)) out.push_back(*x);
  }
  return out;
}

inline std::vector<DamageRow> damageRowsOf(const PanelModel& p) { return rowsOfKind<DamageRow>(rowsOf(p)); }

inline std::vector<BarRow> barsOf(const PanelModel& p) { return rowsOfKind<BarRow>(rowsOf(p)); }

inline std::vector<const TileModel*> tilesOf(const PanelModel& p) {
  std::vector<const TileModel*> out;
  for (const ItemModel& item : p.items) {
    if (const auto* t = std::get_if<TileModel>(&item)) out.push_back(t);
  }
  return out;
}

// A short tag per item or row: "T" tile, "G10" gap, "D" damage row, "B" bar, "R" reaction,
// "C" column.
template <typename Items>
std::string shape(const Items& items) {
  std::string s;
  for (const auto& item : items) {
    if (!s.empty()) s += ' ';
    std::visit(
        [&](const auto& x) {
          using X = std::decay_t<decltype(x)>;
          if constexpr (std::is_same_v<X, GapRow>) {
            s += 'G';
            s += std::to_string(static_cast<int>(x.height));
          } else if constexpr (std::is_same_v<X, TileModel>) {
            s += 'T';
          } else if constexpr (std::is_same_v<X, DamageRow>) {
            s += 'D';
          } else if constexpr (std::is_same_v<X, BarRow>) {
            s += 'B';
          } else if constexpr (std::is_same_v<X, ReactionRow>) {
            s += 'R';
          } else {
            s += 'C';
          }
        },
        item);
  }
  return s;
}

// Every damage value of a panel finite and not below zero, every bar's value and width
// finite; `what` names the case in the messages.
inline void expectFiniteRows(const PanelModel& p, const std::string& what) {
  for (const RowModel& r : rowsOf(p)) {
    if (const auto* d = std::get_if<DamageRow>(&r)) {
      for (double x : d->values) {
        EXPECT_TRUE(std::isfinite(x)) << what << " " << d->label.text();
        EXPECT_GE(x, 0.0) << what << " " << d->label.text();
      }
    } else if (const auto* b = std::get_if<BarRow>(&r)) {
      EXPECT_TRUE(std::isfinite(b->value)) << what << " " << b->label.text();
      EXPECT_TRUE(std::isfinite(b->width)) << what << " " << b->label.text();
    }
  }
}

// ---- The damage formula -----------------------------------------------------------------

// What a line of these rows should show in the three modes: each row's damage times
// `factor`, summed in order.
inline Triplet formulaSum(const std::vector<Terms>& rows, const std::vector<double>& extras, std::string_view elem,
                          std::string_view kind, double factor = 1.0, const DamageOptions& opts = {}) {
  Triplet t{};
  for (std::size_t m = 0; m < kModes.size(); ++m) {
    for (const Terms& terms : rows) {
      t[m] += calcDMG(terms, extras, elementFromKey(elem), attackKindFromKey(kind), kModes[m], opts) * factor;
    }
  }
  return t;
}

// The same for a line of one hit.
inline Triplet formula(const Terms& terms, const std::vector<double>& extras, std::string_view elem,
                       std::string_view kind, double factor = 1.0, const DamageOptions& opts = {}) {
  return formulaSum({terms}, extras, elem, kind, factor, opts);
}

// ---- Fixtures -----------------------------------------------------------------------------

using test::resetAll;
using test::setAllResMultipliers;
using test::setHitRatios;

inline void keepStartValues(Values&) {}

// The build numbers most line tests start from; each test file sets its own on top.
inline void setSharedBuild(Values& v) { test::applyBuild(test::kLinesBuild, v); }

// The shared build with the damage card's figures on top.
inline void setCardBuild(Values& v) {
  setSharedBuild(v);
  test::applyBuild(test::kCardBuild, v);
}

// Start values and a fresh state around each test, with `Build` setting numbers on top.
template <void (*Build)(Values&) = keepStartValues>
class LinesTestBase : public ::testing::Test {
protected:
  void SetUp() override {
    resetAll();
    Build(vals());
  }
  void TearDown() override { resetAll(); }

  // The panels of `character` on the current values.
  static SkillDamageModel model(std::string_view character, Int scale = 10, std::string_view weapon = "15502") {
    vals().currentcharacter = std::string(character);
    return lines::buildSkillDamageModel(PanelContext{vals(), 1, weapon, scale});
  }
};

// The shipped catalogue loaded once for the suite, its log kept quiet.
class ShippedCatalogueTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    logging::logger().setSink([](const std::string&) {});
    resetAll();
    enginetest::installEngine();
    initData();
  }
  static void TearDownTestSuite() { resetAll(); }
};

// Chooses a character with its default weapon as the side panel does, and runs the engine.
inline CharacterPtr selectCharacter(const std::string& id) {
  const CharacterPtr c = CharacterManager::loadFromRemote(CharacterManager::getCharacter(id));
  GlobalState& g = GlobalState::instance();
  vals().currentcharacter = id;
  g.setCurrentCharacter(id);
  g.setWeaponSelect(c->defaultWeapon);
  weaponstatcontrol();
  buildcalc();
  return c;
}

}  // namespace talmora::linestest
