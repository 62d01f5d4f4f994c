// Damage lines of xingqiu, yelan, tartaglia, kokomi, tighnari, nilou, cyno, nahida,
// keqing and fischl: labels and layout per switch, each line against the damage
// formula with the terms, extras and overrides it should pass, and every panel on the
// shipped catalogue's start build.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/buildcalc.h"
#include "calc/damage.h"
#include "calc/global_state.h"
#include "calc/load_sequence.h"
#include "calc/switches.h"
#include "calc/variables.h"
#include "catalogue/logging.h"
#include "catalogue/managers.h"
#include "lines/line_eval.h"
#include "lines/line_table.h"
#include "lines/skill_damage.h"
#include "lines/tables.h"
#include "lines_test_support.h"

using namespace talmora;
using namespace talmora::lines;
using namespace talmora::colour;
using namespace talmora::linestest;

namespace {

using talmora::colour::Colour;
using talmora::colour::Swatch;

// Character ids passed to model, tableLine and selectCharacter; OnlyKeqingsBurstTileOpensAtFirst
// compares ids by content through std::string, so only the characters of these strings matter, not
// the pointers.
constexpr const char* kXingqiu = "10000025";
constexpr const char* kYelan = "10000060";
constexpr const char* kTartaglia = "10000033";
constexpr const char* kKokomi = "10000054";
constexpr const char* kTighnari = "10000069";
constexpr const char* kNilou = "10000070";
constexpr const char* kCyno = "10000071";
constexpr const char* kNahida = "10000073";
constexpr const char* kKeqing = "10000042";
constexpr const char* kFischl = "10000031";

// Numbers that make every term of the formula count, and reaction flat damage so that
// the ignore-reaction flag shows.
void setBuild(Values& v) {
  // The shared numbers are set first, so any field that setSharedBuild also sets is overridden by
  // the assignments that follow.
  setSharedBuild(v);
  v.totalHealingBonus = 20.0;
  v.electroDmgBonus = 25.0;
  v.dendroDmgBonus = 30.0;
  // Pointers to members let one loop give physical, hydro, dendro and electro the same resistance
  // multiplier of 0.9, so every element's lines pass through a resistance term other than 1.
  for (double Values::*res : {&Values::physicalResMultiplier, &Values::hydroResMultiplier, &Values::dendroResMultiplier,
                              &Values::electroResMultiplier}) {
    v.*res = 0.9;
  }
  // Nonzero aggravate and spread flat damage makes a row's ignore-reaction flag change its value;
  // ReactionFlatDamageReachesOnlyTheUnflaggedRows switches the aggravate figure between 1000 and 0
  // to measure exactly that part.
  v.aggravateFlatDmg = 1000.0;
  v.spreadFlatDmg = 800.0;
  // Labels read these in order as 1-Hit to 6-Hit, so 31.7 prints as 1-Hit Damage:(31.7%);
  // tartaglia's normal panel shows all six, ending with 6-Hit Damage:(57.7%), while shorter chains
  // stop earlier.
  setHitRatios(v, {31.7, 35.6, 45.5, 45.5, 48.3, 57.7});
  // Four decimals expose how each label rounds: most panels print Charged Attack Damage:(55.12%),
  // kokomi's prints 55.1234%, yet every expected damage uses the full 55.1234.
  v.chargedRatio = 55.1234;

  // Per-character ratios that the expected labels print back, e.g. 168.0 as Guhua Sword:Fatal
  // Rainscreen 1hit Damage:(168.0%); the value tests scale or add to some of them, e.g. 168.0 ×
  // 1.5 = 252.0 under xingqiu's C4.
  v.xingqiuFatalRainscreenHit1Ratio = 168.0;
  v.xingqiuFatalRainscreenHit2Ratio = 191.0;
  v.xingqiuRaincutterRatio = 54.3;
  v.yelanBreakthroughBarbRatio = 11.58;
  v.yelanChargedAimShootRatio = 124.0;
  v.yelanLingeringLifelineRatio = 22.6;
  v.yelanDepthClarionDiceRatio = 7.31;
  v.yelanExquisiteThrowRatio = 4.87;
  v.tartagliaChargedAimShootRatio = 124.0;
  v.tartagliaRiptideFlashRatio = 12.4;
  v.tartagliaRiptideBurstRatio = 62.0;
  v.tartagliaRagingTideStanceChangeRatio = 72.0;
  v.tartagliaRagingTideHit1Ratio = 38.9;
  v.tartagliaRagingTideHit2Ratio = 41.6;
  v.tartagliaRagingTideHit3Ratio = 56.3;
  v.tartagliaRagingTideHit4Ratio = 60.0;
  v.tartagliaRagingTideHit5Ratio = 55.4;
  v.tartagliaRagingTideHit6Ratio = 71.0;
  v.tartagliaRagingTideChargedRatio = 110.456;
  v.tartagliaRiptideSlashRatio = 60.2;
  v.tartagliaObliterationMeleeRatio = 464.0;
  v.tartagliaObliterationRangedRatio = 378.4;
  v.tartagliaRiptideBlastRatio = 112.0;
  v.kokomiKurageRatio = 109.19;
  // Both regeneration figures feed value bars rather than damage rows; labels round them to one
  // decimal, so 812.46 prints as 812.5 and 1500.0 as 1500.0.
  v.kokomiKurageRegeneration = 812.46;
  v.kokomiNereidsAscensionRatio = 10.4;
  v.kokomiNereidsAscensionNormalHpRatio = 4.84;
  v.kokomiNereidsAscensionChargedHpRatio = 6.78;
  v.kokomiNereidsAscensionKurageHpRatio = 7.1;
  v.kokomiNereidsAscensionRegeneration = 1500.0;
  v.tighnariChargedAimShootRatio = 223.0;
  v.tighnariWreathArrowRatio = 46.0;
  v.tighnariClusterbloomArrowRatio = 39.2;
  v.tighnariVijnanaPhalaMineRatio = 148.0;
  v.tighnariTanglevineShaftRatio = 106.0;
  v.tighnariSecondaryTanglevineShaftRatio = 130.0;
  v.nilouDanceOfHaftkarsvarRatio = 3.34;
  v.nilouSwordDanceHit1Ratio = 4.53;
  v.nilouWhirlingStepsHit1Ratio = 5.02;
  v.nilouSwordDanceHit2Ratio = 5.12;
  v.nilouWhirlingStepsHit2Ratio = 6.07;
  v.nilouLuminousIllusionRatio = 7.17;
  v.nilouWaterWheelRatio = 5.6;
  v.nilouDanceOfAbzendegiRatio = 18.43;
  v.nilouLingeringAeonRatio = 22.53;
  v.cynoChasmicSoulfarerRatio = 156.8;
  v.cynoMortuaryRiteRatio = 104.4;
  v.nahidaAllSchemesToKnowPressRatio = 98.4;
  v.nahidaAllSchemesToKnowHoldRatio = 130.4;
  v.nahidaTriKarmaPurificationAtkRatio = 103.2;
  v.nahidaTriKarmaPurificationEmRatio = 206.4;
  // nahidaPyroCount 1 picks 14.9 and 2 picks 22.3; NahidaPyroBonusFollowsTheSwitchAndTheCount
  // expects no bonus for a count of 0 or 3, or with the switch off.
  v.nahidaIllusoryHeart1PyroBonus = 14.9;
  v.nahidaIllusoryHeart2PyroBonus = 22.3;
  v.keqingLightningStilettoRatio = 50.4;
  v.keqingStellarRestorationSlashingRatio = 168.0;
  v.keqingThunderclapSlashRatio = 84.0;
  v.keqingStarwardSwordFirstAttackRatio = 88.0;
  v.keqingStarwardSwordConsecutiveSlashRatio = 24.0;
  v.keqingStarwardSwordLastAttackRatio = 188.8;
  v.fischlChargedAimShootRatio = 124.0;
  v.fischlOzAtkRatio = 88.8;
  v.fischlOzSummoningRatio = 115.4;
  v.fischlFallingThunderRatio = 208.0;
}

using Tweak = std::function<void(Values&)>;
// No-op tweak for cases that run on setBuild's numbers alone.
const Tweak none = [](Values&) {};

// Fixture whose values start from setBuild; the tests that loop over switched cases mostly call
// resetValues and setBuild again each round, so one case's switches do not carry into the next.
class GroupBLinesTest : public LinesTestBase<setBuild> {
protected:
  // Context for evaluating table lines and labels against the current values; scale defaults to
  // 10, and KokomiHealingValueLines expects a bar twice as wide at 20.
  static PanelContext ctx(Int scale = 10) { return PanelContext{vals(), 1, "15502", scale}; }
};

// The labels of the damage rows and value bars, in display order.
std::vector<std::string> labelsOf(const PanelModel& p) {
  // Gaps, tiles and any other row kind that rowsOf yields are skipped; only DamageRow and BarRow
  // labels are collected, as plain text without key markers.
  std::vector<std::string> out;
  for (const RowModel& r : rowsOf(p)) {
    if (const auto* d = std::get_if<DamageRow>(&r)) out.push_back(d->label.text());
    if (const auto* b = std::get_if<BarRow>(&r)) out.push_back(b->label.text());
  }
  return out;
}

// Throws instead of returning null, so a panel that is not shown fails the running test with a
// message rather than a null dereference.
const PanelModel& panelOf(const SkillDamageModel& m, PanelKind kind) {
  const PanelModel* p = m.panel(kind);
  if (!p) throw std::runtime_error("panel not shown");
  return *p;
}

// ---- Expected damage ----------------------------------------------------------------------

std::vector<BaseSectionItem> atkT(double r) { return {{r, "allatk"}}; }
// atkT and hpT build a one-term base keyed allatk or allHP at ratio r, e.g. atkT(45.5) for a plain
// hit and hpT(11.58) for yelan's barb.
std::vector<BaseSectionItem> hpT(double r) { return {{r, "allHP"}}; }

// One hit of an expected line: its base terms and whether reaction flat damage is skipped for that
// hit.
struct Hit {
  std::vector<BaseSectionItem> terms;
  bool ignoreReaction = false;
};

// Everything needed to predict a row: the hits whose results are summed, extra bonuses, element
// and attack kind names, the reaction factor (2.0 for the Vaporize:(200.0%) rows) and an extra
// crit rate.
struct Want {
  std::vector<Hit> rows;  // one for a B line, the rows of a summed line
  std::vector<double> extras;
  const char* elem;
  const char* kind;
  double factor = 1.0;
  double critRate = 0.0;
};

// Runs formula once per hit with that hit's ignore-reaction flag and adds the results mode by
// mode, so a loop row equals the sum of its hits in each of the three modes; an empty rows list
// yields all zeros.
Triplet expected(const Want& w) {
  Triplet out{};
  for (const Hit& h : w.rows) {
    DamageOptions o;
    o.alonebonusCR = w.critRate;
    o.ignorereaction = h.ignoreReaction;
    const Triplet t = formula(h.terms, w.extras, w.elem, w.kind, w.factor, o);
    for (std::size_t m = 0; m < t.size(); ++m) out[m] += t[m];
  }
  return out;
}

// Shorthand for a single-hit Want that does not ignore reactions; factor, extras and crit rate
// default to 1.0, none and 0.
Want one(std::vector<BaseSectionItem> terms, const char* elem, const char* kind, double factor = 1.0,
         std::vector<double> extras = {}, double critRate = 0.0) {
  return {{{std::move(terms), false}}, std::move(extras), elem, kind, factor, critRate};
}

// The row of a label; `nth` counts earlier rows of the same label (variants share theirs).
const DamageRow* findRow(const std::vector<DamageRow>& rows, const std::string& label, int nth = 0) {
  // nth is decremented only when the label matches, because && skips the decrement otherwise; with
  // nth 1 the first match turns it to 0 and the second match is returned. Null comes back when
  // fewer rows match.
  for (const DamageRow& r : rows) {
    if (r.label.text() == label && nth-- == 0) return &r;
  }
  return nullptr;
}

// The table line of a character whose label reads `label` in the context.
const Line* tableLine(std::string_view id, PanelKind kind, const std::string& label, const PanelContext& c) {
  // Returns null for an id with no lines; normal and skill pick their own blocks and every other
  // kind falls through to the burst blocks.
  const CharacterLines* lines = findCharacterLines(id);
  if (!lines) return nullptr;
  const std::vector<Block>& blocks = kind == PanelKind::normal  ? lines->normal
                                     : kind == PanelKind::skill ? lines->skill
                                                                : lines->burst;
  // A line matches when its label, evaluated with the first term's ratio as the shown number
  // (absent when it has no terms), reads exactly as label; the first match in block order wins, a
  // tile's head lines before its children.
  const auto matches = [&](const Line& l) {
    const Num first = l.terms.empty() ? Num::absent() : l.terms.front().ratio.eval(c);
    return evalLabel(l.label, c, first).text() == label;
  };
  for (const Block& b : blocks) {
    for (const Entry& e : b) {
      if (const auto* l = std::get_if<Line>(&e); l && matches(*l)) return l;
      if (const auto* t = std::get_if<Tile>(&e)) {
        for (const Line& l : t->head)
          if (matches(l)) return &l;
        for (const Line& l : t->children)
          if (matches(l)) return &l;
      }
    }
  }
  return nullptr;
}

// Every vaporize row carries this same label, so cases tell them apart by nth, counting Vaporize
// rows from the top of the panel.
const std::string vap = "Vaporize:(200.0%)";

// ---- Labels, order and conditional lines ---------------------------------------------------

TEST_F(GroupBLinesTest, LabelsInDisplayOrder) {
  // Each case gives a character, the switches to set, the panel and its full label list; a
  // missing, extra or reordered label fails the case.
  struct Case {
    const char* what;
    const char* id;
    Tweak setup;
    PanelKind panel;
    std::vector<std::string> labels;
  };
  using enum PanelKind;
  // The plunge labels that follow most normal panels; nilou's and cyno's first plunge label reads
  // PhysicalPlunge, so their cases spell the whole list out.
  const std::vector<std::string> plunges = {"Plunge Damage:(56.8%)", "Low Plunge Damage:(113.6%)",
                                            "High Plunge Damage:(141.9%)"};
  // Concatenates head labels, a shared block such as plunges and an optional tail, copying the
  // first list and returning it.
  const auto with = [](std::vector<std::string> a, const std::vector<std::string>& b,
                       std::vector<std::string> tail = {}) {
    a.insert(a.end(), b.begin(), b.end());
    a.insert(a.end(), tail.begin(), tail.end());
    return a;
  };
  const std::string hit1 = "1-Hit Damage:(31.7%)", hit2 = "2-Hit Damage:(35.6%)", hit3 = "3-Hit Damage:(45.5%)",
                    hit4 = "4-Hit Damage:(45.5%)", hit5 = "5-Hit Damage:(48.3%)";
  // The loop label has no ratio; its row's value is the sum of the panel's hits, as loopOf spells
  // out in the value test.
  const std::string loop = "Normal Attack Damage/per loop:";
  // charged2s prints chargedRatio to two decimals, 55.1234 as 55.12%.
  const std::string charged2s = "Charged Attack Damage:(55.12%)";
  const std::string aim = "Aim Shoot Damage:(43.9%)";

  // Conditional lines appear only under their switches: yelan C6 adds the special barb with its
  // vaporize row, kokomi C1 the swimming fish, keqing C1 the AoE line, and fischl's Stellar
  // Predator, hex and C6 switches one Oz line each.
  const std::vector<Case> cases = {
      {"xingqiu normal", kXingqiu, none, normal,
       with({loop, hit1, hit2, "3-Hit Damage:(45.5% \u00d72)", hit4, "5-Hit Damage:(48.3% \u00d72)", charged2s},
            plunges)},
      {"xingqiu skill shows the multiplier before C4",
       kXingqiu,
       [](Values& v) { v.xingqiuC4On = true; },
       skill,
       {"Guhua Sword:Fatal Rainscreen 1hit Damage:(168.0%)", vap, "Guhua Sword:Fatal Rainscreen 2hit Damage:(191.0%)",
        vap}},
      {"xingqiu burst", kXingqiu, none, burst, {"Guhua Sword:Raincutter rain sword Damage:(54.3%)", vap}},
      {"yelan normal", kYelan, none, normal,
       with({"Breakthrough Barb Damage:(11.58%)", vap, hit1, hit2, hit3, hit4, aim}, plunges,
            {"Charged Aim Shoot Damage:(124.0%)", vap})},
      {"yelan normal C6", kYelan, [](Values& v) { v.yelanC6On = true; }, normal,
       with({"Breakthrough Barb Damage:(11.58%)", vap, hit1, hit2, hit3, hit4, aim}, plunges,
            {"Charged Aim Shoot Damage:(124.0%)", vap, "Special Breakthrough Barb Damage:(11.58% * 156%)", vap})},
      {"yelan skill", kYelan, none, skill, {"Lingering Lifeline Damage:(22.6%)", vap}},
      {"yelan burst",
       kYelan,
       none,
       burst,
       {"Depth-Clarion Dice Damage:(7.31%)", vap, "Exquisite Throw Damage:(4.87% \u00d7 3)", vap}},
      {"yelan burst C2",
       kYelan,
       [](Values& v) { v.yelanC2On = true; },
       burst,
       {"Depth-Clarion Dice Damage:(7.31%)", vap, "Exquisite Throw Damage:(4.87% \u00d7 3)", vap,
        "Addtional Exquisite Throw Damage:(14%)", vap}},
      {"tartaglia normal", kTartaglia, none, normal,
       with({"Charged Aim Shoot Damage:(124.0%)", hit1, hit2, hit3, hit4, hit5, "6-Hit Damage:(57.7%)", aim}, plunges,
            {"Riptide Flash Damage:(12.4% \u00d7 3)", "Riptide Burst Damage:(62.0%)"})},
      {"tartaglia skill",
       kTartaglia,
       none,
       skill,
       {"Raging Tide Normal Attack Damage/per loop:", "Raging Tide Stance Change Damage:(72.0%)",
        "1-Hit Damage:(38.9%)", "2-Hit Damage:(41.6%)", "3-Hit Damage:(56.3%)", "4-Hit Damage:(60.0%)",
        "5-Hit Damage:(55.4%)", "6-Hit Damage:(71.0%)", "Charged Attack Damage:(110.456%)",
        "Riptide Slash Damage:(60.2%)"}},
      {"tartaglia burst",
       kTartaglia,
       none,
       burst,
       {"Havoc:Obliteration Melee Damage:(464.0%)", vap, "Havoc:Obliteration Ranged Damage:(378.4%)", vap,
        "Riptide Blast Damage:(112.0%)", vap}},
      {"kokomi normal", kKokomi, none, normal, with({"Charged Attack Damage:(55.1234%)", hit1, hit2, hit3}, plunges)},
      {"kokomi normal C1", kKokomi, [](Values& v) { v.kokomiC1On = true; }, normal,
       with({"Charged Attack Damage:(55.1234%)", hit1, hit2, hit3}, plunges, {"Swimming Fish Damage:(30%HP)"})},
      {"kokomi skill", kKokomi, none, skill, {"Bake Kurage Damage:(109.19%)", "Bake Kurage Regeneration:(812.5)"}},
      {"kokomi burst", kKokomi, none, burst, {"Nereid's Ascension:(10.4%)", "HP Regeneration Per Hit:(1500.0)"}},
      {"tighnari normal", kTighnari, none, normal,
       with({"Charged Aim Shoot Damage:(223.0%)", hit1, hit2, "3-Hit Damage:(45.5% \u00d72)", hit4, aim}, plunges,
            {"Wreath Arrow DMG:(46.0%)", "Clusterbloom Arrow DMG:(39.2%) \u00d74"})},
      {"tighnari normal C6", kTighnari, [](Values& v) { v.tighnariC6On = true; }, normal,
       with({"Charged Aim Shoot Damage:(223.0%)", hit1, hit2, "3-Hit Damage:(45.5% \u00d72)", hit4, aim}, plunges,
            {"Wreath Arrow DMG:(46.0%)", "Clusterbloom Arrow DMG:(39.2%) \u00d74", "Clusterbloom Arrow DMG:(150%)"})},
      {"tighnari skill", kTighnari, none, skill, {"Vijnana-Phala Mine DMG:(148.0%)"}},
      {"tighnari burst",
       kTighnari,
       none,
       burst,
       {"Tanglevine Shaft DMG:(106.0% * 6)", "Secondary Tanglevine Shaft DMG:(130.0% * 6)"}},
      {"nilou normal",
       kNilou,
       none,
       normal,
       {charged2s, hit1, hit2, hit3, "PhysicalPlunge Damage:(56.8%)", "Low Plunge Damage:(113.6%)",
        "High Plunge Damage:(141.9%)"}},
      {"nilou skill",
       kNilou,
       none,
       skill,
       {"Dance of Haftkarsvar DMG:(3.34%HP)", "Sword Dance 1Hit DMG:(4.53%HP)", "Whirling Steps 1Hit DMG:(5.02%HP)",
        "Sword Dance 2Hit DMG:(5.12%HP)", "Whirling Steps 2Hit DMG:(6.07%HP)", "Luminous Illusion DMG:(7.17%HP)",
        "Water Wheel DMG:(5.6%HP)"}},
      {"nilou burst",
       kNilou,
       none,
       burst,
       {"Dance of Abzendegi DMG:(18.43%HP)", vap, "Lingering Aeon DMG:(22.53%HP)", vap}},
      {"cyno normal in the burst",
       kCyno,
       [](Values& v) { v.cynoWolfsSwiftnessOn = true; },
       normal,
       {loop, hit1, hit2, hit3, "4-Hit Damage:(45.5% \u00d72)", hit5, "PhysicalCharged Attack Damage:(55.12%)",
        "PhysicalPlunge Damage:(56.8%)", "Low Plunge Damage:(113.6%)", "High Plunge Damage:(141.9%)"}},
      {"cyno normal outside the burst",
       kCyno,
       [](Values& v) { v.cynoWolfsSwiftnessOn = false; },
       normal,
       {loop, hit1, hit2, "3-Hit Damage:(45.5% \u00d72)", hit4, "PhysicalCharged Attack Damage:(55.12%)",
        "PhysicalPlunge Damage:(56.8%)", "Low Plunge Damage:(113.6%)", "High Plunge Damage:(141.9%)"}},
      {"cyno skill in the burst",
       kCyno,
       [](Values& v) {
         // In the burst the skill panel shows Mortuary Rite in place of Chasmic Soulfarer; the
         // Duststalker Bolt line follows only with cynoFeatherfallOn.
         v.cynoWolfsSwiftnessOn = true;
         v.cynoFeatherfallOn = true;
       },
       skill,
       {"Mortuary Rite DMG:(104.4%)", "Duststalker Bolt DMG:(100%)"}},
      {"cyno skill outside the burst with the bolt",
       kCyno,
       [](Values& v) {
         v.cynoWolfsSwiftnessOn = false;
         v.cynoFeatherfallOn = true;
       },
       skill,
       {"Secret Rite: Chasmic Soulfarer DMG:(156.8%)", "Duststalker Bolt DMG:(100%)"}},
      {"cyno skill without the bolt",
       kCyno,
       [](Values& v) {
         v.cynoWolfsSwiftnessOn = true;
         v.cynoFeatherfallOn = false;
       },
       skill,
       {"Mortuary Rite DMG:(104.4%)"}},
      {"nahida normal", kNahida, none, normal, with({charged2s, hit1, hit2, hit3, hit4}, plunges)},
      {"nahida skill",
       kNahida,
       [](Values& v) { v.nahidaC6On = false; },
       skill,
       {"All Schemes to Know Press DMG:(98.4%)", "All Schemes to Know Hold DMG:(130.4%)",
        "Tri-Karma Purification DMG:(103.2%ATK+206.4%EM)"}},
      {"nahida skill C6",
       kNahida,
       [](Values& v) { v.nahidaC6On = true; },
       skill,
       {"All Schemes to Know Press DMG:(98.4%)", "All Schemes to Know Hold DMG:(130.4%)",
        "Tri-Karma Purification DMG:(103.2%ATK+206.4%EM)",
        "Tri-Karma Purification: Karmic Oblivion DMG:(200%ATK+400%EM)"}},
      {"keqing normal", kKeqing, none, normal, with({charged2s, hit1, hit2, hit3, hit4, hit5}, plunges)},
      {"keqing skill",
       kKeqing,
       [](Values& v) { v.keqingC1On = false; },
       skill,
       {"Lightning Stiletto DMG:(50.4%)", "Stellar Restoration Slashing DMG:(168.0%)",
        "Thunderclap Slash DMG:(84.0%)"}},
      {"keqing skill C1",
       kKeqing,
       [](Values& v) { v.keqingC1On = true; },
       skill,
       {"Lightning Stiletto DMG:(50.4%)", "Stellar Restoration Slashing DMG:(168.0%)", "Thunderclap Slash DMG:(84.0%)",
        "AoE Electro DMG:(50%)"}},
      {"keqing burst",
       kKeqing,
       none,
       burst,
       {"Starward Sword whole DMG:", "Starward Sword First Attack DMG:(88.0%)",
        "Starward Sword Consecutive Slash DMG:(24.0%)", "Starward Sword Last Attack DMG:(188.8%)"}},
      {"fischl normal", kFischl, [](Values& v) { v.fischlC1On = true; }, normal,
       with({loop, hit1, hit2, hit3, hit4, hit5, aim}, plunges,
            {"Charged Aim Shoot Damage:(124.0%)", "Raven eyes Joint attack DMG:(22%)"})},
      {"fischl normal without C1", kFischl, [](Values& v) { v.fischlC1On = false; }, normal,
       with({loop, hit1, hit2, hit3, hit4, hit5, aim}, plunges, {"Charged Aim Shoot Damage:(124.0%)"})},
      {"fischl skill, everything on",
       kFischl,
       [](Values& v) { v.fischlC2On = v.fischlStellarPredatorOn = v.fischlSinfulHexOn = v.fischlC6On = true; },
       skill,
       {"Oz\u2019s ATK DMG:(88.8%)", "Oz\u2019s Summoning DMG:(115.4%)",
        "Stellar Predator DMG:(152.7%Charged Aim Shoot Damage)", "Undone Be Thy Sinful Hex DMG:(80%)",
        "Oz\u2019s Joint attack DMG:(30%)"}},
      {"fischl skill, everything off",
       kFischl,
       [](Values& v) { v.fischlC2On = v.fischlStellarPredatorOn = v.fischlSinfulHexOn = v.fischlC6On = false; },
       skill,
       {"Oz\u2019s ATK DMG:(88.8%)", "Oz\u2019s Summoning DMG:(115.4%)"}},
      {"fischl burst C4",
       kFischl,
       [](Values& v) { v.fischlC4On = true; },
       burst,
       {"Falling Thunder DMG:(208.0%)", "Additional DMG:(222%)"}},
      {"fischl burst", kFischl, [](Values& v) { v.fischlC4On = false; }, burst, {"Falling Thunder DMG:(208.0%)"}},
  };
  // Each case starts from fresh values and setBuild before its tweak, so switches from earlier
  // cases do not carry over; the case's what string names any failure.
  for (const Case& c : cases) {
    resetValues();
    setBuild(vals());
    c.setup(vals());
    const SkillDamageModel m = model(c.id);
    EXPECT_EQ(labelsOf(panelOf(m, c.panel)), c.labels) << c.what;
  }
}

// Labels built from two translation keys must mark both keys, while the ratio and punctuation stay
// literal text.
TEST_F(GroupBLinesTest, TwoKeyLabelsTranslateBothKeys) {
  vals().cynoWolfsSwiftnessOn = true;
  const std::vector<DamageRow> cyno = damageRowsOf(panelOf(model(kCyno), PanelKind::normal));
  const std::vector<DamageRow> nilou = damageRowsOf(panelOf(model(kNilou), PanelKind::normal));
  const std::vector<DamageRow> fischl = damageRowsOf(panelOf(model(kFischl), PanelKind::skill));
  struct Case {
    const DamageRow* row;
    std::vector<LabelPart> parts;
  };
  // Expected pieces, with translate true marking a key; fischl's Stellar Predator label has a
  // second key inside the bracket, after 152.7%.
  const Case cases[] = {
      {findRow(cyno, "PhysicalCharged Attack Damage:(55.12%)"),
       {{"Physical", true}, {"Charged Attack Damage", true}, {":(", false}, {"55.12", false}, {"%)", false}}},
      {findRow(nilou, "PhysicalPlunge Damage:(56.8%)"),
       {{"Physical", true}, {"Plunge Damage", true}, {":(", false}, {"56.8", false}, {"%)", false}}},
      {findRow(fischl, "Stellar Predator DMG:(152.7%Charged Aim Shoot Damage)"),
       {{"Stellar Predator DMG", true}, {":(152.7%", false}, {"Charged Aim Shoot Damage", true}, {")", false}}},
  };
  for (const Case& c : cases) {
    // findRow returns null when the label is not shown, which stops the case before the row is
    // read.
    ASSERT_NE(c.row, nullptr);
    // Pieces may be split differently; what counts is which text is a key.
    std::vector<LabelPart> keys, want;
    for (const LabelPart& p : c.row->label.parts)
      if (p.translate) keys.push_back(p);
    for (const LabelPart& p : c.parts)
      if (p.translate) want.push_back(p);
    EXPECT_EQ(keys, want) << c.row->label.text();
    // Wraps a key in angle brackets; label.text(bracket) applies it to translated pieces only, so
    // the rendered string pins the keys and the literal text between them, e.g. <Physical><Charged
    // Attack Damage>:(55.12%).
    const auto bracket = [](std::string_view k) {
      std::string out(1, '<');
      out.append(k);
      out.push_back('>');
      return out;
    };
    std::string joined;
    for (const LabelPart& p : c.parts) {
      if (p.translate) {
        joined += bracket(p.text);
      } else {
        joined += p.text;
      }
    }
    EXPECT_EQ(c.row->label.text(bracket), joined);
  }
}

// shape gives the panel's top-level items in order, G10 entries being gaps, T tiles, D damage rows
// and B value bars.
TEST_F(GroupBLinesTest, LayoutOfTilesPlainLinesAndGaps) {
  struct Case {
    const char* what;
    const char* id;
    Tweak setup;
    PanelKind panel;
    const char* shape;
  };
  using enum PanelKind;
  // Every normal panel starts with the frame's fixed gap; the skill panel has two.
  const std::vector<Case> cases = {
      {"xingqiu normal", kXingqiu, none, normal, "G10 T"},
      {"xingqiu skill", kXingqiu, none, skill, "G10 T T G10"},
      {"yelan normal", kYelan, none, normal, "G10 T"},
      {"yelan normal C6", kYelan, [](Values& v) { v.yelanC6On = true; }, normal, "G10 T T"},
      {"yelan burst C2", kYelan, [](Values& v) { v.yelanC2On = true; }, burst, "T T T"},
      {"tartaglia skill", kTartaglia, none, skill, "G10 G10 T"},
      {"tartaglia burst", kTartaglia, none, burst, "T T T"},
      {"kokomi skill", kKokomi, none, skill, "G10 G10 D G10 B"},
      {"kokomi burst", kKokomi, none, burst, "D G10 B"},
      {"tighnari normal C6", kTighnari, [](Values& v) { v.tighnariC6On = true; }, normal, "G10 T D D D"},
      {"tighnari burst", kTighnari, none, burst, "D D"},
      {"nilou skill", kNilou, none, skill, "G10 G10 D D D D D D D"},
      {"nilou burst", kNilou, none, burst, "T T"},
      {"cyno skill", kCyno, none, skill, "G10 G10 D D"},
      {"nahida skill C6", kNahida, [](Values& v) { v.nahidaC6On = true; }, skill, "G10 G10 D D D D"},
      {"keqing burst", kKeqing, none, burst, "T"},
      {"fischl normal C1", kFischl, [](Values& v) { v.fischlC1On = true; }, normal, "G10 T D"},
      {"fischl burst C4", kFischl, [](Values& v) { v.fischlC4On = true; }, burst, "D D"},
  };
  // Only top-level items are compared; rows inside a tile do not show in the shape, so xingqiu's
  // whole normal chain collapses into one T.
  for (const Case& c : cases) {
    resetValues();
    setBuild(vals());
    c.setup(vals());
    EXPECT_EQ(shape(panelOf(model(c.id), c.panel).items), c.shape) << c.what;
  }
}

// Checks every tile of every panel on setBuild's values: initiallyOpen must be true exactly for
// the tiles of keqing's burst panel and false elsewhere, keqing's other panels included.
TEST_F(GroupBLinesTest, OnlyKeqingsBurstTileOpensAtFirst) {
  for (const char* id : {kXingqiu, kYelan, kTartaglia, kKokomi, kTighnari, kNilou, kCyno, kNahida, kKeqing, kFischl}) {
    const SkillDamageModel m = model(id);
    for (const PanelModel& p : m.panels) {
      for (const TileModel* t : tilesOf(p)) {
        // Builds a std::string so the ids are compared by content rather than by pointer.
        const bool keqingBurst = std::string(id) == kKeqing && p.kind == PanelKind::burst;
        EXPECT_EQ(t->initiallyOpen, keqingBurst) << id << " " << t->key;
      }
    }
  }
}

// With C1 the Swimming Fish row closes the only tile of kokomi's normal panel, with no gap after
// it.
TEST_F(GroupBLinesTest, KokomiSwimmingFishEndsTheTileWithoutAGap) {
  vals().kokomiC1On = true;
  const SkillDamageModel m = model(kKokomi);
  const std::vector<const TileModel*> tiles = tilesOf(panelOf(m, PanelKind::normal));
  ASSERT_EQ(tiles.size(), 1u);
  ASSERT_FALSE(tiles[0]->children.empty());
  // get_if yields null when the last child is not a damage row, for instance a gap, which the next
  // assertion reports.
  const auto* last = std::get_if<DamageRow>(&tiles[0]->children.back());
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->label.text(), "Swimming Fish Damage:(30%HP)");
  // The hit before it keeps its gap.
  EXPECT_TRUE(std::holds_alternative<GapRow>(tiles[0]->children[tiles[0]->children.size() - 2]));
}

