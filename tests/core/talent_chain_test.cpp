/*
 * Tests applyTalentChain, which copies rows of each character's talent table into the shared
 * double values behind vals(), using a character id and three levels. The fixture resets all
 * values around every test. doubles() snapshots each Double value, and changed() compares two
 * snapshots, so a test can state exactly which slots one run wrote. kBlocks lists the slots each
 * id writes. The tests check that a block leaves every other slot alone, that levels pick rows and
 * clamp at the ends, and that the overload with no arguments reads the current character and the
 * GlobalState levels.
 */
#include "calc/talent_chain.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

#include "calc/global_state.h"
#include "calc/talent_tables.h"
#include "calc/variables.h"

using namespace talmora;

namespace {

using Snapshot = std::map<std::string, double>;
using Names = std::set<std::string>;

// Takes only values whose type is Double and keys them by name, so two snapshots line up entry for
// entry in changed(). Values of other types, such as the character id or stage switches, are never
// captured, so a diff only ever names double slots.
Snapshot doubles() {
  Snapshot out;
  for (const ValueInfo& info : allValues())
    if (info.type == ValueType::Double) out[std::string(info.name)] = *doubleValue(info.name);
  return out;
}

// Both snapshots come from doubles(), so they share keys and before.at() finds each name. The
// comparison is exact, so a slot rewritten with the same value it already held does not count as
// changed. Every change check in these tests depends on that.
Names changed(const Snapshot& before, const Snapshot& after) {
  Names out;
  for (const auto& [name, v] : after)
    if (before.at(name) != v) out.insert(name);
  return out;
}

// Splits on any run of whitespace into a sorted set, so extra spaces are harmless and duplicates
// collapse. For example, " a  b a " gives {a, b}. This is why the slot strings can be concatenated
// and compared with a set.
Names words(const std::string& text) {
  Names out;
  std::istringstream in(text);
  for (std::string w; in >> w;) out.insert(w);
  return out;
}

// Values are reset in both SetUp and TearDown, so no test sees another test's writes. Within one
// test the values persist across calls, and several tests chain runs to rely on that.
class TalentChainTest : public ::testing::Test {
protected:
  void SetUp() override { resetValues(); }
  void TearDown() override { resetValues(); }

