/*
 * Computes one engine run's stat totals from a StatInputs into Values. gatherStatInputs reads
 * GlobalState and the current character and weapon records. computeStatTotals sets anyBuffOn and
 * the talent ratios, then calls the StatTotalsRun steps in a fixed order, each writing its totals
 * into the shared Values. The order carries data: elementalMastery reads totalHp; attack reads
 * totalHp, totalDef, totalEm, totalEr and the talent ratios; critRate reads totalHp. Moving a step
 * earlier makes it read whatever those fields held before.
 */
#include "calc/stat_totals.h"

#include <algorithm>
#include <string_view>

#include "calc/ascension_tables.h"
#include "calc/global_state.h"
#include "calc/talent_tables.h"
#include "calc/variables.h"
#include "catalogue/character_ids.h"
#include "catalogue/managers.h"
#include "catalogue/weapon_ids.h"

namespace talmora {

// Ties kArtifactAttrCount to the enum: healingBonus must sit at index count − 1, so mainSum and
// subSum get one slot for each index from 0 to healingBonus, and the gather loop visits every one
// of them.
static_assert(static_cast<std::size_t>(ArtifactAttr::healingBonus) + 1 == kArtifactAttrCount);

namespace {

using engine::add;
using engine::mul;
using engine::roundInt;

double d(std::int64_t x) { return static_cast<double>(x); }

// Talent values that the totals and bonuses need, whatever the current character.
void applyTalentValues(const StatInputs& in, Values& v) {
  // Each ratio is looked up at the skill or burst level whatever character is current. attack()
  // reads the Itto and Noelle ratios, so this must run before the steps.
  v.ittoRoyalDescentDef2AtkRatio = ittoTalentTable.at("Royal Descent:Behold, Itto the Evil DEF2ATK", in.eburstLv);
  v.xiaoBaneOfAllEvilBonus = xiaoTalentTable.at("Bane of All Evil DMG Bonus", in.eburstLv);
  v.ayatoNamisenBonusRatio = ayatoTalentTable.at("Namisen DMG Bonus", in.eskillLv);
  v.ayatoSuiyuuNormalAtkBonus = ayatoTalentTable.at("Suiyuu NormalATK DMG Bonus", in.eburstLv);
  v.noelleSweepingTimeAtkBonusRatio = noelleTalentTable.at("Sweeping Time ATK Bonus", in.eburstLv);
  v.raidenTranscendenceBuffRatio = raidenTalentTable.at("transcendencebuff", in.eskillLv);
  v.furinaFanfareToDmgBonus = furinaTalentTable.at("Fanfare to DMG", in.eburstLv);
  v.furinaFanfareToIncomingHealingBonus = furinaTalentTable.at("Fanfare to Incoming Healing", in.eburstLv);
}

// Party switches that stand for the current character's own buff when that character
// is chosen; they count as a party buff only for another character.
struct OwnSwitch {
  // The Values switch that is the character's own buff.
  bool Values::*member;
  std::string_view character;
};
// Example: with Raiden current, raideneOn alone leaves anyBuffOn false; with any other character
// it makes it true.
constexpr OwnSwitch kOwnSwitches[] = {
    {&Values::allthingsareoftheearthOn, kBaizhu},
    {&Values::raideneOn, kRaiden},
};

// Whether any party, resonance, party-weapon or manual switch (the PartySwitch group)
// is on.
bool anyPartySwitchOn(const Values& v) {
  // Returns true at the first switch that is on and is not the current character's own. A switch
  // absent from kOwnSwitches counts for every character.
  for (bool Values::*member : partySwitches()) {
    if (!(v.*member)) continue;
    const auto own = std::find_if(std::begin(kOwnSwitches), std::end(kOwnSwitches),
                                  [member](const OwnSwitch& s) { return s.member == member; });
    if (own == std::end(kOwnSwitches) || v.currentcharacter != own->character) return true;
  }
  return false;
}

double hutaoParamitaAtkIncrease(std::int64_t eskillLv) {
  return hutaoTalentTable.at("paramita atk increase", eskillLv);
}

// One engine run of the stat totals, one function per stat; each sum keeps the order
// in which its terms are written.
struct StatTotalsRun : EngineRun {
  using EngineRun::EngineRun;

