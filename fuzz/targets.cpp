#include "targets.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "calc/buildcalc.h"
#include "calc/global_state.h"
#include "calc/load_sequence.h"
#include "calc/variables.h"
#include "catalogue/entities.h"
#include "catalogue/logging.h"
#include "catalogue/managers.h"
#include "calc/snapshot.h"
#include "expr/expr.h"
#include "lines/analysis.h"
#include "lines/damage_card.h"
#include "lines/enemy_panel.h"
#include "lines/skill_damage.h"
#include "lines/stat_card.h"
#include "options/options_panel.h"
#include "record/build_apply.h"
#include "record/build_record.h"
#include "record/showcase.h"
#include "support.h"
#include "text/number_text.h"

namespace talmora::fuzz {

using json = nlohmann::ordered_json;

namespace {

// The start of every input: the default build. A record writes its values one by one
// and each write notifies; the record's own properties do not depend on the derived
// values, so the engine runs only where a target asks for it.
void startState(bool withEngine) {
  GlobalState& gs = GlobalState::instance();
  gs.reset();
  resetValues();
  gs.setEngine(withEngine ? std::function<void()>(buildcalc) : std::function<void()>([] {}));
  gs.setCharacterLoaded(true);
  gs.setWeaponLoaded(true);
  gs.setArtifactLoaded(true);
  if (withEngine) gs.runEngine();
}

// ---- Structured mutation of an exported record --------------------------------

// JSON text of a mutated record; text members may hold any bytes.
std::string recordText(const json& record) { return record.dump(-1, ' ', false, json::error_handler_t::replace); }

json extremeNumber(Bytes& in) {
  static const std::array<json, 14> kNumbers = {
      json(0),
      json(-1),
      json(1e308),
      json(-1e308),
      json(std::numeric_limits<std::int64_t>::max()),
      json(std::numeric_limits<std::int64_t>::min()),
      json(std::numeric_limits<std::uint64_t>::max()),
      json(4.9e-324),
      json(0.5),
      json(-0.0),
      json(15),
      json(16),
      json(90.0),
      json(100000),
  };
  switch (in.below(4)) {
    case 0: return kNumbers[in.below(kNumbers.size())];
    case 1: return json(in.raw<std::int32_t>());
    case 2: {
      const double d = in.raw<double>();
      return std::isfinite(d) ? json(d) : json(nullptr);
    }
    default: return json(static_cast<std::int64_t>(in.raw<std::int8_t>()));
  }
}

json garbage(Bytes& in, int depth) {
  switch (in.below(depth > 6 ? 5 : 7)) {
    case 0: return json(nullptr);
    case 1: return json(in.byte() % 2 == 0);
    case 2: return extremeNumber(in);
    case 3: return json(in.text(12));
    case 4: return json::array();
    case 5: {
      json a = json::array();
      for (std::size_t i = in.below(4); i > 0; --i) a.push_back(garbage(in, depth + 1));
      return a;
    }
    default: {
      json o = json::object();
      for (std::size_t i = in.below(4); i > 0; --i) o[in.text(6)] = garbage(in, depth + 1);
      return o;
    }
  }
}

// Changes a value's type, drops or adds keys, writes extreme numbers or nested garbage.
void mutateRecord(json& record, Bytes& in) {
  for (std::size_t steps = 1 + in.below(6); steps > 0 && !in.empty(); --steps) {
    if (record.empty()) return;
    auto it = record.begin();
    std::advance(it, static_cast<std::ptrdiff_t>(in.below(record.size())));
    json& value = it.value();
    switch (in.below(9)) {
      case 0: record.erase(it); break;
      case 1: record[in.text(10)] = garbage(in, 0); break;
      case 2: value = extremeNumber(in); break;
      case 3: value = garbage(in, 0); break;
      case 4: value = json(recordText(value)); break;  // the same value as text
      case 5:
        if (value.is_number_integer())
          value = static_cast<double>(value.get<std::int64_t>());
        else if (value.is_number_float())
          value = static_cast<std::int64_t>(in.raw<std::int16_t>());
        else if (value.is_boolean())
          value = value.get<bool>() ? 1 : 0;
        else
          value = extremeNumber(in);
        break;
      case 6: value = json(!value.is_boolean() || !value.get<bool>()); break;
      case 7: value = json(in.text(16)); break;
      default:
        // A small in-range step, as a control would make (none past the integer's end).
        if (value.is_number_integer()) {
          std::int64_t stepped = 0;
          if (!__builtin_add_overflow(value.get<std::int64_t>(), in.raw<std::int8_t>() % 5, &stepped)) value = stepped;
        } else if (value.is_number_float())
          value = value.get<double>() + in.raw<std::int8_t>() / 4.0;
        break;
    }
  }
}

// Whatever applied is a build the controls could have made: every numeric field and
// record value inside the range declared for it (independently of the reader's own
// checks, so a dropped check shows here).
void checkStateInRange(const std::string& text) {
  const auto require = [&](double value, double low, double high, std::string_view key) {
    if (!(value >= low && value <= high))
      fail("an applied record left a value out of its range",
           std::string(key) + " = " + std::to_string(value) + "\nrecord: " + text);
  };
  const auto requireField = [&](const auto& value, double low, double high, std::string_view key) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, Int>) {
      if (high > low) require(static_cast<double>(value), low, high, key);
    }
  };
  const GlobalState& gs = GlobalState::instance();
#define TALMORA_STATE_FIELD(name, Name, type, start, setter, key, absent, check, low, high) \
  requireField(gs.name(), low, high, #name);
#include "calc/state_fields.inc"
#undef TALMORA_STATE_FIELD
  const Values& v = vals();
  for (const RecordValue& rv : recordValues()) {
    std::visit(
        [&](auto member) {
          if constexpr (!std::is_same_v<std::remove_cvref_t<decltype(v.*member)>, bool>)
            require(static_cast<double>(v.*member), rv.low, rv.high, rv.key);
        },
        rv.member);
  }
}

// The default build's record and its text: the state every input starts from (the
// reset restores all of it), exported once.
struct Start {
  json record;
  std::string text;
};

const Start& defaultStart() {
  static const Start kStart = [] {
    startState(false);
    return Start{exportdata(), exportText()};
  }();
  return kStart;
}

// Applies `text` over a state whose export is `before` and checks all-or-nothing:
// either it applies and a second round trip of its export is the identity, or it
// throws BuildRecordError and the export is unchanged. Returns the export after it.
std::string applyChecked(const std::string& text, const std::string& before) {
  const ActionHooks hooks;
  try {
    applyBuild(text, hooks);
  } catch (const BuildRecordError&) {
    const std::string after = exportText();
    if (after != before)
      fail("a refused record changed the state", "record: " + text + "\nbefore: " + before + "\nafter:  " + after);
    return after;
  }
  checkStateInRange(text);
  std::string applied = exportText();
  try {
    applyBuild(applied, hooks);
  } catch (const BuildRecordError& e) {
    fail("the program's own export was refused", std::string(e.what()) + "\nexport: " + applied + "\nfrom: " + text);
  }
  if (exportText() != applied)
    fail("export(apply(export)) differs", "first:  " + applied + "\nsecond: " + exportText());
  return applied;
}

// The place of a number in a model, spelt out only when a check fails.
struct Where {
  std::string_view model;
  std::string_view item;
  std::string_view field;