  // Runs the chain for a character at the given levels on vals().
  void run(const char* id, Int natk = 8, Int eskill = 8, Int eburst = 8) {
    // Every call writes into the same vals() object. A slot the block does not write keeps
    // whatever an earlier run or assignment left there.
    applyTalentChain(id, natk, eskill, eburst, vals());
  }
  // The values that one run changes, starting from the current values.
  Names changes(const char* id, Int natk, Int eskill, Int eburst) {
    // The baseline is whatever the values hold now. Callers usually run the same id at base levels
    // first, so the diff shows only the slots that depend on the levels being changed.
    Snapshot before = doubles();
    run(id, natk, eskill, eburst);
    return changed(before, doubles());
  }
};

// Slots are space-separated names. The test appends kPlunge to every entry, so the three plunge
// slots are left out here.
struct BlockCase {
  const char* id;
  const char* slots;  // every value the block writes
};

// The padding spaces on both sides let plain string concatenation with a slots list still split
// correctly in words().
const char* const kPlunge = " plungeRatio lowPlungeRatio highPlungeRatio ";

// There is one entry per talent table, and the test requires the counts to match, so a new table
// needs an entry here. Some slots are written by more than one id: spiritbreathThornRatio appears
// under 10000084 and 10000087, and surgingBladeRatio under 10000086 and 10000089.
const BlockCase kBlocks[] = {
    {"10000049",
     "hit1Ratio hit2Ratio hit3Ratio hit4Ratio hit5Ratio aimShootRatio yoimiyaChargedAimShootRatio "
     "yoimiyaKindlingArrowRatio yoimiyaTeikaFireDanceRatio yoimiyaRyukinSaxifrageRatio "
     "yoimiyaAurousBlazeRatio"},
    {"10000037",
     "hit1Ratio hit2Ratio hit3Ratio hit4Ratio hit5Ratio hit6Ratio aimShootRatio "
     "ganyuChargedAimShootRatio ganyuFrostflakeArrowRatio ganyuFrostflakeArrowBloomRatio "
     "ganyuTrailOfTheQilinRatio ganyuTrailOfTheQilinHpRatio ganyuCelestialShowerRatio"},
    {"10000002",
     "hit1Ratio hit2Ratio hit3Ratio hit4Ratio hit5Ratio chargedRatio ayakaHyoukaRatio "
     "ayakaSoumetsuCuttingRatio ayakaSoumetsuBloomRatio"},
    {"10000052",
     "hit1Ratio hit2Ratio hit3Ratio hit4Ratio hit5Ratio chargedRatio raidenTranscendenceRatio "
     "raidenTranscendenceBuffRatio raidenTranscendenceCoRatio raidenMusounohitotachiRatio "
     "raidenMusoushinsetsuHit1Ratio raidenMusoushinsetsuHit2Ratio raidenMusoushinsetsuHit3Ratio "
     "raidenMusoushinsetsuHit4Ratio raidenMusoushinsetsuHit5Ratio raidenMusoushinsetsuChargedRatio "
     "raidenMusoushinsetsuPlungeRatio raidenMusoushinsetsuLowPlungeRatio "
     "raidenMusoushinsetsuHighPlungeRatio raidenResolveBonusInitRatio raidenResolveBonusRatio "
     "raidenMusouIsshinEnergyRestoration"},
    {"10000046",
     "hit1Ratio hit2Ratio hit3Ratio hit4Ratio hit5Ratio hit6Ratio chargedRatio "
     "hutaoBloodBlossomRatio hutaoSpiritSootherRatio hutaoSpiritSootherLowHpRatio"},
    {"10000051",
     "hit1Ratio hit2Ratio hit3Ratio hit4Ratio hit5Ratio chargedCyclicRatio chargedFinalRatio "
     "eulaIcetideVortexPressRatio eulaIcetideVortexHoldRatio eulaIcewhirlBrandRatio "
     "eulaIcetideResDecrease eulaGlacialIlluminationRatio eulaLightfallSwordBaseRatio "
     "eulaLightfallSwordPerStackRatio"},
    {"10000057",
     "hit1Ratio hit2Ratio hit3Ratio hit4Ratio ittoKesagiriComboSlashRatio "
     "ittoKesagiriFinalSlashRatio ittoSaichimonjiSlashRatio ittoAkaushiBurstRatio"},
    {"10000026",
     "hit1Ratio hit2Ratio hit3Ratio hit4Ratio hit5Ratio hit6Ratio chargedRatio "
     "xiaoLemniscaticWindCyclingRatio"},
    {"10000030",
     "hit1Ratio hit2Ratio hit3Ratio hit4Ratio hit5Ratio hit6Ratio chargedRatio "
     "zhongliStoneStelePressRatio zhongliStoneSteleHoldRatio zhongliResonanceRatio "
     "zhongliShieldBaseAbsorptionFlat zhongliAdditionalShieldAbsorptionRatio "
     "zhongliPlanetBefallRatio"},
    {"10000058",
     "hit1Ratio hit2Ratio hit3Ratio chargedRatio yaeSesshouSakuraRatio yaeTenkoKenshinRatio "
     "yaeTenkoThunderboltRatio"},
    {"10000066",
     "hit1Ratio hit2Ratio hit3Ratio hit4Ratio hit5Ratio chargedRatio ayatoShunsuikenHit1Ratio "
     "ayatoShunsuikenHit2Ratio ayatoShunsuikenHit3Ratio ayatoWaterIllusionRatio "
     "ayatoBloomwaterBladeRatio"},
    {"10000023",
     "hit1Ratio hit2Ratio hit3Ratio hit4Ratio hit5Ratio chargedRatio xianglingGuobaAttackRatio "
     "xianglingPyronadoHit1SwingRatio xianglingPyronadoHit2SwingRatio "
     "xianglingPyronadoHit3SwingRatio xianglingPyronadoRatio"},
    {"10000025",
     "hit1Ratio hit2Ratio hit3Ratio hit4Ratio hit5Ratio chargedRatio "
     "xingqiuFatalRainscreenHit1Ratio xingqiuFatalRainscreenHit2Ratio xingqiuRaincutterRatio"},
    {"10000060",
     "hit1Ratio hit2Ratio hit3Ratio hit4Ratio aimShootRatio yelanChargedAimShootRatio "
     "yelanBreakthroughBarbRatio yelanLingeringLifelineRatio yelanDepthClarionDiceRatio "
     "yelanExquisiteThrowRatio"},
    {"10000033",
     "hit1Ratio hit2Ratio hit3Ratio hit4Ratio hit5Ratio hit6Ratio aimShootRatio "
     "tartagliaChargedAimShootRatio tartagliaRiptideFlashRatio tartagliaRiptideBurstRatio "
     "tartagliaRagingTideStanceChangeRatio tartagliaRagingTideHit1Ratio "
     "tartagliaRagingTideHit2Ratio tartagliaRagingTideHit3Ratio tartagliaRagingTideHit4Ratio "
     "tartagliaRagingTideHit5Ratio tartagliaRagingTideHit6Ratio tartagliaRagingTideChargedRatio "
     "tartagliaRiptideSlashRatio tartagliaObliterationMeleeRatio tartagliaObliterationRangedRatio "
     "tartagliaRiptideBlastRatio"},
    {"10000054",
     "hit1Ratio hit2Ratio hit3Ratio chargedRatio kokomiKurageRatio kokomiKurageRegenerationRatio "
     "kokomiKurageRegenerationFlat kokomiNereidsAscensionRatio kokomiNereidsAscensionNormalHpRatio "
     "kokomiNereidsAscensionChargedHpRatio kokomiNereidsAscensionKurageHpRatio "
     "kokomiNereidsAscensionRegenerationRatio kokomiNereidsAscensionRegenerationFlat"},
    {"10000069",
     "hit1Ratio hit2Ratio hit3Ratio hit4Ratio aimShootRatio tighnariChargedAimShootRatio "
     "tighnariWreathArrowRatio tighnariClusterbloomArrowRatio tighnariVijnanaPhalaMineRatio "
     "tighnariTanglevineShaftRatio tighnariSecondaryTanglevineShaftRatio"},
    {"10000070",
     "hit1Ratio hit2Ratio hit3Ratio chargedRatio nilouDanceOfHaftkarsvarRatio "
     "nilouSwordDanceHit1Ratio nilouSwordDanceHit2Ratio nilouWhirlingStepsHit1Ratio "
     "nilouWhirlingStepsHit2Ratio nilouLuminousIllusionRatio nilouWaterWheelRatio "
     "nilouDanceOfAbzendegiRatio nilouLingeringAeonRatio"},
    {"10000071",
     "hit1Ratio hit2Ratio hit3Ratio hit4Ratio hit5Ratio chargedRatio cynoChasmicSoulfarerRatio "
     "cynoMortuaryRiteRatio"},
    {"10000073",
     "hit1Ratio hit2Ratio hit3Ratio hit4Ratio chargedRatio nahidaAllSchemesToKnowPressRatio "
     "nahidaAllSchemesToKnowHoldRatio nahidaTriKarmaPurificationAtkRatio "
     "nahidaTriKarmaPurificationEmRatio nahidaIllusoryHeart1PyroBonus "
     "nahidaIllusoryHeart2PyroBonus"},
    {"10000042",
     "hit1Ratio hit2Ratio hit3Ratio hit4Ratio hit5Ratio chargedRatio keqingLightningStilettoRatio "
     "keqingStellarRestorationSlashingRatio keqingThunderclapSlashRatio "
     "keqingStarwardSwordFirstAttackRatio keqingStarwardSwordConsecutiveSlashRatio "
     "keqingStarwardSwordLastAttackRatio"},
    {"10000031",
     "hit1Ratio hit2Ratio hit3Ratio hit4Ratio hit5Ratio aimShootRatio fischlChargedAimShootRatio "
     "fischlOzAtkRatio fischlOzSummoningRatio fischlFallingThunderRatio"},
    {"10000075",
     "hit1Ratio hit2Ratio hit3Ratio chargedRatio wandererSongOfTheWindRatio "
     "wandererFushoudanRatio wandererToufukaiRatio wandererFiveCeremonialPlaysRatio"},
    {"10000078",
     "hit1Ratio hit2Ratio hit3Ratio hit4Ratio hit5Ratio chargedRatio alhaithamFormRushAtkRatio "
     "alhaithamFormRushEmRatio alhaithamMirrorProjectionAtkRatio alhaithamMirrorProjectionEmRatio "
     "alhaithamFettersInstanceAtkRatio alhaithamFettersInstanceEmRatio"},
    {"10000079",
     "hit1Ratio hit2Ratio hit3Ratio hit4Ratio chargedCyclicRatio chargedFinalRatio "
     "dehyaIndomitableFlameRatio dehyaRangingFlameRatio dehyaFieldAtkRatio dehyaFieldHpRatio "
     "dehyaFlameManesFistAtkRatio dehyaFlameManesFistHpRatio dehyaIncinerationDriveAtkRatio "
     "dehyaIncinerationDriveHpRatio"},
    {"10000034",
     "hit1Ratio hit2Ratio hit3Ratio hit4Ratio chargedCyclicRatio chargedFinalRatio "
     "noelleBreastplateRatio noelleBreastplateAbsorptionRatio noelleBreastplateAbsorptionFlat "
     "noelleBreastplateHealingRatio noelleBreastplateHealingFlat noelleSweepingTimeBurstRatio "
     "noelleSweepingTimeSkillRatio noelleSweepingTimeAtkBonusRatio"},
    {"10000003",
     "hit1Ratio hit2Ratio hit3Ratio hit4Ratio hit5Ratio chargedRatio jeanGaleBladeRatio "
     "jeanDandelionBreezeBurstRatio jeanDandelionBreezeFieldRatio jeanFieldActivationHealingRatio "
     "jeanFieldActivationHealingFlat jeanContinuousRegenerationRatio "
     "jeanContinuousRegenerationFlat"},
    {"10000082",
     "hit1Ratio hit2Ratio hit3Ratio hit4Ratio chargedRatio baizhuUniversalDiagnosisRatio "
     "baizhuUniversalDiagnosisHealingRatio baizhuUniversalDiagnosisHealingFlat "
     "baizhuSpiritveinRatio baizhuSeamlessShieldAbsorptionRatio baizhuSeamlessShieldAbsorptionFlat "
     "baizhuSeamlessShieldHealingRatio baizhuSeamlessShieldHealingFlat"},
    {"10000084",
     "hit1Ratio hit2Ratio hit3Ratio hit4Ratio aimShootRatio lyneyChargedAimShootRatio "
     "lyneyPropArrowRatio lyneyGrinMalkinHatHpRatio lyneyPyrotechnicStrikeRatio "
     "spiritbreathThornRatio lyneyBewilderingLightsRatio lyneyBewilderingLightsPerStackRatio "
     "lyneyMiracleParadeRatio lyneyExplosiveFireworkRatio"},
    {"10000087",
     "hit1Ratio hit2Ratio hit3Ratio chargedRatio neuvilletteEquitableJudgmentRatio "
     "neuvilletteOTearsIShallRepayRatio spiritbreathThornRatio neuvilletteOTidesIHaveReturnedRatio "
     "neuvilletteWaterfallRatio"},
    {"10000086",
     "hit1Ratio hit2Ratio hit3Ratio hit4Ratio hit5Ratio chargedRatio "
     "wriothesleyEnhancedRepellingFistRatio wriothesleyDarkgoldWolfbiteRatio surgingBladeRatio"},
    {"10000089",
     "hit1Ratio hit2Ratio hit3Ratio hit4Ratio chargedRatio surgingBladeRatio "
     "furinaOusiaBubbleRatio furinaGentilhommeUsherRatio furinaSurintendanteChevalmarinRatio "
     "furinaMademoiselleCrabalettaRatio furinaSingerHealingRatio furinaSingerHealingFlat "
     "furinaLetThePeopleRejoiceRatio furinaFanfareToDmgBonus furinaFanfareToIncomingHealingBonus"},
};

}  // namespace

