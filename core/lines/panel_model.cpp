/*
 * Computes a damage bar's width and finds a model's panel of a given kind, or null when that panel
 * was left out.
 */
#include "lines/panel_model.h"

namespace talmora::lines {

double scaledBarWidth(double value, std::int64_t dmgScale) {
  return value / 50.0 * static_cast<double>(dmgScale) / 10.0;
}

const PanelModel* SkillDamageModel::panel(PanelKind kind) const {
  for (const PanelModel& p : panels) {
    if (p.kind == kind) return &p;
  }
  return nullptr;
}

}  // namespace talmora::lines
