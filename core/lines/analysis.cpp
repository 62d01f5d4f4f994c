/*
 * Builds the panel analysis: each row holds, per step, an expression with the step applied (now)
 * and one without it (before), and these are evaluated only later against a PanelContext. Builder
 * rows wrap two calcDMG calls of one hit in expectation mode, the first carrying a what-if word;
 * rule rows come from byRule, which passes each StepSize through a lambda. analysisModel picks the
 * blocks whose ids hold the current character, and optionOf evaluates every pair at that context,
 * turns it into a percent gain with analysisGain and formats it with gainText. Because nothing is
 * evaluated at build time, the same static rows serve the live context and a snapshot's.
 */
#include "lines/analysis.h"

#include <cmath>

#include "calc/damage.h"
#include "calc/snapshot.h"
#include "text/number_text.h"

namespace talmora::lines {

// The bands are tested in order on whole percents. Res 75 gives 1 − 0.75 = 0.25, res 76 gives 1 /
// (3.04 + 1) ≈ 0.2475, and res −20 gives 1 + 0.1 = 1.1.
double enemyresvtores(Int res) {
  // Converted once so that the divisions below run in floating point rather than integer
  // arithmetic.
  const double r = static_cast<double>(res);
  if (res < 0) return 1 - r / 2 / 100;
  if (res < 76) return 1 - r / 100;
  if (res < 800) return 1 / (4 * r / 100 + 1);
  // A res of 800 or more yields 0. When that is the before value, analysisGain returns NaN and the
  // cell shows "—".
  return 0.0;
}

namespace {

// Element::none and any value not listed fall through to diy. enemyResistance returns 0 for none
// before it reaches this function.
ElementType elementType(Element e) {
  switch (e) {
    case Element::cryo: return ElementType::ice;
    case Element::pyro: return ElementType::fire;
    case Element::hydro: return ElementType::water;
    case Element::electro: return ElementType::electric;
    case Element::anemo: return ElementType::wind;
    case Element::geo: return ElementType::rock;
    case Element::dendro: return ElementType::grass;
    case Element::physical: return ElementType::physical;
    case Element::none: break;
  }
  return ElementType::diy;
}

// An empty expression, such as the crit bonus of a hit built without .CR() or .CD(), counts as 0.
double valueOr0(const Ex& e, const PanelContext& c) { return e.empty() ? 0.0 : e.eval(c).value(); }

// The expected damage of the hit with a what-if word. The terms are read at `c`; the
// extras and the crit bonuses at `at`, the context of the raised mastery for the EM steps.
double expectedDamage(const Line& hit, std::string_view word, const PanelContext& c, const PanelContext& at) {
  // A term whose ratio is absent at c is dropped rather than counted as zero, so conditional terms
  // simply vanish.
  std::vector<BaseSectionItem> terms;
  terms.reserve(hit.terms.size());
  for (const Term& t : hit.terms) {
    const Num r = t.ratio.eval(c);
    if (r.present()) terms.emplace_back(r.d, std::string(t.type));
  }
  std::vector<double> extras;
  extras.reserve(hit.extras.size());
  // Extras are read at `at`, so an EM step sees them at the raised mastery; absent ones are
  // skipped.
  for (const Ex& e : hit.extras) {
    const Num n = e.eval(at);
    if (n.present()) extras.push_back(n.d);
  }
  DamageOptions o;
  // These crit bonuses apply to this hit alone and are also read at `at`. An empty word ("") gives
  // the baseline call.
  o.alonebonusCR = valueOr0(hit.critRateBonus, at);
  o.alonebonusCD = valueOr0(hit.critDmgBonus, at);
  o.bonusstring = word;
  // Base damage and element resolve at c, so only the extras and the crit bonuses feel an EM
  // raise.
  return calcDMG(c.damage(), terms, extras, hit.elem.resolve(c), hit.type, DamageMode::exp, o);
}

// The hit's expected damage as an expression; `emStep` raises the mastery at which its
// extras and crit bonuses are read.
Ex hitDamage(const Line& hit, std::string_view word, Int emStep = 0) {
  // The word is held as a view, so its characters must outlive the expression; every caller here
  // passes a string literal.
  return Ex::computed([hit, word, emStep](const PanelContext& c) {
    if (emStep == 0) return Num::real(expectedDamage(hit, word, c, c));
    // Example: em100 with totalEm 200 reads the extras at 300, while the terms stay at 200.
    Values raised = c.v;
    raised.totalEm += emStep;
    const PanelContext at{raised,       c.weaponRef, c.weaponSelect, c.dmgScale, c.setA,       c.setB,
                          c.weaponType, c.state,     c.statScale,    c.fields,   c.resistances};
    return Num::real(expectedDamage(hit, word, c, at));
  });
}

struct WordStep {
  std::string_view text;
  std::string_view word;
  Int emStep = 0;
};

// Every step's before is the same hit with an empty word and no EM raise, so all steps share one
// baseline.
AnalysisRow builder(std::string_view stat, const Line& hit, std::vector<WordStep> steps) {
  AnalysisRow row{stat, {}};
  for (const WordStep& s : steps) row.steps.push_back({s.text, hitDamage(hit, s.word, s.emStep), hitDamage(hit, "")});
  return row;
}

// These amounts are fractions of a base stat: 0.1 means 0.1 × baseAtk.
const std::vector<StepSize> kPercentSteps{{"+10%", 0.1}, {"+5.8%", 0.058}};

}  // namespace

// ---- Table pieces --------------------------------------------------------------------

AnalysisRow byRule(std::string_view stat, std::vector<StepSize> steps, const StepRule& rule) {
  // The rule runs once per step while the row is built, with a constant amount. It returns
  // expressions that are evaluated only in optionOf.
  AnalysisRow row{stat, {}};
  for (const StepSize& s : steps) {
    auto [now, before] = rule(Ex(s.amount));
    row.steps.push_back({s.text, std::move(now), std::move(before)});
  }
  return row;
}

AnalysisRow builderAtk(const Line& hit) { return builder("ATK", hit, {{"+10%", "atk10"}, {"+5.8%", "atk58"}}); }
AnalysisRow builderHp(const Line& hit) { return builder("HP", hit, {{"+10%", "hp10"}, {"+5.8%", "hp58"}}); }
AnalysisRow builderCritRate(const Line& hit) {
  return builder("Crit Rate", hit, {{"+10%", "cr10"}, {"+3.9%", "cr39"}});
}
AnalysisRow builderCritDamage(const Line& hit) {
  return builder("Crit Damage", hit, {{"+10%", "cd10"}, {"+7.8%", "cd78"}});
}
AnalysisRow builderDamageBonus(const Line& hit) { return builder("Damage Bonus", hit, {{"+10%", "dmg10"}}); }
// The EM steps pass their amount as emStep, so mastery-dependent extras and crit bonuses move with
// the step.
AnalysisRow builderEm(const Line& hit) { return builder("EM", hit, {{"+100", "em100", 100}, {"+23", "em23", 23}}); }

std::vector<AnalysisRow> builderRows(const Line& hit) {
  // HP and EM rows are left out; the RES row uses the hit's own element spec.
  return {builderAtk(hit), builderCritRate(hit), builderCritDamage(hit), builderDamageBonus(hit), resDebuff(hit.elem)};
}

AnalysisRow atkShare() {
  // Example: with totalAtk 2000 and baseAtk 900, +10% gives 2090 over 2000, a gain of 4.5%.
  return byRule("ATK", kPercentSteps, [](const Ex& i) { return std::pair{V(totalAtk) + i * V(baseAtk), V(totalAtk)}; });
}

AnalysisRow hpShare() {
  return byRule("HP", kPercentSteps, [](const Ex& i) {
    return std::pair{V(totalHp) + i * V(characterBaseHp), V(totalHp)};
  });
}

AnalysisRow critRate(const Ex& rate) {
  // The rate is in percent points, so these steps are 10 and 3.9, not fractions.
  return byRule("Crit Rate", {{"+10%", 10}, {"+3.9%", 3.9}}, [rate](const Ex& i) {
    return std::pair{expectation(V(totalCritDmg), rate + i), expectation(V(totalCritDmg), rate)};
  });
}

AnalysisRow critDamage(const Ex& rate) {
  return byRule("Crit Damage", {{"+10%", 10}, {"+7.8%", 7.8}}, [rate](const Ex& i) {
    return std::pair{expectation(V(totalCritDmg) + i, rate), expectation(V(totalCritDmg), rate)};
  });
}

std::vector<AnalysisRow> critRows(const Ex& rate) { return {critRate(rate), critDamage(rate)}; }

AnalysisRow damageBonus(const std::vector<Ex>& bonuses) {
  const Ex m = bonusMultiplier(bonuses);
  // The step 0.1 is ten bonus points over 100. Example: m 1.466 becomes 1.566, a gain of about
  // 6.8%.
  return byRule("Damage Bonus", {{"+10%", 0.1}}, [m](const Ex& b) { return std::pair{m + b, m}; });
}

AnalysisRow resDebuff(ElemSpec element) {
  // The resistance is rounded to a whole percent before the band lookup, and the step lowers it by
  // 10 points. Example: R 10 gives 1.0 over 0.9, a gain of 11.1%.
  const Ex r = enemyResistance(std::move(element));
  const auto multiplier = [](const Ex& res) {
    return Ex::computed(
        [res](const PanelContext& c) { return Num::real(enemyresvtores(std::llround(res.eval(c).value()))); });
  };
  return byRule("RES debuff", {{"+10%", 10}}, [r, multiplier](const Ex& i) {
    return std::pair{multiplier(r - i), multiplier(r)};
  });
}

AnalysisRow amplifyingEm() {
  // Example: at mastery 100, a = 2500 / 13500 ≈ 0.185, plus 0.15 while witch4pOn holds.
  const auto a = [](const Ex& m) { return 25 * m / (9 * m + 12600) + when(V(witch4pOn), 0.15, 0.0); };
  return byRule("EM", {{"+100", 100}, {"+23", 23}}, [a](const Ex& i) {
    return std::pair{1 + a(V(totalEm) + i), 1 + a(V(totalEm))};
  });
}

AnalysisRow energyRecharge(const Ex& multiplier) {
  return byRule("Energy Recharge", {{"+10%", 10}, {"+6.5%", 6.5}}, [multiplier](const Ex& i) {
    // t counts only the step's own quarter, and only while the raised ER over 4 stays below 75.
    // With totalEr 200 and i 10, t is 2.5 (+0.025 to the multiplier); with totalEr 300 it is 0 and
    // the gain reads 0.0.
    const Ex t = when(V(tsuba4pOn) && (V(totalEr) + i) / 4 < 75, i / 4, 0.0);
    return std::pair{multiplier + t / 100, multiplier};
  });
}

Ex bonusMultiplier(const std::vector<Ex>& bonuses) {
  // Each bonus is in percent points. Example: {46.6, 20} gives 1.666.
  Ex m = 1;
  for (const Ex& b : bonuses) m = m + b / 100;
  return m;
}

Ex expectation(const Ex& critDmg, const Ex& critRate) {
  // Both operands are evaluated at the same context and combined by expectationFactor.
  return Ex::computed([critDmg, critRate](const PanelContext& c) {
    return Num::real(expectationFactor(critDmg.eval(c).value(), critRate.eval(c).value()));
  });
}

// On a tie it returns b, which holds the same value.
Ex minOf(const Ex& a, const Ex& b) { return when(a < b, a, b); }

Ex enemyResistance(ElemSpec element) {
  return Ex::computed([element = std::move(element)](const PanelContext& c) {
    const Element e = element.resolve(c);
    // Element::none yields 0 without a table lookup; the result is an integer.
    return Num::integer(e == Element::none ? 0 : c.enemyResistance(elementType(e)));
  });
}

// ---- Model ---------------------------------------------------------------------------

double analysisGain(double now, double before) {
  // Example: now 1.045 over before 1 gives 4.5.
  if (!std::isfinite(now) || !std::isfinite(before) || before == 0) return std::nan("");
  const double g = 100 * now / before - 100;
  // An overflow, such as a huge now over a tiny before, becomes NaN instead of infinity.
  return std::isfinite(g) ? g : std::nan("");
}

LabelText gainText(double gain) {
  if (!std::isfinite(gain)) return LabelText{{LabelPart{"—"}}};
  std::string t = formatFixed(gain, 1);
  // formatFixed can round a small negative gain such as −0.04 to "-0.0"; this shows it as zero.
  if (t == "-0.0") t = "0.0";
  return LabelText{{LabelPart{"DMG", true}, LabelPart{"+" + t + "%"}}};
}

namespace {

AnalysisOption optionOf(const AnalysisBlock& block, const PanelContext& c) {
  AnalysisOption o;
  // Only the no-analysis block has an empty target.
  o.analysis = !block.target.empty();
  o.target = evalLabel(block.target, c);
  o.width = block.width;
  o.height = block.height;
  o.avatar = block.avatar;
  for (const AnalysisRow& row : block.rows) {
    AnalysisRowModel r;
    for (const AnalysisStep& s : row.steps) {
      AnalysisCell cell;
      cell.label.parts = {LabelPart{std::string(row.stat), true}, LabelPart{std::string(s.step)}};
      // now and before are both evaluated at the same context.
      cell.gain = analysisGain(s.now.eval(c).value(), s.before.eval(c).value());
      cell.text = gainText(cell.gain);
      r.cells.push_back(std::move(cell));
    }
    o.rows.push_back(std::move(r));
  }
  return o;
}

}  // namespace

// A character listed in several blocks gets one option per block, in dispatch order; kTartaglia
// has two. The break keeps a duplicate id within one block from adding a second option.
AnalysisModel analysisModel(const PanelContext& context) {
  AnalysisModel m;
  const std::string& id = context.v.currentcharacter;
  for (const AnalysisBlock& block : analysisBlocks()) {
    for (std::string_view blockId : block.ids) {
      if (blockId != id) continue;
      m.options.push_back(optionOf(block, context));
      break;
    }
  }
  return m;
}

AnalysisModel analysisModel(const Snapshot& snapshot) { return analysisModel(snapshotContext(snapshot)); }

}  // namespace talmora::lines
