/*
 * Builds the Character options section and routes input on its controls to the action handlers.
 * The section starts with a pair of reaction switches, followed by talent and constellation
 * blocks, each shown only while its character is current. The section table is built once and
 * evaluated against a panel context on every build. apply looks a control up by key in an
 * evaluated model and dispatches the input to the handler for the control's kind.
 */
#include "options/character_tile.h"

#include "catalogue/character_ids.h"
#include "catalogue/managers.h"
#include "options/actions.h"
#include "options/characters/characters.h"
#include "options/section_keys.h"

namespace talmora::options {

namespace {

using lines::characterIs;
using lines::key;

// Whether the current character's element key is `element`; false for an id the
// catalogue does not know.
Cond elementIs(std::string element) {
  // The lookup runs each time the condition is evaluated, so the result follows character changes
  // without rebuilding the table.
  return Ex::computed([element = std::move(element)](const lines::PanelContext& ctx) {
    const CharacterPtr c = CharacterManager::findCharacter(ctx.v.currentcharacter);
    // A failed catalogue lookup yields false, which hides element-gated chips for ids the
    // catalogue lacks.
    return lines::Num::boolean(c != nullptr && info(c->elementType).elementKey == element);
  });
}

// One character's block, shown while it is the current one.
Node block(std::string_view id, std::vector<Node> items) { return column(std::move(items)).when(characterIs(id)); }

std::vector<Node> talentBlocks() {
  namespace c = characters;
  // Blocks appear in display order. Eula's talents are split into three blocks with an
  // unconditioned gap after the first. Dehya has no talent block here, and Ganyu has no
  // constellation block.
  return {
      block(kGanyu, c::ganyu()),
      block(kYoimiya, c::yoimiya()),
      block(kAyaka, c::ayaka()),
      block(kRaiden, c::raiden()),
      block(kHutao, c::hutao()),
      block(kEula, c::eulaFirst()),
      gap(10),  // kept for every character
      block(kEula, c::eulaSecond()),
      block(kEula, c::eulaThird()),
      block(kItto, c::itto()),
      block(kXiao, c::xiao()),
      block(kZhongli, c::zhongli()),
      block(kYae, c::yae()),
      block(kAyato, c::ayato()),
      block(kXiangling, c::xiangling()),
      block(kXingqiu, c::xingqiu()),
      block(kYelan, c::yelan()),
      block(kKokomi, c::kokomi()),
      block(kTighnari, c::tighnari()),
      block(kNilou, c::nilou()),
      block(kCyno, c::cyno()),
      block(kNahida, c::nahida()),
      block(kKeqing, c::keqing()),
      block(kFischl, c::fischl()),
      block(kWanderer, c::wanderer()),
      block(kAlhaitham, c::alhaitham()),
      block(kNoelle, c::noelle()),
      block(kJean, c::jean()),
      block(kBaizhu, c::baizhu()),
      block(kLyney, c::lyney()),
      block(kNeuvillette, c::neuvillette()),
      block(kWriothesley, c::wriothesley()),
      block(kFurina, c::furina()),
  };
}

// Every control is offered at every constellation count; the count is not read.
std::vector<Node> constellationBlocks() {
  namespace c = characters;
  return {
      block(kYoimiya, c::yoimiyaConstellation()),
      block(kAyaka, c::ayakaConstellation()),
      block(kRaiden, c::raidenConstellation()),
      block(kHutao, c::hutaoConstellation()),
      block(kEula, c::eulaConstellation()),
      block(kItto, c::ittoConstellation()),
      block(kYae, c::yaeConstellation()),
      block(kAyato, c::ayatoConstellation()),
      block(kXiangling, c::xianglingConstellation()),
      block(kXingqiu, c::xingqiuConstellation()),
      block(kYelan, c::yelanConstellation()),
      block(kKokomi, c::kokomiConstellation()),
      block(kTighnari, c::tighnariConstellation()),
      block(kNilou, c::nilouConstellation()),
      block(kCyno, c::cynoConstellation()),
      block(kNahida, c::nahidaConstellation()),
      block(kKeqing, c::keqingConstellation()),
      block(kFischl, c::fischlConstellation()),
      block(kWanderer, c::wandererConstellation()),
      block(kAlhaitham, c::alhaithamConstellation()),
      block(kDehya, c::dehyaConstellation()),
      block(kNoelle, c::noelleConstellation()),
      block(kJean, c::jeanConstellation()),
      block(kBaizhu, c::baizhuConstellation()),
      block(kLyney, c::lyneyConstellation()),
      block(kNeuvillette, c::neuvilletteConstellation()),
      block(kWriothesley, c::wriothesleyConstellation()),
      block(kFurina, c::furinaConstellation()),
  };
}

}  // namespace

Section characterSection() {
  // The custom character "diy" sees both reaction switches whatever its element.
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
  // ownBuffRow gets no character condition here, unlike the blocks that follow it.
  body.emplace_back(ownBuffRow());
  for (Node& n : constellationBlocks()) body.push_back(std::move(n));
  // Fields not assigned here, shownWhen among them, keep their defaults.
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
  // characterSection and every character's control list run only once; each later call
  // re-evaluates the same table against ctx.
  static const std::vector<Section> table{characterSection()};
  return CharacterOptionsModel{evaluateSections(table, ctx)};
}

CharacterOptionsModel buildCharacterOptions() { return buildCharacterOptions(lines::currentContext()); }

namespace {

// Runs a control's handler for one input of the kind it takes.
struct Dispatch {
  const Control& c;
  // Each overload accepts only the control kinds whose handler takes that input type; on a
  // mismatch it returns false and writes nothing.
  bool operator()(Tap) const {
    // Every chip kind accepts a tap, inert and buff chips included; tap() itself sorts out how
    // each kind reacts.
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
  // Both integer and decimal fields take text, and edit picks the parser by kind.
  bool operator()(const std::string& text) const {
    if (c.kind != Kind::intField && c.kind != Kind::decimalField) return false;
    edit(c, text);
    return true;
  }
};

}  // namespace

bool apply(const OptionsModel& model, std::string_view key, const ControlInput& input) {
  const ControlModel* m = model.control(key);
  // An unknown key, or a model entry with no source control, is rejected before anything is
  // written.
  if (m == nullptr || m->source == nullptr) return false;
  // The call is visited on whichever alternative the input holds, so the result is false whenever
  // the control's kind does not take that input type.
  return std::visit(Dispatch{*m->source}, input);
}

bool apply(const CharacterOptionsModel& model, std::string_view key, const ControlInput& input) {
  return apply(model.model, key, input);
}

}  // namespace talmora::options