// Healing lines end their panel as value bars whose width is the value divided by 50, scaled with
// the context scale: 812.46 gives 16.2492 at scale 10 and 32.4984 at scale 20, and a value of 0
// gives width 0 with the label 0.0.
TEST_F(GroupBLinesTest, KokomiHealingValueLines) {
  struct Case {
    double value;
    Int scale;
    const char* label;
    double width;
  };
  const Case cases[] = {
      {812.46, 10, "Bake Kurage Regeneration:(812.5)", 812.46 / 50},
      {812.46, 20, "Bake Kurage Regeneration:(812.5)", 812.46 / 50 * 2},
      {0.0, 10, "Bake Kurage Regeneration:(0.0)", 0.0},
  };
  for (const Case& c : cases) {
    // Cases are not reset between rounds; each sets the one field it varies and passes its own
    // scale to model.
    vals().kokomiKurageRegeneration = c.value;
    const SkillDamageModel m = model(kKokomi, c.scale);
    const PanelModel& p = panelOf(m, PanelKind::skill);
    const auto* bar = std::get_if<BarRow>(&p.items.back());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->label.text(), c.label);
    EXPECT_DOUBLE_EQ(bar->width, c.width);
    EXPECT_EQ(bar->colour, (Colour{Swatch::greenAccent, 400}));
  }
  // The burst bar follows the same rule: 1234.56 prints as 1234.6 and measures 24.6912 at the
  // default scale.
  vals().kokomiNereidsAscensionRegeneration = 1234.56;
  const SkillDamageModel burstModel = model(kKokomi);
  const auto* burstBar = std::get_if<BarRow>(&panelOf(burstModel, PanelKind::burst).items.back());
  ASSERT_NE(burstBar, nullptr);
  EXPECT_EQ(burstBar->label.text(), "HP Regeneration Per Hit:(1234.6)");
  EXPECT_DOUBLE_EQ(burstBar->width, 1234.56 / 50);
}

