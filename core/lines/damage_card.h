#pragma once

// The damage card: one picture that sums up the build. The model holds every text,
// value and width the canvas draws; the canvas computes nothing.

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calc/snapshot.h"
#include "catalogue/artifact_attribute.h"
#include "catalogue/enums.h"
#include "lines/card_table.h"
#include "lines/panel_model.h"

namespace talmora::lines {

// The card's bar widths: the non-crit box 400 wide, the others 400 × v / v(non-crit);
// all 0 when the non-crit value is 0 or a width would not be finite.
std::array<double, 3> cardBarWidths(const std::array<double, 3>& values);

// A title over a plain bar.
struct CardPlainRow {
  LabelText label;
  double width = 0.0;
  double height = 0.0;
  Colour colour;
  bool selectable = false;
};

// A damage bar (texts one decimal, widths by cardBarWidths), a plain bar or a gap.
using CardRow = std::variant<DamageRow, CardPlainRow, GapRow>;

// The rows of a section.
std::vector<CardRow> evaluateCardSection(const CardSection& section, const PanelContext& ctx);

struct CardStatRow {
  std::string_view label;  // translation key
  std::string value;
  std::string second;  // "" for none
};

struct CardArtifactRow {
  std::string_view label;  // translation key
  std::string value;
};

struct CardArtifactBox {
  ArtifactType slot = ArtifactType::flower;
  std::string_view icon;  // the slot's icon asset
  CardArtifactRow main;   // value without a "%"
  std::vector<CardArtifactRow> subs;
};

struct CardChip {
  LabelText text;
  bool translateWhole = false;  // the joined text is looked up once more
};

struct DamageCardModel {
  std::string characterId;  // begins the saved file's name
  ElementType element = ElementType::diy;
  std::string characterImage;  // large picture's asset path, "" when unknown
  std::string characterName;   // in the card's language, for a stand-in picture
  std::string weaponImage;
  std::string weaponName;
  std::string setIconA;
  std::string setIconB;
  std::string_view setNameA;  // translation keys, "" for an unknown set
  std::string_view setNameB;

  std::string constellation;  // "C2"
  std::string level;          // "Lv 90"
  std::string refinement;     // "R1"
  std::string weaponLevel;    // "LV 90"
  std::array<std::string, 3> talentLevels;

  std::array<CardStatRow, 7> stats;
  std::array<CardArtifactBox, 5> artifacts;

  std::string rank;
  std::string allPt;
  std::string slotPts;  // "a+b+c+d+e"

  std::string enemyName;  // translation key
  std::string enemyLevel;
  std::vector<CardChip> chips;
  bool noBuffMessage = true;
  std::string note;  // "" for no note line

  LabelText footer;  // "Character Damage Card Made by <title> ver <name>3.2"
  std::vector<CardRow> damage;
};

// The card of a snapshot of the state and its five artifact slots; reads nothing else of
// the state (the catalogue gives the pictures, and the names in `language`: "en", "zh",
// "ja").
DamageCardModel buildDamageCard(const Snapshot& s, const std::map<ArtifactType, ArtifactAttribute>& artifacts,
                                const std::string& language);
// The card of the running program's state.
DamageCardModel currentDamageCard(const std::string& language);

// The 51 chip switches in the card's order (the party, resonance and manual switches).
std::vector<bool Values::*> cardChipSwitches();

}  // namespace talmora::lines
