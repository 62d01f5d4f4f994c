/*
 * Evaluates line tables into panel-model rows against a PanelContext. evaluateDamage produces
 * non-crit, expectation and crit values for B, L and T lines, through calcDMG or given
 * expressions, then formats texts and widths. evaluateLine adds bar rows for V and S lines.
 * appendBlock and appendReactions walk entries, test their conditions and push rows, gap rows,
 * tiles and columns into the item list. Absent expression values are read as 0 throughout.
 */
#include "lines/line_eval.h"

#include <string>

#include "calc/damage.h"
#include "text/number_text.h"

namespace talmora::lines {

namespace {

// Index order of every three-value array: 0 non-crit, 1 expectation, 2 crit; cardBarWidths relies
// on slot 0 being non-crit.
constexpr std::array<DamageMode, 3> kModes{DamageMode::nonCrit, DamageMode::exp, DamageMode::crit};

// An absent value reads as 0, so a line whose factor is absent evaluates to 0 in all three modes.
double valueOr0(const Ex& e, const PanelContext& ctx) {
  const Num n = e.eval(ctx);
  return n.present() ? n.d : 0.0;
}

// The present terms as the damage formula takes them.
void collectTerms(const std::vector<Term>& terms, const PanelContext& ctx, std::vector<BaseSectionItem>& out) {
  out.clear();
  for (const Term& t : terms) {
    const Num r = t.ratio.eval(ctx);
    if (!r.present()) continue;
    out.emplace_back(r.d, std::string(t.type));
  }
}

// Cleared first for the same reason: otherwise one loop row's extras would carry into the next.
void collectExtras(const std::vector<Ex>& extras, const PanelContext& ctx, std::vector<double>& out) {
  out.clear();
  for (const Ex& e : extras) {
    const Num n = e.eval(ctx);
    if (n.present()) out.push_back(n.d);
  }
}

std::string valueText(double v) { return formatFixed(v, 1); }

void fillTexts(DamageRow& row, std::int64_t scale) {
  for (std::size_t i = 0; i < 3; ++i) {
    row.texts[i] = valueText(row.values[i]);
    row.widths[i] = scaledBarWidth(row.values[i], scale);
  }
}

// Absent when the line has no terms; passed to evalLabel so a ratio label can show the first
// term's ratio.
Num firstTermRatio(const Line& line, const PanelContext& ctx) {
  if (line.terms.empty()) return Num::absent();
  return line.terms.front().ratio.eval(ctx);
}

// Example: value 300, divisor 3 gives 100; with scaled set and scale 15, 100 × 15 / 10 gives 150.
double barWidth(double value, const BarRule& rule, std::int64_t scale) {
  const double w = value / rule.divisor;
  return rule.scaled ? w * static_cast<double>(scale) / 10.0 : w;
}

}  // namespace

void appendGap(std::vector<ItemModel>& out, double height) { out.emplace_back(GapRow{height}); }

DamageRow evaluateDamage(const Line& line, const PanelContext& ctx) {
  DamageRow row;
  row.labelColour = line.labelColour;
  switch (line.kind) {
    case LineKind::B: {
      row.label = evalLabel(line.label, ctx, firstTermRatio(line, ctx));
      const Element element = line.elem.resolve(ctx);
      const DamageContext dmg = ctx.damage();
      std::vector<BaseSectionItem> terms;
      std::vector<double> extras;
      collectTerms(line.terms, ctx, terms);
      collectExtras(line.extras, ctx, extras);
      DamageOptions opts;
      // Crit and defence options read as 0 when absent; only B lines set them, L rows never do.
      opts.alonebonusCR = valueOr0(line.critRateBonus, ctx);
      opts.alonebonusCD = valueOr0(line.critDmgBonus, ctx);
      opts.ignoreDef = valueOr0(line.ignoreDefence, ctx);
      const double factor = valueOr0(line.factor, ctx);
      for (std::size_t i = 0; i < 3; ++i) {
        row.values[i] = calcDMG(dmg, terms, extras, element, line.type, kModes[i], opts) * factor;
      }
      row.colours = colour::tripletColours(colour::elementTextSwatch(elementKey(element)));
      break;
    }
    case LineKind::L: {
      row.label = evalLabel(line.label, ctx);
      const Element element = line.elem.resolve(ctx);
      const DamageContext dmg = ctx.damage();
      std::vector<BaseSectionItem> terms;
      std::vector<double> extras;
      // Each loop row is computed separately with its own terms, extras, factor and fresh options,
      // then added per mode; options are rebuilt per row so one row's ignoreReaction does not
      // carry over.
      std::array<double, 3> sums{0.0, 0.0, 0.0};
      for (const LoopRow& r : line.rows) {
        collectTerms(r.terms, ctx, terms);
        collectExtras(r.extras, ctx, extras);
        DamageOptions opts;
        opts.ignorereaction = r.ignoreReaction;
        const double factor = valueOr0(r.factor, ctx);
        for (std::size_t i = 0; i < 3; ++i) {
          sums[i] += calcDMG(dmg, terms, extras, element, line.type, kModes[i], opts) * factor;
        }
      }
      row.values = sums;
      row.colours = colour::tripletColours(colour::elementTextSwatch(elementKey(element)));
      break;
    }
    case LineKind::T: {
      row.label = evalLabel(line.label, ctx);
      // T lines take their three numbers as given; an absent one shows 0.
      for (std::size_t i = 0; i < 3; ++i) row.values[i] = valueOr0(line.given[i], ctx);
      row.colours = colour::tripletColours(line.givenSwatch);
      break;
    }
    case LineKind::V:
    // V and S lines only get a label here; their values stay DamageRow's defaults.
    case LineKind::S: row.label = evalLabel(line.label, ctx); break;
  }
  // Runs for every kind, so texts are always one decimal and widths use the context's damage
  // scale.
  fillTexts(row, ctx.dmgScale);
  return row;
}

RowModel evaluateLine(const Line& line, const PanelContext& ctx) {
  if (line.kind == LineKind::V || line.kind == LineKind::S) {
    BarRow bar;
    bar.label = evalLabel(line.label, ctx);
    bar.value = valueOr0(line.value, ctx);
    bar.colour = line.barColour;
    bar.width = barWidth(bar.value, line.rule, ctx.dmgScale);
    return bar;
  }
  return evaluateDamage(line, ctx);
}

namespace {

template <typename Vec>
void pushRow(Vec& out, RowModel row) {
  // Moves whichever alternative the RowModel holds into out, so out's element type must accept
  // every alternative.
  std::visit([&](auto&& r) { out.push_back(std::forward<decltype(r)>(r)); }, std::move(row));
}

}  // namespace

void appendBlock(const Block& block, const PanelContext& ctx, std::string_view keyPrefix, std::vector<ItemModel>& out) {
  int tileNo = 0;
  for (const Entry& entry : block) {
    if (const auto* line = std::get_if<Line>(&entry)) {
      if (!holds(line->condition, ctx)) continue;
      pushRow(out, evaluateLine(*line, ctx));
      // An unset or non-positive gap adds nothing.
      if (line->gap && *line->gap > 0) out.push_back(GapRow{*line->gap});
    } else if (const auto* g = std::get_if<Gap>(&entry)) {
      if (holds(g->condition, ctx)) out.push_back(GapRow{g->height});
    } else if (const auto* t = std::get_if<Tile>(&entry)) {
      // Counted before the condition test, so keys stay stable when a tile is hidden: the second
      // tile is "prefix/2" even if the first is hidden.
      ++tileNo;
      if (!holds(t->condition, ctx)) continue;
      TileModel tm;
      tm.key = std::string(keyPrefix) + "/" + std::to_string(tileNo);
      tm.initiallyOpen = t->open;
      bool first = true;
      for (const Line& h : t->head) {
        if (!holds(h.condition, ctx)) continue;
        // headGap goes only between shown head lines, never before the first or after the last.
        if (!first && t->headGap > 0) tm.head.push_back(GapRow{t->headGap});
        first = false;
        tm.head.push_back(evaluateLine(h, ctx));
      }
      for (const Line& c : t->children) {
        if (!holds(c.condition, ctx)) continue;
        tm.children.push_back(evaluateLine(c, ctx));
        // A child's own gap overrides childGap, so an own gap of 0 suppresses the tile's gap for
        // that child.
        const double g = c.gap.value_or(t->childGap);
        if (g > 0) tm.children.push_back(GapRow{g});
      }
      out.push_back(std::move(tm));
    }
  }
}

void appendReactions(const std::vector<ReactionEntry>& entries, const PanelContext& ctx, std::vector<ItemModel>& out) {
  // With nahidaconstellation2On2 set, reactions that have a crit swatch and at least one value
  // become three-mode damage rows instead of reaction rows.
  const bool critForm = ctx.v.nahidaconstellation2On2;
  for (const ReactionEntry& e : entries) {
    if (!holds(e.condition, ctx)) continue;
    if (critForm && e.critSwatch != Swatch::none && !e.values.empty()) {
      DamageRow row;
      row.label = evalLabel(e.label, ctx);
      const double v = valueOr0(e.values.front().value, ctx);
      // Example: v = 1000 gives non-crit 1000, expectation 1200, crit 2000.
      row.values = {v, 1.2 * v, 2 * v};
      row.colours = colour::tripletColours(e.critSwatch);
      fillTexts(row, ctx.dmgScale);
      out.push_back(std::move(row));
      if (e.gapAfter > 0) out.push_back(GapRow{e.gapAfter});
      continue;
    }
    ReactionRow row;
    row.label = evalLabel(e.label, ctx);
    row.valueGap = e.valueGap;
    for (const ReactionValueSpec& s : e.values) {
      ReactionValue rv;
      rv.key = evalLabel(s.key, ctx);
      rv.value = valueOr0(s.value, ctx);
      rv.text = valueText(rv.value) + std::string(s.suffix);
      rv.colour = s.colour;
      // Width is value / 50, e.g. 2500 gives 50, independent of the damage scale.
      rv.width = rv.value / 50.0;
      row.values.push_back(std::move(rv));
    }
    // gapInColumn decides whether the gap goes inside the column or after it as its own item.
    if (e.ownColumn) {
      ColumnModel col;
      col.rows.push_back(std::move(row));
      if (e.gapInColumn && e.gapAfter > 0) col.rows.push_back(GapRow{e.gapAfter});
      out.push_back(std::move(col));
      if (!e.gapInColumn && e.gapAfter > 0) out.push_back(GapRow{e.gapAfter});
    } else {
      out.push_back(std::move(row));
      if (e.gapAfter > 0) out.push_back(GapRow{e.gapAfter});
    }
  }
}

}  // namespace talmora::lines
