/*
 * Builds the enemy panel model from the global state and computed values. It finds the index of
 * the current enemy type in a cached item list derived from the enemy table, fills eight
 * resistance cells from the state, and copies the level and defence. Their slider positions are
 * clamped to the stored fields' ranges. sliderValueToInt turns a slider position back into the
 * truncated integer the handlers store.
 */
#include "lines/enemy_panel.h"

#include <algorithm>

#include "calc/enemy_resistance.h"
#include "calc/global_state.h"
#include "calc/phase_clock.h"
#include "text/trunc_int.h"

namespace talmora::lines {

namespace {

// Clamps while still Int, before narrowing, so an out-of-range stored value cannot overflow the
// int cast. E.g. level 120 against 1..100 gives 100.
int clampTo(Int value, int lo, int hi) { return static_cast<int>(std::clamp<Int>(value, lo, hi)); }

}  // namespace

const std::vector<EnemyTypeItem>& enemyTypeItems() {
  // Built once on first use, in enemy table order, so indexes stay stable for the program's run.
  static const std::vector<EnemyTypeItem> items = [] {
    std::vector<EnemyTypeItem> out;
    for (const EnemyRow& row : enemyTable()) out.push_back(EnemyTypeItem{row.key, row.name});
    return out;
  }();
  return items;
}

EnemyPanelModel buildEnemyPanelModel(const GlobalState& gs, const Values& v) {
  const phase::Scope timed(phase::Phase::models);
  static constexpr std::array<ResistanceCell, 8> kCells = {{
      {"Physical", Colour{Swatch::black, 0, 0}, ElementType::physical, 0},
      {"Pyro", Colour{Swatch::red, 500, 0}, ElementType::fire, 0},
      {"Hydro", Colour{Swatch::blue, 500, 0}, ElementType::water, 0},
      {"Dendro", Colour{Swatch::green, 500, 0}, ElementType::grass, 0},
      {"Electro", Colour{Swatch::purple, 500, 0}, ElementType::electric, 0},
      {"Anemo", Colour{Swatch::green, 700, 0}, ElementType::wind, 0},
      {"Cryo", Colour{Swatch::blue, 100, 0}, ElementType::ice, 0},
      {"Geo", Colour{Swatch::yellow, 500, 0}, ElementType::rock, 0},
  }};
  EnemyPanelModel m;
  const auto& items = enemyTypeItems();
  const auto it =
      std::find_if(items.begin(), items.end(), [&](const EnemyTypeItem& i) { return i.key == gs.enemyType(); });
  // -1 when the state's type matches no key.
  m.selected = it == items.end() ? -1 : static_cast<int>(it - items.begin());
  // The constexpr template is copied; only each cell's value is then overwritten from the state.
  m.resistances = kCells;
  for (ResistanceCell& c : m.resistances) c.value = gs.getEnemyResistance(c.element);
  m.level = gs.enemyLevel();
  // The raw level stays in m.level; only the slider position is clamped.
  m.levelSlider = clampTo(m.level, kEnemyLevelMin, kEnemyLevelMax);
  m.defence = gs.enemyDefence();
  m.defenceSlider = clampTo(m.defence, kEnemyDefenceMin, kEnemyDefenceMax);
  m.defenceTotal = v.totalEnemyDefenceDebuff;
  return m;
}

Int sliderValueToInt(double value) { return truncInt(value); }

}  // namespace talmora::lines
