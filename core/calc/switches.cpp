/*
 * Resets the set-effect and weapon-passive switches in vals() after a new choice.
 * artifactstatcontrol keeps one set key per slot and walks a table that maps each key to its
 * switches: the 2-piece switch is on when either slot holds the set, and the 4-piece switches when
 * both do. It then settles deepwood4On and golden4pOffFieldOn. weaponstatcontrol compares
 * GlobalState::weaponSelect with each listed weapon id, so choosing a weapon switches its passives
 * on, the others off, and sets default stacks.
 */
#include "calc/switches.h"

#include <initializer_list>

#include "calc/global_state.h"
#include "calc/variables.h"
#include "catalogue/weapon_ids.h"

namespace talmora {

namespace {

// One set's switches; a null pointer where the set has no such switch.
struct SetSwitches {
  // Set key matched against both stored slot keys.
  const char* key;
  bool Values::*twoPiece;
  // Every switch listed here gets the 4-piece result; the list may be empty.
  std::initializer_list<bool Values::*> fourPiece;
};

}  // namespace

// Any slot word still re-derives every switch from the two stored keys.
void artifactstatcontrol(const std::string& slot, const std::string& setKey) {
  Values& v = vals();
  if (slot == "A") {
    v.statcontrolSetA = setKey;
  } else if (slot == "B") {
    v.statcontrolSetB = setKey;
  }
  const std::string& a = v.statcontrolSetA;
  const std::string& b = v.statcontrolSetB;

  // deepwood4On and golden4pOffFieldOn are handled after the table.
  static const SetSwitches kSets[] = {
      {"blizzard", &Values::blizzard2pOn, {&Values::blizzard4pCryoOn, &Values::blizzard4pFrozenOn}},
      {"troupe", &Values::troupe2pOn, {&Values::troupe4pOn}},
      {"royal", &Values::royal2pOn, {&Values::royal4pOn}},
      {"gladiator", &Values::gladiator2pOn, {&Values::gladiator4pOn}},
      {"maiden", &Values::maiden2pOn, {&Values::maiden4pOn}},
      {"thunderbird", &Values::thunderbird2pOn, {&Values::thunderbird4pOn}},
      {"thundersoother", nullptr, {&Values::thundersoother4pOn}},
      {"reminiscenceofshime", &Values::reminiscenceofshime2pOn, {&Values::reminiscenceofshime4pOn}},
      {"witch", &Values::witch2pOn, {&Values::witch4pOn}},
      {"tsuba", &Values::tsuba2pOn, {&Values::tsuba4pOn}},
      {"pale", &Values::pale2pOn, {&Values::pale4pOn}},
      {"husk", &Values::husk2pOn, {&Values::husk4pOn}},
      {"blood", &Values::blood2pOn, {}},
      {"viridescent", &Values::viridescent2pOn, {}},
      {"archaic", &Values::archaic2pOn, {}},
      {"tenacity", &Values::tenacity2pOn, {&Values::tenacity4pOn}},
      {"bolide", &Values::bolide2pOn, {&Values::bolide4pOn}},
      {"echo", &Values::echo2pOn, {&Values::echo4pOn}},
      {"vermillion", &Values::vermillion2pOn, {&Values::vermillion4pOn}},
      {"heartofdepth", &Values::heartofdepth2pOn, {&Values::heartofdepth4pOn}},
      {"oceanhued", &Values::oceanhued2pOn, {&Values::oceanhued4pOn}},
      {"glideddream", &Values::glideddream2pOn, {&Values::glideddream4pOn}},
      {"deepwood", &Values::deepwood2pOn, {}},
      {"desert", &Values::desert2pOn, {&Values::desert4pOn}},
      {"flower", &Values::flower2pOn, {&Values::flower4pOn}},
      {"nymph", &Values::nymph2pOn, {&Values::nymph4pOn}},
      {"glow", &Values::glow2pOn, {&Values::glow4pOn}},
      {"marechaussee", &Values::marechaussee2pOn, {&Values::marechaussee4pOn}},
      {"golden", &Values::golden2pOn, {&Values::golden4pOn}},
  };

  for (const SetSwitches& set : kSets) {
    // Example: A blizzard and B royal turn blizzard2pOn and royal2pOn on and every 4-piece switch
    // off; A and B both blizzard turn blizzard2pOn and both blizzard 4-piece switches on.
    const bool inA = a == set.key;
    const bool inB = b == set.key;
    // Every listed switch is overwritten on each call, so a set that leaves both slots has all its
    // switches cleared.
    if (set.twoPiece != nullptr) v.*(set.twoPiece) = inA || inB;
    for (bool Values::*four : set.fourPiece) v.*four = inA && inB;
  }
  // Also the party switch for another member's set: only ever switched on here.
  if (a == "deepwood" && b == "deepwood") v.deepwood4On = true;
  // Cleared on every call, whichever sets are chosen.
  v.golden4pOffFieldOn = false;
}

void weaponstatcontrol() {
  Values& v = vals();
  const std::string& id = GlobalState::instance().weaponSelect();
  auto is = [&id](const char* weaponId) { return id == weaponId; };

  // Each assignment follows the choice, turning that weapon's switches off when another weapon is
  // chosen; chained assignments keep the paired switches equal.
  v.amos1On = v.amos2On = is(weapon_id::kAmosBow);
  v.skywardharp1On = is(weapon_id::kSkywardHarp);
  v.prototypecrescentOn = is(weapon_id::kPrototypeCrescent);
  v.thunderingpulse1On = v.thunderingpulse2On = is(weapon_id::kThunderingPulse);
  v.rustOn = is(weapon_id::kRust);
  v.mistsplitterreforged1On = v.mistsplitterreforged2On = is(weapon_id::kMistsplitterReforged);
  v.jadecutterOn = is(weapon_id::kPrimordialJadeCutter);
  v.foliarOn = is(weapon_id::kLightOfFoliarIncision);
  v.hunterOn = is(weapon_id::kHuntersPath);
  if (is(weapon_id::kKeyOfKhajNisut)) {
    v.khajFullStackOn = true;
    v.khajStack = 3;
  } else {
    v.khajFullStackOn = false;  // the stack keeps its value
  }
  v.skywardblade1On = v.skywardblade2On = is(weapon_id::kSkywardBlade);
  v.amenomakageuchiOn = is(weapon_id::kAmenomaKageuchi);
  v.blackclifflongswordOn = is(weapon_id::kBlackcliffLongsword);
  v.theblackswordOn = is(weapon_id::kTheBlackSword);
  v.engulfinglightning1On = v.engulfinglightning2On = is(weapon_id::kEngulfingLightning);
  v.skywardspine1On = v.skywardspine2On = is(weapon_id::kSkywardSpine);
  v.primordialjadewingedspearOn = is(weapon_id::kPrimordialJadeWingedSpear);
  // These start off whatever the weapon is.
  v.primordialjadewingedspearFullStackOn = false;
  v.deathmatch1On = is(weapon_id::kDeathmatch);
  v.deathmatch2On = false;
  v.dragonsbaneOn = is(weapon_id::kDragonsBane);
  v.magicguideOn = is(weapon_id::kMagicGuide);
  v.brokenpines2On = is(weapon_id::kSongOfBrokenPines);
  v.reedsea1On = v.reedsea2On = v.reedseaHpOn = is(weapon_id::kBeaconOfTheReedSea);
  // Default stacks for the chosen weapon and 0 for the rest: The First Great Magic starts at 1,
  // which attack() turns into 4r+12% of base ATK.
  v.thefirstgreatmagicStack = is(weapon_id::kTheFirstGreatMagic) ? 1 : 0;
  v.weapon14514Stack = is(weapon_id::kTomeOfTheEternalFlow) ? 3 : 0;
  v.weapon14513Stack = is(weapon_id::kCashflowSupervision) ? 3 : 0;
  v.weapon14426Stack = is(weapon_id::kBalladOfTheBoundlessBlue) ? 3 : 0;
  v.weapon14425ElementDmgOn = is(weapon_id::kFlowingPurity);
  // Flowing Purity starts at 6 stacks. Splendor of Tranquil Waters starts at 3 skill and 2 HP
  // stacks, which hitPoints() reads as 28% of base HP at r 1.
  v.weapon14425Stack = is(weapon_id::kFlowingPurity) ? 6 : 0;
  v.weapon14425HpOn = false;
  v.weapon11513SkillStack = is(weapon_id::kSplendorOfTranquilWaters) ? 3 : 0;
  v.weapon11513HpStack = is(weapon_id::kSplendorOfTranquilWaters) ? 2 : 0;
}

}  // namespace talmora