// Each block writes exactly its slots, and every entry it reads is in its table
// (a missing entry would leave its slot at the start value).
TEST_F(TalentChainTest, EachBlockWritesExactlyItsSlots) {
  for (const BlockCase& c : kBlocks) {
    SCOPED_TRACE(c.id);
    // Resetting before each block matters because a slot the previous block had already set to the
    // same figure would not show as changed.
    resetValues();
    EXPECT_TRUE(hasTalentBlock(c.id));
    // A write is only seen if it moves the value away from what resetValues() left, so this relies
    // on each figure read at level 10 differing from the start value.
    EXPECT_EQ(changes(c.id, 10, 10, 10), words(std::string(c.slots) + kPlunge));
  }
  // Ties kBlocks to the registry, so a table without a listed block fails here.
  EXPECT_EQ(std::size(kBlocks), allTalentTables().size());
}

TEST_F(TalentChainTest, CharactersWithoutBlockWriteNothing) {
  // Fills Ganyu's slots with level-9 figures first, so a run that wrongly wrote anything would be
  // likely to show up against non-start values.
  run("10000037", 9, 9, 9);
  // Matching is on the whole id. "1000003" is a truncation of a real id and "100000370" extends
  // one, and neither has a block. The empty string and "10000005" have no table at all.
  for (const char* id : {"diy", "", "10000005", "1000003", "100000370"}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(hasTalentBlock(id));
    EXPECT_TRUE(changes(id, 1, 15, 3).empty());
  }
}

