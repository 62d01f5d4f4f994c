#include "options/character_tile.h"

#include "catalogue/managers.h"
#include "lines/line_table.h"
#include "options/actions.h"
#include "options/characters/characters.h"
#include "options/options_panel.h"

namespace talmora::options {

namespace {

using lines::characterIs;
using lines::key;

// Whether the current character's element key is `element`; false for an id the
// catalogue does not know.
Cond elementIs(std::string element) {
  return Ex::computed([element = std::move(element)](const lines::PanelContext& ctx) {
    const CharacterPtr c = CharacterManager::findCharacter(ctx.v.currentcharacter);
    return lines::Num::boolean(c != nullptr && info(c->elementType).elementKey == element);
  });
}

// One character's block, shown while it is the current one.
Node block(std::string_view id, std::vector<Node> items) { return column(std::move(items)).when(characterIs(id)); }

std::vector<Node> talentBlocks() {
  namespace c = characters;
  return {
      block("10000037", c::ganyu()),
      block("10000049", c::yoimiya()),
      block("10000002", c::ayaka()),
      block("10000052", c::raiden()),
      block("10000046", c::hutao()),
      block("10000051", c::eulaFirst()),
      gap(10),  // kept for every character
      block("10000051", c::eulaSecond()),
      block("10000051", c::eulaThird()),
      block("10000057", c::itto()),
      block("10000026", c::xiao()),
      block("10000030", c::zhongli()),
      block("10000058", c::yae()),
      block("10000066", c::ayato()),
      block("10000023", c::xiangling()),
      block("10000025", c::xingqiu()),
      block("10000060", c::yelan()),
      block("10000054", c::kokomi()),
      block("10000069", c::tighnari()),
      block("10000070", c::nilou()),
      block("10000071", c::cyno()),
      block("10000073", c::nahida()),
      block("10000042", c::keqing()),
      block("10000031", c::fischl()),
      block("10000075", c::wanderer()),
      block("10000078", c::alhaitham()),
      block("10000034", c::noelle()),
      block("10000003", c::jean()),
      block("10000082", c::baizhu()),
      block("10000084", c::lyney()),
      block("10000087", c::neuvillette()),
      block("10000086", c::wriothesley()),
      block("10000089", c::furina()),
  };
}

}  // namespace

Section characterSection() {
  const Cond diy = characterIs("diy");
  std::vector<Node> body;
  body.emplace_back(row({
      switchChip(key("Aggravate On"), W(aggravateOn))
          .colours({Swatch::purple, 500}, {Swatch::purple, 200})
          .when(elementIs("electro") || diy),
      switchChip(key("Spread On"), W(spreadOn))
          .colours({Swatch::lightGreen, 700}, {Swatch::lightGreen, 500})
          .when(elementIs("dendro") || diy),
  }));
  body.emplace_back(heading(key("Talents")));
  body.emplace_back(gap(10));
  for (Node& n : talentBlocks()) body.push_back(std::move(n));
  body.emplace_back(heading(key("Constellation")));
  body.emplace_back(gap(10));
  body.emplace_back(ownBuffRow());
  Section s;
  s.key = kCharacterSection;
  s.title = key("Character");
  s.initiallyOpen = true;
  s.body = std::move(body);
  return s;
}

const SectionModel* CharacterOptionsModel::tile() const { return model.section(kCharacterSection); }

const ControlModel* CharacterOptionsModel::control(std::string_view key) const { return model.control(key); }

CharacterOptionsModel buildCharacterOptions(const lines::PanelContext& ctx) {
  static const std::vector<Section> table{characterSection()};
  return CharacterOptionsModel{evaluateSections(table, ctx)};
}

CharacterOptionsModel buildCharacterOptions() { return buildCharacterOptions(lines::currentContext()); }

namespace {

// Runs a control's handler for one input of the kind it takes.
struct Dispatch {
  const Control& c;
  bool operator()(Tap) const {
    if (!isChip(c.kind)) return false;
    tap(c);
    return true;
  }
  bool operator()(Int item) const {
    if (c.kind != Kind::dropDown) return false;
    choose(c, item);
    return true;
  }
  bool operator()(double position) const {
    if (c.kind != Kind::slider) return false;
    slide(c, position);
    return true;
  }
  bool operator()(bool on) const {
    if (c.kind != Kind::checkBox) return false;
    check(c, on);
    return true;
  }
  bool operator()(const std::string& text) const {
    if (c.kind != Kind::intField && c.kind != Kind::decimalField) return false;
    edit(c, text);
    return true;
  }
};

}  // namespace

bool apply(const OptionsModel& model, std::string_view key, const ControlInput& input) {
  const ControlModel* m = model.control(key);
  if (m == nullptr || m->source == nullptr) return false;
  return std::visit(Dispatch{*m->source}, input);
}

bool apply(const CharacterOptionsModel& model, std::string_view key, const ControlInput& input) {
  return apply(model.model, key, input);
}

}  // namespace talmora::options
