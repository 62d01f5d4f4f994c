/*
 * Assembles the damage card model, a single picture summing up a build, from a snapshot of the
 * calculator state. The catalogue supplies the character and weapon pictures and names. The
 * snapshot gives the formatted levels, seven stat rows, five artifact boxes, the rating texts, the
 * enemy, the buff chips, a footer and the character's damage section rows. buildDamageCard does
 * all the reading, and currentDamageCard only feeds it the live global state and artifacts. The
 * chip table is built once and shared: buildDamageCard filters it by each chip's switch and
 * condition, and cardChipSwitches hands out the same switches in the same order.
 */
#include "lines/damage_card.h"

#include <cmath>

#include "calc/enemy_resistance.h"
#include "catalogue/character_ids.h"
#include "catalogue/managers.h"
#include "lines/line_eval.h"
#include "lines/stat_card.h"
#include "text/number_text.h"
#include "version.h"

namespace talmora::lines {

namespace {

// ---- Chips --------------------------------------------------------------------------

struct ChipDef {
  // Pointer to the bool member of Values that turns this chip on; buildDamageCard reads it as
  // v.*on, and cardChipSwitches returns these pointers in table order.
  bool Values::*on;
  // Kept as an unevaluated Label so amounts such as levels are read from the card's context when
  // evalLabel runs in buildDamageCard.
  Label label;
  Cond shown;  // besides the switch; empty always holds
};

// The chips in the card's order. Keys are translated piece by piece; separators and
// amounts stand as they are; a value prints as an integer.
const std::vector<ChipDef>& chipTable() {
  // Built by an immediately invoked lambda on the first call only; a function-local static is
  // initialised once, even with concurrent first callers. The entry order is both the chip order
  // on the card and the order of cardChipSwitches, so inserting an entry shifts both.
  static const std::vector<ChipDef> table = [] {
    // Joins the translated name, a literal colon and the value printed as a number. The result is
    // appended straight after the preceding piece with no separator added here, so the Bennet chip
    // reads as the burst key immediately followed by "Bennet Basic atk:" and the amount.
    const auto lv = [](const char* name, Ex value) { return key(name) + ":" + num(std::move(value)); };
    // Shared by the press and hold Shenhe skill chips, so their texts differ only in the leading
    // key.
    const Label shenhe = key("Shenhe atk") + ":" + num(V(shenheatk)) + lv("Shenhe Skill lv", V(shenheelv));
    // An empty Cond ({}) shows the chip whenever its switch is on. The Baizhu and Raiden chips add
    // !characterIs(...), so they stay hidden while that same character is the current one.
    return std::vector<ChipDef>{
        {&Values::pyro2On, key("2 Pyro") + ": " + key("ATK") + " + 25%", {}},
        {&Values::hydro2On, key("2 Hydro") + ": " + key("HP") + " + 25%", {}},
        {&Values::cryo2On, key("2 Cryo") + ": " + key("Crit Rate") + " +15%", {}},
        {&Values::geo2On, key("2 Geo") + ": " + key("DMG") + " +15% " + key("Enemy GEO res") + " -20%", {}},
        {&Values::dendro2On, key("2 Dendro") + ": " + key("EM") + " + 50", {}},
        {&Values::dendro2p1On, key("2 Dendro") + ": " + key("EM") + " + 20", {}},
        {&Values::dendro2p2On, key("2 Dendro") + ": " + key("EM") + " + 30", {}},
        {&Values::zhonglieOn, key("Zhongli(skill):Enemy All res - 20%"), {}},
        {&Values::vsetOn, key("Viridescent Venerer:Enemy Pyro/Electro/Hydro/Cryo res - 40%"), {}},
        {&Values::deepwood4On, key("Deepwood Memories:Enemy Dendro res - 30%"), {}},
        {&Values::superconductOn, key("Superconduct:Enemy Physical res - 40%"), {}},
        {&Values::tena4pOn, key("Tenacity4: ATK +20%"), {}},
        {&Values::nob4pOn, key("Noblesse Oblige 4: ATK +20%"), {}},
        {&Values::nahidaconstellation2On2, key("Nahida C2(Bloom)"), {}},
        {&Values::nahidaconstellation2On1, key("Nahida C2(Quicken)"), {}},
        {&Values::bennetqOn,
         key("Bennet(burst)") + lv("Bennet Basic atk", V(bennetbasicatk)) + lv("Bennet Burst lv", V(bennetqlv)),
         {}},
        {&Values::bennetc1On, key("Bennet(C1)"), {}},
        {&Values::kujoeOn,
         key("Kujo(skill)") + lv("Kujo Basic atk", V(kujobasicatk)) + lv("Kujo Skill lv", V(kujoelv)),
         {}},
        {&Values::kujouc6On, key("Kujo(C6)"), {}},
        {&Values::kazuhatOn, key("Kazuha(talent)") + lv("Kazuha EM", V(kazuhaem)), {}},
        {&Values::allthingsareoftheearthOn, key("Baizhu(talent)") + lv("Baizhu HP", V(baizhuhp)),
         !characterIs(kBaizhu)},
        {&Values::monaqOn, key("Mona(burst)") + lv("Mona Burst lv", V(monaqlv)), {}},
        {&Values::raideneOn, key("Raiden(skill)") + lv("Raiden skill lv", V(raidenelv)), !characterIs(kRaiden)},
        {&Values::goroue1On, key("Gorou(skill:1 geo)") + lv("Gorou skill lv", V(gorouelv)), {}},
        {&Values::goroue3On, key("Gorou(skill:3 geo)"), {}},
        {&Values::goroutalentOn, key("Gorou(talent)"), {}},
        {&Values::gorouc6On, key("Gorou(C6)"), {}},
        {&Values::yunjinqOn,
         key("Yun Jin(burst)") + lv("Yun Jin def", V(yunjindef)) + lv("Yun Jin Burst lv", V(yunjinqlv)) +
             lv("Party Elemental Types", V(yunjinpartynum)),
         {}},
        {&Values::yunjinc2On, key("Yun Jin(Constellation2)"), {}},
        {&Values::shenheepressOn, key("Shenhe(skill:press)") + shenhe, {}},
        {&Values::shenheeholdOn, key("Shenhe(skill:hold)") + shenhe, {}},
        {&Values::shenheqOn, key("Shenhe(burst)") + lv("Shenhe Burst lv", V(shenheqlv)), {}},
        {&Values::faruzanqOn, key("Faruzan(burst)") + lv("Faruzan Burst lv", V(faruzanqlv)), {}},
        {&Values::faruzantalentOn, key("Faruzan(Talent)") + lv("Faruzan basic atk", V(faruzanbasicatk)), {}},
        {&Values::faruzanc6On, key("Faruzan(C6)"), {}},
        {&Values::mikasOn, key("Mika(Talent)") + lv("Talent Stack", V(mikascount)), {}},
        {&Values::mikac6On, key("Mika(C6)"), {}},
        {&Values::dragonslayerOn, key("Thrilling Tales of Dragon Slayers(R5): ATK +48%"), {}},
        {&Values::elegyfortheendbuffOn, key("Elegy for the End") + lv("Refinement", V(elegyfortheendref)), {}},
        {&Values::freedomswornbuffOn, key("Freedom-Sworn") + lv("Refinement", V(freedomswornref)), {}},
        {&Values::manualatkOn, lv("Bonus atk", V(manualatk)), {}},
        {&Values::manualCRpercentOn, lv("Bonus Crit Rate", V(manualCRpercent)) + "%", {}},
        {&Values::manualatkpercentOn, lv("Bonus atk", V(manualatkpercent)) + "%", {}},
        {&Values::manualCDpercentOn, lv("Crit Damage", V(manualCDpercent)) + "%", {}},
        {&Values::manualEMOn, lv("Bonus EM", V(manualEM)), {}},
        {&Values::manualDMGpercentOn, lv("Damage Bonus", V(manualDMGpercent)) + "%", {}},
        {&Values::manualresdebuffOn, lv("Enemy Res Decrease", V(manualresdebuff)), {}},
        {&Values::manualbasicatkOn, lv("Bonus basic atk", V(manualbasicatk)), {}},
        {&Values::manualhppercentOn, lv("Bonus hp", V(manualhppercent)) + "%", {}},
        {&Values::manualdefpercentOn, lv("Bonus def", V(manualdefpercent)) + "%", {}},
        {&Values::manualERpercentOn, lv("Bonus ER", V(manualERpercent)) + "%", {}},
    };
  }();
  return table;
}

// ---- Stats and artifacts -------------------------------------------------------------

std::string intText(Int v) { return formatInt(v); }

// Main value is printed without a percent sign. Subs walk allValues<ArtifactAttr>() and keep only
// attributes switched on, so they appear in enum order rather than the order they were set. A sub
// gets "%" only when its attribute info marks it as a percentage.
CardArtifactBox artifactBox(ArtifactType slot, const ArtifactAttribute& a) {
  CardArtifactBox box;
  box.slot = slot;
  box.icon = info(slot).icon;
  box.main = {info(a.mainAttr).label, formatShown(a.getMainAttrValue(a.mainAttr))};
  for (ArtifactAttr attr : allValues<ArtifactAttr>()) {
    if (!a.isAttrOn(attr)) continue;
    const ArtifactAttrInfo& i = info(attr);
    box.subs.push_back({i.label, formatShown(a.getAttrValue(attr)) + (i.isPercent ? "%" : "")});
  }
  return box;
}

// ---- Sections -------------------------------------------------------------------------

void appendDamage(std::vector<CardRow>& out, DamageRow row) {
  // Widths are set here from the three values just before storing, replacing whatever
  // evaluateDamage's fillTexts computed with the card's own scale (non-crit = 400).
  row.widths = cardBarWidths(row.values);
  out.emplace_back(std::move(row));
  // Every damage row is followed by a fixed 10-high gap, so card damage lines stay spaced even in
  // a section with no Gap entries.
  out.emplace_back(GapRow{10.0});
}

}  // namespace

// Example: values {1000, 1300, 2000} give widths {400, 520, 800}. A negative non-crit value is not
// rejected and scales the same way.
std::array<double, 3> cardBarWidths(const std::array<double, 3>& values) {
  // values: non-crit, expectation, crit
  std::array<double, 3> w{0.0, 0.0, 0.0};
  const double nc = values[0];
  // Zero, NaN and infinite non-crit values all end here with three zero widths: NaN passes the
  // first test (NaN != 0 is true) but fails isfinite.
  if (!(nc != 0.0) || !std::isfinite(nc)) return w;
  for (std::size_t i = 0; i < 3; ++i) {
    const double x = 400.0 * values[i] / nc;
    // One non-finite width, such as from an infinite crit value or from 400 × value overflowing,
    // zeroes all three instead of keeping the finite ones.
    if (!std::isfinite(x)) return {0.0, 0.0, 0.0};
    w[i] = x;
  }
  return w;
}

// Walks the entries in order and tests each one's own condition. A Line gives a damage row plus a
// 10 gap (via appendDamage). A CardPlain gives a label row, plus a gap only when gapAfter is
// positive. A Gap gives its height. An entry of any other alternative adds nothing.
std::vector<CardRow> evaluateCardSection(const CardSection& section, const PanelContext& ctx) {
  std::vector<CardRow> out;
  for (const CardEntry& entry : section.entries) {
    if (const auto* line = std::get_if<Line>(&entry)) {
      // evaluateDamage does not test the condition itself, so this holds check is what hides a
      // line.
      if (holds(line->condition, ctx)) appendDamage(out, evaluateDamage(*line, ctx));
    } else if (const auto* plain = std::get_if<CardPlain>(&entry)) {
      if (!holds(plain->condition, ctx)) continue;
      out.emplace_back(
          CardPlainRow{evalLabel(plain->label, ctx), plain->width, plain->height, plain->colour, plain->selectable});
      if (plain->gapAfter > 0) out.emplace_back(GapRow{plain->gapAfter});
    } else if (const auto* g = std::get_if<Gap>(&entry)) {
      if (holds(g->condition, ctx)) out.emplace_back(GapRow{g->height});
    }
  }
  return out;
}

// Snapshots the singleton state and passes its artifact map, so the result depends only on those
// inputs, the catalogue and language.
DamageCardModel currentDamageCard(const std::string& language) {
  const GlobalState& g = GlobalState::instance();
  return buildDamageCard(captureSnapshot(g), g.artifacts(), language);
}

// One pointer per table entry, including chips whose shown condition would hide them on the card.
std::vector<bool Values::*> cardChipSwitches() {
  std::vector<bool Values::*> out;
  for (const ChipDef& c : chipTable()) out.push_back(c.on);
  return out;
}

DamageCardModel buildDamageCard(const Snapshot& s, const std::map<ArtifactType, ArtifactAttribute>& artifacts,
                                const std::string& language) {
  const Values& v = s.values;
  // This one context serves every chip condition, label, footer and damage row below, so they all
  // see the same snapshot.
  const PanelContext ctx = snapshotContext(s);
  DamageCardModel m;
  m.characterId = v.currentcharacter;
  // When the id is not in the catalogue, element, image and name keep their defaults (diy, empty
  // strings).
  if (const CharacterPtr c = CharacterManager::findCharacter(v.currentcharacter)) {
    m.element = c->elementType;
    m.characterImage = c->entity.imagelargeurl;
    m.characterName = c->getName(language);
  }
  // An unknown weapon leaves weaponImage and weaponName empty.
  if (const WeaponPtr w = WeaponManager::findWeapon(s.weaponSelect)) {
    m.weaponImage = w->entity.imageurl;
    m.weaponName = w->getName(language);
  }
  // An unknown set gives an empty icon path.
  m.setIconA = std::string(artifactSetIcon(s.artifactSetA).value_or(""));
  m.setIconB = std::string(artifactSetIcon(s.artifactSetB).value_or(""));
  // A key that is no ArtifactSet name gives an empty view.
  const auto setName = [](const std::string& key) {
    const auto set = enumFromName<ArtifactSet>(key);
    return set ? info(*set).setName : std::string_view();
  };
  m.setNameA = setName(s.artifactSetA);
  m.setNameB = setName(s.artifactSetB);

  // Appended rather than prefix + temporary, which trips a false -Wrestrict in GCC 12.
  const auto tagged = [](std::string tag, Int n) { return tag.append(intText(n)); };
  m.constellation = tagged("C", s.cons);
  m.level = tagged("Lv ", s.level);
  m.refinement = tagged("R", s.weaponRef);
  m.weaponLevel = tagged("LV ", s.weaponLv);
  // Kept in the order natkLv, eskillLv, eburstLv.
  m.talentLevels = {intText(s.natkLv), intText(s.eskillLv), intText(s.eburstLv)};

  // pct prints one decimal and then "%". sum prints the integer base, " + ", then the bonus at
  // zero decimals, e.g. base 900 and bonus 1234 give "900 + 1234".
  const auto pct = [](double x) { return formatFixed(x, 1) + "%"; };
  const auto sum = [](Int base, double bonus) { return intText(base) + " + " + formatFixed(bonus, 0); };
  // Only ATK, HP and DEF carry a second text; the {} of the others is the empty string that means
  // none.
  m.stats = {{
      {"ATK", formatFixed(v.totalAtk, 0), sum(v.baseAtk, v.bonusAtk)},
      {"HP", formatFixed(v.totalHp, 0), sum(v.characterBaseHp, v.bonusHp)},
      {"DEF", formatFixed(v.totalDef, 0), sum(v.characterBaseDef, v.bonusDef)},
      {"Energy Recharge", pct(v.totalEr), {}},
      {"Critical Rate", pct(v.totalCritRate), {}},
      {"Critical Damage", pct(v.totalCritDmg), {}},
      {"Elemental Mastery", intText(v.totalEm), {}},
  }};

  // Every slot gets a box, indexed by position(slot). A slot missing from the map is shown with a
  // default attribute built from the slot's first allowed main attribute. This relies on every
  // slot listing at least one allowed main attribute.
  for (ArtifactType slot : allValues<ArtifactType>()) {
    const auto found = artifacts.find(slot);
    const ArtifactAttribute fallback(info(slot).allowedMainAttrs.front());
    m.artifacts[static_cast<std::size_t>(position(slot))] =
        artifactBox(slot, found != artifacts.end() ? found->second : fallback);
  }

  m.rank = v.ratingResult;
  m.allPt = v.ratingAllPt;
  // Five per-slot points joined by "+" with no spaces, e.g. "12+8+9+10+7".
  m.slotPts =
      v.ratingStat1Pt + "+" + v.ratingStat2Pt + "+" + v.ratingStat3Pt + "+" + v.ratingStat4Pt + "+" + v.ratingStat5Pt;

  // An enemy type not in the table leaves enemyName empty.
  if (const EnemyRow* enemy = findEnemy(s.enemyType)) m.enemyName = std::string(enemy->name);
  m.enemyLevel = intText(s.enemyLevel);
  // first is cleared after the first table entry whether or not it was shown. So only the first
  // entry's chip (2 Pyro) can get translateWhole, and only when that chip is shown.
  bool first = true;
  for (const ChipDef& c : chipTable()) {
    if (v.*c.on && holds(c.shown, ctx)) m.chips.push_back({evalLabel(c.label, ctx), first});
    first = false;
  }
  // The no-buff message is wanted exactly when no chip passed both its switch and its condition.
  m.noBuffMessage = m.chips.empty();
  m.note = v.cardNote;

  // Pieces are joined with only the spaces inside the keys, then the program's version constant is
  // appended as literal text.
  m.footer = evalLabel(key("Character Damage Card") + key(" Made by ") + key("title") + key(" ver ") + characterName() +
                           Label(std::string_view(kAppVersion)),
                       ctx);
  // A character with no card section gets an empty damage list.
  if (const CardSection* section = findCardSection(v.currentcharacter)) m.damage = evaluateCardSection(*section, ctx);
  return m;
}

}  // namespace talmora::lines