TEST_F(TalentChainTest, YoimiyaReadsItsRows) {
  // Only the normal-attack level is given. With 8 the second hit reads 108, and levels 1 and 15
  // read the first and last cells of the row, matching the single figures in the table test.
  run("10000049", 8);
  EXPECT_EQ(vals().hit2Ratio, 108.0);
  run("10000049", 1);
  EXPECT_EQ(vals().hit1Ratio, 35.64);
  run("10000049", 15);
  EXPECT_EQ(vals().hit1Ratio, 81.81);
}

TEST_F(TalentChainTest, UntouchedSharedSlotsKeepThePreviousCharacter) {
  // The 10000049 block writes aimShootRatio, not chargedRatio, so this planted value must survive
  // both runs.
  vals().chargedRatio = 42.5;  // left by an earlier block
  run("10000037", 8);
  const double ganyuHit6 = ganyuTalentTable.at("6hitDMG", 8);
  EXPECT_EQ(vals().hit6Ratio, ganyuHit6);
  run("10000049", 12);
  // The 10000049 block has only five hits, so hit6Ratio still holds Ganyu's level-8 figure after
  // it runs.
  EXPECT_EQ(vals().hit6Ratio, ganyuHit6);
  EXPECT_EQ(vals().chargedRatio, 42.5);
  EXPECT_EQ(vals().hit1Ratio, yoimiyaTalentTable.at("1hitDMG", 12));
}

