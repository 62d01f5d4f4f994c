/*
 * Computes crit damage, shield strength, healing, damage bonuses by attack kind and by element,
 * and RES multipliers, writing them into Values from a StatInputs gathered beforehand.
 * computeBonuses builds one BonusesRun over the inputs and the values, then calls its steps in a
 * fixed order. Each step sums the terms of one stat and writes the total to v. Besides the inputs,
 * steps read switches, stacks and totals such as totalHp and totalEr from v as they stand when the
 * run starts. elementBases must run before the element steps, because they read the parts it
 * writes.
 */
#include "calc/bonuses.h"

#include <string_view>

#include "calc/ascension_tables.h"
#include "calc/stat_totals.h"
#include "calc/variables.h"
#include "catalogue/character_ids.h"
#include "catalogue/character_info.h"
#include "catalogue/weapon_ids.h"

namespace talmora {

namespace {

// Converts integer stack, level and mastery fields so that every sum stays in double.
double d(std::int64_t x) { return static_cast<double>(x); }

// Weapon-class key and burst energy of a character's info row ("" and 0 without a row).
std::string_view characterWeaponTypeKey(std::string_view id) {
  // An id with no info row gives an empty key, which the gladiator check treats as neither bow nor
  // catalyst.
  const CharacterInfo* info = characterInfo(id);
  return info != nullptr ? info->wtype : std::string_view{};
}
// Zero energy makes the raideneOn term add nothing for a character without an info row.
std::int64_t characterBurstEnergy(std::string_view id) {
  const CharacterInfo* info = characterInfo(id);
  return info != nullptr ? info->energy : 0;
}

// One engine run of the bonuses, one function per stat; each sum keeps the order in
// which its terms are written.
struct BonusesRun : EngineRun {
  // Both figures are fixed at construction from totalEm as it stands then. For example, totalEm
  // 800 gives tighnariBonus 48, while 1200 would give 72, which is capped to 60.
  BonusesRun(const StatInputs& inputs, Values& values)
      : EngineRun(inputs, values),
        totalEm(d(values.totalEm)),
        tighnariBonus(totalEm * 0.06 > 60 ? 60.0 : totalEm * 0.06) {}

  void critDamage();
  void shieldStrength();
  void healing();
  void normalAttackBonus();
  void chargedAttackBonus();
  void plungeBonus();
  void skillBonus();
  void burstBonus();
  void allDamageBonus();
  void amosExtraChargedBonus();
  void elementBases();
  void addShared(double& total, ElementType element, bool withKazuha) const;
  void physicalBonus();
  void pyroBonus();
  void hydroBonus();
  void cryoBonus();
  void electroBonus();
  void anemoBonus();
  void geoBonus();
  void dendroBonus();
  void resMultipliers();