  std::string text() const {
    std::string out(model);
    out += ' ';
    out += item;
    out += ' ';
    out += field;
    return out;
  }
};

void requireFinite(double value, const Where& where) {
  if (!std::isfinite(value)) fail("a non-finite number", where.text() + " = " + formatDouble(value));
}

// A number printed for the user: no "NaN" or "Infinity" in any spelling.
void requireNumberText(std::string_view text, const Where& where) {
  for (std::string_view bad : {"nan", "NaN", "NAN", "inf", "Inf", "INF"}) {
    if (text.find(bad) != std::string_view::npos)
      fail("a non-finite number printed", where.text() + " = \"" + std::string(text) + "\"");
  }
}

// A label's own texts (not its translation keys and catalogue names) carry the
// numbers it prints.
void requireLabel(const lines::LabelText& label, const Where& where) {
  for (const lines::LabelPart& part : label.parts) {
    if (part.translate || part.name != lines::NameOf::none) continue;
    if (part.text.find("NaN") != std::string::npos || part.text.find("Infinity") != std::string::npos)
      fail("a non-finite number printed", where.text() + " = \"" + label.text() + "\"");
  }
}

void checkValuesFinite() {
  // Pointers into the one value store, resolved once.
  static const std::vector<std::pair<std::string_view, const double*>> kDoubles = [] {
    std::vector<std::pair<std::string_view, const double*>> out;
    for (const ValueInfo& info : allValues()) {
      if (info.type != ValueType::Double) continue;
      if (const double* d = doubleValue(info.name)) out.emplace_back(info.name, d);
    }
    return out;
  }();
  for (const auto& [name, d] : kDoubles) requireFinite(*d, {"values", name, ""});
}

void checkRow(const lines::DamageRow& r, const Where& w) {
  requireLabel(r.label, w);
  for (double x : r.values) requireFinite(x, {w.model, w.item, "damage value"});
  for (double x : r.widths) requireFinite(x, {w.model, w.item, "damage width"});
  for (const std::string& t : r.texts) requireNumberText(t, {w.model, w.item, "damage text"});
}

void checkRow(const lines::BarRow& r, const Where& w) {
  requireLabel(r.label, w);
  requireFinite(r.value, {w.model, w.item, "bar value"});
  requireFinite(r.width, {w.model, w.item, "bar width"});
}

void checkRow(const lines::ReactionRow& r, const Where& w) {
  requireLabel(r.label, w);
  requireFinite(r.valueGap, {w.model, w.item, "reaction gap"});
  for (const lines::ReactionValue& v : r.values) {
    requireFinite(v.value, {w.model, w.item, "reaction value"});
    requireFinite(v.width, {w.model, w.item, "reaction width"});
    requireNumberText(v.text, {w.model, w.item, "reaction text"});
  }
}

void checkRow(const lines::GapRow& r, const Where& w) { requireFinite(r.height, {w.model, w.item, "gap"}); }

void checkRow(const lines::CardPlainRow& r, const Where& w) {
  requireLabel(r.label, w);
  requireFinite(r.width, {w.model, w.item, "bar width"});
  requireFinite(r.height, {w.model, w.item, "bar height"});
}

template <class... Rows>
void checkRows(const std::vector<std::variant<Rows...>>& rows, const Where& w) {
  for (const auto& row : rows) std::visit([&](const auto& r) { checkRow(r, w); }, row);
}

void checkSkillDamage(const lines::SkillDamageModel& model) {
  for (const lines::PanelModel& panel : model.panels) {
    const Where w{"skill damage", panel.title, ""};
    for (const lines::ItemModel& item : panel.items) {
      std::visit(
          [&](const auto& it) {
            using I = std::decay_t<decltype(it)>;
            if constexpr (std::is_same_v<I, lines::TileModel>) {
              checkRows(it.head, w);
              checkRows(it.children, w);
            } else if constexpr (std::is_same_v<I, lines::ColumnModel>) {
              checkRows(it.rows, w);
            } else {
              checkRow(it, w);
            }
          },
          item);
    }
  }
}

void checkStatCards(const std::vector<lines::StatCardModel>& cards) {
  for (const lines::StatCardModel& card : cards) {
    for (const lines::StatSectionModel& s : card.sections) {
      const Where w{card.key, s.key, ""};
      if (s.headline) requireLabel(*s.headline, w);
      for (const lines::StatLegendModel& row : s.legend) {
        requireLabel(row.label, {w.model, w.item, "legend label"});
        requireFinite(row.amount, {w.model, w.item, "legend amount"});
        requireNumberText(row.value, {w.model, w.item, "legend text"});
      }
      for (const lines::StatSegmentModel& seg : s.segments) {
        requireFinite(seg.value, {w.model, w.item, "segment value"});
        requireFinite(seg.width, {w.model, w.item, "segment width"});
      }
      if (s.stripedWidth) requireFinite(*s.stripedWidth, {w.model, w.item, "striped width"});
      requireFinite(s.gapAfter, {w.model, w.item, "gap"});
      requireFinite(s.barLength(), {w.model, w.item, "bar length"});
    }
  }
}

// The sliders show the stored values held to their ranges; the type list marks a
// known type or none.
void checkEnemyPanel(const lines::EnemyPanelModel& m) {
  const auto require = [](bool ok, std::string_view field, Int value) {
    if (!ok) fail("an enemy panel value out of its range", std::string(field) + " = " + formatInt(value));
  };
  require(m.selected >= -1 && m.selected < static_cast<int>(lines::enemyTypeItems().size()), "selected", m.selected);
  require(m.levelSlider >= lines::kEnemyLevelMin && m.levelSlider <= lines::kEnemyLevelMax, "level slider",
          m.levelSlider);
  require(m.defenceSlider >= lines::kEnemyDefenceMin && m.defenceSlider <= lines::kEnemyDefenceMax, "defence slider",
          m.defenceSlider);
}

void checkNodes(const std::vector<options::NodeModel>& nodes, const Where& w) {
  for (const options::NodeModel& node : nodes) {
    std::visit(
        [&](const auto& n) {
          using N = std::decay_t<decltype(n)>;
          const Where at{w.model, n.key, ""};
          if constexpr (std::is_same_v<N, options::ControlModel>) {
            requireLabel(n.label, {at.model, at.item, "label"});
            requireLabel(n.tooltip, {at.model, at.item, "tooltip"});
            requireLabel(n.indicator, {at.model, at.item, "indicator"});
            requireNumberText(n.initialText, {at.model, at.item, "field text"});
            requireFinite(n.width, {at.model, at.item, "width"});
            requireFinite(n.min, {at.model, at.item, "slider min"});
            requireFinite(n.max, {at.model, at.item, "slider max"});
            requireFinite(n.position, {at.model, at.item, "slider position"});
            requireFinite(n.textGap, {at.model, at.item, "text gap"});
          } else if constexpr (std::is_same_v<N, options::GroupModel>) {
            requireFinite(n.spacing, {at.model, at.item, "spacing"});
            requireFinite(n.runSpacing, {at.model, at.item, "run spacing"});
            requireFinite(n.boxWidth, {at.model, at.item, "box width"});
            checkNodes(n.items, w);
          } else if constexpr (std::is_same_v<N, options::GapModel>) {
            requireFinite(n.height, {at.model, at.item, "gap height"});
            requireFinite(n.width, {at.model, at.item, "gap width"});
          } else {
            requireLabel(n.text, {at.model, at.item, "heading"});
          }
        },
        node.v);
  }
}

void checkOptions(const options::OptionsModel& model, std::string_view name) {
  for (const options::SectionModel& s : model.sections) {
    requireLabel(s.title, {name, s.key, "title"});
    checkNodes(s.body, {name, s.key, ""});
  }
}

// A gain is a number or, without a finite one, NaN shown as a dash.
void checkAnalysis(const lines::AnalysisModel& model) {
  static const lines::LabelText kDash = lines::gainText(std::numeric_limits<double>::quiet_NaN());
  for (const lines::AnalysisOption& option : model.options) {
    const std::string target = option.target.text();
    const Where w{"analysis", target, ""};
    requireFinite(option.width, {w.model, w.item, "width"});
    requireFinite(option.height, {w.model, w.item, "height"});
    for (const lines::AnalysisRowModel& row : option.rows) {
      for (const lines::AnalysisCell& cell : row.cells) {
        requireLabel(cell.label, {w.model, w.item, "label"});
        if (std::isinf(cell.gain)) requireFinite(cell.gain, {w.model, cell.label.text(), "gain"});
        if (std::isnan(cell.gain) != (cell.text == kDash))
          fail("an analysis gain and its text disagree",
               cell.label.text() + " " + formatDouble(cell.gain) + " \"" + cell.text.text() + "\"");
        requireLabel(cell.text, {w.model, w.item, "gain text"});
      }
    }
  }
}

void checkDamageCard(const lines::DamageCardModel& card) {
  const Where w{"damage card", "", ""};
  for (const std::string* text : {&card.level, &card.weaponLevel, &card.rank, &card.allPt, &card.slotPts,
                                  &card.enemyLevel, &card.constellation, &card.refinement})
    requireNumberText(*text, {w.model, "head", *text});
  for (const std::string& t : card.talentLevels) requireNumberText(t, {w.model, "talent", ""});
  for (const lines::CardStatRow& row : card.stats) {
    requireNumberText(row.value, {w.model, row.label, "value"});
    requireNumberText(row.second, {w.model, row.label, "second"});
  }
  for (const lines::CardArtifactBox& box : card.artifacts) {
    requireNumberText(box.main.value, {w.model, box.main.label, "main stat"});
    for (const lines::CardArtifactRow& sub : box.subs) requireNumberText(sub.value, {w.model, sub.label, "sub-stat"});
  }
  for (const lines::CardChip& chip : card.chips) requireLabel(chip.text, {w.model, "chip", ""});
  requireLabel(card.footer, {w.model, "footer", ""});
  checkRows(card.damage, {w.model, "damage", ""});
}

// Every panel model of the current state, each built as the panels build it.
void checkPanelModels() {
  const GlobalState& gs = GlobalState::instance();
  const lines::PanelContext ctx = lines::currentContext();
  checkSkillDamage(lines::buildSkillDamageModel(ctx));
  checkStatCards(lines::buildStatCards(ctx));
  checkEnemyPanel(lines::buildEnemyPanelModel(gs, vals()));
  // Every section of the options panel (character, weapon, artifact, usual buffs,
  // manual, custom): the tiles' own models and the card's model evaluate these same
  // tables on the same context.
  checkOptions(options::buildOptionsModel(ctx), "options");
  const Snapshot snapshot = captureSnapshot(gs);
  checkAnalysis(lines::analysisModel(snapshot));
  checkDamageCard(lines::buildDamageCard(snapshot, gs.artifacts(), "en"));
}

// Record types of the catalogue with a write-back.
template <class R>
void roundTrip(const json& value) {
  R first;
  try {
    first = R::fromJson(value);
  } catch (const std::exception&) {
    return;  // refused on reading: fine
  }
  json written;
  try {
    written = first.toJson();
  } catch (const NotInitializedError&) {
    return;  // a required field was absent: documented
  }
  const R second = R::fromJson(written);
  if (second.toJson() != written)
    fail("catalogue record does not read back", value.dump() + "\nwrote: " + written.dump());
}

// The character an import card targets: a supported catalogue character, else the
// custom character (as the UID dialog's cards do).
std::string importTarget(const std::string& avatarId) {
  if (avatarId == "diy") return avatarId;
  const CharacterPtr c = CharacterManager::findCharacter(avatarId);
  return c && c->supported ? avatarId : "diy";
}

}  // namespace