// ---- Values against the damage formula ----------------------------------------------------

TEST_F(GroupBLinesTest, LinesPassTheirTermsExtrasAndOverrides) {
  // Each case finds one row by label and nth, compares its three values with expected, then checks
  // its value colour and label colour.
  struct Case {
    const char* what;
    const char* id;
    Tweak setup;
    PanelKind panel;
    std::string label;
    int nth;  // 1 for the variant line that follows the head of the same label
    Want want;
  };
  using enum PanelKind;
  // Builds a loop row's hits from ATK ratios and per-hit ignore flags, which must be the same
  // length; keqing's whole burst uses it for 88.0, eight 24.0 slashes and 188.8, with every third
  // hit unflagged starting from the first.
  const auto loopOf = [](std::vector<double> ratios, std::vector<bool> ignore) {
    std::vector<Hit> rows;
    for (std::size_t i = 0; i < ratios.size(); ++i) rows.push_back({atkT(ratios[i]), ignore[i]});
    return rows;
  };
  // Bases with a second term: withEm adds an allEM term, as cyno's Nine Bows does, and withHp an
  // allHP term, as kokomi's burst does.
  const auto withEm = [](double atkRatio, double emRatio) {
    return std::vector<BaseSectionItem>{{atkRatio, "allatk"}, {emRatio, "allEM"}};
  };
  const auto withHp = [](double atkRatio, double hpRatio) {
    return std::vector<BaseSectionItem>{{atkRatio, "allatk"}, {hpRatio, "allHP"}};
  };
  const std::string loop = "Normal Attack Damage/per loop:";
  const auto c4 = [](bool on) { return [on](Values& v) { v.xingqiuC4On = on; }; };
  // Kokomi's HP bonus depends on both switch and healing bonus: 15% of the healing bonus is added
  // to the hit's HP ratio, so healing 20 makes the charged term 6.78 + 3 and healing 40 the 2-hit
  // term 4.84 + 6; the kurage line gets 7.1 with no healing part, and with the burst off the
  // charged line keeps a zero HP term while the 2-hit has none.
  const auto kokomiBurst = [](bool on, double heal) {
    return [on, heal](Values& v) {
      v.kokomiNereidsAscensionOn = on;
      v.totalHealingBonus = heal;
    };
  };
  // cyno(wolf, bows, feather) sets the burst, Nine Bows and Featherfall switches; the cases expect
  // an EM term of 150 on normal hits in the burst with the bows, 250 on the bolt, and an extra of
  // 35 on the rite with Featherfall, 0 without.
  const auto cyno = [](bool wolf, bool bows, bool feather) {
    return [=](Values& v) {
      v.cynoWolfsSwiftnessOn = wolf;
      v.cynoNineBowsOn = bows;
      v.cynoFeatherfallOn = feather;
    };
  };
  // Cyno's loop in the burst: six hits with the 4-hit counted twice, and flags that leave only the
  // 1-hit and the first 4-hit taking reaction flat damage; with em above 0 each hit also gets an
  // EM term of that ratio.
  const auto cynoBurstLoop = [](double em) {
    std::vector<Hit> rows;
    const double hits[] = {31.7, 35.6, 45.5, 45.5, 45.5, 48.3};  // 4-hit twice
    const bool ignore[] = {false, true, true, false, true, true};
    for (int i = 0; i < 6; ++i) {
      std::vector<BaseSectionItem> t = {{hits[i], "allatk"}};
      if (em > 0) t.push_back({em, "allEM"});
      rows.push_back({t, ignore[i]});
    }
    return rows;
  };

  // Vaporize rows expect the terms of the line above them with factor 2.0. Xingqiu's C4 scales the
  // rainscreen ratios by 1.5, 168.0 to 252.0; yelan's C6 barb is 1.56 × 11.58 = 18.0648% of HP;
  // fischl's C2 turns the summon's 115.4 into 315.4 and Stellar Predator is 152.7% of the 124.0
  // charged aim ratio, 189.348; tighnari's C1 adds crit rate 15 only to charged-kind lines;
  // nilou's C1 and C4 pass extras 65 and 50, and 0 when off.
  const std::vector<Case> cases = {
      // xingqiu
      {"xingqiu loop counts 3 and 5 twice",
       kXingqiu,
       none,
       normal,
       loop,
       0,
       {loopOf({31.7, 35.6, 45.5, 45.5, 45.5, 48.3, 48.3}, std::vector<bool>(7, false)), {}, "physical", "normal"}},
      {"xingqiu 3-hit shows one hit", kXingqiu, none, normal, "3-Hit Damage:(45.5% \u00d72)", 0,
       one(atkT(45.5), "physical", "normal")},
      {"xingqiu charged", kXingqiu, none, normal, "Charged Attack Damage:(55.12%)", 0,
       one(atkT(55.1234), "physical", "charged")},
      {"xingqiu rainscreen C4", kXingqiu, c4(true), skill, "Guhua Sword:Fatal Rainscreen 1hit Damage:(168.0%)", 0,
       one(atkT(168.0 * 1.5), "hydro", "skill")},
      {"xingqiu rainscreen C4 vaporize", kXingqiu, c4(true), skill, vap, 1,
       one(atkT(191.0 * 1.5), "hydro", "skill", 2.0)},
      {"xingqiu rainscreen", kXingqiu, c4(false), skill, "Guhua Sword:Fatal Rainscreen 2hit Damage:(191.0%)", 0,
       one(atkT(191.0), "hydro", "skill")},
      {"xingqiu rainscreen vaporize", kXingqiu, c4(false), skill, vap, 0, one(atkT(168.0), "hydro", "skill", 2.0)},
      {"xingqiu raincutter vaporize", kXingqiu, none, burst, vap, 0, one(atkT(54.3), "hydro", "burst", 2.0)},
      // yelan
      {"yelan barb", kYelan, none, normal, "Breakthrough Barb Damage:(11.58%)", 0, one(hpT(11.58), "hydro", "charged")},
      {"yelan barb vaporize", kYelan, none, normal, vap, 0, one(hpT(11.58), "hydro", "charged", 2.0)},
      {"yelan hit", kYelan, none, normal, "4-Hit Damage:(45.5%)", 0, one(atkT(45.5), "physical", "normal")},
      {"yelan aimed shot", kYelan, none, normal, "Aim Shoot Damage:(43.9%)", 0, one(atkT(43.9), "physical", "normal")},
      {"yelan charged aimed shot", kYelan, none, normal, "Charged Aim Shoot Damage:(124.0%)", 0,
       one(atkT(124.0), "hydro", "charged")},
      {"yelan charged aimed shot vaporize", kYelan, none, normal, vap, 1, one(atkT(124.0), "hydro", "charged", 2.0)},
      {"yelan special barb", kYelan, [](Values& v) { v.yelanC6On = true; }, normal,
       "Special Breakthrough Barb Damage:(11.58% * 156%)", 0, one(hpT(1.56 * 11.58), "hydro", "charged")},
      {"yelan special barb vaporize", kYelan, [](Values& v) { v.yelanC6On = true; }, normal, vap, 2,
       one(hpT(1.56 * 11.58), "hydro", "charged", 2.0)},
      {"yelan lifeline", kYelan, none, skill, "Lingering Lifeline Damage:(22.6%)", 0, one(hpT(22.6), "hydro", "skill")},
      {"yelan throw once", kYelan, none, burst, "Exquisite Throw Damage:(4.87% \u00d7 3)", 0,
       one(hpT(4.87), "hydro", "burst")},
      {"yelan additional throw", kYelan, [](Values& v) { v.yelanC2On = true; }, burst,
       "Addtional Exquisite Throw Damage:(14%)", 0, one(hpT(14), "hydro", "burst")},
      {"yelan additional throw vaporize", kYelan, [](Values& v) { v.yelanC2On = true; }, burst, vap, 2,
       one(hpT(14), "hydro", "burst", 2.0)},
      // tartaglia
      {"tartaglia charged aim", kTartaglia, none, normal, "Charged Aim Shoot Damage:(124.0%)", 0,
       one(atkT(124.0), "hydro", "charged")},
      {"tartaglia 6-hit", kTartaglia, none, normal, "6-Hit Damage:(57.7%)", 0, one(atkT(57.7), "physical", "normal")},
      {"tartaglia flash once", kTartaglia, none, normal, "Riptide Flash Damage:(12.4% \u00d7 3)", 0,
       one(atkT(12.4), "hydro", "normal")},
      {"tartaglia riptide burst", kTartaglia, none, normal, "Riptide Burst Damage:(62.0%)", 0,
       one(atkT(62.0), "hydro", "normal")},
      {"tartaglia stance loop",
       kTartaglia,
       none,
       skill,
       "Raging Tide Normal Attack Damage/per loop:",
       0,
       {loopOf({38.9, 41.6, 56.3, 60.0, 55.4, 71.0}, std::vector<bool>(6, false)), {}, "hydro", "normal"}},
      {"tartaglia stance change", kTartaglia, none, skill, "Raging Tide Stance Change Damage:(72.0%)", 0,
       one(atkT(72.0), "hydro", "skill")},
      {"tartaglia melee hit", kTartaglia, none, skill, "3-Hit Damage:(56.3%)", 0, one(atkT(56.3), "hydro", "normal")},
      {"tartaglia melee charged", kTartaglia, none, skill, "Charged Attack Damage:(110.456%)", 0,
       one(atkT(110.456), "hydro", "charged")},
      {"tartaglia slash", kTartaglia, none, skill, "Riptide Slash Damage:(60.2%)", 0,
       one(atkT(60.2), "hydro", "skill")},
      {"tartaglia ranged vaporize", kTartaglia, none, burst, vap, 1, one(atkT(378.4), "hydro", "burst", 2.0)},
      // kokomi
      {"kokomi charged, burst off", kKokomi, kokomiBurst(false, 20), normal, "Charged Attack Damage:(55.1234%)", 0,
       one(withHp(55.1234, 0), "hydro", "charged")},
      {"kokomi charged, burst on", kKokomi, kokomiBurst(true, 20), normal, "Charged Attack Damage:(55.1234%)", 0,
       one(withHp(55.1234, 6.78 + 3), "hydro", "charged")},
      {"kokomi hit, burst on", kKokomi, kokomiBurst(true, 40), normal, "2-Hit Damage:(35.6%)", 0,
       one(withHp(35.6, 4.84 + 6), "hydro", "normal")},
      {"kokomi hit, burst off", kKokomi, kokomiBurst(false, 40), normal, "2-Hit Damage:(35.6%)", 0,
       one(atkT(35.6), "hydro", "normal")},
      {"kokomi plunge", kKokomi, none, normal, "High Plunge Damage:(141.9%)", 0, one(atkT(141.9), "hydro", "plunge")},
      {"kokomi fish", kKokomi, [](Values& v) { v.kokomiC1On = true; }, normal, "Swimming Fish Damage:(30%HP)", 0,
       one(hpT(30), "hydro", "other")},
      {"kokomi kurage, burst on, no healing part", kKokomi, kokomiBurst(true, 40), skill,
       "Bake Kurage Damage:(109.19%)", 0, one(withHp(109.19, 7.1), "hydro", "skill")},
      {"kokomi kurage, burst off", kKokomi, kokomiBurst(false, 40), skill, "Bake Kurage Damage:(109.19%)", 0,
       one(atkT(109.19), "hydro", "skill")},
      {"kokomi burst", kKokomi, kokomiBurst(false, 0), burst, "Nereid's Ascension:(10.4%)", 0,
       one(hpT(10.4), "hydro", "burst")},
      // tighnari
      {"tighnari charged aim C1", kTighnari, [](Values& v) { v.tighnariC1On = true; }, normal,
       "Charged Aim Shoot Damage:(223.0%)", 0, one(atkT(223.0), "dendro", "charged", 1.0, {}, 15)},
      {"tighnari charged aim", kTighnari, none, normal, "Charged Aim Shoot Damage:(223.0%)", 0,
       one(atkT(223.0), "dendro", "charged")},
      {"tighnari hit never gets C1", kTighnari, [](Values& v) { v.tighnariC1On = true; }, normal,
       "3-Hit Damage:(45.5% \u00d72)", 0, one(atkT(45.5), "physical", "normal")},
      {"tighnari plunge never gets C1", kTighnari, [](Values& v) { v.tighnariC1On = true; }, normal,
       "Plunge Damage:(56.8%)", 0, one(atkT(56.8), "physical", "plunge")},
      {"tighnari wreath C1", kTighnari, [](Values& v) { v.tighnariC1On = true; }, normal, "Wreath Arrow DMG:(46.0%)", 0,
       one(atkT(46.0), "dendro", "charged", 1.0, {}, 15)},
      {"tighnari clusterbloom one hit C1", kTighnari, [](Values& v) { v.tighnariC1On = true; }, normal,
       "Clusterbloom Arrow DMG:(39.2%) \u00d74", 0, one(atkT(39.2), "dendro", "charged", 1.0, {}, 15)},
      {"tighnari C6 arrow C1", kTighnari, [](Values& v) { v.tighnariC1On = v.tighnariC6On = true; }, normal,
       "Clusterbloom Arrow DMG:(150%)", 0, one(atkT(150), "dendro", "charged", 1.0, {}, 15)},
      {"tighnari C6 arrow", kTighnari, [](Values& v) { v.tighnariC6On = true; }, normal,
       "Clusterbloom Arrow DMG:(150%)", 0, one(atkT(150), "dendro", "charged")},
      {"tighnari mine", kTighnari, none, skill, "Vijnana-Phala Mine DMG:(148.0%)", 0,
       one(atkT(148.0), "dendro", "skill")},
      {"tighnari shaft", kTighnari, none, burst, "Secondary Tanglevine Shaft DMG:(130.0% * 6)", 0,
       one(atkT(130.0), "dendro", "burst")},
      // nilou
      {"nilou charged", kNilou, none, normal, "Charged Attack Damage:(55.12%)", 0,
       one(atkT(55.1234), "physical", "charged")},
      {"nilou plunge", kNilou, none, normal, "PhysicalPlunge Damage:(56.8%)", 0, one(atkT(56.8), "physical", "plunge")},
      {"nilou dance", kNilou, none, skill, "Whirling Steps 2Hit DMG:(6.07%HP)", 0, one(hpT(6.07), "hydro", "skill")},
      {"nilou illusion C1", kNilou, [](Values& v) { v.nilouC1On = true; }, skill, "Luminous Illusion DMG:(7.17%HP)", 0,
       one(hpT(7.17), "hydro", "skill", 1.0, {65})},
      {"nilou illusion", kNilou, [](Values& v) { v.nilouC1On = false; }, skill, "Luminous Illusion DMG:(7.17%HP)", 0,
       one(hpT(7.17), "hydro", "skill", 1.0, {0})},
      {"nilou abzendegi C4", kNilou, [](Values& v) { v.nilouC4On = true; }, burst, "Dance of Abzendegi DMG:(18.43%HP)",
       0, one(hpT(18.43), "hydro", "burst", 1.0, {50})},
      {"nilou aeon vaporize C4", kNilou, [](Values& v) { v.nilouC4On = true; }, burst, vap, 1,
       one(hpT(22.53), "hydro", "burst", 2.0, {50})},
      {"nilou aeon vaporize", kNilou, [](Values& v) { v.nilouC4On = false; }, burst, vap, 1,
       one(hpT(22.53), "hydro", "burst", 2.0, {0})},
      // cyno
      {"cyno loop in the burst with the bows",
       kCyno,
       cyno(true, true, true),
       normal,
       loop,
       0,
       {cynoBurstLoop(150), {}, "electro", "normal"}},
      {"cyno loop in the burst",
       kCyno,
       cyno(true, false, true),
       normal,
       loop,
       0,
       {cynoBurstLoop(0), {}, "electro", "normal"}},
      {"cyno loop outside the burst",
       kCyno,
       cyno(false, true, true),
       normal,
       loop,
       0,
       {loopOf({31.7, 35.6, 45.5, 45.5, 45.5}, std::vector<bool>(5, true)), {}, "physical", "normal"}},
      {"cyno hit in the burst with the bows", kCyno, cyno(true, true, true), normal, "1-Hit Damage:(31.7%)", 0,
       one(withEm(31.7, 150), "electro", "normal")},
      {"cyno hit in the burst", kCyno, cyno(true, false, true), normal, "4-Hit Damage:(45.5% \u00d72)", 0,
       one(atkT(45.5), "electro", "normal")},
      {"cyno hit outside the burst", kCyno, cyno(false, true, true), normal, "3-Hit Damage:(45.5% \u00d72)", 0,
       one(atkT(45.5), "physical", "normal")},
      {"cyno 5-hit with the bows", kCyno, cyno(true, true, true), normal, "5-Hit Damage:(48.3%)", 0,
       one(withEm(48.3, 150), "electro", "normal")},
      {"cyno charged never gets the bows", kCyno, cyno(true, true, true), normal,
       "PhysicalCharged Attack Damage:(55.12%)", 0, one(atkT(55.1234), "electro", "charged")},
      {"cyno charged outside the burst", kCyno, cyno(false, true, true), normal,
       "PhysicalCharged Attack Damage:(55.12%)", 0, one(atkT(55.1234), "physical", "charged")},
      {"cyno plunge never gets the bows", kCyno, cyno(true, true, true), normal, "Low Plunge Damage:(113.6%)", 0,
       one(atkT(113.6), "electro", "plunge")},
      {"cyno rite with the feather", kCyno, cyno(true, true, true), skill, "Mortuary Rite DMG:(104.4%)", 0,
       one(atkT(104.4), "electro", "skill", 1.0, {35})},
      {"cyno rite", kCyno, cyno(true, true, false), skill, "Mortuary Rite DMG:(104.4%)", 0,
       one(atkT(104.4), "electro", "skill", 1.0, {0})},
      {"cyno soulfarer", kCyno, cyno(false, true, true), skill, "Secret Rite: Chasmic Soulfarer DMG:(156.8%)", 0,
       one(atkT(156.8), "electro", "skill")},
      {"cyno bolt with the bows outside the burst", kCyno, cyno(false, true, true), skill,
       "Duststalker Bolt DMG:(100%)", 0, one(withEm(100, 250), "electro", "skill")},
      {"cyno bolt", kCyno, cyno(true, false, true), skill, "Duststalker Bolt DMG:(100%)", 0,
       one(atkT(100), "electro", "skill")},
      // nahida (the Tri-Karma lines have their own test)
      {"nahida charged", kNahida, none, normal, "Charged Attack Damage:(55.12%)", 0,
       one(atkT(55.1234), "dendro", "charged")},
      {"nahida hit", kNahida, none, normal, "4-Hit Damage:(45.5%)", 0, one(atkT(45.5), "dendro", "normal")},
      {"nahida plunge", kNahida, none, normal, "High Plunge Damage:(141.9%)", 0, one(atkT(141.9), "dendro", "plunge")},
      {"nahida hold", kNahida, none, skill, "All Schemes to Know Hold DMG:(130.4%)", 0,
       one(atkT(130.4), "dendro", "skill")},
      // keqing
      {"keqing infused charged", kKeqing, [](Values& v) { v.keqingElectroInfusionOn = true; }, normal,
       "Charged Attack Damage:(55.12%)", 0, one(atkT(55.1234), "electro", "charged")},
      {"keqing plain hit", kKeqing, [](Values& v) { v.keqingElectroInfusionOn = false; }, normal,
       "5-Hit Damage:(48.3%)", 0, one(atkT(48.3), "physical", "normal")},
      {"keqing plain plunge", kKeqing, [](Values& v) { v.keqingElectroInfusionOn = false; }, normal,
       "Low Plunge Damage:(113.6%)", 0, one(atkT(113.6), "physical", "plunge")},
      {"keqing skill without infusion", kKeqing, [](Values& v) { v.keqingElectroInfusionOn = false; }, skill,
       "Thunderclap Slash DMG:(84.0%)", 0, one(atkT(84.0), "electro", "skill")},
      {"keqing AoE", kKeqing, [](Values& v) { v.keqingC1On = true; }, skill, "AoE Electro DMG:(50%)", 0,
       one(atkT(50), "electro", "skill")},
      {"keqing whole burst",
       kKeqing,
       [](Values& v) { v.keqingElectroInfusionOn = false; },
       burst,
       "Starward Sword whole DMG:",
       0,
       {loopOf({88.0, 24.0, 24.0, 24.0, 24.0, 24.0, 24.0, 24.0, 24.0, 188.8},
               {false, true, true, false, true, true, false, true, true, false}),
        {},
        "electro",
        "burst"}},
      {"keqing slash", kKeqing, none, burst, "Starward Sword Consecutive Slash DMG:(24.0%)", 0,
       one(atkT(24.0), "electro", "burst")},
      // fischl
      {"fischl loop",
       kFischl,
       none,
       normal,
       loop,
       0,
       {loopOf({31.7, 35.6, 45.5, 45.5, 48.3}, std::vector<bool>(5, false)), {}, "physical", "normal"}},
      {"fischl aimed shot", kFischl, none, normal, "Aim Shoot Damage:(43.9%)", 0,
       one(atkT(43.9), "physical", "normal")},
      {"fischl charged aimed shot", kFischl, none, normal, "Charged Aim Shoot Damage:(124.0%)", 0,
       one(atkT(124.0), "electro", "charged")},
      {"fischl raven", kFischl, [](Values& v) { v.fischlC1On = true; }, normal, "Raven eyes Joint attack DMG:(22%)", 0,
       one(atkT(22), "physical", "normal")},
      {"fischl summoning C2", kFischl, [](Values& v) { v.fischlC2On = true; }, skill,
       "Oz\u2019s Summoning DMG:(115.4%)", 0, one(atkT(315.4), "electro", "skill")},
      {"fischl summoning", kFischl, [](Values& v) { v.fischlC2On = false; }, skill, "Oz\u2019s Summoning DMG:(115.4%)",
       0, one(atkT(115.4), "electro", "skill")},
      {"fischl stellar predator", kFischl, [](Values& v) { v.fischlStellarPredatorOn = true; }, skill,
       "Stellar Predator DMG:(152.7%Charged Aim Shoot Damage)", 0, one(atkT(124.0 * 152.7 / 100), "electro", "skill")},
      {"fischl hex", kFischl, [](Values& v) { v.fischlSinfulHexOn = true; }, skill,
       "Undone Be Thy Sinful Hex DMG:(80%)", 0, one(atkT(80), "electro", "skill")},
      {"fischl joint", kFischl, [](Values& v) { v.fischlC6On = true; }, skill, "Oz\u2019s Joint attack DMG:(30%)", 0,
       one(atkT(30), "electro", "skill")},
      {"fischl additional", kFischl, [](Values& v) { v.fischlC4On = true; }, burst, "Additional DMG:(222%)", 0,
       one(atkT(222), "electro", "burst")},
  };
  // Each case rebuilds from fresh values; the expected first mode must exceed 0, so a case whose
  // terms evaluate to nothing cannot pass by matching a zero row.
  for (const Case& c : cases) {
    resetValues();
    setBuild(vals());
    c.setup(vals());
    const SkillDamageModel m = model(c.id);
    const std::vector<DamageRow> rows = damageRowsOf(panelOf(m, c.panel));
    const DamageRow* row = findRow(rows, c.label, c.nth);
    ASSERT_NE(row, nullptr) << c.what;
    const std::array<double, 3> want = expected(c.want);
    EXPECT_GT(want[0], 0.0) << c.what;
    for (std::size_t i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(row->values[i], want[i]) << c.what << " mode " << i;
    // The first value colour is the element's text swatch at shade 500, so a line computed under
    // the wrong element fails here too; the label is red only on Vaporize rows.
    const Swatch s = elementTextSwatch(c.want.elem);
    EXPECT_EQ(row->colours[0], (Colour{s, 500})) << c.what;
    EXPECT_EQ(row->labelColour, c.label == vap ? red : black) << c.what;
  }
}

// Unlike the other case loops, nothing is reset here, so each setup builds on the previous one:
// the third case only turns the burst off and keeps Nine Bows off from the second.
TEST_F(GroupBLinesTest, ReactionFlatDamageReachesOnlyTheUnflaggedRows) {
  // Keqing's whole burst and cyno's loop in the burst differ from the all-flagged sum by
  // the flat damage of exactly the unflagged rows (4 and 2 of them).
  struct Case {
    const char* id;
    Tweak setup;
    PanelKind panel;
    int unflagged;
  };
  const Case cases[] = {
      {kKeqing, none, PanelKind::burst, 4},
      {kCyno,
       [](Values& v) {
         v.cynoWolfsSwiftnessOn = true;
         v.cynoNineBowsOn = false;
       },
       PanelKind::normal, 2},
      {kCyno, [](Values& v) { v.cynoWolfsSwiftnessOn = false; }, PanelKind::normal, 0},
  };
  for (const Case& c : cases) {
    c.setup(vals());
    vals().aggravateFlatDmg = 1000.0;
    // Only the panel's first damage row is read, in mode 0, which the reference hit below matches
    // with DamageMode::nonCrit; the summed row is taken to lead the panel.
    const double with = damageRowsOf(panelOf(model(c.id), c.panel)).front().values[0];
    vals().aggravateFlatDmg = 0.0;
    const double without = damageRowsOf(panelOf(model(c.id), c.panel)).front().values[0];
    // One flat addition: an electro hit of nothing but the flat damage.
    vals().aggravateFlatDmg = 1000.0;
    const DamageOptions o;
    // The reference hit has no terms and no extras, so its damage comes from the flat addition
    // alone; it is electro for both characters, with the burst kind for keqing's panel and the
    // normal kind for cyno's, and with no unflagged rows the expected difference is 0.
    const double flatOnly =
        c.unflagged == 0
            ? 0.0
            : calcDMG(std::vector<BaseSectionItem>{}, std::vector<double>{}, Element::electro,
                      c.panel == PanelKind::burst ? AttackKind::burst : AttackKind::normal, DamageMode::nonCrit, o);
    EXPECT_NEAR(with - without, c.unflagged * flatOnly, 1e-6) << c.id << " " << c.unflagged;
  }
}

// Raises total ATK from 2000 to 3000 between two builds of the same row and compares mode 1
// values: lines built on HP terms alone must not move, while ATK lines must grow.
TEST_F(GroupBLinesTest, HpLinesIgnoreAtk) {
  // Yelan's barb, skill and burst and nilou's skill and burst lines scale with HP only;
  // the plain hits scale with ATK.
  struct Case {
    const char* id;
    PanelKind panel;
    std::string label;
    bool followsAtk;
  };
  const Case cases[] = {
      {kYelan, PanelKind::normal, "Breakthrough Barb Damage:(11.58%)", false},
      {kYelan, PanelKind::skill, "Lingering Lifeline Damage:(22.6%)", false},
      {kYelan, PanelKind::burst, "Depth-Clarion Dice Damage:(7.31%)", false},
      {kYelan, PanelKind::normal, "1-Hit Damage:(31.7%)", true},
      {kYelan, PanelKind::normal, "High Plunge Damage:(141.9%)", true},
      {kNilou, PanelKind::skill, "Water Wheel DMG:(5.6%HP)", false},
      {kNilou, PanelKind::burst, "Lingering Aeon DMG:(22.53%HP)", false},
      {kKokomi, PanelKind::burst, "Nereid's Ascension:(10.4%)", false},
  };
  // Returns -1 when the label is not shown, which the ASSERT_GT on the first read then reports.
  const auto value = [](const Case& c) {
    const std::vector<DamageRow> rows = damageRowsOf(panelOf(model(c.id), c.panel));
    const DamageRow* row = findRow(rows, c.label);
    return row ? row->values[1] : -1.0;
  };
  for (const Case& c : cases) {
    vals().totalAtk = 2000.0;
    const double before = value(c);
    ASSERT_GT(before, 0.0) << c.label;
    vals().totalAtk = 3000.0;
    const double after = value(c);
    if (c.followsAtk) {
      EXPECT_GT(after, before) << c.label;
    } else {
      EXPECT_DOUBLE_EQ(after, before) << c.label;
    }
  }
}

// ---- nahida's Tri-Karma Purification --------------------------------------------------------

TEST_F(GroupBLinesTest, NahidaMasteryBonusAndCritRate) {
  // Expected EM extra and crit rate follow mastery above 200 at 0.1 and 0.03 per point, capped at
  // 80 and 24: 201 gives 0.1 and 0.03, anything from 1000 up gives 80 and 24, and at 200 or below
  // the extra is absent while the crit rate is still present as 0.
  struct Case {
    Int totalEm;
    std::optional<double> emBonus;
    double critRate;
  };
  const Case cases[] = {
      {0, std::nullopt, 0.0}, {200, std::nullopt, 0.0}, {201, 0.1, 0.03},
      {1000, 80.0, 24.0},     {1001, 80.0, 24.0},       {2000, 80.0, 24.0},
  };
  const std::string triKarma = "Tri-Karma Purification DMG:(103.2%ATK+206.4%EM)";
  const std::string oblivion = "Tri-Karma Purification: Karmic Oblivion DMG:(200%ATK+400%EM)";
  // C6 makes the Karmic Oblivion line exist and the Illusory Heart switch off keeps the first
  // extra absent, so only the EM extra varies across cases.
  vals().nahidaC6On = true;
  vals().nahidaIllusoryHeartOn = false;
  for (const Case& c : cases) {
    vals().totalEm = c.totalEm;
    const PanelContext pc = ctx();
    for (const std::string& label : {triKarma, oblivion}) {
      const Line* line = tableLine(kNahida, PanelKind::skill, label, pc);
      ASSERT_NE(line, nullptr) << label;
      ASSERT_EQ(line->extras.size(), 2u);
      EXPECT_FALSE(line->extras[0].eval(pc).present()) << c.totalEm;
      const Num em = line->extras[1].eval(pc);
      EXPECT_EQ(em.present(), c.emBonus.has_value()) << c.totalEm;
      if (c.emBonus) {
        EXPECT_DOUBLE_EQ(em.value(), *c.emBonus) << c.totalEm;
      }
      const Num cr = line->critRateBonus.eval(pc);
      ASSERT_TRUE(cr.present()) << c.totalEm;
      EXPECT_DOUBLE_EQ(cr.value(), c.critRate) << c.totalEm;
    }
    // The panel hands the same values to the formula.
    const std::vector<DamageRow> rows = damageRowsOf(panelOf(model(kNahida), PanelKind::skill));
    // The expected call drops an absent extra rather than passing 0, so the formula gets one extra
    // when the bonus applies and none otherwise.
    std::vector<double> extras;
    if (c.emBonus) extras.push_back(*c.emBonus);
    const struct {
      std::string label;
      std::vector<BaseSectionItem> terms;
    } triKarmaLines[] = {
        {triKarma, {{103.2, "allatk"}, {206.4, "allEM"}}},
        {oblivion, {{200, "allatk"}, {400, "allEM"}}},
    };
    for (const auto& l : triKarmaLines) {
      const DamageRow* row = findRow(rows, l.label);
      ASSERT_NE(row, nullptr) << l.label;
      const std::array<double, 3> want = expected(one(l.terms, "dendro", "skill", 1.0, extras, c.critRate));
      for (std::size_t i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(row->values[i], want[i]) << l.label << " " << c.totalEm;
    }
  }
}

// extras[0] is the pyro bonus: present only with the switch on and a count of 1 or 2, giving
// setBuild's 14.9 or 22.3.
TEST_F(GroupBLinesTest, NahidaPyroBonusFollowsTheSwitchAndTheCount) {
  struct Case {
    bool on;
    Int count;
    std::optional<double> bonus;
  };
  const Case cases[] = {
      {true, 0, std::nullopt}, {true, 1, 14.9},          {true, 2, 22.3},
      {true, 3, std::nullopt}, {false, 1, std::nullopt}, {false, 2, std::nullopt},
  };
  const std::string triKarma = "Tri-Karma Purification DMG:(103.2%ATK+206.4%EM)";
  // EM 500 fixes the mastery extra at 30 and the crit rate at 9.0, 300 × 0.03, so only the pyro
  // extra changes between cases.
  vals().totalEm = 500;
  for (const Case& c : cases) {
    vals().nahidaIllusoryHeartOn = c.on;
    vals().nahidaPyroCount = c.count;
    const Line* line = tableLine(kNahida, PanelKind::skill, triKarma, ctx());
    ASSERT_NE(line, nullptr);
    const Num pyro = line->extras.at(0).eval(ctx());
    EXPECT_EQ(pyro.present(), c.bonus.has_value()) << c.on << " " << c.count;
    if (c.bonus) {
      EXPECT_DOUBLE_EQ(pyro.value(), *c.bonus);
    }

    // The pyro bonus comes first and the EM bonus second, matching the order of the table line's
    // extras.
    std::vector<double> extras;
    if (c.bonus) extras.push_back(*c.bonus);
    extras.push_back(30.0);  // (500 - 200) x 0.1
    const DamageRow* row = findRow(damageRowsOf(panelOf(model(kNahida), PanelKind::skill)), triKarma);
    ASSERT_NE(row, nullptr);
    const std::array<double, 3> want =
        expected(one({{103.2, "allatk"}, {206.4, "allEM"}}, "dendro", "skill", 1.0, extras, 9.0));
    // Only mode 1 is compared here; the three modes are covered by NahidaMasteryBonusAndCritRate.
    EXPECT_DOUBLE_EQ(row->values[1], want[1]) << c.on << " " << c.count;
  }
}

// No row of nahida's normal or skill panel may use a swatch other than lightGreen, hits and
// plunges included, on setBuild's values with no switches set.
TEST_F(GroupBLinesTest, NahidaHasNoPhysicalLine) {
  for (PanelKind kind : {PanelKind::normal, PanelKind::skill}) {
    for (const DamageRow& r : damageRowsOf(panelOf(model(kNahida), kind))) {
      EXPECT_EQ(r.colours[0].swatch, Swatch::lightGreen) << r.label.text();
    }
  }
}

// ---- The start build on the shipped catalogue ----------------------------------------------

class GroupBDefaultBuildTest : public ShippedCatalogueTest {};

// Every damage row needs a non-empty label, and expectFiniteRows checks each panel's rows; what
// names the character and phase in failures.
void expectFinitePanels(const SkillDamageModel& m, const std::string& what) {
  for (const PanelModel& p : m.panels) {
    for (const DamageRow& d : damageRowsOf(p)) EXPECT_FALSE(d.label.text().empty()) << what;
    expectFiniteRows(p, what);
  }
}

// Runs on the shipped catalogue's start values, not setBuild: each character must load, show
// exactly its listed panels in order, give finite rows, lead each shown character panel with a
// positive first mode, then stay finite with every switch on.
TEST_F(GroupBDefaultBuildTest, EveryCharacterShowsFiniteLines) {
  using enum PanelKind;
  struct Case {
    const char* id;
    std::vector<PanelKind> panels;
  };
  const Case cases[] = {
      {kXingqiu, {normal, skill, burst, reactions}},
      {kYelan, {normal, skill, burst, reactions}},
      {kTartaglia, {normal, skill, burst, reactions}},
      {kKokomi, {normal, skill, burst, reactions}},
      {kTighnari, {normal, skill, burst, reactions}},
      {kNilou, {normal, skill, burst, reactions}},
      {kCyno, {normal, skill, reactions}},
      {kNahida, {normal, skill, reactions}},
      {kKeqing, {normal, skill, burst, reactions}},
      {kFischl, {normal, skill, burst, reactions}},
  };
  // Snapshot of the start values, restored before each character, so the switches flipped at the
  // end of one case do not reach the next.
  const Values startValues = vals();
  for (const Case& c : cases) {
    vals() = startValues;
    ASSERT_NO_THROW(selectCharacter(c.id)) << c.id;
    const SkillDamageModel m = buildSkillDamageModel();
    std::vector<PanelKind> kinds;
    for (const PanelModel& p : m.panels) kinds.push_back(p.kind);
    EXPECT_EQ(kinds, c.panels) << c.id;
    expectFinitePanels(m, c.id);
    // The first line of each character panel deals damage.
    for (PanelKind k : {normal, skill, burst}) {
      const PanelModel* p = m.panel(k);
      // Cyno and nahida list no burst panel, so a panel that is not shown is skipped rather than
      // failed.
      if (!p) continue;
      const std::vector<DamageRow> rows = damageRowsOf(*p);
      ASSERT_FALSE(rows.empty()) << c.id;
      EXPECT_GT(rows.front().values[0], 0.0) << c.id << " " << rows.front().label.text();
    }

    // Every conditional line switched on.
    Values& v = vals();
    // Every character's switches are set whichever character is selected, and nahidaPyroCount 2
    // picks the second pyro bonus; buildcalc then runs before the model is built again, and that
    // all-on model must stay finite.
    v.xingqiuC4On = v.yelanC2On = v.yelanC6On = v.kokomiNereidsAscensionOn = v.kokomiC1On = true;
    v.tighnariC1On = v.tighnariC6On = v.nilouC1On = v.nilouC4On = true;
    v.cynoWolfsSwiftnessOn = v.cynoFeatherfallOn = v.cynoNineBowsOn = true;
    v.nahidaIllusoryHeartOn = v.nahidaC6On = v.keqingC1On = true;
    v.fischlStellarPredatorOn = v.fischlSinfulHexOn = v.fischlC1On = v.fischlC2On = v.fischlC4On = v.fischlC6On = true;
    v.nahidaPyroCount = 2;
    buildcalc();
    expectFinitePanels(buildSkillDamageModel(), std::string(c.id) + " all on");
  }
}

}  // namespace
