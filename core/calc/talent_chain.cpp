/*
 * Maps each supported character id to a block of rows, where every row names a talent-table key,
 * the talent level that indexes it, and the Values member that receives the number looked up.
 * applyTalentChain finds the block by a linear search of kChain and runs its rows in array order.
 * It then applies two character-specific extras: Cyno picks one of two row sets from
 * cynoWolfsSwiftnessOn, and Yae builds her Sesshou Sakura key from a clamped stage. The
 * no-argument overload takes the character id from vals() and the levels from GlobalState, so both
 * must be set before it runs. Nothing is cleared first; only the members named by the chosen rows
 * change.
 */
#include "calc/talent_chain.h"

#include <algorithm>
#include <span>
#include <string>

#include "calc/global_state.h"
#include "calc/talent_tables.h"
#include "catalogue/character_ids.h"

namespace talmora {

namespace {

// Selects which of the three caller-supplied talent levels indexes a row; Levels::at maps each
// enumerator to the matching field.
enum class Lv { natk, eskill, eburst };
// Single-letter aliases keep each row table to one entry per line: N rows read the normal-attack
// level, S rows the skill level, B rows the burst level.
constexpr Lv N = Lv::natk;
constexpr Lv S = Lv::eskill;
constexpr Lv B = Lv::eburst;

using V = Values;

// One lookup: the entry key, the talent level that indexes it, the destination.
struct ChainRow {
  // Must match a key of the block's TalentTable exactly, including spacing, punctuation and case;
  // it views a string literal, so it stays valid for the whole program.
  std::string_view key;
  // Chosen per row, so the rows of one block can mix all three levels, and a damage entry can read
  // a level other than the one its name suggests.
  Lv level;
  // Member pointer into Values that applyRows writes through with .*, which lets many characters
  // share one slot such as hit1Ratio.
  double Values::*dest;
};

// Ties one character id to its talent table and row list. applyTalentChain recognises the Cyno and
// Yae blocks by comparing rows.data() with those arrays, so their entries must point at the arrays
// directly.
struct ChainBlock {
  // Compared with == against the requested id; the first block in kChain with an equal id wins, so
  // a duplicate later in the chain would never run.
  std::string_view id;
  // Non-owning pointer to a table with static storage; applyTalentChain dereferences it without a
  // null check.
  const TalentTable* table;
  // Span over one of the constexpr row arrays below. Rows run in array order, so a later row with
  // the same dest overwrites an earlier one.
  std::span<const ChainRow> rows;
};

// Shared hit, plunge and aim slots are written by many blocks, while character-prefixed slots such
// as yoimiyaChargedAimShootRatio are written only by this block.
constexpr ChainRow kYoimiyaRows[] = {
    {"1hitDMG", N, &V::hit1Ratio},
    {"2hitDMG", N, &V::hit2Ratio},
    {"3hitDMG", N, &V::hit3Ratio},
    {"4hitDMG", N, &V::hit4Ratio},
    {"5hitDMG", N, &V::hit5Ratio},
    {"PlungeDMG", N, &V::plungeRatio},
    {"LPlungeDMG", N, &V::lowPlungeRatio},
    {"HPlungeDMG", N, &V::highPlungeRatio},
    {"AimShootDMG", N, &V::aimShootRatio},
    {"ChargedAimShootDMG", N, &V::yoimiyaChargedAimShootRatio},
    {"KindlingArrowDMG", N, &V::yoimiyaKindlingArrowRatio},
    {"Teika Fire Dance Bonus", S, &V::yoimiyaTeikaFireDanceRatio},
    {"Ryukin Saxifrage DMG", B, &V::yoimiyaRyukinSaxifrageRatio},
    {"Aurous Blaze DMG", B, &V::yoimiyaAurousBlazeRatio},
};

// The Frostflake rows read the normal-attack level even though they write Ganyu-only slots; the
// six-hit chain also fills hit6Ratio.
constexpr ChainRow kGanyuRows[] = {
    {"1hitDMG", N, &V::hit1Ratio},
    {"2hitDMG", N, &V::hit2Ratio},
    {"3hitDMG", N, &V::hit3Ratio},
    {"4hitDMG", N, &V::hit4Ratio},
    {"5hitDMG", N, &V::hit5Ratio},
    {"6hitDMG", N, &V::hit6Ratio},
    {"PlungeDMG", N, &V::plungeRatio},
    {"LPlungeDMG", N, &V::lowPlungeRatio},
    {"HPlungeDMG", N, &V::highPlungeRatio},
    {"AimShootDMG", N, &V::aimShootRatio},
    {"ChargedAimShootDMG", N, &V::ganyuChargedAimShootRatio},
    {"Frostflake Arrow DMG", N, &V::ganyuFrostflakeArrowRatio},
    {"Frostflake Arrow Bloom DMG", N, &V::ganyuFrostflakeArrowBloomRatio},
    {"Trail of the Qilin DMG", S, &V::ganyuTrailOfTheQilinRatio},
    {"Trail of the Qilin HP", S, &V::ganyuTrailOfTheQilinHpRatio},
    {"Celestial Shower DMG", B, &V::ganyuCelestialShowerRatio},
};

// Has no aim rows, so aimShootRatio keeps whatever an earlier character's run stored there.
constexpr ChainRow kAyakaRows[] = {
    {"1hitDMG", N, &V::hit1Ratio},
    {"2hitDMG", N, &V::hit2Ratio},
    {"3hitDMG", N, &V::hit3Ratio},
    {"4hitDMG", N, &V::hit4Ratio},
    {"5hitDMG", N, &V::hit5Ratio},
    {"ChargedAttackDMG", N, &V::chargedRatio},
    {"PlungeDMG", N, &V::plungeRatio},
    {"LPlungeDMG", N, &V::lowPlungeRatio},
    {"HPlungeDMG", N, &V::highPlungeRatio},
    {"Kamisato Art: Hyouka DMG", S, &V::ayakaHyoukaRatio},
    {"Kamisato Art: Soumetsu(Cutting) DMG", B, &V::ayakaSoumetsuCuttingRatio},
    {"Kamisato Art: Soumetsu(Bloom) DMG", B, &V::ayakaSoumetsuBloomRatio},
};

// The Musoushinsetsu rows read the burst level into separate raiden* slots, so the plain
// hit1Ratio..hit5Ratio values from the first rows stay at the normal-attack level.
constexpr ChainRow kRaidenRows[] = {
    {"1hitDMG", N, &V::hit1Ratio},
    {"2hitDMG", N, &V::hit2Ratio},
    {"3hitDMG", N, &V::hit3Ratio},
    {"4hitDMG", N, &V::hit4Ratio},
    {"5hitDMG", N, &V::hit5Ratio},
    {"ChargedAttackDMG", N, &V::chargedRatio},
    {"PlungeDMG", N, &V::plungeRatio},
    {"LPlungeDMG", N, &V::lowPlungeRatio},
    {"HPlungeDMG", N, &V::highPlungeRatio},
    {"transcendence", S, &V::raidenTranscendenceRatio},
    {"transcendencebuff", S, &V::raidenTranscendenceBuffRatio},
    {"transcendenceco", S, &V::raidenTranscendenceCoRatio},
    {"Secret Art: Musoushinsetsu Musounohitotachi DMG", B, &V::raidenMusounohitotachiRatio},
    {"Secret Art: Musoushinsetsu 1hitDMG", B, &V::raidenMusoushinsetsuHit1Ratio},
    {"Secret Art: Musoushinsetsu 2hitDMG", B, &V::raidenMusoushinsetsuHit2Ratio},
    {"Secret Art: Musoushinsetsu 3hitDMG", B, &V::raidenMusoushinsetsuHit3Ratio},
    {"Secret Art: Musoushinsetsu 4hitDMG", B, &V::raidenMusoushinsetsuHit4Ratio},
    {"Secret Art: Musoushinsetsu 5hitDMG", B, &V::raidenMusoushinsetsuHit5Ratio},
    {"Secret Art: Musoushinsetsu ChargedAttackDMG", B, &V::raidenMusoushinsetsuChargedRatio},
    {"Secret Art: Musoushinsetsu PlungeDMG", B, &V::raidenMusoushinsetsuPlungeRatio},
    {"Secret Art: Musoushinsetsu LPlungeDMG", B, &V::raidenMusoushinsetsuLowPlungeRatio},
    {"Secret Art: Musoushinsetsu HPlungeDMG", B, &V::raidenMusoushinsetsuHighPlungeRatio},
    {"Resolve Bonus Init", B, &V::raidenResolveBonusInitRatio},
    {"Resolve Bonus", B, &V::raidenResolveBonusRatio},
    {"Musou Isshin Energy Restoration", B, &V::raidenMusouIsshinEnergyRestoration},
};

// Has six normal hits, so hit6Ratio is written here; blocks with fewer hits leave hit6Ratio as an
// earlier run left it.
constexpr ChainRow kHutaoRows[] = {
    {"1hitDMG", N, &V::hit1Ratio},
    {"2hitDMG", N, &V::hit2Ratio},
    {"3hitDMG", N, &V::hit3Ratio},
    {"4hitDMG", N, &V::hit4Ratio},
    {"5hitDMG", N, &V::hit5Ratio},
    {"6hitDMG", N, &V::hit6Ratio},
    {"ChargedAttackDMG", N, &V::chargedRatio},
    {"PlungeDMG", N, &V::plungeRatio},
    {"LPlungeDMG", N, &V::lowPlungeRatio},
    {"HPlungeDMG", N, &V::highPlungeRatio},
    {"Blood Blossom DMG", S, &V::hutaoBloodBlossomRatio},
    {"Spirit Soother DMG", B, &V::hutaoSpiritSootherRatio},
    {"Spirit Soother Low HP DMG", B, &V::hutaoSpiritSootherLowHpRatio},
};

// Writes chargedCyclicRatio and chargedFinalRatio in place of chargedRatio, so chargedRatio keeps
// its previous value for this character.
constexpr ChainRow kEulaRows[] = {
    {"1hitDMG", N, &V::hit1Ratio},
    {"2hitDMG", N, &V::hit2Ratio},
    {"3hitDMG", N, &V::hit3Ratio},
    {"4hitDMG", N, &V::hit4Ratio},
    {"5hitDMG", N, &V::hit5Ratio},
    {"ChargedAttackSpinningDMG", N, &V::chargedCyclicRatio},
    {"ChargedAttackFinalDMG", N, &V::chargedFinalRatio},
    {"PlungeDMG", N, &V::plungeRatio},
    {"LPlungeDMG", N, &V::lowPlungeRatio},
    {"HPlungeDMG", N, &V::highPlungeRatio},
    {"Icetide Vortex Press DMG", S, &V::eulaIcetideVortexPressRatio},
    {"Icetide Vortex Hold DMG", S, &V::eulaIcetideVortexHoldRatio},
    {"Icewhirl Brand DMG", S, &V::eulaIcewhirlBrandRatio},
    {"Icetide RES Decrease", S, &V::eulaIcetideResDecrease},
    {"Glacial Illumination DMG", B, &V::eulaGlacialIlluminationRatio},
    {"Lightfall Sword Base DMG", B, &V::eulaLightfallSwordBaseRatio},
    {"Lightfall Sword Per Stack DMG", B, &V::eulaLightfallSwordPerStackRatio},
};

// The Kesagiri and Saichimonji slashes are keyed by the normal-attack level. Only the Akaushi row
// reads the skill level, and no row reads the burst level.
constexpr ChainRow kIttoRows[] = {
    {"1hitDMG", N, &V::hit1Ratio},
    {"2hitDMG", N, &V::hit2Ratio},
    {"3hitDMG", N, &V::hit3Ratio},
    {"4hitDMG", N, &V::hit4Ratio},
    {"PlungeDMG", N, &V::plungeRatio},
    {"LPlungeDMG", N, &V::lowPlungeRatio},
    {"HPlungeDMG", N, &V::highPlungeRatio},
    {"Arataki Kesagiri Combo Slash DMG", N, &V::ittoKesagiriComboSlashRatio},
    {"Arataki Kesagiri Final Slash DMG", N, &V::ittoKesagiriFinalSlashRatio},
    {"Saichimonji Slash DMG", N, &V::ittoSaichimonjiSlashRatio},
    {"Masatsu Zetsugi:Akaushi Burst DMG", S, &V::ittoAkaushiBurstRatio},
};

// Has one skill row and no burst rows, so eburstLv affects none of these entries.
constexpr ChainRow kXiaoRows[] = {
    {"1hitDMG", N, &V::hit1Ratio},
    {"2hitDMG", N, &V::hit2Ratio},
    {"3hitDMG", N, &V::hit3Ratio},
    {"4hitDMG", N, &V::hit4Ratio},
    {"5hitDMG", N, &V::hit5Ratio},
    {"6hitDMG", N, &V::hit6Ratio},
    {"ChargedAttackDMG", N, &V::chargedRatio},
    {"PlungeDMG", N, &V::plungeRatio},
    {"LPlungeDMG", N, &V::lowPlungeRatio},
    {"HPlungeDMG", N, &V::highPlungeRatio},
    {"Lemniscatic Wind Cycling DMG", S, &V::xiaoLemniscaticWindCyclingRatio},
};

// Shield Base Absorption writes a Flat slot and Additional Shield Absorption writes a Ratio slot,
// both read at the skill level.
constexpr ChainRow kZhongliRows[] = {
    {"1hitDMG", N, &V::hit1Ratio},
    {"2hitDMG", N, &V::hit2Ratio},
    {"3hitDMG", N, &V::hit3Ratio},
    {"4hitDMG", N, &V::hit4Ratio},
    {"5hitDMG", N, &V::hit5Ratio},
    {"6hitDMG", N, &V::hit6Ratio},
    {"ChargedAttackDMG", N, &V::chargedRatio},
    {"PlungeDMG", N, &V::plungeRatio},
    {"LPlungeDMG", N, &V::lowPlungeRatio},
    {"HPlungeDMG", N, &V::highPlungeRatio},
    {"Stone Stele Press DMG", S, &V::zhongliStoneStelePressRatio},
    {"Stone Stele Hold DMG", S, &V::zhongliStoneSteleHoldRatio},
    {"Resonance DMG", S, &V::zhongliResonanceRatio},
    {"Shield Base Absorption", S, &V::zhongliShieldBaseAbsorptionFlat},
    {"Additional Shield Absorption", S, &V::zhongliAdditionalShieldAbsorptionRatio},
    {"Planet Befall DMG", B, &V::zhongliPlanetBefallRatio},
};

// The Sesshou Sakura row is keyed by yaeSesshouSakuraLv (see applyBlock).
constexpr ChainRow kYaeRows[] = {
    {"1hitDMG", N, &V::hit1Ratio},
    {"2hitDMG", N, &V::hit2Ratio},
    {"3hitDMG", N, &V::hit3Ratio},
    {"ChargedAttackDMG", N, &V::chargedRatio},
    {"PlungeDMG", N, &V::plungeRatio},
    {"LPlungeDMG", N, &V::lowPlungeRatio},
    {"HPlungeDMG", N, &V::highPlungeRatio},
    {"Tenko Kenshin DMG", B, &V::yaeTenkoKenshinRatio},
    {"Tenko Thunderbolt DMG", B, &V::yaeTenkoThunderboltRatio},
};

// The Shunsuiken hits go to ayato-prefixed slots instead of hit1Ratio..hit3Ratio, so the plain
// normal-attack values from the first rows stay intact.
constexpr ChainRow kAyatoRows[] = {
    {"1hitDMG", N, &V::hit1Ratio},
    {"2hitDMG", N, &V::hit2Ratio},
    {"3hitDMG", N, &V::hit3Ratio},
    {"4hitDMG", N, &V::hit4Ratio},
    {"5hitDMG", N, &V::hit5Ratio},
    {"ChargedAttackDMG", N, &V::chargedRatio},
    {"PlungeDMG", N, &V::plungeRatio},
    {"LPlungeDMG", N, &V::lowPlungeRatio},
    {"HPlungeDMG", N, &V::highPlungeRatio},
    {"Shunsuiken 1hit DMG", S, &V::ayatoShunsuikenHit1Ratio},
    {"Shunsuiken 2hit DMG", S, &V::ayatoShunsuikenHit2Ratio},
    {"Shunsuiken 3hit DMG", S, &V::ayatoShunsuikenHit3Ratio},
    {"Water Illusion DMG", S, &V::ayatoWaterIllusionRatio},
    {"Bloomwater Blade DMG", B, &V::ayatoBloomwaterBladeRatio},
};

// Pyronado has three swing rows plus a per-hit row, each with its own slot; Guoba is the only
// skill entry.
constexpr ChainRow kXianglingRows[] = {
    {"1hitDMG", N, &V::hit1Ratio},
    {"2hitDMG", N, &V::hit2Ratio},
    {"3hitDMG", N, &V::hit3Ratio},
    {"4hitDMG", N, &V::hit4Ratio},
    {"5hitDMG", N, &V::hit5Ratio},
    {"ChargedAttackDMG", N, &V::chargedRatio},
    {"PlungeDMG", N, &V::plungeRatio},
    {"LPlungeDMG", N, &V::lowPlungeRatio},
    {"HPlungeDMG", N, &V::highPlungeRatio},
    {"Guoba Attack DMG", S, &V::xianglingGuobaAttackRatio},
    {"Pyronado 1hit Swing DMG", B, &V::xianglingPyronadoHit1SwingRatio},
    {"Pyronado 2hit Swing DMG", B, &V::xianglingPyronadoHit2SwingRatio},
    {"Pyronado 3hit Swing DMG", B, &V::xianglingPyronadoHit3SwingRatio},
    {"Pyronado DMG", B, &V::xianglingPyronadoRatio},
};

// The keys are looked up exactly as written, with no space after the colon, so any edit to them
// must still match the table's entries.
constexpr ChainRow kXingqiuRows[] = {
    {"1hitDMG", N, &V::hit1Ratio},
    {"2hitDMG", N, &V::hit2Ratio},
    {"3hitDMG", N, &V::hit3Ratio},
    {"4hitDMG", N, &V::hit4Ratio},
    {"5hitDMG", N, &V::hit5Ratio},
    {"ChargedAttackDMG", N, &V::chargedRatio},
    {"PlungeDMG", N, &V::plungeRatio},
    {"LPlungeDMG", N, &V::lowPlungeRatio},
    {"HPlungeDMG", N, &V::highPlungeRatio},
    {"Guhua Sword:Fatal Rainscreen 1hit DMG", S, &V::xingqiuFatalRainscreenHit1Ratio},
    {"Guhua Sword:Fatal Rainscreen 2hit DMG", S, &V::xingqiuFatalRainscreenHit2Ratio},
    {"Guhua Sword:Raincutter DMG", B, &V::xingqiuRaincutterRatio},
};

// Breakthrough Barb is looked up at the normal-attack level even though it writes a Yelan-only
// slot.
constexpr ChainRow kYelanRows[] = {
    {"1hitDMG", N, &V::hit1Ratio},
    {"2hitDMG", N, &V::hit2Ratio},
    {"3hitDMG", N, &V::hit3Ratio},
    {"4hitDMG", N, &V::hit4Ratio},
    {"PlungeDMG", N, &V::plungeRatio},
    {"LPlungeDMG", N, &V::lowPlungeRatio},
    {"HPlungeDMG", N, &V::highPlungeRatio},
    {"AimShootDMG", N, &V::aimShootRatio},
    {"ChargedAimShootDMG", N, &V::yelanChargedAimShootRatio},
    {"Breakthrough Barb DMG", N, &V::yelanBreakthroughBarbRatio},
    {"Lingering Lifeline DMG", S, &V::yelanLingeringLifelineRatio},
    {"Depth-Clarion Dice DMG", B, &V::yelanDepthClarionDiceRatio},
    {"Exquisite Throw DMG", B, &V::yelanExquisiteThrowRatio},
};

// The Raging Tide melee chain reads the skill level into its own tartaglia* slots. The bow hits go
// to hit1Ratio..hit6Ratio at the normal-attack level, and Riptide Flash and Burst also read that
// level.
constexpr ChainRow kTartagliaRows[] = {
    {"1hitDMG", N, &V::hit1Ratio},
    {"2hitDMG", N, &V::hit2Ratio},
    {"3hitDMG", N, &V::hit3Ratio},
    {"4hitDMG", N, &V::hit4Ratio},
    {"5hitDMG", N, &V::hit5Ratio},
    {"6hitDMG", N, &V::hit6Ratio},
    {"PlungeDMG", N, &V::plungeRatio},
    {"LPlungeDMG", N, &V::lowPlungeRatio},
    {"HPlungeDMG", N, &V::highPlungeRatio},
    {"AimShootDMG", N, &V::aimShootRatio},
    {"ChargedAimShootDMG", N, &V::tartagliaChargedAimShootRatio},
    {"Riptide Flash DMG", N, &V::tartagliaRiptideFlashRatio},
    {"Riptide Burst DMG", N, &V::tartagliaRiptideBurstRatio},
    {"Raging Tide Stance Change DMG", S, &V::tartagliaRagingTideStanceChangeRatio},
    {"Raging Tide 1hitDMG", S, &V::tartagliaRagingTideHit1Ratio},
    {"Raging Tide 2hitDMG", S, &V::tartagliaRagingTideHit2Ratio},
    {"Raging Tide 3hitDMG", S, &V::tartagliaRagingTideHit3Ratio},
    {"Raging Tide 4hitDMG", S, &V::tartagliaRagingTideHit4Ratio},
    {"Raging Tide 5hitDMG", S, &V::tartagliaRagingTideHit5Ratio},
    {"Raging Tide 6hitDMG", S, &V::tartagliaRagingTideHit6Ratio},
    {"Raging Tide ChargedAttackDMG", S, &V::tartagliaRagingTideChargedRatio},
    {"Riptide Slash DMG", S, &V::tartagliaRiptideSlashRatio},
    {"Havoc:Obliteration Melee DMG", B, &V::tartagliaObliterationMeleeRatio},
    {"Havoc:Obliteration Ranged DMG", B, &V::tartagliaObliterationRangedRatio},
    {"Riptide Blast DMG", B, &V::tartagliaRiptideBlastRatio},
};

// Regeneration entries come in pairs: a Ratio slot, plus a Flat slot for the matching Plus key.
// The three Nereids Ascension bonus rows write HpRatio slots at the burst level.
constexpr ChainRow kKokomiRows[] = {
    {"1hitDMG", N, &V::hit1Ratio},
    {"2hitDMG", N, &V::hit2Ratio},
    {"3hitDMG", N, &V::hit3Ratio},
    {"ChargedAttackDMG", N, &V::chargedRatio},
    {"PlungeDMG", N, &V::plungeRatio},
    {"LPlungeDMG", N, &V::lowPlungeRatio},
    {"HPlungeDMG", N, &V::highPlungeRatio},
    {"Kurage DMG", S, &V::kokomiKurageRatio},
    {"Kurage Regeneration", S, &V::kokomiKurageRegenerationRatio},
    {"Kurage Regeneration Plus", S, &V::kokomiKurageRegenerationFlat},
    {"Nereids Ascension DMG", B, &V::kokomiNereidsAscensionRatio},
    {"Nereids Ascension Normal Attack DMG Bonus", B, &V::kokomiNereidsAscensionNormalHpRatio},
    {"Nereids Ascension Charged Attack DMG Bonus", B, &V::kokomiNereidsAscensionChargedHpRatio},
    {"Nereids Ascension Kurage DMG Bonus", B, &V::kokomiNereidsAscensionKurageHpRatio},
    {"Nereids Ascension Regeneration", B, &V::kokomiNereidsAscensionRegenerationRatio},
    {"Nereids Ascension Regeneration Plus", B, &V::kokomiNereidsAscensionRegenerationFlat},
};

// The Wreath and Clusterbloom arrows read the normal-attack level like the aimed shots; the two
// Tanglevine rows read the burst level.
constexpr ChainRow kTighnariRows[] = {
    {"1hitDMG", N, &V::hit1Ratio},
    {"2hitDMG", N, &V::hit2Ratio},
    {"3hitDMG", N, &V::hit3Ratio},
    {"4hitDMG", N, &V::hit4Ratio},
    {"PlungeDMG", N, &V::plungeRatio},
    {"LPlungeDMG", N, &V::lowPlungeRatio},
    {"HPlungeDMG", N, &V::highPlungeRatio},
    {"AimShootDMG", N, &V::aimShootRatio},
    {"ChargedAimShootDMG", N, &V::tighnariChargedAimShootRatio},
    {"Wreath Arrow DMG", N, &V::tighnariWreathArrowRatio},
    {"Clusterbloom Arrow DMG", N, &V::tighnariClusterbloomArrowRatio},
    {"Vijnana-Phala Mine DMG", S, &V::tighnariVijnanaPhalaMineRatio},
    {"Tanglevine Shaft DMG", B, &V::tighnariTanglevineShaftRatio},
    {"Secondary Tanglevine Shaft DMG", B, &V::tighnariSecondaryTanglevineShaftRatio},
};

// Nilou has a three-hit chain only, so hit4Ratio..hit6Ratio stay as an earlier run left them;
// every dance and illusion entry reads the skill level.
constexpr ChainRow kNilouRows[] = {
    {"1hitDMG", N, &V::hit1Ratio},
    {"2hitDMG", N, &V::hit2Ratio},
    {"3hitDMG", N, &V::hit3Ratio},
    {"ChargedAttackDMG", N, &V::chargedRatio},
    {"PlungeDMG", N, &V::plungeRatio},
    {"LPlungeDMG", N, &V::lowPlungeRatio},
    {"HPlungeDMG", N, &V::highPlungeRatio},
    {"Dance of Haftkarsvar DMG", S, &V::nilouDanceOfHaftkarsvarRatio},
    {"Sword Dance 1Hit DMG", S, &V::nilouSwordDanceHit1Ratio},
    {"Sword Dance 2Hit DMG", S, &V::nilouSwordDanceHit2Ratio},
    {"Whirling Steps 1Hit DMG", S, &V::nilouWhirlingStepsHit1Ratio},
    {"Whirling Steps 2Hit DMG", S, &V::nilouWhirlingStepsHit2Ratio},
    {"Luminous Illusion DMG", S, &V::nilouLuminousIllusionRatio},
    {"Water Wheel DMG", S, &V::nilouWaterWheelRatio},
    {"Dance of Abzendegi DMG", B, &V::nilouDanceOfAbzendegiRatio},
    {"Lingering Aeon DMG", B, &V::nilouLingeringAeonRatio},
};

// The normal and charged hits depend on cynoWolfsSwiftnessOn (see applyBlock).
constexpr ChainRow kCynoRows[] = {
    {"PlungeDMG", N, &V::plungeRatio},
    {"LPlungeDMG", N, &V::lowPlungeRatio},
    {"HPlungeDMG", N, &V::highPlungeRatio},
    {"Wolfs Swiftness 5hitDMG", B, &V::hit5Ratio},
    {"Chasmic Soulfarer DMG", S, &V::cynoChasmicSoulfarerRatio},
    {"Mortuary Rite DMG", S, &V::cynoMortuaryRiteRatio},
};
// Used only when cynoWolfsSwiftnessOn is false. It runs after kCynoRows and writes
// hit1Ratio..hit4Ratio and chargedRatio at the normal-attack level.
constexpr ChainRow kCynoPlainRows[] = {
    {"1hitDMG", N, &V::hit1Ratio},
    {"2hitDMG", N, &V::hit2Ratio},
    {"3hitDMG", N, &V::hit3Ratio},
    {"4hitDMG", N, &V::hit4Ratio},
    {"ChargedAttackDMG", N, &V::chargedRatio},
};
// Used when cynoWolfsSwiftnessOn is true. It fills the same five slots as kCynoPlainRows from
// burst-level Wolfs Swiftness keys. hit5Ratio is absent because kCynoRows already writes it from
// the burst level in both modes.
constexpr ChainRow kCynoWolfsSwiftnessRows[] = {
    {"Wolfs Swiftness 1hitDMG", B, &V::hit1Ratio},
    {"Wolfs Swiftness 2hitDMG", B, &V::hit2Ratio},
    {"Wolfs Swiftness 3hitDMG", B, &V::hit3Ratio},
    {"Wolfs Swiftness 4hitDMG", B, &V::hit4Ratio},
    {"Wolfs Swiftness ChargedAttackDMG", B, &V::chargedRatio},
};

// Tri-Karma Purification has ATK and EM rows in separate slots; the two Illusory Heart rows are
// Pyro bonus values read at the burst level.
constexpr ChainRow kNahidaRows[] = {
    {"1hitDMG", N, &V::hit1Ratio},
    {"2hitDMG", N, &V::hit2Ratio},
    {"3hitDMG", N, &V::hit3Ratio},
    {"4hitDMG", N, &V::hit4Ratio},
    {"ChargedAttackDMG", N, &V::chargedRatio},
    {"PlungeDMG", N, &V::plungeRatio},
    {"LPlungeDMG", N, &V::lowPlungeRatio},
    {"HPlungeDMG", N, &V::highPlungeRatio},
    {"All Schemes to Know Press DMG", S, &V::nahidaAllSchemesToKnowPressRatio},
    {"All Schemes to Know Hold DMG", S, &V::nahidaAllSchemesToKnowHoldRatio},
    {"Tri-Karma Purification ATK DMG", S, &V::nahidaTriKarmaPurificationAtkRatio},
    {"Tri-Karma Purification EM DMG", S, &V::nahidaTriKarmaPurificationEmRatio},
    {"Illusory Heart 1 Pyro DMG Bonus", B, &V::nahidaIllusoryHeart1PyroBonus},
    {"Illusory Heart 2 Pyro DMG Bonus", B, &V::nahidaIllusoryHeart2PyroBonus},
};

// Three skill rows and three burst rows, each writing its own keqing* slot; the shared hit slots
// come from the normal-attack level.
constexpr ChainRow kKeqingRows[] = {
    {"1hitDMG", N, &V::hit1Ratio},
    {"2hitDMG", N, &V::hit2Ratio},
    {"3hitDMG", N, &V::hit3Ratio},
    {"4hitDMG", N, &V::hit4Ratio},
    {"5hitDMG", N, &V::hit5Ratio},
    {"ChargedAttackDMG", N, &V::chargedRatio},
    {"PlungeDMG", N, &V::plungeRatio},
    {"LPlungeDMG", N, &V::lowPlungeRatio},
    {"HPlungeDMG", N, &V::highPlungeRatio},
    {"Lightning Stiletto DMG", S, &V::keqingLightningStilettoRatio},
    {"Stellar Restoration Slashing DMG", S, &V::keqingStellarRestorationSlashingRatio},
    {"Thunderclap Slash DMG", S, &V::keqingThunderclapSlashRatio},
    {"Starward Sword First Attack DMG", B, &V::keqingStarwardSwordFirstAttackRatio},
    {"Starward Sword Consecutive Slash DMG", B, &V::keqingStarwardSwordConsecutiveSlashRatio},
    {"Starward Sword Last Attack DMG", B, &V::keqingStarwardSwordLastAttackRatio},
};

// The Oz keys contain escaped bytes that belong to the key text. They must stay byte-for-byte
// identical to the table's keys, or the lookup will not match.
constexpr ChainRow kFischlRows[] = {
    {"1hitDMG", N, &V::hit1Ratio},
    {"2hitDMG", N, &V::hit2Ratio},
    {"3hitDMG", N, &V::hit3Ratio},
    {"4hitDMG", N, &V::hit4Ratio},
    {"5hitDMG", N, &V::hit5Ratio},
    {"PlungeDMG", N, &V::plungeRatio},
    {"LPlungeDMG", N, &V::lowPlungeRatio},
    {"HPlungeDMG", N, &V::highPlungeRatio},
    {"AimShootDMG", N, &V::aimShootRatio},
    {"ChargedAimShootDMG", N, &V::fischlChargedAimShootRatio},
    {"Oz\xe2\x80\x99s ATK DMG", S, &V::fischlOzAtkRatio},
    {"Oz\xe2\x80\x99s Summoning DMG", S, &V::fischlOzSummoningRatio},
    {"Falling Thunder DMG", B, &V::fischlFallingThunderRatio},
};

// Has three normal hits only, so hit4Ratio and the higher hit slots are untouched for this
// character.
constexpr ChainRow kWandererRows[] = {
    {"1hitDMG", N, &V::hit1Ratio},
    {"2hitDMG", N, &V::hit2Ratio},
    {"3hitDMG", N, &V::hit3Ratio},
    {"ChargedAttackDMG", N, &V::chargedRatio},
    {"PlungeDMG", N, &V::plungeRatio},
    {"LPlungeDMG", N, &V::lowPlungeRatio},
    {"HPlungeDMG", N, &V::highPlungeRatio},
    {"Hanega: Song of the Wind DMG", S, &V::wandererSongOfTheWindRatio},
    {"Kuugo: Fushoudan DMG", S, &V::wandererFushoudanRatio},
    {"Kuugo: Toufukai DMG", S, &V::wandererToufukaiRatio},
    {"Kyougen: Five Ceremonial Plays DMG", B, &V::wandererFiveCeremonialPlaysRatio},
};

// Every skill and burst damage entry comes as an ATK row and an EM row, each written to its own
// slot.
constexpr ChainRow kAlhaithamRows[] = {
    {"1hitDMG", N, &V::hit1Ratio},
    {"2hitDMG", N, &V::hit2Ratio},
    {"3hitDMG", N, &V::hit3Ratio},
    {"4hitDMG", N, &V::hit4Ratio},
    {"5hitDMG", N, &V::hit5Ratio},
    {"ChargedAttackDMG", N, &V::chargedRatio},
    {"PlungeDMG", N, &V::plungeRatio},
    {"LPlungeDMG", N, &V::lowPlungeRatio},
    {"HPlungeDMG", N, &V::highPlungeRatio},
    {"Universality:An Elaboration on Form Rush ATK DMG", S, &V::alhaithamFormRushAtkRatio},
    {"Universality:An Elaboration on Form Rush EM DMG", S, &V::alhaithamFormRushEmRatio},
    {"Mirror Projection ATK DMG", S, &V::alhaithamMirrorProjectionAtkRatio},
    {"Mirror Projection EM DMG", S, &V::alhaithamMirrorProjectionEmRatio},
    {"Particular Field:Fetters of Phenomena Instance ATK DMG", B, &V::alhaithamFettersInstanceAtkRatio},
    {"Particular Field:Fetters of Phenomena Instance EM DMG", B, &V::alhaithamFettersInstanceEmRatio},
};

// The charged attack uses the cyclic and final pair, so chargedRatio is untouched. Skill and burst
// entries pair an ATK DMG row with an HP Bonus row.
constexpr ChainRow kDehyaRows[] = {
    {"1hitDMG", N, &V::hit1Ratio},
    {"2hitDMG", N, &V::hit2Ratio},
    {"3hitDMG", N, &V::hit3Ratio},
    {"4hitDMG", N, &V::hit4Ratio},
    {"ChargedAttackCyclicDMG", N, &V::chargedCyclicRatio},
    {"ChargedAttackFinalDMG", N, &V::chargedFinalRatio},
    {"PlungeDMG", N, &V::plungeRatio},
    {"LPlungeDMG", N, &V::lowPlungeRatio},
    {"HPlungeDMG", N, &V::highPlungeRatio},
    {"Molten Inferno:Indomitable Flame DMG", S, &V::dehyaIndomitableFlameRatio},
    {"Molten Inferno:Ranging Flame DMG", S, &V::dehyaRangingFlameRatio},
    {"Molten Inferno:Field ATK DMG", S, &V::dehyaFieldAtkRatio},
    {"Molten Inferno:Field HP Bonus", S, &V::dehyaFieldHpRatio},
    {"The Lioness' Bite: Flame-Mane's Fist ATK DMG", B, &V::dehyaFlameManesFistAtkRatio},
    {"The Lioness' Bite: Flame-Mane's Fist HP Bonus", B, &V::dehyaFlameManesFistHpRatio},
    {"The Lioness' Bite: Incineration Drive ATK DMG", B, &V::dehyaIncinerationDriveAtkRatio},
    {"The Lioness' Bite: Incineration Drive HP Bonus", B, &V::dehyaIncinerationDriveHpRatio},
};

// The Fix keys fill Flat slots beside their Ratio counterparts, all at the skill level; the
// Sweeping Time rows read the burst level.
constexpr ChainRow kNoelleRows[] = {
    {"1hitDMG", N, &V::hit1Ratio},
    {"2hitDMG", N, &V::hit2Ratio},
    {"3hitDMG", N, &V::hit3Ratio},
    {"4hitDMG", N, &V::hit4Ratio},
    {"ChargedAttackCyclicDMG", N, &V::chargedCyclicRatio},
    {"ChargedAttackFinalDMG", N, &V::chargedFinalRatio},
    {"PlungeDMG", N, &V::plungeRatio},
    {"LPlungeDMG", N, &V::lowPlungeRatio},
    {"HPlungeDMG", N, &V::highPlungeRatio},
    {"Breastplate DMG", S, &V::noelleBreastplateRatio},
    {"Breastplate Absorption", S, &V::noelleBreastplateAbsorptionRatio},
    {"Breastplate Absorption Fix", S, &V::noelleBreastplateAbsorptionFlat},
    {"Breastplate Healing", S, &V::noelleBreastplateHealingRatio},
    {"Breastplate Healing Fix", S, &V::noelleBreastplateHealingFlat},
    {"Sweeping Time Burst DMG", B, &V::noelleSweepingTimeBurstRatio},
    {"Sweeping Time Skill DMG", B, &V::noelleSweepingTimeSkillRatio},
    {"Sweeping Time ATK Bonus", B, &V::noelleSweepingTimeAtkBonusRatio},
};

// Healing and regeneration come as Ratio and Flat pairs, with the Flat halves taken from the Fix
// keys, all at the burst level.
constexpr ChainRow kJeanRows[] = {
    {"1hitDMG", N, &V::hit1Ratio},
    {"2hitDMG", N, &V::hit2Ratio},
    {"3hitDMG", N, &V::hit3Ratio},
    {"4hitDMG", N, &V::hit4Ratio},
    {"5hitDMG", N, &V::hit5Ratio},
    {"ChargedAttackDMG", N, &V::chargedRatio},
    {"PlungeDMG", N, &V::plungeRatio},
    {"LPlungeDMG", N, &V::lowPlungeRatio},
    {"HPlungeDMG", N, &V::highPlungeRatio},
    {"Gale Blade DMG", S, &V::jeanGaleBladeRatio},
    {"Dandelion Breeze Burst DMG", B, &V::jeanDandelionBreezeBurstRatio},
    {"Dandelion Breeze Field DMG", B, &V::jeanDandelionBreezeFieldRatio},
    {"Field Activation Healing", B, &V::jeanFieldActivationHealingRatio},
    {"Field Activation Healing Fix", B, &V::jeanFieldActivationHealingFlat},
    {"Continuous Regeneration", B, &V::jeanContinuousRegenerationRatio},
    {"Continuous Regeneration Fix", B, &V::jeanContinuousRegenerationFlat},
};

// Uses the same Ratio and Flat pairing as the Jean block, split between skill-level healing rows
// and burst-level shield rows.
constexpr ChainRow kBaizhuRows[] = {
    {"1hitDMG", N, &V::hit1Ratio},
    {"2hitDMG", N, &V::hit2Ratio},
    {"3hitDMG", N, &V::hit3Ratio},
    {"4hitDMG", N, &V::hit4Ratio},
    {"ChargedAttackDMG", N, &V::chargedRatio},
    {"PlungeDMG", N, &V::plungeRatio},
    {"LPlungeDMG", N, &V::lowPlungeRatio},
    {"HPlungeDMG", N, &V::highPlungeRatio},
    {"Universal Diagnosis DMG", S, &V::baizhuUniversalDiagnosisRatio},
    {"Universal Diagnosis Healing", S, &V::baizhuUniversalDiagnosisHealingRatio},
    {"Universal Diagnosis Healing Fix", S, &V::baizhuUniversalDiagnosisHealingFlat},
    {"Spiritvein DMG", B, &V::baizhuSpiritveinRatio},
    {"Seamless Shield Absorption", B, &V::baizhuSeamlessShieldAbsorptionRatio},
    {"Seamless Shield Absorption Fix", B, &V::baizhuSeamlessShieldAbsorptionFlat},
    {"Seamless Shield Healing", B, &V::baizhuSeamlessShieldHealingRatio},
    {"Seamless Shield Healing Fix", B, &V::baizhuSeamlessShieldHealingFlat},
};

// Spiritbreath Thorn writes the shared spiritbreathThornRatio at the normal-attack level. The
// Neuvillette block writes the same slot at the skill level, so the stored value depends on which
// of the two ran last.
constexpr ChainRow kLyneyRows[] = {
    {"1hitDMG", N, &V::hit1Ratio},
    {"2hitDMG", N, &V::hit2Ratio},
    {"3hitDMG", N, &V::hit3Ratio},
    {"4hitDMG", N, &V::hit4Ratio},
    {"PlungeDMG", N, &V::plungeRatio},
    {"LPlungeDMG", N, &V::lowPlungeRatio},
    {"HPlungeDMG", N, &V::highPlungeRatio},
    {"AimShootDMG", N, &V::aimShootRatio},
    {"ChargedAimShootDMG", N, &V::lyneyChargedAimShootRatio},
    {"Prop Arrow DMG", N, &V::lyneyPropArrowRatio},
    {"Grin-Malkin Hat HP", N, &V::lyneyGrinMalkinHatHpRatio},
    {"Pyrotechnic Strike DMG", N, &V::lyneyPyrotechnicStrikeRatio},
    {"Spiritbreath Thorn DMG", N, &V::spiritbreathThornRatio},
    {"Bewildering Lights DMG", S, &V::lyneyBewilderingLightsRatio},
    {"Bewildering Lights Bonus", S, &V::lyneyBewilderingLightsPerStackRatio},
    {"Wondrous Trick: Miracle Parade DMG", B, &V::lyneyMiracleParadeRatio},
    {"Explosive Firework DMG", B, &V::lyneyExplosiveFireworkRatio},
};

// Equitable Judgment reads the normal-attack level. Spiritbreath Thorn reads the skill level here,
// unlike the Lyney row for the same slot.
constexpr ChainRow kNeuvilletteRows[] = {
    {"1hitDMG", N, &V::hit1Ratio},
    {"2hitDMG", N, &V::hit2Ratio},
    {"3hitDMG", N, &V::hit3Ratio},
    {"ChargedAttackDMG", N, &V::chargedRatio},
    {"PlungeDMG", N, &V::plungeRatio},
    {"LPlungeDMG", N, &V::lowPlungeRatio},
    {"HPlungeDMG", N, &V::highPlungeRatio},
    {"ChargedAttack:Equitable Judgment DMG", N, &V::neuvilletteEquitableJudgmentRatio},
    {"O Tears, I Shall Repay DMG", S, &V::neuvilletteOTearsIShallRepayRatio},
    {"Spiritbreath Thorn DMG", S, &V::spiritbreathThornRatio},
    {"O Tides, I Have Returned DMG", B, &V::neuvilletteOTidesIHaveReturnedRatio},
    {"Waterfall DMG", B, &V::neuvilletteWaterfallRatio},
};

// Surging Blade fills the shared surgingBladeRatio from the burst level; the Furina block writes
// the same slot from a normal-attack key.
constexpr ChainRow kWriothesleyRows[] = {
    {"1hitDMG", N, &V::hit1Ratio},
    {"2hitDMG", N, &V::hit2Ratio},
    {"3hitDMG", N, &V::hit3Ratio},
    {"4hitDMG", N, &V::hit4Ratio},
    {"5hitDMG", N, &V::hit5Ratio},
    {"ChargedAttackDMG", N, &V::chargedRatio},
    {"PlungeDMG", N, &V::plungeRatio},
    {"LPlungeDMG", N, &V::lowPlungeRatio},
    {"HPlungeDMG", N, &V::highPlungeRatio},
    {"Enhanced Repelling Fist DMG", S, &V::wriothesleyEnhancedRepellingFistRatio},
    {"Darkgold Wolfbite DMG", B, &V::wriothesleyDarkgoldWolfbiteRatio},
    {"Surging Blade DMG", B, &V::surgingBladeRatio},
};

// The combined Spiritbreath Thorn/Surging Blade key writes only surgingBladeRatio and leaves
// spiritbreathThornRatio alone. The two Fanfare rows fill bonus slots from the burst level.
constexpr ChainRow kFurinaRows[] = {
    {"1hitDMG", N, &V::hit1Ratio},
    {"2hitDMG", N, &V::hit2Ratio},
    {"3hitDMG", N, &V::hit3Ratio},
    {"4hitDMG", N, &V::hit4Ratio},
    {"ChargedAttackDMG", N, &V::chargedRatio},
    {"PlungeDMG", N, &V::plungeRatio},
    {"LPlungeDMG", N, &V::lowPlungeRatio},
    {"HPlungeDMG", N, &V::highPlungeRatio},
    {"Spiritbreath Thorn/Surging Blade DMG", N, &V::surgingBladeRatio},
    {"Ousia Bubble DMG", S, &V::furinaOusiaBubbleRatio},
    {"Gentilhomme Usher DMG", S, &V::furinaGentilhommeUsherRatio},
    {"Surintendante Chevalmarin DMG", S, &V::furinaSurintendanteChevalmarinRatio},
    {"Mademoiselle Crabaletta DMG", S, &V::furinaMademoiselleCrabalettaRatio},
    {"Singer of Many Waters Healing", S, &V::furinaSingerHealingRatio},
    {"Singer of Many Waters Healing Bonus", S, &V::furinaSingerHealingFlat},
    {"Let the People Rejoice DMG", B, &V::furinaLetThePeopleRejoiceRatio},
    {"Fanfare to DMG", B, &V::furinaFanfareToDmgBonus},
    {"Fanfare to Incoming Healing", B, &V::furinaFanfareToIncomingHealingBonus},
};

// The chain, in test order.
constexpr ChainBlock kChain[] = {
    {kYoimiya, &yoimiyaTalentTable, kYoimiyaRows},
    {kGanyu, &ganyuTalentTable, kGanyuRows},
    {kAyaka, &ayakaTalentTable, kAyakaRows},
    {kRaiden, &raidenTalentTable, kRaidenRows},
    {kHutao, &hutaoTalentTable, kHutaoRows},
    {kEula, &eulaTalentTable, kEulaRows},
    {kItto, &ittoTalentTable, kIttoRows},
    {kXiao, &xiaoTalentTable, kXiaoRows},
    {kZhongli, &zhongliTalentTable, kZhongliRows},
    {kYae, &yaeTalentTable, kYaeRows},
    {kAyato, &ayatoTalentTable, kAyatoRows},
    {kXiangling, &xianglingTalentTable, kXianglingRows},
    {kXingqiu, &xingqiuTalentTable, kXingqiuRows},
    {kYelan, &yelanTalentTable, kYelanRows},
    {kTartaglia, &tartagliaTalentTable, kTartagliaRows},
    {kKokomi, &kokomiTalentTable, kKokomiRows},
    {kTighnari, &tighnariTalentTable, kTighnariRows},
    {kNilou, &nilouTalentTable, kNilouRows},
    {kCyno, &cynoTalentTable, kCynoRows},
    {kNahida, &nahidaTalentTable, kNahidaRows},
    {kKeqing, &keqingTalentTable, kKeqingRows},
    {kFischl, &fischlTalentTable, kFischlRows},
    {kWanderer, &wandererTalentTable, kWandererRows},
    {kAlhaitham, &alhaithamTalentTable, kAlhaithamRows},
    {kDehya, &dehyaTalentTable, kDehyaRows},
    {kNoelle, &noelleTalentTable, kNoelleRows},
    {kJean, &jeanTalentTable, kJeanRows},
    {kBaizhu, &baizhuTalentTable, kBaizhuRows},
    {kLyney, &lyneyTalentTable, kLyneyRows},
    {kNeuvillette, &neuvilletteTalentTable, kNeuvilletteRows},
    {kWriothesley, &wriothesleyTalentTable, kWriothesleyRows},
    {kFurina, &furinaTalentTable, kFurinaRows},
};

// Bundles the three talent levels so that each row can pick one by its Lv tag.
struct Levels {
  // Stored as given; this struct does no range check on the levels.
  Int natk, eskill, eburst;
  Int at(Lv lv) const {
    switch (lv) {
      case Lv::natk: return natk;
      case Lv::eskill: return eskill;
      case Lv::eburst: return eburst;
    }
    // Reached only if lv holds a value outside the three enumerators, for example one produced by
    // a cast. It falls back to the normal-attack level and keeps the function from ending without
    // a return.
    return natk;
  }
};

// Writes each row in order through its member pointer, overwriting whatever the slot held; an
// empty span writes nothing. Example: the row {"2hitDMG", N, &V::hit2Ratio} with natk 9 sets
// v.hit2Ratio to table.at("2hitDMG", 9).
void applyRows(const TalentTable& table, std::span<const ChainRow> rows, const Levels& lv, Values& v) {
  for (const ChainRow& row : rows) v.*row.dest = table.at(row.key, lv.at(row.level));
}

// Linear scan of kChain in declaration order. It returns the first block whose id equals the
// argument, or nullptr when no block does.
const ChainBlock* findBlock(std::string_view id) {
  for (const ChainBlock& block : kChain)
    if (block.id == id) return &block;
  return nullptr;
}

}  // namespace

// True exactly when applyTalentChain would find a block, and so write values, for this id.
bool hasTalentBlock(std::string_view characterId) { return findBlock(characterId) != nullptr; }

// An id with no block returns before any write, so values is left untouched. Otherwise the block's
// rows run first, and then at most one extra step.
void applyTalentChain(std::string_view characterId, Int natkLv, Int eskillLv, Int eburstLv, Values& values) {
  const ChainBlock* block = findBlock(characterId);
  if (!block) return;
  const Levels lv{natkLv, eskillLv, eburstLv};
  applyRows(*block->table, block->rows, lv, values);

  // Pointer identity, not id text, selects the extra step: a block is treated as Cyno's because
  // its span starts at kCynoRows. The flag is read as values held it on entry, since no row above
  // writes it.
  if (block->rows.data() == kCynoRows) {
    applyRows(*block->table,
              values.cynoWolfsSwiftnessOn ? std::span<const ChainRow>(kCynoWolfsSwiftnessRows)
                                          : std::span<const ChainRow>(kCynoPlainRows),
              lv, values);
  } else if (block->rows.data() == kYaeRows) {
    // Clamps the stage to 1..4 before building the key. For example, yaeSesshouSakuraLv 0 gives
    // stage 1 and the key "Sesshou Sakura LV1 DMG", while 6 gives stage 4.
    const Int stage = std::clamp<Int>(values.yaeSesshouSakuraLv, 1, 4);
    const std::string key = "Sesshou Sakura LV" + std::to_string(stage) + " DMG";
    // Read at the skill level passed in, rather than through a ChainRow, because the key depends
    // on runtime state.
    values.yaeSesshouSakuraRatio = block->table->at(key, eskillLv);
  }
}

// Reads the current character from vals() and the three levels from GlobalState, so both must
// already hold the intended values.
void applyTalentChain() {
  const GlobalState& gs = GlobalState::instance();
  Values& v = vals();
  // Held in a local std::string, so the string_view passed below refers to this text for the whole
  // call.
  const std::string id = v.currentcharacter;
  applyTalentChain(id, gs.natkLv(), gs.eskillLv(), gs.eburstLv(), v);
}

}  // namespace talmora