TEST_F(TalentChainTest, YoimiyaThenYae) {
  run("10000049");
  // The 10000058 block writes only hit1 to hit3 and chargedRatio among the shared slots, so these
  // three values captured from 10000049 must stay.
  const double hit4 = vals().hit4Ratio, hit5 = vals().hit5Ratio, aim = vals().aimShootRatio;
  run("10000058");
  EXPECT_EQ(vals().hit4Ratio, hit4);
  EXPECT_EQ(vals().hit5Ratio, hit5);
  EXPECT_EQ(vals().aimShootRatio, aim);
  EXPECT_EQ(vals().hit1Ratio, yaeTalentTable.at("1hitDMG", 8));
  EXPECT_EQ(vals().hit3Ratio, yaeTalentTable.at("3hitDMG", 8));
}

TEST_F(TalentChainTest, LevelsSelectTheirRows) {
  struct Case {
    const char* id;
    Int natk, eskill, eburst;
    const char* expected;
  };
  // Each case runs once at 8/8/8 and then raises one level, so the expected list is exactly the
  // slots whose rows follow that level. This depends on the rows differing between 8 and 12. A
  // flat row would drop out of the list.
  const Case cases[] = {
      // Tartaglia's Riptide Flash and Burst follow the normal-attack level.
      {"10000033", 8, 8, 12,
       "tartagliaObliterationMeleeRatio tartagliaObliterationRangedRatio "
       "tartagliaRiptideBlastRatio"},
      {"10000033", 12, 8, 8,
       "hit1Ratio hit2Ratio hit3Ratio hit4Ratio hit5Ratio hit6Ratio aimShootRatio plungeRatio "
       "lowPlungeRatio highPlungeRatio tartagliaChargedAimShootRatio tartagliaRiptideFlashRatio "
       "tartagliaRiptideBurstRatio"},
      // Itto's Akaushi Burst follows the skill level.
      {"10000057", 8, 12, 8, "ittoAkaushiBurstRatio"},
      // Furina's skill level moves her six skill values only.
      {"10000089", 8, 12, 8,
       "furinaOusiaBubbleRatio furinaGentilhommeUsherRatio furinaSurintendanteChevalmarinRatio "
       "furinaMademoiselleCrabalettaRatio furinaSingerHealingRatio furinaSingerHealingFlat"},
      // Neuvillette's Spiritbreath Thorn ignores the normal-attack level.
      {"10000087", 12, 8, 8,
       "hit1Ratio hit2Ratio hit3Ratio chargedRatio plungeRatio lowPlungeRatio highPlungeRatio "
       "neuvilletteEquitableJudgmentRatio"},
      {"10000086", 8, 8, 12, "wriothesleyDarkgoldWolfbiteRatio surgingBladeRatio"},
      {"10000089", 12, 8, 8,
       "hit1Ratio hit2Ratio hit3Ratio hit4Ratio chargedRatio plungeRatio lowPlungeRatio "
       "highPlungeRatio surgingBladeRatio"},
  };
  // The plunge slots follow the normal-attack level, which is why they appear only in the cases
  // that raise natk. surgingBladeRatio follows the burst level for 10000086 but the normal-attack
  // level for 10000089.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " " + c.expected);
    resetValues();
    run(c.id, 8, 8, 8);
    // For 10000087 with natk 12, spiritbreathThornRatio is absent because that block reads it at
    // the skill level, as the SharedSpiritbreathThorn test shows with level 3.
    EXPECT_EQ(changes(c.id, c.natk, c.eskill, c.eburst), words(c.expected));
  }
}

