/*
 * Builds the panel's section table once, in display order, and evaluates it into models against a
 * context or the running program's current one. The card model evaluates a filtered copy without
 * the character and usual buffs sections.
 */
#include "options/options_panel.h"

#include "calc/phase_clock.h"
#include "options/character_tile.h"
#include "options/tiles.h"
#include "options/weapon_tile.h"

namespace talmora::options {

namespace {

std::vector<Section> makeSections() {
  std::vector<Section> out;
  // The character's own options.
  out.push_back(characterSection());
  // The chosen weapon's passive.
  out.push_back(weaponSection());
  // The chosen sets' effects.
  out.push_back(artifactSection());
  // Resonances and the rest of the party.
  out.push_back(usualSection());
  // The two typed-value tiles come last.
  out.push_back(manualSection());
  out.push_back(customSection());
  return out;
}

}  // namespace

const std::vector<Section>& optionsPanelSections() {
  // Built on first call and kept, so references to it and ControlModel::source pointers into it
  // stay valid.
  static const std::vector<Section> sections = makeSections();
  return sections;
}

OptionsModel buildOptionsModel(const lines::PanelContext& ctx) { return evaluateSections(optionsPanelSections(), ctx); }

OptionsModel buildOptionsModel() {
  // Only this overload times the build under the models phase.
  const phase::Scope timed(phase::Phase::models);
  return buildOptionsModel(lines::currentContext());
}

OptionsModel buildCardModel(const lines::PanelContext& ctx) {
  // Copied once from the panel table, so the card's controls are distinct objects from the
  // panel's.
  static const std::vector<Section> sections = [] {
    std::vector<Section> out;
    for (const Section& s : optionsPanelSections())
      if (s.key != kCharacterSection && s.key != kUsualSection) out.push_back(s);
    return out;
  }();
  return evaluateSections(sections, ctx);
}

OptionsModel buildCardModel() { return buildCardModel(lines::currentContext()); }

}  // namespace talmora::options