  void enemyDefence();
  void energyRecharge();
  void hitPoints();
  void defence();
  void elementalMastery();
  void attack();
  void critRate();
};

// Enemy DEF reduction.
void StatTotalsRun::enemyDefence() {
  // The Ayaka term needs Ayaka current, while the Nahida C2 switch counts for any character; add
  // saturates. Example: enemyDefence 10 with both on gives 70.
  std::int64_t defenceDebuff = in.enemyDefence;
  if (isCharacter(kAyaka) && v.ayakaC4On) defenceDebuff = add(defenceDebuff, 30);
  if (v.nahidaconstellation2On1) defenceDebuff = add(defenceDebuff, 30);
  v.totalEnemyDefenceDebuff = defenceDebuff;
}

// Energy recharge.
void StatTotalsRun::energyRecharge() {
  // Base ER is the character record's value, or 100 without a record. Every other term, weapon ER
  // included, goes into bonusEr.
  v.baseEr = in.characterEr;
  v.weaponEr = in.weaponEr;
  double er = v.weaponEr;
  er += in.main(ArtifactAttr::erPercent);
  er += in.sub(ArtifactAttr::erPercent);
  if (v.tsuba2pOn) er += 20;
  if (v.manualERpercentOn) er += d(v.manualERpercent);
  if (v.engulfinglightning2On) er += 5 * r + 25;
  if (isCharacter(kKeqing) && v.keqingAristocraticDignityOn) er += 15;
  v.bonusEr = er;
  // attack() reads totalEr for the Engulfing Lightning term, so this step must run first.
  v.totalEr = v.baseEr + v.bonusEr;
}

// HP.
void StatTotalsRun::hitPoints() {
  // HP: b is base HP. Weapon, ascension and set or passive percentages scale b unrounded, while
  // each artifact term is truncated to a whole number before it is added.
  v.characterBaseHp = in.characterBaseHp;
  const double b = d(in.characterBaseHp);
  v.weaponHpPercent = in.weaponHpPercent;
  v.weaponHpPercentFlat = b * v.weaponHpPercent / 100;
  v.characterHpPercent = ascensionValue(characterHpPercentTable, character, level);
  double hp = v.weaponHpPercentFlat;
  hp += b * v.characterHpPercent / 100;
  hp += d(truncInt(in.sub(ArtifactAttr::hp)));
  hp += d(truncInt(in.main(ArtifactAttr::hp)));
  // Example: b 12345 with 10% sub HP gives 1234.5, added as 1234.
  hp += d(truncInt(in.sub(ArtifactAttr::hpPercent) * b / 100));
  hp += d(truncInt(in.main(ArtifactAttr::hpPercent) * b / 100));
  if (v.jadecutterOn) hp += b * (5 * r + 15) / 100;
  if (v.tenacity2pOn) hp += 0.2 * b;
  if (v.glow2pOn) hp += 0.2 * b;
  if (isWeapon(weapon_id::kStaffOfHoma)) hp += b * (5 * r + 15) / 100;
  if (isCharacter(kAyato) && v.ayatoC2On && v.ayatoNamisenStack >= 3) hp += 0.5 * b;
  if (isWeapon(weapon_id::kAquaSimulacra)) hp += b * (4 * r + 12) / 100;
  // Yelan adds 6% of b per element type below four and 30% at exactly four; counts above four add
  // nothing here. Example: 3 types give 18%.
  if (isCharacter(kYelan) && v.yelanElementTypesCount < 4) hp += d(v.yelanElementTypesCount) * 6 / 100 * b;
  if (isCharacter(kYelan) && v.yelanElementTypesCount == 4) hp += 0.3 * b;
  if (isCharacter(kYelan) && v.yelanC4On) hp += d(v.yelanC4Count) * 10 / 100 * b;
  if (v.hydro2On) hp += 0.25 * b;
  if (isWeapon(weapon_id::kKeyOfKhajNisut)) hp += b * (5 * r + 15) / 100;
  if (isWeapon(weapon_id::kBeaconOfTheReedSea) && v.reedseaHpOn) hp += b * (8 * r + 24) / 100;
  if (isCharacter(kDehya) && v.dehyaC1On) hp += 0.2 * b;
  if (isWeapon(weapon_id::kTomeOfTheEternalFlow)) hp += b * (4 * r + 12) / 100;
  if (isWeapon(weapon_id::kSacrificialJade)) hp += b * (8 * r + 24) / 100;
  if (v.manualhppercentOn) hp += b * d(v.manualhppercent) / 100;
  if (isWeapon(weapon_id::kFlowingPurity) && v.weapon14425HpOn) hp += 0.24 * b;
  if (isCharacter(kFurina) && v.furinaC2On) hp += d(v.furinaFanfareOverLimitStack) * 0.35 / 100 * b;
  // (10.5+3.5r)% per HP stack: 14% per stack at r 1, so the default 2 stacks give 28% of b.
  if (isWeapon(weapon_id::kSplendorOfTranquilWaters)) hp += (10.5 + 3.5 * r) * d(v.weapon11513HpStack) / 100 * b;
  v.bonusHp = hp;
  // totalHp feeds the HP-scaled EM, ATK and crit-rate terms of the later steps.
  v.totalHp = b + v.bonusHp;
}

// DEF.
void StatTotalsRun::defence() {
  // DEF mirrors HP: artifact terms are truncated, and the other terms scale b unrounded.
  v.characterBaseDef = in.characterBaseDef;
  const double b = d(in.characterBaseDef);
  v.characterDefPercent = ascensionValue(characterDefPercentTable, character, level);
  v.weaponDefPercent = in.weaponDefPercent;
  v.weaponDefPercentFlat = b * v.weaponDefPercent / 100;
  double def = v.characterDefPercent * b / 100;
  def += v.weaponDefPercentFlat;
  def += d(truncInt(in.sub(ArtifactAttr::def)));
  def += d(truncInt(in.sub(ArtifactAttr::defPercent) * b / 100));
  def += d(truncInt(in.main(ArtifactAttr::defPercent) * b / 100));
  if (v.deathmatch1On) def += b * (4 * r + 12) / 100;
  if (isWeapon(weapon_id::kRedhornStonethresher)) def += (7 * r + 21) * b / 100;
  if (isWeapon(weapon_id::kWhiteblind)) def += b * (4.5 + 1.5 * r) * d(v.whiteblindStack) / 100;
  if (v.husk2pOn) def += b * 30 / 100;
  if (v.husk4pOn) def += b * 6 * d(v.husk4pStack) / 100;
  if (v.eulaGrimheart2On) def += b * 30 * d(v.eulaGrimheartStack) / 100;
  // A flat amount looked up from gorouelvtodef by v.gorouelv, not a share of b.
  if (v.goroue1On) def += gorouelvtodef.atOrBelow(v.gorouelv);
  if (v.goroutalentOn) def += b * 25 / 100;
  if (v.manualdefpercentOn) def += b * d(v.manualdefpercent) / 100;
  v.bonusDef = def;
  // totalDef feeds the Itto and Noelle DEF-to-ATK terms in attack().
  v.totalDef = b + v.bonusDef;
}

// Elemental mastery (integers).
void StatTotalsRun::elementalMastery() {
  // EM stays integral: the ascension value is truncated, and every sum uses the saturating add and
  // mul, so a huge manual value clamps instead of overflowing.
  v.weaponEm = in.weaponEm;
  v.baseEm = add(truncInt(ascensionValue(characterEmTable, character, level)), v.weaponEm);
  std::int64_t em = add(truncInt(in.sub(ArtifactAttr::em)), truncInt(in.main(ArtifactAttr::em)));
  if (v.troupe2pOn) em = add(em, 80);
  if (isWeapon(weapon_id::kTheWidsith) && v.widsithBuffType == 3) em = add(em, add(mul(60, ri), 180));
  if (isCharacter(kTighnari) && v.tighnariKeenSightOn) em = add(em, 50);
  if (v.dendro2On) {
    std::int64_t resonance = 50;
    if (v.dendro2p1On) resonance += 20;
    if (v.dendro2p2On) resonance += 30;
    em = add(em, resonance);
  }
  if (v.manualEMOn) em = add(em, v.manualEM);
  if (v.elegyfortheendbuffOn) em = add(em, add(mul(25, v.elegyfortheendref), 75));
  if (v.glideddream2pOn) em = add(em, 80);
  if (v.flower2pOn) em = add(em, 80);
  // 150 − 50 per count: one count gives 100, two give 50, three give 0.
  if (v.glideddream4pOn) em = add(em, add(150, mul(-50, v.glideddream4pCount)));
  if (v.tighnariC4p1On) em = add(em, 60);
  if (v.tighnariC4p2On) em = add(em, 60);
  if (isCharacter(kNilou) && v.nilouCourtOfDancingPetalsOn) em = add(em, 100);
  // Needs totalHp from hitPoints(). Example: r 1, totalHp 40000 and 3 stacks give 40000·0.12·3/100
  // = 144.
  if (isWeapon(weapon_id::kKeyOfKhajNisut))
    em = add(em, roundInt(v.totalHp * (0.09 + 0.03 * r) * d(v.khajStack) / 100));
  // Full-stack term: (0.15+0.05r)% of totalHp, rounded; that is 80 for 40000 HP at r 1.
  if (isWeapon(weapon_id::kKeyOfKhajNisut) && v.khajFullStackOn)
    em = add(em, roundInt(v.totalHp * (0.15 + 0.05 * r) / 100));
  if (isCharacter(kCyno) && v.cynoWolfsSwiftnessOn) em = add(em, 100);
  // (8ri+24) times count − 1: ri 1 with a count of 3 gives 64.
  if (isWeapon(weapon_id::kAThousandFloatingDreams))
    em = add(em, mul(add(mul(8, ri), 24), add(v.atfdSameElementCount, -1)));
  if (isCharacter(kNahida) && v.nahidaC4On) em = add(em, add(mul(20, v.nahidaC4Count), 80));
  if (isCharacter(kAlhaitham) && v.alhaithamC2On) em = add(em, mul(50, v.alhaithamC2Stack));
  if (isCharacter(kBaizhu) && v.baizhuC4On) em = add(em, 80);
  if (isWeapon(weapon_id::kSacrificialJade)) em = add(em, add(mul(10, ri), 30));
  v.bonusEm = em;
  // Own base plus bonus, without the Compassion term, or else v.nahidaPartyHighestEm.
  v.nahidaHighestEm = v.nahidaOwnEmAsHighestOn ? add(v.baseEm, v.bonusEm) : v.nahidaPartyHighestEm;
  if (isCharacter(kNahida) && v.nahidaIllusoryHeartOn && v.nahidaCompassionIlluminatedOn) {
    // 25% of the highest EM, rounded and capped at 250: 800 gives 200, 1200 gives 250.
    v.nahidaCompassionIlluminatedEm = std::min<std::int64_t>(roundInt(d(v.nahidaHighestEm) * 0.25), 250);
  } else {
    v.nahidaCompassionIlluminatedEm = 0;
  }
  // bonusEm excludes the Compassion term; only totalEm carries it, and attack() reads totalEm.
  v.totalEm = add(add(v.baseEm, v.bonusEm), v.nahidaCompassionIlluminatedEm);
}

// ATK.
void StatTotalsRun::attack() {
  // ATK: baseAtk is the integral sum of character and weapon base ATK plus any manual base. pct(p)
  // is p% of it, and the artifact terms are truncated before adding.
  v.characterBaseAtk = in.characterBaseAtk;
  v.weaponBaseAtk = in.weaponAtk;
  v.baseAtk = add(v.characterBaseAtk, v.weaponBaseAtk);
  if (v.manualbasicatkOn) v.baseAtk = add(v.baseAtk, v.manualbasicatk);
  const double a = d(v.baseAtk);
  const auto pct = [a](double p) { return a * p / 100; };
  const double totalEm = d(v.totalEm);
  v.weaponAtkPercent = in.weaponAtkPercent;
  v.characterAtkPercent = in.characterAtkPercent;
  v.weaponAtkPercentFlat = a * v.weaponAtkPercent / 100;
  double atk = v.weaponAtkPercentFlat;
  atk += d(truncInt(in.sub(ArtifactAttr::atkPercent) * a / 100));
  atk += d(truncInt(in.main(ArtifactAttr::atkPercent) * a / 100));
  atk += d(truncInt(in.main(ArtifactAttr::atk)));
  atk += d(truncInt(in.sub(ArtifactAttr::atk)));
  atk += a * v.characterAtkPercent / 100;
  if (v.prototypecrescentOn) atk += pct(9 * r + 27);
  if (v.deathmatch1On) atk += pct(4 * r + 12);
  if (v.deathmatch2On) atk += pct(6 * r + 18);
  if (v.pyro2On) atk += pct(25);
  if (v.tena4pOn) atk += pct(20);
  if (v.nob4pOn) atk += pct(20);
  if (v.gladiator2pOn) atk += pct(18);
  if (v.reminiscenceofshime2pOn) atk += pct(18);
  if (v.echo2pOn) atk += pct(18);
  if (v.vermillion2pOn) atk += pct(18);
  if (v.vermillion4pOn) atk += pct(10 * d(v.vermillion4pStack) + 8);
  if (isWeapon(weapon_id::kWhiteblind)) atk += pct((4.5 + 1.5 * r) * d(v.whiteblindStack));
  if (v.royal4pOn) atk += pct(20);
  if (v.dragonslayerOn) atk += pct(48);
  if (v.bennetqOn) {
    // Scales Bennett's own base ATK from v.bennetbasicatk, not the current character's; C1 adds 20
    // points to the table ratio.
    double ratio = bennetqlvtoratio.atOrBelow(v.bennetqlv);
    if (v.bennetc1On) ratio += 20;
    atk += d(v.bennetbasicatk) * ratio / 100;
  }
  if (v.kujoeOn) atk += d(v.kujobasicatk) * kujoelvtoratio.atOrBelow(v.kujoelv) / 100;
  if (v.manualatkOn) atk += d(v.manualatk);
  if (v.manualatkpercentOn) atk += pct(d(v.manualatkpercent));
  if (v.blackclifflongswordOn) atk += pct((3 * r + 9) * d(v.blackclifflongswordStack));
  if (v.primordialjadewingedspearOn) atk += pct((2.5 + 0.7 * r) * d(v.primordialjadewingedspearStack));
  if (v.thunderingpulse1On) atk += pct(5 * r + 15);
  // HP-scaled terms read totalHp: (0.9+0.3r)% here, which is 1.2% at r 1, so 30000 HP adds 360.
  if (v.jadecutterOn) atk += v.totalHp * (0.9 + 0.3 * r) / 100;
  if (isWeapon(weapon_id::kStaffOfHoma)) atk += v.totalHp * (0.6 + 0.2 * r) / 100;
  if (isWeapon(weapon_id::kStaffOfHoma) && v.hpBelowHalfOn) atk += v.totalHp * (0.8 + 0.2 * r) / 100;
  if (isWeapon(weapon_id::kTheWidsith) && v.widsithBuffType == 1) atk += pct(15 * r + 45);
  if (isCharacter(kHutao) && v.hutaoParamitaOn) {
    // Capped at four times baseAtk, using the saturating mul. Example: baseAtk 1000 caps it at
    // 4000, so 6000 from HP adds only 4000.
    const double paramita = v.totalHp * hutaoParamitaAtkIncrease(in.eskillLv) / 100;
    const std::int64_t cap = mul(4, v.baseAtk);
    atk += paramita > d(cap) ? d(cap) : paramita;
  }
  if (v.engulfinglightning1On) {
    // (totalEr−100)·(7r+21)%, capped at 10ri+70. Example at r 1: ER 250 gives 150·28/100 = 42,
    // under the cap of 80, so 42% of base ATK.
    double e = (v.totalEr - 100) * (7 * r + 21) / 100;
    const std::int64_t cap = add(mul(10, ri), 70);
    if (e >= d(cap)) e = d(cap);
    atk += a / 100 * e;
  }
  if (isWeapon(weapon_id::kSongOfBrokenPines)) atk += pct(4 * r + 12);
  if (v.brokenpines2On) atk += pct(5 * r + 15);
  if (v.pale4pOn) atk += pct(9 * d(v.pale4pStack));
  if (isWeapon(weapon_id::kWolfsGravestone)) atk += pct(5 * r + 15);
  if (isWeapon(weapon_id::kWolfsGravestone) && v.wolfPartyAtkOn) atk += pct(10 * r + 30);
  if (isWeapon(weapon_id::kTheUnforged) || isWeapon(weapon_id::kMemoryOfDust)) {
    // (r+3)% per stack, doubled with the shield: r 1 and 5 stacks give 20%, or 40% shielded.
    double p = (r + 3) * d(v.unforgedStack);
    if (v.unforgedShieldOn) p *= 2;
    atk += pct(p);
  }
  if (isWeapon(weapon_id::kVortexVanquisher)) {
    double p = (r + 3) * d(v.vortexStack);
    if (v.vortexShieldOn) p *= 2;
    atk += pct(p);
  }
  if (isWeapon(weapon_id::kPolarStar)) {
    // Four stacks give 12r+36, which is 48% at r 1. Fewer stacks give (7.5+2.5r)% each, which is
    // 10% each at r 1.
    atk += v.polarstarStack == 4 ? pct(12 * r + 36) : pct((7.5 + 2.5 * r) * d(v.polarstarStack));
  }
  // Needs totalDef from defence() and the ratio from applyTalentValues.
  if (isCharacter(kItto) && v.ittoRoyalDescentOn) atk += v.totalDef * v.ittoRoyalDescentDef2AtkRatio / 100;
  if (isCharacter(kXiangling) && v.xianglingSuperHotOn) atk += pct(10);
  if (v.elegyfortheendbuffOn || v.freedomswornbuffOn) {
    // One buff from either switch, at the higher of the two stored refinements even when only one
    // switch is on: 5·ref+15, which is 40% at ref 5.
    const std::int64_t refinement = std::max(v.elegyfortheendref, v.freedomswornref);
    atk += pct(5 * d(refinement) + 15);
  }
  if (v.glideddream4pOn) atk += pct(14 * d(v.glideddream4pCount));
  if (isWeapon(weapon_id::kStaffOfTheScarletSands)) {
    // Scales EM, not base ATK. Example: r 1, EM 300 and 3 stacks give 52%·300 + 28%·300·3 = 156 +
    // 252 = 408.
    atk += ((13 * r + 39) * totalEm + (7 * r + 21) * totalEm * d(v.scarletsandStack)) / 100;
  }
  if (isWeapon(weapon_id::kWanderingEvenstar)) atk += (6 * r + 18) * totalEm / 100;
  if (isCharacter(kKeqing) && v.keqingC4On) atk += pct(25);
  if (isCharacter(kWanderer) && v.wandererJadePyroOn) atk += pct(30);
  if (isWeapon(weapon_id::kBeaconOfTheReedSea) && v.reedsea1On) atk += pct(5 * r + 15);
  if (isWeapon(weapon_id::kBeaconOfTheReedSea) && v.reedsea2On) atk += pct(5 * r + 15);
  if (v.nymph4pOn) {
    // Stacks 1, 2 and 3 give 7, 16 and 25%; any other count adds nothing.
    const double p = v.nymph4pStack == 1 ? 7 : v.nymph4pStack == 2 ? 16 : v.nymph4pStack == 3 ? 25 : 0;
    atk += pct(p);
  }
  if (isCharacter(kNoelle) && v.noelleSweepingTimeOn) {
    double ratio = v.noelleSweepingTimeAtkBonusRatio;
    // Scales totalDef; C6 adds 50 points to the talent ratio.
    if (v.noelleC6On) ratio += 50;
    atk += ratio * v.totalDef / 100;
  }
  // Stacks 1, 2 and 3-or-more give 4r+12, 8r+24 and 12r+36; the switch default of 1 gives 16% at r
  // 1.
  if (isWeapon(weapon_id::kTheFirstGreatMagic) && v.thefirstgreatmagicStack == 1) atk += pct(4 * r + 12);
  if (isWeapon(weapon_id::kTheFirstGreatMagic) && v.thefirstgreatmagicStack == 2) atk += pct(8 * r + 24);
  if (isWeapon(weapon_id::kTheFirstGreatMagic) && v.thefirstgreatmagicStack >= 3) atk += pct(12 * r + 36);
  if (isCharacter(kWriothesley) && v.wriothesleyReckoningOn) atk += pct(6 * d(v.wriothesleyReckoningStack));
  if (isWeapon(weapon_id::kCashflowSupervision)) atk += pct(4 * r + 12);
  v.bonusAtk = atk;
  v.totalAtk = a + v.bonusAtk;
}

// Crit rate.
void StatTotalsRun::critRate() {
  // Crit rate: the base comes from the ascension table, and every other term goes into
  // bonusCritRate.
  v.baseCritRate = ascensionValue(baseCritRateTable, character, level);
  v.weaponCritRate = in.weaponCritRate;
  double cr = v.weaponCritRate;
  cr += in.main(ArtifactAttr::crPercent);
  cr += in.sub(ArtifactAttr::crPercent);
  if (isCharacter(kGanyu) && v.ganyuUndividedHeartOn) cr += 20;
  if (v.skywardblade1On) cr += r + 3;
  if (v.skywardspine1On) cr += 2 * r + 6;
  if (v.blizzard4pCryoOn) cr += 20;
  if (v.blizzard4pFrozenOn) cr += 20;
  if (v.cryo2On) cr += 15;
  if (v.manualCRpercentOn) cr += d(v.manualCRpercent);
  if (v.hutaoC6On) cr += 100;
  if (isWeapon(weapon_id::kHarbingerOfDawn)) cr += 10.5 + 3.5 * r;
  // The flat −100 applies whenever Kokomi is current, with no switch.
  if (isCharacter(kKokomi)) cr += -100;
  if (isCharacter(kNilou) && v.nilouC6On) {
    // 0.06% of totalHp, capped at 30: 40000 HP gives 24, and 60000 gives 30.
    const double x = v.totalHp * 0.0006;
    cr += x > 30 ? 30.0 : x;
  }
  if (isCharacter(kKeqing) && v.keqingAristocraticDignityOn) cr += 15;
  if (isCharacter(kWanderer) && v.wandererJadeCryoOn) cr += 20;
  if (isWeapon(weapon_id::kLightOfFoliarIncision)) cr += r + 3;
  if (isCharacter(kAlhaitham) && v.alhaithamC6On) cr += 10;
  if (v.marechaussee4pOn) cr += 12 * d(v.marechaussee4pStack);
  v.bonusCritRate = cr;
  v.totalCritRate = v.baseCritRate + v.bonusCritRate;
  // Kept apart from totalCritRate: 4.5+1.5r for The Catch (6 at r 1), otherwise 0.
  v.burstCritRate = isWeapon(weapon_id::kTheCatch) ? 4.5 + 1.5 * r : 0.0;
}

}  // namespace

// character views the characters of values.currentcharacter, so that string must not be reassigned
// while a run is alive. r holds the refinement as a double for the formulas.
EngineRun::EngineRun(const StatInputs& inputs, Values& values)
    : in(inputs), v(values), character(values.currentcharacter), ri(inputs.refinement), r(d(ri)), level(inputs.level) {}

// Reads the GlobalState singleton on each call, while computeStatTotals works only on the inputs
// it is given.
StatInputs gatherStatInputs() {
  const GlobalState& gs = GlobalState::instance();
  StatInputs in;
  in.level = gs.level();
  in.eskillLv = gs.eskillLv();
  in.eburstLv = gs.eburstLv();
  in.weaponLv = gs.weaponLv();
  in.refinement = gs.weaponRef();
  in.enemyDefence = gs.enemyDefence();

  // A lookup that names no catalogue entry leaves the empty-row values.
  if (const CharacterPtr character = CharacterManager::findCharacter(gs.currentCharacter())) {
    in.element = character->elementType;
    in.characterBaseHp = character->getBaseHp(in.level);
    in.characterBaseAtk = character->getBaseAtk(in.level);
    in.characterBaseDef = character->getBaseDef(in.level);
    in.characterAtkPercent = character->getAtkPercent(in.level);
    in.characterEr = character->getChargeEfficiency(in.level);
  }
  if (const WeaponPtr weapon = WeaponManager::findWeapon(gs.weaponSelect())) {
    const std::int64_t w = in.weaponLv;
    in.weaponId = weapon->entity.id;
    in.weaponAtk = weapon->getAtk(w);
    in.weaponEm = weapon->getElementMastery(w);
    in.weaponAtkPercent = weapon->getAtkPercent(w);
    in.weaponHpPercent = weapon->getHpPercent(w);
    in.weaponDefPercent = weapon->getDefPercent(w);
    in.weaponCritRate = weapon->getCritical(w);
    in.weaponCritDmg = weapon->getCriticalDamage(w);
    in.weaponEr = weapon->getChargeEfficiency(w);
    in.weaponPhysicalDmg = weapon->getPhysicalDamage(w);
    in.weaponCryoDmg = weapon->getIceDamage(w);
  }

  // Index i of both arrays is the ArtifactAttr with value i, matching main() and sub().
  for (std::size_t i = 0; i < kArtifactAttrCount; ++i) {
    const auto attr = static_cast<ArtifactAttr>(i);
    in.mainSum[i] = gs.getSumMainArtifactAttrValue(attr);
    in.subSum[i] = gs.getSumArtifactAttrValue(attr);
  }

  // Fixes the order that resistance[] declares in StatInputs; these eight element names follow
  // that same order.
  static constexpr ElementType kResistanceOrder[kResistanceCount] = {
      ElementType::physical, ElementType::fire, ElementType::water, ElementType::grass,
      ElementType::electric, ElementType::wind, ElementType::ice,   ElementType::rock,
  };
  for (std::size_t i = 0; i < kResistanceCount; ++i) in.resistance[i] = gs.getEnemyResistance(kResistanceOrder[i]);
  return in;
}

void applyStatTotals() { computeStatTotals(gatherStatInputs(), vals()); }

void computeStatTotals(const StatInputs& in, Values& v) {
  // anyBuffOn depends only on switches, so it is set before any total.
  v.anyBuffOn = anyPartySwitchOn(v);

  applyTalentValues(in, v);

  StatTotalsRun run(in, v);
  run.enemyDefence();
  run.energyRecharge();
  run.hitPoints();
  run.defence();
  run.elementalMastery();
  run.attack();
  run.critRate();
}

}  // namespace talmora
