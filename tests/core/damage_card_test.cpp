// The damage card's model: chips, artifact rows, rank, note, and the damage sections
// with the card's own bar widths.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "catalogue/character_ids.h"
#include "lines/damage_card.h"
#include "lines_test_support.h"
#include "text/number_text.h"

using namespace talmora;
using namespace talmora::lines;
using namespace talmora::linestest;

namespace {

// The build hook for the fixture: the shared card build plus a vaporize bonus of 120 and a melt
// bonus of 110.
void setBuild(Values& v) {
  setCardBuild(v);
  v.vaporizeBonus = 120.0;
  v.meltBonus = 110.0;
}

class DamageCardTest : public LinesTestBase<setBuild> {
protected:
  // Sets the character both in Values and in GlobalState before building, because the card reads
  // both. The card is then built in English.
  static DamageCardModel card(std::string_view character) {
    vals().currentcharacter = std::string(character);
    GlobalState::instance().setCurrentCharacter(std::string(character));
    return currentDamageCard("en");
  }
  // Keeps only the three-shade bar rows and drops plain and gap rows, so index 0 is the first bar.
  static std::vector<DamageRow> bars(const DamageCardModel& m) {
    std::vector<DamageRow> out;
    for (const CardRow& r : m.damage)
      if (const auto* d = std::get_if<DamageRow>(&r)) out.push_back(*d);
    return out;
  }
  static std::vector<std::string> chipTexts(const DamageCardModel& m) {
    std::vector<std::string> out;
    for (const CardChip& c : m.chips) out.push_back(c.text.text());
    return out;
  }
};

// With every party switch off there are no chips and noBuffMessage is set. Turning one switch on
// clears it.
TEST_F(DamageCardTest, ChipsFollowTheSwitches) {
  EXPECT_TRUE(card(kGanyu).chips.empty());
  EXPECT_TRUE(card(kGanyu).noBuffMessage);

  vals().superconductOn = true;
  EXPECT_EQ(chipTexts(card(kGanyu)), std::vector<std::string>{"Superconduct:Enemy Physical res - 40%"});
  EXPECT_FALSE(card(kGanyu).noBuffMessage);
  vals().superconductOn = false;

  // A character's own buff is no party buff.
  vals().raideneOn = true;
  // The Raiden and Baizhu switches count as party buffs for other characters but not for the
  // character who owns them.
  EXPECT_TRUE(card(kRaiden).noBuffMessage);
  EXPECT_EQ(chipTexts(card(kGanyu)),
            std::vector<std::string>{"Raiden(skill)Raiden skill lv:" + std::to_string(vals().raidenelv)});
  vals().raideneOn = false;
  vals().allthingsareoftheearthOn = true;
  EXPECT_TRUE(card(kBaizhu).chips.empty());
  EXPECT_TRUE(card(kBaizhu).noBuffMessage);
  EXPECT_EQ(card(kGanyu).chips.size(), 1u);
}

// The switches are set as Pyro, Yun Jin, manual CR, Bennet, but the chips come out as Pyro,
// Bennet, Yun Jin, CR. This shows the order comes from the chip table, not from the order the
// switches were set.
TEST_F(DamageCardTest, ChipTextsAndOrder) {
  vals().pyro2On = true;
  vals().yunjinqOn = true;
  vals().manualCRpercentOn = true;
  vals().manualCRpercent = 12;
  vals().bennetqOn = true;
  const DamageCardModel m = card(kGanyu);
  EXPECT_EQ(chipTexts(m), (std::vector<std::string>{
                              "2 Pyro: ATK + 25%",
                              "Bennet(burst)Bennet Basic atk:500Bennet Burst lv:8",
                              "Yun Jin(burst)Yun Jin def:" + std::to_string(vals().yunjindef) +
                                  "Yun Jin Burst lv:" + std::to_string(vals().yunjinqlv) +
                                  "Party Elemental Types:" + std::to_string(vals().yunjinpartynum),
                              "Bonus Crit Rate:12%",
                          }));
  ASSERT_EQ(m.chips.front().text.parts.front().text, "2 Pyro");
  EXPECT_TRUE(m.chips.front().text.parts.front().translate);
  EXPECT_TRUE(m.chips.front().translateWhole);  // only the table's first chip
  EXPECT_FALSE(m.chips[1].translateWhole);
}

TEST_F(DamageCardTest, ChipTableCoversEveryPartySwitchOnce) {
  // The table has 51 entries, each party switch appears exactly once, and the sizes match, so the
  // table and the party switch list pair one to one.
  const std::vector<bool Values::*> chips = cardChipSwitches();
  EXPECT_EQ(chips.size(), 51u);
  for (bool Values::*s : partySwitches()) EXPECT_EQ(std::count(chips.begin(), chips.end(), s), 1);
  EXPECT_EQ(chips.size(), partySwitches().size());
  // Each switch alone shows a chip exactly as the engine counts a party buff.
  for (bool Values::*s : chips) {
    // resetAll() before each switch leaves exactly one switch on per pass.
    resetAll();
    vals().*s = true;
    EXPECT_EQ(card(kGanyu).chips.size(), 1u);
  }
}

// Flower, plume and sands sit at artifact indexes 0, 1 and 2. A sub-stat shows only when its
// switch is on, so the flower has crit rate and EM but not the stored, switched-off ATK %.
TEST_F(DamageCardTest, ArtifactRowsStatsRankAndNote) {
  GlobalState& gs = GlobalState::instance();
  gs.setArtifactMainAttr(ArtifactType::sands, ArtifactAttr::atkPercent);
  gs.setArtifactMainAttr(ArtifactType::plume, ArtifactAttr::atk);
  gs.setArtifactMainAttr(ArtifactType::flower, ArtifactAttr::hp);
  gs.setArtifactAttrValue(ArtifactType::flower, ArtifactAttr::crPercent, 10.5);
  gs.setArtifactAttrOn(ArtifactType::flower, ArtifactAttr::crPercent, true);
  gs.setArtifactAttrValue(ArtifactType::flower, ArtifactAttr::em, 39);
  gs.setArtifactAttrOn(ArtifactType::flower, ArtifactAttr::em, true);
  gs.setArtifactAttrValue(ArtifactType::flower, ArtifactAttr::atkPercent, 5.8);  // stored, off
  vals().ratingResult = "<b>S</b>";
  vals().ratingAllPt = "88";
  vals().ratingStat1Pt = "62";
  vals().ratingStat5Pt = "7";
  vals().cardNote = "two rotations";
  vals().baseAtk = 900;
  vals().bonusAtk = 1100.4;
  vals().totalCritRate = 62.25;

  const DamageCardModel m = card(kGanyu);
  const CardArtifactBox& flower = m.artifacts[0];
  EXPECT_EQ(flower.main.value, "4780.0");
  ASSERT_EQ(flower.subs.size(), 2u);
  EXPECT_EQ(flower.subs[0].label, info(ArtifactAttr::crPercent).label);
  EXPECT_EQ(flower.subs[0].value, "10.5%");
  EXPECT_EQ(flower.subs[1].value, "39.0");
  EXPECT_EQ(m.artifacts[2].main.value, "46.6");
  EXPECT_EQ(m.artifacts[2].main.label, info(ArtifactAttr::atkPercent).label);
  EXPECT_EQ(m.artifacts[1].main.value, "311.0");

  // ATK shows 900 + 1100.4 as "2000" with no decimals, and the second line shows both parts whole.
  // Crit rate 62.25 shows one decimal, "62.3%".
  EXPECT_EQ(m.stats[0].value, "2000");
  EXPECT_EQ(m.stats[0].second, "900 + 1100");
  EXPECT_EQ(m.stats[4].value, "62.3%");
  EXPECT_EQ(m.stats[6].value, "120");
  EXPECT_EQ(m.rank, "<b>S</b>");
  EXPECT_EQ(m.allPt, "88");
  // Slot points join five slots with "+". Only slots 1 and 5 were set, so the middle three show 0.
  EXPECT_EQ(m.slotPts, "62+0+0+0+7");
  EXPECT_EQ(m.note, "two rotations");
  EXPECT_EQ(m.characterId, kGanyu);
  EXPECT_EQ(m.constellation, "C0");
  EXPECT_EQ(m.footer.text(), "Character Damage Card Made by title ver " + std::string(kGanyu) + "3.2");
  vals().cardNote.clear();
  EXPECT_EQ(card(kGanyu).note, "");
}

// With CD 100 and CR 0, the shades are non-crit, expectation and crit, at 1×, 1× and 2×. Widths
// scale from non-crit, which is always 400, giving 400, 400 and 800.
TEST_F(DamageCardTest, BarWidthsCompareWithTheNonCritValue) {
  vals().totalCritDmg = 100.0;
  vals().totalCritRate = 0.0;
  vals().xingqiuRaincutterRatio = 100.0;
  DamageRow bar = bars(card(kXingqiu)).at(0);
  EXPECT_DOUBLE_EQ(bar.widths[0], 400.0);
  EXPECT_DOUBLE_EQ(bar.widths[1], 400.0);
  EXPECT_DOUBLE_EQ(bar.widths[2], 800.0);
  EXPECT_EQ(bar.texts[0], formatFixed(bar.values[0], 1));

  // At 100 % the expectation equals crit, so its width reaches 800.
  vals().totalCritRate = 150.0;  // counts as 100
  bar = bars(card(kXingqiu)).at(0);
  EXPECT_DOUBLE_EQ(bar.widths[1], 800.0);

  // An immune enemy: no NaN, zero-width boxes.
  vals().hydroResMultiplier = 0.0;
  bar = bars(card(kXingqiu)).at(0);
  EXPECT_EQ(bar.widths, (std::array<double, 3>{0.0, 0.0, 0.0}));
  EXPECT_EQ(bar.values[0], 0.0);

  // The damage scale of the panels plays no part.
  vals().hydroResMultiplier = 0.9;
  GlobalState::instance().setDmgScale(3);
  EXPECT_DOUBLE_EQ(bars(card(kXingqiu)).at(0).widths[0], 400.0);
}

// The vaporized value is the plain charged hit × 1.5 × 1.2, which is the 180 % in the label. Since
// all three shades scale by the same factor, the widths match the plain line's.
TEST_F(DamageCardTest, AmplifiedBarsKeepOrChangeTheirWidths) {
  vals().hutaoSpiritSootherRatio = 300.0;
  const DamageRow vaporized = bars(card(kHutao)).at(0);
  const Triplet plain = formula({{55.123, "allatk"}}, {}, "pyro", "charged");
  EXPECT_NEAR(vaporized.values[0], plain[0] * 1.5 * 1.2, 1e-9);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(vaporized.widths[i], cardBarWidths(plain)[i], 1e-9);
  EXPECT_EQ(vaporized.label.text(), "Charged Attack Damage:(55.123%) Vaporize:(180.0%)");

  vals().yoimiyaTeikaFireDanceRatio = 150.0;
  // Yoimiya's second bar is the vaporized one. Its non-crit width still starts at 400, but its
  // crit width differs from the first bar's.
  const std::vector<DamageRow> yoimiya = bars(card(kYoimiya));
  ASSERT_EQ(yoimiya.size(), 2u);
  EXPECT_EQ(yoimiya[1].label.text(), "Teika Fire Dance/per loopVaporize:147Type");
  EXPECT_GT(yoimiya[1].values[0], yoimiya[0].values[0]);
  EXPECT_NE(yoimiya[1].widths[2], yoimiya[0].widths[2]);
  EXPECT_DOUBLE_EQ(yoimiya[1].widths[0], 400.0);
}

// Three Heir stacks make the ratio 54.72 × 1.6, and C2 adds 42 crit damage to this line alone, so
// the expected value passes cd42 as that line's option.
TEST_F(DamageCardTest, SectionsFollowTheirSwitches) {
  Values& v = vals();
  v.neuvilletteEquitableJudgmentRatio = 54.72;
  v.neuvilletteHeirStack = 3;
  v.neuvilletteC2On = true;
  const DamageRow judgment = bars(card(kNeuvillette)).at(0);
  DamageOptions cd42;
  cd42.alonebonusCD = 42;
  const Triplet expected = formula({{54.72 * 1.6, "allHP"}}, {}, "hydro", "charged", 1.0, cd42);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(judgment.values[i], expected[i], 1e-9);
  EXPECT_EQ(judgment.label.text(), "ChargedAttack:Equitable Judgment DMG:(54.72%HP)");

  v.cynoWolfsSwiftnessOn = true;
  v.cynoNineBowsOn = true;
  std::vector<Terms> wolf;
  // Six hits, with 43.4 used twice. Only hits 0 and 3 keep the aggravate term; the rest set
  // ignorereaction. The sum is taken per mode.
  for (double h : {40.1, 41.2, 42.3, 43.4, 43.4, 44.5}) wolf.push_back({{h, "allatk"}, {150, "allEM"}});
  Triplet sum{};
  for (std::size_t m = 0; m < 3; ++m) {
    for (std::size_t r = 0; r < wolf.size(); ++r) {
      DamageOptions o;
      o.ignorereaction = !(r == 0 || r == 3);
      sum[m] += calcDMG(wolf[r], {}, Element::electro, AttackKind::normal, kModes[m], o);
    }
  }
  ASSERT_EQ(bars(card(kCyno)).size(), 1u);
  EXPECT_NEAR(bars(card(kCyno)).at(0).values[2], sum[2], 1e-9);
  v.cynoWolfsSwiftnessOn = false;
  // With the Wolf's Swiftness switch off, the bar becomes five physical normal hits, with 42.3
  // used twice.
  const Triplet physical =
      formulaSum({{{40.1, "allatk"}}, {{41.2, "allatk"}}, {{42.3, "allatk"}}, {{42.3, "allatk"}}, {{43.4, "allatk"}}},
                 {}, "physical", "normal");
  EXPECT_NEAR(bars(card(kCyno)).at(0).values[0], physical[0], 1e-9);

  // An id with no section gives an empty damage list.
  EXPECT_TRUE(card("diy").damage.empty());
}

// The card built from a snapshot must ignore later changes to ATK, rank, character, level and
// constellation. A card built live does see the new ATK, which proves those changes had an effect.
TEST_F(DamageCardTest, ReadsItsSnapshotOnly) {
  vals().xingqiuRaincutterRatio = 100.0;
  card(kXingqiu);
  GlobalState& gs = GlobalState::instance();
  const Snapshot snap = captureSnapshot(gs);
  const DamageCardModel before = buildDamageCard(snap, gs.artifacts(), "en");
  vals().totalAtk = 1.0;
  vals().ratingResult = "Z";
  vals().currentcharacter = kGanyu;
  gs.setLevel(1);
  gs.setCons(6);
  const DamageCardModel after = buildDamageCard(snap, gs.artifacts(), "en");
  EXPECT_EQ(after.stats[0].value, before.stats[0].value);
  EXPECT_EQ(after.rank, before.rank);
  EXPECT_EQ(after.constellation, "C0");
  EXPECT_EQ(after.characterId, kXingqiu);
  EXPECT_EQ(bars(after).at(0).values, bars(before).at(0).values);
  EXPECT_NE(bars(currentDamageCard("en")).at(0).values, bars(before).at(0).values);
}

// Without the Nahida C2 switch, the bloom is one plain row of full width 800, followed by a gap
// row of height 10.
TEST_F(DamageCardTest, NilouBloomIsPlainOrThreeShades) {
  vals().bountifulCoresBloomDmg = 10000.0;
  vals().bountifulCoresBloomBonus = 25.0;
  DamageCardModel m = card(kNilou);
  ASSERT_EQ(m.damage.size(), 2u);
  const auto* plain = std::get_if<CardPlainRow>(&m.damage[0]);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->width, 800.0);
  EXPECT_EQ(plain->label.text(), "Bountiful Cores Bloom:(100.0%) DMG:10000.0");
  EXPECT_EQ(std::get<GapRow>(m.damage[1]).height, 10.0);

