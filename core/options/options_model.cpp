/*
 * Evaluates the static section tables against a PanelContext into the OptionsModel that a renderer
 * draws. evaluateSections skips sections whose shown-when fails and passes each body to
 * appendNodes, which visits every node with NodeEvaluator. A node's key is its parent's key plus
 * "/" and its index in the table, so a hidden node does not shift its siblings' keys. Controls go
 * through evaluateControl, which reads texts, selection and per-kind values from the context;
 * groups flagged ownBuffChips also get one chip per constellation buff of GlobalState's current
 * character. control() and controls() search the finished tree depth first through walk.
 */
#include "options/options_model.h"

#include <cmath>

#include <map>

#include "calc/buff.h"
#include "calc/global_state.h"
#include "options/actions.h"

namespace talmora::options {

namespace {

// An absent value gives the fallback, so sliders with no min start at 0 and with no max collapse
// onto min.
double numberOr(const Ex& e, const lines::PanelContext& ctx, double fallback) {
  const lines::Num n = e.eval(ctx);
  return n.present() ? n.d : fallback;
}

// Choice and toggle chips are selected only when the target is present, integral and equal to the
// chip's own value: with a stack of 2, only the chip whose chipValue is 2 shows selected. Kinds
// not listed are never selected.
bool selectedState(const Control& c, const lines::PanelContext& ctx) {
  switch (c.kind) {
    case Kind::infoChip:
    case Kind::inertChip: return lines::holds(c.shown, ctx);
    case Kind::switchChip:
    case Kind::checkBox: return c.target.read().test(ctx);
    case Kind::choiceChip:
    case Kind::toggleChip: {
      const lines::Num n = c.target.read().eval(ctx);
      return n.present() && n.isInteger() && n.i == c.chipValue;
    }
    default: return false;
  }
}

// Declared ahead because NodeEvaluator's group case recurses into it.
void appendNodes(const std::vector<Node>& nodes, const lines::PanelContext& ctx, const std::string& prefix,
                 std::vector<NodeModel>& out);

// The chip of one buff of the buff list, made once per buff so that a model can point
// at it: its label and tooltip are the buff's "message" (the buff id without one).
const Control& buffChipOf(const Buff& b) {
  // Entries are added and never erased, and std::map never moves its elements on insert, so the
  // Control a ControlModel::source points at stays valid across later builds.
  static std::map<std::string, Control, std::less<>> chips;
  auto it = chips.find(b.id);
  if (it == chips.end()) {
    const auto msg = b.displayParams.find("message");
    // Without a string "message", the buff id itself becomes the label.
    const std::string text = msg != b.displayParams.end() && msg->is_string() ? msg->get<std::string>() : b.id;
    it = chips.emplace(b.id, buffChip(lines::key(text), b.id)).first;
  }
  return it->second;
}

// One chip per constellation buff of GlobalState's current character.
void appendOwnBuffChips(const lines::PanelContext& ctx, const std::string& prefix, std::vector<NodeModel>& out) {
  // Selection comes from GlobalState here, not from the context, and overwrites what
  // evaluateControl set.
  const GlobalState& gs = GlobalState::instance();
  for (const Buff& b : BuffPool::getSelfConstellationBuff(gs.currentCharacter())) {
    // These keys end in the buff id rather than an index, so a chip keeps its key while the buff
    // list of the character changes order.
    ControlModel m = evaluateControl(buffChipOf(b), ctx, prefix + "/" + b.id);
    m.selected = gs.hasBuff(b);
    out.push_back(NodeModel{std::move(m)});
  }
}

// A fresh evaluator is made for each node, so the leaf cases can move its key out; the group case
// copies it because it also serves as its children's prefix.
struct NodeEvaluator {
  const lines::PanelContext& ctx;
  std::string key;
  std::vector<NodeModel>& out;

