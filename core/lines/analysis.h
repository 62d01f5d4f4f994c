#pragma once

// The panel analysis: for one chosen hit of the current character, by how many percent
// its expected damage grows with one more bonus of each kind.
//
// The blocks are plain data (lines/analysis_blocks.cpp), in the damage-line notation of
// line_table.h. A block names the ids it answers to, its target, its box and its rows.
// A row is a stat word (a translation key) and one step (a single row) or two (a pair
// row). Every step is one pair of expressions, the value with the step and the value
// without it, and its gain reads 100 × now / before − 100. The usual pairs come from
// the helpers below:
//  - builder steps compare two damage-formula calls of the block's hit, the first with
//    a what-if word (atk10, cr39, em100, ...), both in the expectation mode;
//  - rule steps compare named results of the last recalculation (ATK share, crit
//    expectation, bonus sum, resistance, amplifying mastery, energy recharge);
//  - a character's own rule is written in the block as byRule(stat, steps, pair).

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "expr/label.h"
#include "lines/line_table.h"

namespace talmora {
struct Snapshot;
}

namespace talmora::lines {

// The damage multiplier of an enemy resistance in whole percent: 1 − res/200 below 0,
// 1 − res/100 up to 75, 1 / (4·res/100 + 1) from 76 to 799, and 0 from 800 on.
double enemyresvtores(Int res);

// ---- Table pieces --------------------------------------------------------------------

struct AnalysisStep {
  std::string_view step;  // shown untranslated after the stat word: "+10%", "+23", ...
  Ex now;                 // the value with the step
  Ex before;              // the value without it
};

struct AnalysisRow {
  std::string_view stat;            // translation key: "ATK", "Crit Rate", ...
  std::vector<AnalysisStep> steps;  // one: a single row; two: a pair row
};

struct AnalysisBlock {
  std::vector<std::string_view> ids;  // the current characters it answers to
  Label target;                       // empty: the no-analysis option
  double width = 500.0;
  double height = 500.0;
  bool avatar = true;  // begins with the character's picture
  std::vector<AnalysisRow> rows;
};

// A step of a rule row: its text and its amount (a fraction of a base stat, or points).
struct StepSize {
  std::string_view text;
  double amount;
};

// A character's own rule: the pair (now, before) of one step, given its amount.
using StepRule = std::function<std::pair<Ex, Ex>(const Ex& amount)>;
AnalysisRow byRule(std::string_view stat, std::vector<StepSize> steps, const StepRule& rule);

// Builder rows over a hit written as a damage line, B({}, terms, extras, element, kind)
// with .CR() and .CD() for a crit bonus of this hit alone. The EM rows' what-if calls
// take the hit's extras and crit bonuses at the raised mastery.
AnalysisRow builderAtk(const Line& hit);          // "ATK" +10% atk10, +5.8% atk58
AnalysisRow builderHp(const Line& hit);           // "HP" +10% hp10, +5.8% hp58
AnalysisRow builderCritRate(const Line& hit);     // "Crit Rate" +10% cr10, +3.9% cr39
AnalysisRow builderCritDamage(const Line& hit);   // "Crit Damage" +10% cd10, +7.8% cd78
AnalysisRow builderDamageBonus(const Line& hit);  // "Damage Bonus" +10% dmg10
AnalysisRow builderEm(const Line& hit);           // "EM" +100 em100, +23 em23
// ATK, crit rate, crit damage, damage bonus and the RES row of the hit's element.
std::vector<AnalysisRow> builderRows(const Line& hit);

// Rule rows on named results.
AnalysisRow atkShare();                                   // totalAtk + step × baseAtk over totalAtk
AnalysisRow hpShare();                                    // totalHp + step × characterBaseHp over totalHp
AnalysisRow critRate(const Ex& rate);                     // E(rate + step, d) over E(rate, d)
AnalysisRow critDamage(const Ex& rate);                   // E(rate, d + step) over E(rate, d)
AnalysisRow damageBonus(const std::vector<Ex>& bonuses);  // M + 0.1 over M
AnalysisRow resDebuff(ElemSpec element);                  // enemyresvtores(R − 10) over enemyresvtores(R)
AnalysisRow amplifyingEm();                               // 1 + A(totalEm + step) over 1 + A(totalEm)
AnalysisRow energyRecharge(const Ex& multiplier);         // M + T/100 over M, T the set's burst bonus
// Crit rate and crit damage rows of one rate.
std::vector<AnalysisRow> critRows(const Ex& rate);

// M = 1 + (sum of the bonuses) / 100.
Ex bonusMultiplier(const std::vector<Ex>& bonuses);
// The crit factor of the expectation, with the rate kept between 0 and 100.
Ex expectation(const Ex& critDmg, const Ex& critRate);
// The smaller of two values.
Ex minOf(const Ex& a, const Ex& b);
// The enemy's resistance to an element after every reduction, whole percent.
Ex enemyResistance(ElemSpec element);

// Every block in dispatch order; the ids of a block are tested in its list order.
const std::vector<AnalysisBlock>& analysisBlocks();

// ---- Model ---------------------------------------------------------------------------

struct AnalysisCell {
  LabelText label;    // stat word + step
  double gain = 0.0;  // NaN when the value without the step is 0 or either is not finite
  LabelText text;     // "DMG" + "+5.0%", or "—" without a finite gain
};

struct AnalysisRowModel {
  std::vector<AnalysisCell> cells;  // one or two
  bool pair() const { return cells.size() == 2; }
};

struct AnalysisOption {
  bool analysis = true;  // false: the no-analysis option (picture and message)
  LabelText target;
  double width = 500.0;
  double height = 500.0;
  bool avatar = true;
  std::vector<AnalysisRowModel> rows;
};

struct AnalysisModel {
  std::vector<AnalysisOption> options;  // none for an id without a block
};

// The gain 100 × now / before − 100; NaN when before is 0 or a value is not finite.
double analysisGain(double now, double before);
// "DMG" + "+" + the gain to one decimal + "%" ("+0.0" for any gain that rounds to zero),
// or "—" for a gain that is not finite.
LabelText gainText(double gain);

// The options of the current character's blocks, in dispatch order. Reads the context;
// writes nothing.
AnalysisModel analysisModel(const PanelContext& context);
// The same over a snapshot of the state (captureSnapshot), off the live state.
AnalysisModel analysisModel(const Snapshot& snapshot);

}  // namespace talmora::lines