TEST_F(TalentChainTest, YaeSesshouSakuraKey) {
  // The stage picks which of four keyed rows, "Sesshou Sakura LV1 DMG" to "LV4 DMG", feeds the
  // single ratio. The skill level 7 picks the cell within that row.
  vals().yaeSesshouSakuraLv = 2;
  run("10000058", 8, 7, 8);
  EXPECT_EQ(vals().yaeSesshouSakuraRatio, yaeTalentTable.at("Sesshou Sakura LV2 DMG", 7));
  vals().yaeSesshouSakuraLv = 4;
  // The levels are the same as the previous run, so changing only the stage moves only this one
  // slot.
  EXPECT_EQ(changes("10000058", 8, 7, 8), Names{"yaeSesshouSakuraRatio"});
  EXPECT_EQ(vals().yaeSesshouSakuraRatio, yaeTalentTable.at("Sesshou Sakura LV4 DMG", 7));
  // Stages outside 1..4 read the nearest entry.
  vals().yaeSesshouSakuraLv = 0;
  // Stage 0 clamps to LV1 and stage 9 to LV4. The table has no LV5 key, as KeysAreExact confirms.
  run("10000058", 8, 7, 8);
  EXPECT_EQ(vals().yaeSesshouSakuraRatio, yaeTalentTable.at("Sesshou Sakura LV1 DMG", 7));
  vals().yaeSesshouSakuraLv = 9;
  run("10000058", 8, 7, 8);
  EXPECT_EQ(vals().yaeSesshouSakuraRatio, yaeTalentTable.at("Sesshou Sakura LV4 DMG", 7));
}