void initialize() {
  static const bool done = [] {
    logging::logger().setSink([](const std::string&) {});
    JsonConvert::setDebugPrinter([](const std::string&) {});
    GlobalState& gs = GlobalState::instance();
    gs.reset();
    resetValues();
    gs.setEngine(buildcalc);
    initData();
    return true;
  }();
  (void)done;
}

void buildApplication(const std::uint8_t* data, std::size_t size) {
  initialize();
  startState(false);
  const Start& start = defaultStart();
  Bytes in(data, size);
  if (in.byte() < 96) {
    applyChecked(in.rest(), start.text);
    return;
  }
  // Two rounds, so a record also lands on a state that is not the default.
  std::string state = start.text;
  for (int round = 0; round < 2 && !in.empty(); ++round) {
    json record = state == start.text ? start.record : exportdata();
    mutateRecord(record, in);
    state = applyChecked(recordText(record), state);
  }
}

void showcase(const std::uint8_t* data, std::size_t size) {
  initialize();
  startState(true);
  const json answer = json::parse(data, data + size, nullptr, false);
  if (answer.is_discarded()) return;
  const std::vector<std::string> ids = showcaseAvatarIds(answer);
  for (std::size_t i = 0; i < ids.size() && i < 4; ++i) {
    const std::string before = exportText();
    applyShowcaseImport(mapShowcaseRecord(showcaseAvatar(answer, i), importTarget(ids[i])));
    const std::string after = exportText();
    if (after == before) continue;
    // Whatever was written is a build the program can apply again.
    try {
      checkBuildRecord(json::parse(after));
    } catch (const BuildRecordError& e) {
      fail("an import left a state its own record refuses", std::string(e.what()) + "\n" + after);
    }
    checkStateInRange(after);
    checkValuesFinite();
  }
}