  const double totalEm;
  // Tighnari's charged-attack and burst bonus from mastery, at most 60.
  const double tighnariBonus;
};

// Crit damage.
void BonusesRun::critDamage() {
  // Characters without a row in baseCritDmgTable get its fallback of 50.
  v.baseCritDmg = ascensionValue(baseCritDmgTable, character, level);
  v.weaponCritDmg = in.weaponCritDmg;
  double cd = v.weaponCritDmg;
  cd += in.main(ArtifactAttr::cdPercent);
  cd += in.sub(ArtifactAttr::cdPercent);
  // Terms in r are linear in it; with r = 1 this adds 20, and with r = 5 it adds 40.
  if (v.skywardharp1On) cd += 5 * r + 15;
  if (v.kujouc6On) cd += 60;
  if (v.gorouc6On && v.goroue1On) cd += 10;
  if (v.gorouc6On && v.goroue3On) cd += 30;
  if (v.faruzanc6On) cd += 40;
  // 0.12% of totalHp, capped at 60: 40000 HP adds 48, and 60000 HP would give 72, which is capped
  // to 60.
  if (isCharacter(kNilou) && v.nilouC6On) {
    const double x = v.totalHp * 0.0012;
    cd += x > 60 ? 60.0 : x;
  }
  if (v.manualCDpercentOn) cd += d(v.manualCDpercent);
  if (isCharacter(kAlhaitham) && v.alhaithamC6On) cd += 70;
  if (isCharacter(kLyney) && v.lyneyC2On) cd += 20 * d(v.lyneyC2Stack);
  // The bonus excludes the base, and the total adds the two back together.
  v.bonusCritDmg = cd;
  v.totalCritDmg = v.baseCritDmg + v.bonusCritDmg;
}

// Shield strength.
void BonusesRun::shieldStrength() {
  double shield = 0.0;
  if (v.tenacity4pOn) shield += 30;
  if (v.geo2On) shield += 15;
  if (v.bolide2pOn) shield += 35;
  // Weapon terms test the selected weapon id rather than a switch, so they apply whenever that
  // weapon is chosen.
  if (isWeapon(weapon_id::kVortexVanquisher)) shield += 5 * r + 15;
  if (isCharacter(kZhongli) && v.zhonglieOn) shield += 5 * d(v.zhongliResonantWavesStack);
  v.shieldStrength = shield;
}

// Healing.
void BonusesRun::healing() {
  v.characterHealingBonus = ascensionValue(characterHealingBonusTable, character, level);
  double healing = v.characterHealingBonus;
  if (isCharacter(kKokomi)) healing += 25;
  if (v.oceanhued2pOn) healing += 15;
  if (isWeapon(weapon_id::kEverlastingMoonglow)) healing += 7.5 + 2.5 * r;
  if (v.maiden2pOn) healing += 15;
  if (isCharacter(kBaizhu) && v.baizhuFiveFortunes1On) healing += 20;
  healing += in.main(ArtifactAttr::healingBonus);
  v.totalHealingBonus = healing;

  double incoming = 0.0;
  if (v.maiden4pOn) incoming += 20;
  // The per-stack figure comes from v and is multiplied by the stack count; other characters get
  // no incoming term from it.
  if (isCharacter(kFurina)) incoming += v.furinaFanfareToIncomingHealingBonus * d(v.furinaFanfareStack);
  v.incomingHealingBonus = incoming;
}

// Damage bonus by attack kind.
void BonusesRun::normalAttackBonus() {
  double normal = 0.0;
  if (v.amos1On) normal += 3 * r + 9;
  if (v.amos2On) normal += (2 * r + 6) * d(v.amosStack);
  if (v.rustOn) normal += 10 * r + 30;
  if (v.reminiscenceofshime4pOn) normal += 50;
  if (v.desert4pOn) normal += 40;
  if (isCharacter(kAyaka) && v.ayakaAmatsumiOn) normal += 30;
  if (v.gladiator4pOn) {
    const std::string_view wtype = characterWeaponTypeKey(character);
    // Every weapon class other than bow and catalyst gets 35, including the empty key of an
    // unknown character.
    if (wtype != "bow" && wtype != "catalyst") normal += 35;
  }
  if (v.thunderingpulse2On) {
    // Stack 1 gives 3r+9, stack 2 gives 6r+18, and any other stack count, 0 included, gives
    // 10r+30; with r = 1 that is 12, 24 or 40.
    normal += v.thunderingpulseStack == 1 ? 3 * r + 9 : v.thunderingpulseStack == 2 ? 6 * r + 18 : 10 * r + 30;
  }
  if (v.theblackswordOn) normal += 5 * r + 15;
  if (v.shenheeholdOn) normal += 15;
  if (v.yunjinc2On) normal += 15;
  if (v.bolide4pOn) normal += 40;
  if (isCharacter(kXiao) && v.xiaoBaneOfAllEvilOn) normal += v.xiaoBaneOfAllEvilBonus;
  if (isWeapon(weapon_id::kHamayumi)) normal += v.hamayumiFullEnergyOn ? 8 * r + 24 : 4 * r + 12;
  if (isWeapon(weapon_id::kWhiteTassel)) normal += 6 * r + 18;
  if (isWeapon(weapon_id::kHaranGeppakuFutsu)) normal += (5 * r + 15) * d(v.haranStack);
  if (isCharacter(kAyato) && v.ayatoSuiyuuOn) normal += v.ayatoSuiyuuNormalAtkBonus;
  if (v.heartofdepth4pOn) normal += 30;
  if (v.freedomswornbuffOn) normal += 4 * d(v.freedomswornref) + 12;
  if (isWeapon(weapon_id::kSlingshot)) normal += 6 * r + 30;
  if (isWeapon(weapon_id::kTulaytullahsRemembrance)) normal += (3.6 + 1.2 * r) * d(v.tulaytullahStack);
  if (v.marechaussee2pOn) normal += 15;
  if (isWeapon(weapon_id::kCashflowSupervision)) normal += (4 * r + 12) * d(v.weapon14513Stack);
  if (isWeapon(weapon_id::kBalladOfTheBoundlessBlue)) normal += (2 * r + 6) * d(v.weapon14426Stack);
  v.normalAtkDmgBonus = normal;
}

void BonusesRun::chargedAttackBonus() {
  double charged = 0.0;
  if (v.desert4pOn) charged += 40;
  if (v.reminiscenceofshime4pOn) charged += 50;
  if (v.amos1On) charged += 3 * r + 9;
  if (v.amos2On) charged += (2 * r + 6) * d(v.amosStack);
  // The same switch that raises the normal-attack bonus by 10r+30 lowers the charged bonus by a
  // flat 10.
  if (v.rustOn) charged += -10;
  if (isCharacter(kAyaka) && v.ayakaAmatsumiOn) charged += 30;
  if (v.troupe4pOn) charged += 35;
  if (isCharacter(kAyaka) && v.ayakaC6On) charged += 298;
  if (v.theblackswordOn) charged += 5 * r + 15;
  if (v.shenheeholdOn) charged += 15;
  if (v.bolide4pOn) charged += 40;
  if (v.heartofdepth4pOn) charged += 30;
  if (isCharacter(kXiao) && v.xiaoBaneOfAllEvilOn) charged += v.xiaoBaneOfAllEvilBonus;
  if (isWeapon(weapon_id::kHamayumi)) charged += v.hamayumiFullEnergyOn ? 6 * r + 18 : 3 * r + 9;
  if (v.freedomswornbuffOn) charged += 4 * d(v.freedomswornref) + 12;
  // tighnariBonus was computed and capped once in the constructor, and the burst step adds the
  // same figure.
  if (isCharacter(kTighnari)) charged += tighnariBonus;
  if (isWeapon(weapon_id::kSlingshot)) charged += 6 * r + 30;
  if (isCharacter(kNoelle) && v.noelleC2On) charged += 15;
  if (v.marechaussee2pOn) charged += 15;
  if (isWeapon(weapon_id::kTheFirstGreatMagic)) charged += 4 * r + 12;
  if (isWeapon(weapon_id::kTomeOfTheEternalFlow)) charged += (4 * r + 10) * d(v.weapon14514Stack);
  if (isWeapon(weapon_id::kCashflowSupervision)) charged += (10.5 + 3.5 * r) * d(v.weapon14513Stack);
  if (isWeapon(weapon_id::kBalladOfTheBoundlessBlue)) charged += (4.5 + 1.5 * r) * d(v.weapon14426Stack);
  v.chargedAtkDmgBonus = charged;
}

void BonusesRun::plungeBonus() {
  double plunge = 0.0;
  if (v.desert4pOn) plunge += 40;
  if (v.reminiscenceofshime4pOn) plunge += 50;
  if (v.shenheeholdOn) plunge += 15;
  if (isCharacter(kXiao) && v.xiaoBaneOfAllEvilOn) plunge += v.xiaoBaneOfAllEvilBonus;
  if (v.freedomswornbuffOn) plunge += 4 * d(v.freedomswornref) + 12;
  v.plungeDmgBonus = plunge;
}

void BonusesRun::skillBonus() {
  double skill = 0.0;
  if (v.shenheepressOn) skill += 15;
  if (isCharacter(kYae)) skill += totalEm * 0.15;
  if (isWeapon(weapon_id::kPolarStar)) skill += 3 * r + 9;
  if (isCharacter(kXiao)) skill += d(v.xiaoDissolutionEonBonus);
  if (isWeapon(weapon_id::kKagurasVerity)) skill += (3 * r + 9) * d(v.kaguraStack);
  if (isWeapon(weapon_id::kTheStringless)) skill += 6 * r + 18;
  if (v.glow4pOn) skill += 8 * d(v.glow4pStack) + 10;
  if (v.golden2pOn) skill += 20;
  if (v.golden4pOn) skill += 25;
  if (v.golden4pOn && v.golden4pOffFieldOn) skill += 25;
  if (isWeapon(weapon_id::kSplendorOfTranquilWaters)) skill += (2 * r + 6) * d(v.weapon11513SkillStack);
  if (isWeapon(weapon_id::kFesteringDesire)) skill += 4 * r + 12;
  v.skillDmgBonus = skill;
}

void BonusesRun::burstBonus() {
  double burst = 0.0;
  if (v.royal2pOn) burst += 20;
  // A quarter of totalEr, capped at 75: ER 200 adds 50, and ER 320 would give 80, which is capped
  // to 75.
  if (v.tsuba4pOn) burst += v.totalEr / 4 >= 75 ? 75.0 : v.totalEr / 4;
  if (isWeapon(weapon_id::kTheCatch)) burst += 4 * r + 12;
  if (isWeapon(weapon_id::kPolarStar)) burst += 3 * r + 9;
  if (isCharacter(kRaiden)) burst += v.raidenTranscendenceBuffRatio * 90;
  if (v.raideneOn && !isCharacter(kRaiden)) {
    // This only applies to characters other than kRaiden: burst energy times the ratio read from
    // raidenelvtoratio at raidenelv.
    burst += d(characterBurstEnergy(character)) * raidenelvtoratio.atOrBelow(v.raidenelv);
  }
  if (isWeapon(weapon_id::kLuxuriousSeaLord)) burst += 3 * r + 9;
  if (v.shenheepressOn) burst += 15;
  if (isWeapon(weapon_id::kTheStringless)) burst += 6 * r + 18;
  if (isCharacter(kTighnari)) burst += tighnariBonus;
  if (v.glow4pOn) burst += 8 * d(v.glow4pStack) + 10;
  v.burstDmgBonus = burst;
}

void BonusesRun::allDamageBonus() {
  double all = 0.0;
  if (v.monaqOn) all += monaqlvtoratio.atOrBelow(v.monaqlv);
  if (v.thundersoother4pOn) all += 35;
  if (v.manualDMGpercentOn) all += d(v.manualDMGpercent);
  if (isWeapon(weapon_id::kLostPrayerToTheSacredWinds)) all += (2 * r + 6) * d(v.lostprayerStack);
  if (isWeapon(weapon_id::kSerpentSpine)) all += (r + 5) * d(v.serpentStack);
  if (v.primordialjadewingedspearFullStackOn) all += 3 * r + 9;
  if (v.dragonsbaneOn) all += 4 * r + 16;
  if (isWeapon(weapon_id::kSkywardPride)) all += 2 * r + 6;
  if (isWeapon(weapon_id::kSkywardAtlas)) all += 3 * r + 9;
  if (v.geo2On) all += 15;
  if (isCharacter(kXiao) && v.xiaoBaneOfAllEvilOn) all += d(v.xiaoConquerorOfEvilBonus);
  // Applies only at exactly three kagura stacks; the per-stack skill term is added separately in
  // skillBonus.
  if (isWeapon(weapon_id::kKagurasVerity) && v.kaguraStack == 3) all += 3 * r + 9;
  if (isWeapon(weapon_id::kTheWidsith) && v.widsithBuffType == 2) all += 12 * r + 36;
  if (isWeapon(weapon_id::kAquaSimulacra)) all += 5 * r + 15;
  if (isCharacter(kYelan) && v.yelanAdaptWithEaseOn) all += v.yelanAdaptWithEaseBonus;
  if (isWeapon(weapon_id::kFreedomSworn)) all += 7.5 + 2.5 * r;
  if (isWeapon(weapon_id::kIronSting)) all += (4.5 + 1.5 * r) * d(v.ironstingStack);
  // Scales with four minus atfdSameElementCount: with r = 1 and a count of 1 it adds 10 × 3 = 30.
  if (isWeapon(weapon_id::kAThousandFloatingDreams)) all += (4 * r + 6) * (4 - d(v.atfdSameElementCount));
  if (v.magicguideOn) all += 3 * r + 9;
  if (isWeapon(weapon_id::kLionsRoar)) all += 4 * r + 16;
  if (isWeapon(weapon_id::kJadefallsSplendor)) {
    // With r = 1 the cap is 12: 40000 HP gives 40 × 0.3 = 12, and anything above that is held at
    // 12.
    const double x = v.totalHp / 1000 * (0.1 + 0.2 * r);
    const double cap = 8 * r + 4;
    all += x >= cap ? cap : x;
  }
  if (isCharacter(kFurina)) all += v.furinaFanfareToDmgBonus * d(v.furinaFanfareStack);
  v.allDmgBonus = all;
}

// Extra charged-attack bonus of a later hit under the second passive of weapon 15502.
void BonusesRun::amosExtraChargedBonus() {
  // With amos2On off the field is 0. From three stacks it is (10r+30) − (2r+6) × stacks, so r = 1
  // and 3 stacks give 40 − 24 = 16, and 5 stacks give 0. Below three stacks it is 6r+18, which is
  // 24 at r = 1.
  if (!v.amos2On) {
    v.amosExtraChargedDmgBonus = 0;
  } else if (v.amosStack >= 3) {
    v.amosExtraChargedDmgBonus = (10 * r + 30) - (2 * r + 6) * d(v.amosStack);
  } else {
    v.amosExtraChargedDmgBonus = 6 * r + 18;
  }
}

// Damage bonus by element. The character and weapon parts that no table feeds keep
// their start value.
void BonusesRun::elementBases() {
  // These five writes come before the element steps that add them up; tables without a row for the
  // character give 0.
  v.weaponPhysicalDmgBonus = in.weaponPhysicalDmg;
  v.characterHydroDmgBonus = ascensionValue(characterHydroDmgBonusTable, character, level);
  v.weaponCryoDmgBonus = in.weaponCryoDmg;
  v.characterGeoDmgBonus = ascensionValue(characterGeoDmgBonusTable, character, level);
  v.characterDendroDmgBonus = ascensionValue(characterDendroDmgBonusTable, character, level);
}

// Terms that every element but physical shares; Kazuha's only four of them.
void BonusesRun::addShared(double& total, ElementType element, bool withKazuha) const {
  if (v.mistsplitterreforged1On) total += 3 * r + 9;
  if (isWeapon(weapon_id::kHaranGeppakuFutsu)) total += 3 * r + 9;
  if (isWeapon(weapon_id::kHuntersPath)) total += 3 * r + 9;
  // The stack term only counts for the element matching in.element. Stack 1 gives 2r+6, stack 2
  // gives 4r+12, and any other count gives 7r+21.
  if (v.mistsplitterreforged2On && in.element == element) {
    total += v.mistsplitterreforgedStack == 1 ? 2 * r + 6 : v.mistsplitterreforgedStack == 2 ? 4 * r + 12 : 7 * r + 21;
  }
  if (isWeapon(weapon_id::kFlowingPurity)) total += 2 * r + 6;
  if (isWeapon(weapon_id::kFlowingPurity) && v.weapon14425ElementDmgOn)
    total += (1.5 + 0.5 * r) * d(v.weapon14425Stack);
  // 0.04 per point of kazuhaem: 800 mastery adds 32.
  if (withKazuha && v.kazuhatOn) total += d(v.kazuhaem) * 0.04;
}

void BonusesRun::physicalBonus() {
  double physical = v.characterPhysicalDmgBonus + v.weaponPhysicalDmgBonus;
  physical += in.main(ArtifactAttr::physicalDmg);
  // 25 with the 2-piece switch, doubled to 50 only when the 4-piece switch is on with exactly two
  // stacks.
  if (v.pale2pOn) physical += (v.pale4pOn && v.pale4pStack == 2) ? 25.0 + 25.0 : 25.0;
  if (isCharacter(kEula) && v.eulaC1On) physical += 30;
  if (v.blood2pOn) physical += 25;
  if (v.mikasOn) physical += 10 * d(v.mikascount);
  v.physicalDmgBonus = physical;
}

void BonusesRun::pyroBonus() {
  double pyro = v.characterPyroDmgBonus + v.weaponPyroDmgBonus;
  pyro += in.main(ArtifactAttr::pyroDmg);
  addShared(pyro, ElementType::fire, true);
  if (isCharacter(kYoimiya)) pyro += 2 * d(v.yoimiyaTricksStack);
  if (isCharacter(kYoimiya) && v.yoimiyaBonfiresOn) pyro += 25;
  // 15 with the 2-piece switch, plus 7.5 per stack with the 4-piece switch: 3 stacks give 37.5.
  if (v.witch2pOn) pyro += v.witch4pOn ? 15 + 7.5 * d(v.witch4pStack) : 15.0;
  if (isCharacter(kHutao) && v.hpBelowHalfOn) pyro += 33;
  if (isCharacter(kXiangling) && v.xianglingC6On) pyro += 15;
  v.pyroDmgBonus = pyro;
}

void BonusesRun::hydroBonus() {
  double hydro = v.characterHydroDmgBonus + v.weaponHydroDmgBonus;
  hydro += in.main(ArtifactAttr::hydroDmg);
  addShared(hydro, ElementType::water, true);
  if (v.heartofdepth2pOn) hydro += 15;
  if (v.nymph2pOn) hydro += 15;
  if (v.nymph4pOn) {
    // Stacks 1, 2 and 3 give 4, 9 and 15; any other count adds nothing.
    hydro += v.nymph4pStack == 1 ? 4.0 : v.nymph4pStack == 2 ? 9.0 : v.nymph4pStack == 3 ? 15.0 : 0.0;
  }
  if (isCharacter(kXingqiu) && v.xingqiuBladesOn) hydro += 20;
  if (isCharacter(kKokomi) && v.kokomiC6On) hydro += 40;
  if (isCharacter(kNeuvillette) && v.neuvilletteDisciplineOn) hydro += 0.6 * d(v.neuvilletteOver30HpStack);
  v.hydroDmgBonus = hydro;
}

void BonusesRun::cryoBonus() {
  double cryo = v.characterCryoDmgBonus + v.weaponCryoDmgBonus;
  cryo += in.main(ArtifactAttr::cryoDmg);
  addShared(cryo, ElementType::ice, true);
  if (v.blizzard2pOn) cryo += 15;
  if (isCharacter(kGanyu) && v.ganyuHarmonyOn) cryo += 20;
  if (isCharacter(kAyaka) && v.ayakaKantenOn) cryo += 18;
  if (v.shenheqOn) cryo += 15;
  v.cryoDmgBonus = cryo;
}

void BonusesRun::electroBonus() {
  double electro = v.characterElectroDmgBonus + v.weaponElectroDmgBonus;
  electro += in.main(ArtifactAttr::electroDmg);
  addShared(electro, ElementType::electric, true);
  if (v.thunderbird2pOn) electro += 15;
  // 0.4 per point of ER above 100: ER 250 adds 60, and an ER below 100 makes this term negative.
  if (isCharacter(kRaiden)) electro += (v.totalEr - 100) * 0.4;
  if (v.yaeC4On && isCharacter(kYae)) electro += 20;
  if (isCharacter(kCyno) && v.cynoC2On) electro += 10 * d(v.cynoC2Stack);
  if (isCharacter(kKeqing) && v.keqingC6On) electro += 6 * d(v.keqingC6Stack);
  v.electroDmgBonus = electro;
}

void BonusesRun::anemoBonus() {
  double anemo = v.characterAnemoDmgBonus + v.weaponAnemoDmgBonus;
  anemo += in.main(ArtifactAttr::anemoDmg);
  addShared(anemo, ElementType::wind, false);
  if (v.viridescent2pOn) anemo += 15;
  if (v.desert2pOn) anemo += 15;
  if (v.faruzanqOn) anemo += faruzanqlvtoratio.atOrBelow(v.faruzanqlv);
  v.anemoDmgBonus = anemo;
}

void BonusesRun::geoBonus() {
  double geo = v.characterGeoDmgBonus + v.weaponGeoDmgBonus;
  geo += in.main(ArtifactAttr::geoDmg);
  addShared(geo, ElementType::rock, false);
  if (v.husk4pOn) geo += 6 * d(v.husk4pStack);
  if (v.goroue3On) geo += 15;
  if (v.archaic2pOn) geo += 15;
  v.geoDmgBonus = geo;
}

void BonusesRun::dendroBonus() {
  double dendro = v.characterDendroDmgBonus + v.weaponDendroDmgBonus;
  dendro += in.main(ArtifactAttr::dendroDmg);
  addShared(dendro, ElementType::grass, false);
  if (v.deepwood2pOn) dendro += 15;
  if (v.tighnariC2On) dendro += 20;
  if (isCharacter(kAlhaitham) && v.alhaithamC4On) dendro += 10 * d(v.alhaithamC4Stack);
  if (isCharacter(kBaizhu) && v.baizhuFiveFortunes2On) dendro += 25;
  v.dendroDmgBonus = dendro;
}

// RES multipliers, in the order physical, pyro, hydro, dendro, electro, anemo, cryo, geo.
void BonusesRun::resMultipliers() {
  // Each resistance entry is an integer percent, converted by resMultiplier.
  v.physicalResMultiplier = resMultiplier(in.resistance[0]);
  v.pyroResMultiplier = resMultiplier(in.resistance[1]);
  v.hydroResMultiplier = resMultiplier(in.resistance[2]);
  v.dendroResMultiplier = resMultiplier(in.resistance[3]);
  v.electroResMultiplier = resMultiplier(in.resistance[4]);
  v.anemoResMultiplier = resMultiplier(in.resistance[5]);
  v.cryoResMultiplier = resMultiplier(in.resistance[6]);
  v.geoResMultiplier = resMultiplier(in.resistance[7]);
}

}  // namespace

// A negative RES counts half: −20 gives 1.1. From 0 to 75 the result is 1 − res/100, so 10 gives
// 0.9. From 76 up to 799 it is 1/(4·res/100 + 1), so 100 gives 0.2. 800 or more gives 0.
double resMultiplier(std::int64_t res) {
  if (res < 0) return 1 - d(res) / 2 / 100;
  if (res <= 75) return 1 - d(res) / 100;
  if (res < 800) return 1 / (4 * d(res) / 100 + 1);
  return 0.0;
}

// Gathers inputs from the global state, then writes the results into the live values.
void applyBonuses() { computeBonuses(gatherStatInputs(), vals()); }

void computeBonuses(const StatInputs& in, Values& v) {
  BonusesRun run(in, v);
  // The kind and element steps write separate fields and can be reordered, but elementBases must
  // stay ahead of physicalBonus through dendroBonus, because those read what it writes.
  run.critDamage();
  run.shieldStrength();
  run.healing();
  run.normalAttackBonus();
  run.chargedAttackBonus();
  run.plungeBonus();
  run.skillBonus();
  run.burstBonus();
  run.allDamageBonus();
  run.amosExtraChargedBonus();
  run.elementBases();
  run.physicalBonus();
  run.pyroBonus();
  run.hydroBonus();
  run.cryoBonus();
  run.electroBonus();
  run.anemoBonus();
  run.geoBonus();
  run.dendroBonus();
  run.resMultipliers();
}

}  // namespace talmora