TEST_F(TalentChainTest, CynoBurstState) {
  // After resetValues() the switch is on, so the first run reads the "Wolfs Swiftness" rows. These
  // six figures are their level-8 cells as listed in the table test.
  ASSERT_TRUE(vals().cynoWolfsSwiftnessOn);
  run("10000071");
  EXPECT_EQ(vals().hit1Ratio, 133.81);
  EXPECT_EQ(vals().hit2Ratio, 140.96);
  EXPECT_EQ(vals().hit3Ratio, 178.85);
  EXPECT_EQ(vals().hit4Ratio, 88.36);
  EXPECT_EQ(vals().hit5Ratio, 223.65);
  EXPECT_EQ(vals().chargedRatio, 172.72);

  vals().cynoWolfsSwiftnessOn = false;
  run("10000071");
  EXPECT_EQ(vals().hit1Ratio, 84.2);
  EXPECT_EQ(vals().hit2Ratio, 81.91);
  // Still 223.65 with the switch off, because cynoTalentTable has no plain "5hitDMG" entry. The
  // fifth hit therefore always reads the Wolfs Swiftness row, at the burst level.
  EXPECT_EQ(vals().hit5Ratio, 223.65);
  // With the switch off, the first hit reads the plain "1hitDMG" row at the normal-attack level.
  // Level 4 is index 3 of that row, which holds 63.
  run("10000071", 4);
  EXPECT_EQ(vals().hit1Ratio, 63.0);

  // Switch off: the burst level moves the fifth hit only among the shared slots,
  // the normal-attack level leaves it.
  run("10000071", 8, 8, 8);
  // Raising only the burst level from 8 to 11 changes hit5Ratio and no other shared slot, and the
  // check at 339 shows the normal-attack level does not move it.
  EXPECT_EQ(changes("10000071", 8, 8, 11), Names{"hit5Ratio"});
  const double hit5 = vals().hit5Ratio;
  run("10000071", 12, 8, 11);
  EXPECT_EQ(vals().hit5Ratio, hit5);

  // Switch on: hits and charged attack follow the burst level, plunges the normal-attack level.
  vals().cynoWolfsSwiftnessOn = true;
  run("10000071", 8, 8, 8);
  // With the switch on, raising natk from 8 to 13 moves only the plunges, because the hits and the
  // charged attack read burst-level rows.
  EXPECT_EQ(changes("10000071", 13, 8, 8), words("plungeRatio lowPlungeRatio highPlungeRatio"));
  // The baseline is now 13/8/8, so raising the burst to 10 moves the five hits and the charged
  // attack. The plunges stay, since natk is unchanged.
  EXPECT_EQ(changes("10000071", 13, 8, 10), words("hit1Ratio hit2Ratio hit3Ratio hit4Ratio hit5Ratio chargedRatio"));
}

