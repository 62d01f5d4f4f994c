#include "options/options_panel.h"

#include "calc/phase_clock.h"
#include "lines/line_table.h"
#include "options/character_tile.h"
#include "options/tiles.h"

namespace talmora::options {

namespace {

using lines::key;

Section section(std::string_view key, lines::Label title, bool open, std::vector<Node> body) {
  Section s;
  s.key = key;
  s.title = std::move(title);
  s.initiallyOpen = open;
  s.body = std::move(body);
  return s;
}

std::vector<Section> makeSections() {
  std::vector<Section> out;
  // The character's own options.
  out.push_back(characterSection());
  // The chosen weapon's passive.
  out.push_back(section(kWeaponSection, key("Weapon"), true, {heading(key("Weapon bonus")), gap(10)}));
  // The chosen sets' effects.
  out.push_back(artifactSection());
  // Resonances and the rest of the party.
  out.push_back(usualSection());
  out.push_back(manualSection());
  out.push_back(customSection());
  return out;
}

}  // namespace

const std::vector<Section>& optionsPanelSections() {
  static const std::vector<Section> sections = makeSections();
  return sections;
}

OptionsModel buildOptionsModel(const lines::PanelContext& ctx) { return evaluateSections(optionsPanelSections(), ctx); }

OptionsModel buildOptionsModel() {
  const phase::Scope timed(phase::Phase::models);
  return buildOptionsModel(lines::currentContext());
}

}  // namespace talmora::options
