/*
 * Turns the stat card tables into models. Each section's rows are tested against the context,
 * giving a legend of labelled values and a bar of coloured segments whose widths depend on the
 * section's bar kind and the stat scale. The file also supplies Ex and Cond readers of artifact,
 * catalogue, level, talent and party-table state; each is evaluated only when its expression is
 * evaluated against a PanelContext. A failing catalogue read gives 0, or no character.
 * buildStatCards evaluates the cards in screen order and buildStatCard evaluates one card by
 * index; the forms without arguments use currentContext() inside a models phase scope.
 */
#include "lines/stat_card.h"

#include <array>
#include <cmath>
#include <exception>

#include "calc/global_state.h"
#include "calc/phase_clock.h"
#include "calc/stat_totals.h"
#include "calc/talent_tables.h"
#include "catalogue/character_info.h"
#include "catalogue/managers.h"

namespace talmora::lines {

// ---- Table pieces ------------------------------------------------------------------

double segmentWidth(BarKind kind, double value, Int statScale) {
  // NaN, infinite, zero and negative values draw no segment.
  if (!std::isfinite(value) || value <= 0.0) return 0.0;
  const double scale = static_cast<double>(statScale);
  // With statScale 10: atkScale 700 gives 700/7×10/10 = 100, hpScale 7500 gives 100, and percent
  // 50 gives 100 whatever the scale.
  switch (kind) {
    case BarKind::atkScale: return value / 7 * scale / 10;
    case BarKind::hpScale: return value / 75 * scale / 10;
    case BarKind::percent: return value * 2;
  }
  // Reached only for a value outside the listed enumerators.
  return 0.0;
}

// Copies the row; the legend entry stays, but the row contributes no segment.
StatRow StatRow::noBar() const {
  StatRow r = *this;
  r.segment = false;
  return r;
}

// Copies the row with e as the bar value; appendSegment sizes the segment from e instead of the
// legend value.
StatRow StatRow::barOf(Ex e) const {
  StatRow r = *this;
  r.bar = std::move(e);
  return r;
}

StatRow stat(Label label, Cond when, Ex value, NumFmt form, Colour colour) {
  StatRow r;
  r.label = std::move(label);
  r.when = std::move(when);
  r.value = std::move(value);
  r.form = form;
  r.colour = colour;
  return r;
}

// The row gets no legend entry, so its label is left empty.
StatRow segmentOnly(Cond when, Ex value, Colour colour) {
  StatRow r = stat({}, std::move(when), std::move(value), NumFmt::Plain, colour);
  r.legend = false;
  return r;
}

// ---- Reads of the calculation state ------------------------------------------------

Cond artOn(ArtifactType slot, ArtifactAttr stat) {
  // Reads the global state each time the condition is evaluated, not when it is built; the other
  // artifact readers below work the same way.
  return Ex::computed(
      [slot, stat](const PanelContext& c) { return Num::boolean(c.gs().getArtifactAttribute(slot).isAttrOn(stat)); });
}

Ex artSub(ArtifactType slot, ArtifactAttr stat) {
  return Ex::computed(
      [slot, stat](const PanelContext& c) { return Num::real(c.gs().getArtifactAttribute(slot).getAttrValue(stat)); });
}

Cond artIsMain(ArtifactType slot, ArtifactAttr stat) {
  return Ex::computed(
      [slot, stat](const PanelContext& c) { return Num::boolean(c.gs().getArtifactMainAttr(slot) == stat); });
}

Ex artMain(ArtifactType slot, ArtifactAttr stat) {
  return Ex::computed(
      [slot, stat](const PanelContext& c) { return Num::real(c.gs().getMainArtifactAttrValue(slot, stat)); });
}

namespace {

// A catalogue read that fails reads 0.
template <typename F>
Num integerOr0(F f) {
  // Only std::exception and types derived from it become 0; any other exception still propagates.
  try {
    return Num::integer(f());
  } catch (const std::exception&) {
    return Num::integer(0);
  }
}

// A lookup that throws std::exception gives null; callers treat null as no character.
CharacterPtr currentCharacterRecord(const PanelContext& c) {
  try {
    return CharacterManager::findCharacter(std::string(c.v.currentcharacter));
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace

Ex catalogueCharacterAtk() {
  return Ex::computed([](const PanelContext& c) { return integerOr0([&] { return c.gs().getCharacterBaseAtk(); }); });
}

Ex catalogueWeaponAtk() {
  return Ex::computed([](const PanelContext& c) { return integerOr0([&] { return c.gs().getWeaponAtk(); }); });
}

Ex catalogueBaseHp() {
  return Ex::computed([](const PanelContext& c) { return integerOr0([&] { return c.gs().getCharacterBaseHp(); }); });
}

Ex catalogueBaseDef() {
  return Ex::computed([](const PanelContext& c) { return integerOr0([&] { return c.gs().getCharacterBaseDef(); }); });
}

Ex characterLevel() {
  return Ex::computed([](const PanelContext& c) { return Num::integer(c.stateFields().level); });
}

Ex hutaoParamita() {
  return Ex::computed([](const PanelContext& c) {
    return Num::real(hutaoTalentTable.at("paramita atk increase", c.stateFields().eskillLv));
  });
}

Ex statScaleValue() {
  return Ex::computed([](const PanelContext& c) { return Num::integer(c.statScale); });
}

// The table is captured by reference, so it must outlive every copy of the returned Ex. The key is
// evaluated on each use and its integer part is passed to atOrBelow.
Ex partyTable(const KeyedTable& table, Ex key) {
  return Ex::computed([&table, key](const PanelContext& c) {
    const Num k = key.eval(c);
    return Num::real(table.atOrBelow(k.i));
  });
}

Ex partyTableStored(const KeyedTable& table, Ex key) {
  const Ex value = partyTable(table, std::move(key));
  return Ex::computed([value](const PanelContext& c) {
    const Num n = value.eval(c);
    // Whole results become integers so they print without decimals: 120.0 becomes 120, while 12.5
    // stays real. The 1e15 bound keeps the cast in range; NaN fails the equality test and infinity
    // fails the bound, so both stay real.
    if (n.d == std::trunc(n.d) && std::fabs(n.d) < 1e15) return Num::integer(static_cast<Int>(n.d));
    return n;
  });
}

Cond characterElementIs(std::string_view elementKey) {
  return Ex::computed([elementKey](const PanelContext& c) {
    const CharacterPtr ch = currentCharacterRecord(c);
    // False when the record lookup failed.
    return Num::boolean(ch != nullptr && info(ch->elementType).elementKey == elementKey);
  });
}

Ex characterBurstEnergy() {
  return Ex::computed([](const PanelContext& c) {
    const CharacterInfo* row = characterInfo(c.v.currentcharacter);
    // 0 when the character has no info row.
    return Num::integer(row != nullptr ? row->energy : 0);
  });
}

Label weaponName(std::string_view id) {
  LabelPiece p;
  p.kind = LabelPiece::Kind::WeaponName;
  p.text = std::string(id);
  return Label(std::move(p));
}

Label characterName() {
  LabelPiece p;
  p.kind = LabelPiece::Kind::CharacterName;
  return Label(std::move(p));
}

// ---- Model -------------------------------------------------------------------------

const StatLegendModel* StatSectionModel::row(std::string_view labelText) const {
  // The first legend row whose shown text matches wins; null if none matches.
  for (const StatLegendModel& r : legend) {
    if (r.label.text() == labelText) return &r;
  }
  return nullptr;
}

const StatSegmentModel* StatSectionModel::segmentOf(const StatLegendModel& r) const {
  for (const StatSegmentModel& s : segments) {
    // Segments and legend rows share the row's place in section.rows as their key.
    if (s.key == r.key) return &s;
  }
  return nullptr;
}

// The whole bar's length is the sum of the segment widths.
double StatSectionModel::barLength() const {
  double sum = 0.0;
  for (const StatSegmentModel& s : segments) sum += s.width;
  return sum;
}

const StatSectionModel* StatCardModel::section(std::string_view k) const {
  for (const StatSectionModel& s : sections) {
    if (s.key == k) return &s;
  }
  return nullptr;
}

namespace {

// `held`: whether each row's condition holds, tested once for both lines.
void appendSegment(const StatSection& section, int place, const std::vector<char>& held, const PanelContext& ctx,
                   StatSectionModel& out) {
  const auto at = static_cast<std::size_t>(place);
  const StatRow& row = section.rows[at];
  // Rows that draw no segment, or whose condition failed, add nothing.
  if (!row.segment || !held[at]) return;
  // A bar expression set by barOf() replaces the legend value; an absent result counts as 0 and so
  // draws no width.
  const Num n = (row.bar.empty() ? row.value : row.bar).eval(ctx);
  const double value = n.present() ? n.value() : 0.0;
  out.segments.push_back(StatSegmentModel{place, value, segmentWidth(section.bar, value, ctx.statScale), row.colour});
}

StatSectionModel evaluateSection(const StatSection& section, const PanelContext& ctx) {
  StatSectionModel out;
  out.key = std::string(section.key);
  out.inset = section.inset;
  // The headline appears only when the section has one and headlineWhen holds.
  if (!section.headline.empty() && holds(section.headlineWhen, ctx)) out.headline = evalLabel(section.headline, ctx);
  // When linesBuilt is false the section has no legend or segments, but the gap after it is still
  // decided below.
  out.linesBuilt = holds(section.linesWhen, ctx);
  if (out.linesBuilt) {
    // Legend line, then the bar line: two passes over the rows that hold.
    std::vector<char> held(section.rows.size());
    // Each row's condition is tested once, so the legend and the bar always agree on which rows
    // hold.
    for (std::size_t i = 0; i < section.rows.size(); ++i) {
      const StatRow& row = section.rows[i];
      held[i] = (row.legend || row.segment) && holds(row.when, ctx);
    }
    for (std::size_t i = 0; i < section.rows.size(); ++i) {
      const StatRow& row = section.rows[i];
      if (!row.legend || !held[i]) continue;
      const Num n = row.value.eval(ctx);
      out.legend.push_back(StatLegendModel{static_cast<int>(i), evalLabel(row.label, ctx), numText(n, row.form),
                                           n.present() ? n.value() : 0.0, row.colour});
    }
    // With no segmentOrder the segments follow row order; otherwise they follow the listed places,
    // in the order given.
    if (section.segmentOrder.empty()) {
      for (std::size_t i = 0; i < section.rows.size(); ++i) appendSegment(section, static_cast<int>(i), held, ctx, out);
    } else {
      for (int place : section.segmentOrder) appendSegment(section, place, held, ctx, out);
    }
    if (!section.striped.empty() && section.striped.test(ctx))
      out.stripedWidth = segmentWidth(BarKind::percent, 100, 10);
  }
  // A gap is added only if it is positive and gapWhen holds.
  if (section.gapAfter > 0 && holds(section.gapWhen, ctx)) out.gapAfter = section.gapAfter;
  return out;
}

}  // namespace

StatCardModel evaluateStatCard(const StatCard& card, const PanelContext& ctx) {
  StatCardModel out;
  out.key = std::string(card.key);
  out.title = std::string(card.title);
  for (const StatSection& s : card.sections) {
    // A section whose sectionWhen fails is dropped whole, together with its gap.
    if (!holds(s.sectionWhen, ctx)) continue;
    out.sections.push_back(evaluateSection(s, ctx));
  }
  return out;
}

namespace {

// The cards in their order on screen.
const StatCard& statCard(std::size_t index) {
  using Card = const StatCard& (*)();
  // The card order here is the order on screen, and buildStatCard's index refers to it.
  static constexpr std::array<Card, kStatCardCount> kCards{basicCard, critCard, damageBonusCard, reactionCard};
  // at() throws std::out_of_range when the index is kStatCardCount or more.
  return kCards.at(index)();
}

}  // namespace

std::vector<StatCardModel> buildStatCards(const PanelContext& ctx) {
  std::vector<StatCardModel> out;
  out.reserve(kStatCardCount);
  // Each card is evaluated fresh on every call.
  for (std::size_t i = 0; i < kStatCardCount; ++i) out.push_back(evaluateStatCard(statCard(i), ctx));
  return out;
}

std::vector<StatCardModel> buildStatCards() {
  const phase::Scope timed(phase::Phase::models);
  return buildStatCards(currentContext());
}

StatCardModel buildStatCard(std::size_t index) {
  const phase::Scope timed(phase::Phase::models);
  // Evaluates only the one card at this index, on the current context.
  return evaluateStatCard(statCard(index), currentContext());
}

}  // namespace talmora::lines