  // With the switch, the bloom gets three shades: 10000, 12000 and 20000. The widths scale from
  // non-crit 400 to 480 and 800.
  vals().nahidaconstellation2On2 = true;
  m = card(kNilou);
  const DamageRow bloom = bars(m).at(0);
  EXPECT_EQ(bloom.values, (std::array<double, 3>{10000.0, 12000.0, 20000.0}));
  EXPECT_EQ(bloom.widths, (std::array<double, 3>{400.0, 480.0, 800.0}));
  EXPECT_EQ(bloom.texts[2], "20000.0");
}

// Every listed character must give at least one row, and each bar must have finite widths and a
// non-empty label.
TEST_F(DamageCardTest, EveryCharacterHasAFiniteSection) {
  for (const char* id : {kGanyu,    kYoimiya, kAyaka, kRaiden,  kEula,      kHutao,       kItto,      kXiao,
                         kZhongli,  kYae,     kAyato, kXingqiu, kXiangling, kYelan,       kTartaglia, kKokomi,
                         kTighnari, kCyno,    kNilou, kNahida,  kKeqing,    kFischl,      kWanderer,  kAlhaitham,
                         kDehya,    kBaizhu,  kJean,  kLyney,   kNoelle,    kNeuvillette, kFurina,    kWriothesley}) {
    const DamageCardModel m = card(id);
    EXPECT_FALSE(m.damage.empty()) << id;
    for (const DamageRow& b : bars(m)) {
      for (double w : b.widths) EXPECT_TRUE(std::isfinite(w)) << id;
      EXPECT_FALSE(b.label.text().empty()) << id;
    }
  }
}

class DamageCardNamesTest : public ShippedCatalogueTest {};

// The stand-ins of the character's and weapon's pictures name them in the card's language.
TEST_F(DamageCardNamesTest, NamesInTheCardsLanguage) {
  // The character is picked through the catalogue, and the weapon by id. The card's language then
  // decides both names.
  selectCharacter(kHutao);
  GlobalState::instance().setWeaponSelect("13501");
  const struct {
    const char* language;
    const char* character;
    const char* weapon;
  } cases[] = {{"en", "Hu Tao", "Staff of Homa"}, {"zh", "胡桃", "护摩之杖"}, {"ja", "胡桃", "護摩の杖"}};
  for (const auto& c : cases) {
    const DamageCardModel m = currentDamageCard(c.language);
    EXPECT_EQ(m.characterName, c.character) << c.language;
    EXPECT_EQ(m.weaponName, c.weapon) << c.language;
  }
}

}  // namespace
