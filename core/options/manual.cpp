// The tiles of typed values: "Manual Adjusts" (a switch chip and an integer field per
// bonus) and "diy" (the custom character's multipliers, an information chip and a
// decimal field each).

#include "options/options_panel.h"

namespace talmora::options {

namespace {

using lines::key;

constexpr Colour red300{Swatch::red, 300};
constexpr Colour red200{Swatch::red, 200};

struct ManualPair {
  Label chip;
  Target on;
  Label field;
  Target value;
  int digits;
};

// In display order: pairs 1 and 2 share row 1, ... pair 11 stands alone in row 6.
std::vector<ManualPair> manualPairs() {
  return {
      {key("ATK"), W(manualatkOn), key("Bonus atk") + ":", W(manualatk), 4},
      {key("Crit Rate") + "%", W(manualCRpercentOn), key("Bonus Crit Rate") + "%:", W(manualCRpercent), 2},
      {key("ATK") + "%", W(manualatkpercentOn), key("Bonus atk") + "%:", W(manualatkpercent), 3},
      {key("Crit Damage") + "%", W(manualCDpercentOn), key("Bonus Crit Damage") + "%:", W(manualCDpercent), 3},
      {key("EM"), W(manualEMOn), key("Bonus EM") + ":", W(manualEM), 3},
      {key("Damage Bonus") + "%", W(manualDMGpercentOn), key("Damage Bonus") + "%:", W(manualDMGpercent), 3},
      {key("RES debuff"), W(manualresdebuffOn), key("Enemy Res Decrease") + ":", W(manualresdebuff), 2},
      {key("Basic ATK"), W(manualbasicatkOn), key("Bonus basic atk") + ":", W(manualbasicatk), 4},
      {key("HP") + "%", W(manualhppercentOn), key("Bonus hp") + "%:", W(manualhppercent), 3},
      {key("DEF") + "%", W(manualdefpercentOn), key("Bonus def") + "%:", W(manualdefpercent), 3},
      {key("Energy Recharge") + "%", W(manualERpercentOn), key("Bonus ER") + "%:", W(manualERpercent), 3},
  };
}

struct CustomRow {
  Label label;
  Target value;
  const char* startText;
};

std::vector<CustomRow> customRows() {
  return {
      {key("Normal Attack DMG") + "%", W(manualnormalatk), "100"},
      {key("Charged Attack DMG") + "%", W(manualchargedatk), "200"},
      {key("Plunge Damage") + "%", W(manualplungeatk), "200"},
      {key("Elemental Skill DMG") + "%", W(manualelementalskill), "300"},
      {key("Elemental Burst DMG") + "%", W(manualelementalburst), "500"},
  };
}

// The options column is too narrow for two side-by-side chip and field pairs, so a
// manual pair stands its chip above its field in a box as wide as the field.
constexpr double kManualPairWidth = 120.0;

Group manualPair(const ManualPair& p) {
  return column({switchChip(p.chip, p.on).colours(red300, red200), gap(4),
                 intField(p.field, p.value, p.digits).width(kManualPairWidth)})
      .centred()
      .width(kManualPairWidth);
}

// Likewise a multiplier's chip above its field, in a box wide enough for the longest
// label to show whole.
constexpr double kCustomPairWidth = 200.0;

// The first stands at the top of the tile; the others 10 below the field before.
Group customPair(const CustomRow& r, bool first) {
  std::vector<Node> items;
  if (!first) items.emplace_back(gap(10));
  items.emplace_back(infoChip(r.label).colours(red300, red200));
  items.emplace_back(gap(4));
  items.emplace_back(decimalField(r.label, r.value).start(r.startText).width(kCustomPairWidth));
  return column(std::move(items)).centred().width(kCustomPairWidth);
}

}  // namespace

Section manualSection() {
  const std::vector<ManualPair> pairs = manualPairs();
  std::vector<Node> body;
  for (std::size_t i = 0; i < pairs.size(); i += 2) {
    if (i > 0) body.emplace_back(gap(10));
    std::vector<Node> items{manualPair(pairs[i])};
    if (i + 1 < pairs.size()) {
      items.emplace_back(hgap(10));
      items.emplace_back(manualPair(pairs[i + 1]));
    }
    // Every row centred, so that the pairs line up in two columns.
    body.emplace_back(line(std::move(items)).centred());
  }
  Section s;
  s.key = kManualSection;
  s.title = key("Manual Adjusts");
  s.initiallyOpen = false;
  s.body = std::move(body);
  return s;
}

Section customSection() {
  std::vector<Node> body;
  for (const CustomRow& r : customRows()) body.emplace_back(line({customPair(r, body.empty())}).centred());
  Section s;
  s.key = kCustomSection;
  s.title = key("diy");
  s.initiallyOpen = true;
  s.reopens = true;
  s.shownWhen = lines::characterIs("diy");
  s.body = std::move(body);
  return s;
}

}  // namespace talmora::options