  void operator()(const Control& c) {
    // A hidden control adds nothing, but its index was already spent, so the keys of later
    // siblings stay the same.
    if (!lines::holds(c.shownWhen, ctx)) return;
    out.push_back(NodeModel{evaluateControl(c, ctx, std::move(key))});
  }
  void operator()(const Group& g) {
    if (!lines::holds(g.shownWhen, ctx)) return;
    GroupModel m;
    m.key = key;
    m.kind = g.kind;
    m.align = g.align;
    m.spacing = g.spacing;
    m.runSpacing = g.runSpacing;
    m.boxWidth = g.boxWidth;
    // Children are keyed under this group's key, e.g. "manual/2" gives "manual/2/0".
    appendNodes(g.items, ctx, key, m.items);
    if (g.ownBuffChips) {
      appendOwnBuffChips(ctx, key, m.items);
      // Only an own-buff group is dropped when empty; an ordinary group with every child hidden
      // still appears.
      if (m.items.empty()) return;
    }
    out.push_back(NodeModel{std::move(m)});
  }
  void operator()(const Gap& g) {
    if (!lines::holds(g.shownWhen, ctx)) return;
    out.push_back(NodeModel{GapModel{std::move(key), g.height, g.width}});
  }
  // Headings have no shown-when test and always appear.
  void operator()(const Heading& h) {
    out.push_back(NodeModel{HeadingModel{std::move(key), lines::evalLabel(h.text, ctx)}});
  }
};

void appendNodes(const std::vector<Node>& nodes, const lines::PanelContext& ctx, const std::string& prefix,
                 std::vector<NodeModel>& out) {
  // An upper bound: hidden nodes add fewer models than nodes.
  out.reserve(out.size() + nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    std::string key = prefix;
    key += '/';
    key += std::to_string(i);
    std::visit(NodeEvaluator{ctx, std::move(key), out}, nodes[i].v);
  }
}

// Depth first in display order; gaps and headings are skipped, and the search stops at the first
// control for which f returns true.
template <typename F>
bool walk(const std::vector<NodeModel>& nodes, F&& f) {
  for (const NodeModel& n : nodes) {
    if (const auto* c = std::get_if<ControlModel>(&n.v)) {
      if (f(*c)) return true;
    } else if (const auto* g = std::get_if<GroupModel>(&n.v)) {
      if (walk(g->items, f)) return true;
    }
  }
  return false;
}

}  // namespace

const std::string& NodeModel::key() const {
  return std::visit([](const auto& m) -> const std::string& { return m.key; }, v);
}

// source points at c, so c must outlive the model; the panel tables it comes from are
// function-local statics.
ControlModel evaluateControl(const Control& c, const lines::PanelContext& ctx, std::string key) {
  ControlModel m;
  m.key = std::move(key);
  m.source = &c;
  m.kind = c.kind;
  m.label = lines::evalLabel(c.label, ctx);
  m.hasTooltip = c.hasTooltip;
  // With hasTooltip set and no tooltip of its own, the tooltip repeats the label.
  if (c.hasTooltip) m.tooltip = c.tooltip ? lines::evalLabel(*c.tooltip, ctx) : m.label;
  m.selected = selectedState(c, ctx);
  m.selectedColour = c.selectedColour;
  m.unselectedColour = c.unselectedColour;
  switch (c.kind) {
    case Kind::intField:
    case Kind::decimalField:
      m.valueName = std::string(c.target.name);
      m.initialText = fieldStartText(c);
      // Decimal fields get 0 here, whatever maxDigits the control holds.
      m.maxDigits = c.kind == Kind::intField ? c.maxDigits : 0;
      m.width = c.fieldWidth;
      break;
    case Kind::dropDown: {
      const lines::Num n = c.target.read().eval(ctx);
      // A real is truncated toward zero (2.7 gives 2); an absent value gives 0.
      m.value = n.present() ? (n.isInteger() ? n.i : static_cast<Int>(n.d)) : 0;
      m.first = c.first;
      m.last = c.last;
      m.textGap = c.textGap;
      break;
    }
    case Kind::slider: {
      m.min = numberOr(c.min, ctx, 0.0);
      // With min absent and max absent, the range is 0..0; with min 5 and max absent, it is 5..5.
      m.max = numberOr(c.max, ctx, m.min);
      m.divisions = static_cast<int>(numberOr(c.divisions, ctx, 0.0));
      // An absent target puts the slider at min.
      m.position = numberOr(c.target.read(), ctx, m.min);
      m.indicator =
          c.indicator ? lines::evalLabel(*c.indicator, ctx) : lines::evalLabel(lines::num(c.target.read()), ctx);
      m.activeColour = c.activeColour;
      m.inactiveColour = c.inactiveColour;
      m.textGap = c.textGap;
      break;
    }
    default: break;
  }
  return m;
}

// Kept sections stay in table order; each body is keyed under its section key.
OptionsModel evaluateSections(const std::vector<Section>& sections, const lines::PanelContext& ctx) {
  OptionsModel model;
  model.sections.reserve(sections.size());
  for (const Section& s : sections) {
    if (!lines::holds(s.shownWhen, ctx)) continue;
    SectionModel m;
    m.key = std::string(s.key);
    m.title = lines::evalLabel(s.title, ctx);
    m.initiallyOpen = s.initiallyOpen;
    m.reopens = s.reopens;
    appendNodes(s.body, ctx, m.key, m.body);
    model.sections.push_back(std::move(m));
  }
  return model;
}

// First section with the key; nullptr when that section is hidden.
const SectionModel* OptionsModel::section(std::string_view key) const {
  for (const SectionModel& s : sections)
    if (s.key == key) return &s;
  return nullptr;
}

const ControlModel* OptionsModel::control(std::string_view key) const {
  const ControlModel* found = nullptr;
  for (const SectionModel& s : sections) {
    // Returning true on a match stops walk, and its true result breaks the section loop.
    if (walk(s.body, [&](const ControlModel& c) {
          if (c.key != key) return false;
          found = &c;
          return true;
        }))
      break;
  }
  return found;
}

std::vector<const ControlModel*> OptionsModel::controls() const {
  std::vector<const ControlModel*> out;
  for (const SectionModel& s : sections) {
    // Returning false keeps walk going through every control.
    walk(s.body, [&](const ControlModel& c) {
      out.push_back(&c);
      return false;
    });
  }
  return out;
}

}  // namespace talmora::options