void catalogueRecords(const std::uint8_t* data, std::size_t size) {
  initialize();
  if (size == 0) return;
  const json value = json::parse(data + 1, data + size, nullptr, false);
  if (value.is_discarded()) return;
  switch (data[0] % 6) {
    case 0: roundTrip<CharacterEntity>(value); break;
    case 1: roundTrip<WeaponEntity>(value); break;
    case 2: roundTrip<ArtifactEntity>(value); break;
    case 3: roundTrip<CharacterTalentdata>(value); break;
    case 4: roundTrip<CharacterLeveldata>(value); break;
    default: roundTrip<WeaponRefinement>(value); break;
  }
}

void engine(const std::uint8_t* data, std::size_t size) {
  initialize();
  startState(false);
  Bytes in(data, size);
  // A build the build application accepts (its all-or-nothing and round trip are the
  // build application target's properties), applied as the decoded record: the reader
  // admits no text member outside the catalogue, so the text form would read the same...
  json record = defaultStart().record;
  mutateRecord(record, in);
  try {
    applyBuild(record, ActionHooks{});
  } catch (const BuildRecordError&) {
    // refused: the default build
  }
  GlobalState::instance().setEngine(buildcalc);
  // ...then switches and stacks as the option controls write them.
  static const std::vector<bool*> kSwitches = [] {
    std::vector<bool*> out;
    for (const ValueInfo& info : allValues()) {
      if (info.type != ValueType::Bool) continue;
      if (bool* b = boolValue(info.name)) out.push_back(b);
    }
    return out;
  }();
  for (std::size_t n = in.below(24); n > 0 && !in.empty(); --n) {
    bool* b = kSwitches[in.below(kSwitches.size())];
    *b = !*b;
  }
  GlobalState::instance().updateBuff();
  checkValuesFinite();
  checkPanelModels();
}