TEST_F(TalentChainTest, LaterBlocksKeepEarlierSlots) {
  // At level 15 the two hits match nahidaTalentTable's level-15 figures in the table test.
  run("10000073", 15);
  EXPECT_EQ(vals().hit1Ratio, 95.72);
  EXPECT_EQ(vals().hit2Ratio, 87.81);

  resetValues();
  run("10000042");
  const double keqingHit5 = vals().hit5Ratio, keqingCharged = vals().chargedRatio;
  // The 10000073 block writes chargedRatio but not hit5Ratio, so Keqing's fifth hit survives while
  // the charged value is overwritten with Nahida's.
  run("10000073");
  EXPECT_EQ(vals().hit5Ratio, keqingHit5);
  EXPECT_EQ(vals().chargedRatio, nahidaTalentTable.at("ChargedAttackDMG", 8));

  resetValues();
  run("10000042");
  // The 10000031 block writes aimShootRatio and not chargedRatio, so Keqing's charged value stays.
  run("10000031");
  EXPECT_EQ(vals().chargedRatio, keqingCharged);
  EXPECT_EQ(vals().aimShootRatio, fischlTalentTable.at("AimShootDMG", 8));
}

TEST_F(TalentChainTest, SharedSpiritbreathThorn) {
  // Lyney's block reads this shared slot at the normal-attack level (9).
  run("10000084", 9, 3, 8);
  EXPECT_EQ(vals().spiritbreathThornRatio, lyneyTalentTable.at("Spiritbreath Thorn DMG", 9));
  // Neuvillette's block fills the same slot from its own table at the skill level (3), replacing
  // Lyney's value.
  run("10000087", 9, 3, 8);
  EXPECT_EQ(vals().spiritbreathThornRatio, neuvilletteTalentTable.at("Spiritbreath Thorn DMG", 3));
  run("10000049", 2, 2, 2);  // no block of either: the slot stays
  EXPECT_EQ(vals().spiritbreathThornRatio, neuvilletteTalentTable.at("Spiritbreath Thorn DMG", 3));
}

TEST_F(TalentChainTest, LevelsOutsideTheRowsReadTheNearestEnd) {
  // Each of the three levels is out of range in a different way. 0 and -2 read level 1 and 99
  // reads level 15. Teika Fire Dance follows the skill level and Ryukin Saxifrage the burst level,
  // as the next test confirms with 4 and 5.
  run("10000049", 0, -2, 99);
  EXPECT_EQ(vals().hit1Ratio, 35.64);
  EXPECT_EQ(vals().yoimiyaTeikaFireDanceRatio, yoimiyaTalentTable.at("Teika Fire Dance Bonus", 1));
  EXPECT_EQ(vals().yoimiyaRyukinSaxifrageRatio, yoimiyaTalentTable.at("Ryukin Saxifrage DMG", 15));
}

TEST_F(TalentChainTest, ReadsTheCurrentCharacterAndTheStateLevels) {
  GlobalState& gs = GlobalState::instance();
  // The test starts from a known state, since the levels set below persist in the singleton.
  gs.reset();
  gs.setNatkLv(3);
  gs.setEskillLv(4);
  gs.setEburstLv(5);
  // The chain tests the top-level id, not the state's.
  vals().currentcharacter = "10000049";
  applyTalentChain();
  // The three checks use the natk, skill and burst levels (3, 4, 5) in turn, showing that each
  // level reaches the rows it selects.
  EXPECT_EQ(vals().hit1Ratio, yoimiyaTalentTable.at("1hitDMG", 3));
  EXPECT_EQ(vals().yoimiyaTeikaFireDanceRatio, yoimiyaTalentTable.at("Teika Fire Dance Bonus", 4));
  EXPECT_EQ(vals().yoimiyaAurousBlazeRatio, yoimiyaTalentTable.at("Aurous Blaze DMG", 5));
  // The 10000049 block never writes a sixth hit, so the slot keeps the 0.0 it held after reset.
  EXPECT_EQ(vals().hit6Ratio, 0.0);

  Snapshot before = doubles();
  // An id with no block must leave every double untouched, even with non-default state levels.
  vals().currentcharacter = "diy";
  applyTalentChain();
  EXPECT_TRUE(changed(before, doubles()).empty());
  // Puts the state levels back, so later tests do not start from 3/4/5.
  gs.reset();
}