void numberTexts(const std::uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  const double value = in.raw<double>();
  const int decimals = static_cast<int>(in.byte() % 21);
  const std::string shortest = formatDouble(value);
  if (std::isfinite(value)) {
    if (std::strtod(shortest.c_str(), nullptr) != value) fail("formatDouble does not read back", shortest);
  }
  const std::string fixed = formatFixed(value, decimals);
  if (std::isfinite(value) && std::fabs(value) < 1e21) {
    const bool allZero = fixed.find_first_of("123456789") == std::string::npos;
    if (allZero && fixed[0] == '-') fail("a zero printed with a sign", fixed);
    const double back = std::strtod(fixed.c_str(), nullptr);
    const double step = std::pow(10.0, -decimals);
    if (std::fabs(back - value) > step / 2 + std::fabs(value) * 1e-15)
      fail("formatFixed is not the nearest", shortest + " -> " + fixed);
  }
  (void)formatInt(in.raw<std::int64_t>());
}

std::span<const Target> targets() {
  static const std::array<Target, 5> kTargets = {{
      {"build_application", buildApplication},
      {"showcase", showcase},
      {"catalogue", catalogueRecords},
      {"engine", engine},
      {"number_texts", numberTexts},
  }};
  return kTargets;
}

}  // namespace talmora::fuzz
