#include "calc/switches.h"

#include <initializer_list>

#include "calc/global_state.h"
#include "calc/variables.h"

namespace talmora {

namespace {

// One set's switches; a null pointer where the set has no such switch.
struct SetSwitches {
  const char* key;
  bool Values::*twoPiece;
  std::initializer_list<bool Values::*> fourPiece;
};

}  // namespace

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
    const bool inA = a == set.key;
    const bool inB = b == set.key;
    if (set.twoPiece != nullptr) v.*(set.twoPiece) = inA || inB;
    for (bool Values::*four : set.fourPiece) v.*four = inA && inB;
  }
  // Also the party switch for another member's set: only ever switched on here.
  if (a == "deepwood" && b == "deepwood") v.deepwood4On = true;
  v.golden4pOffFieldOn = false;
}

void weaponstatcontrol() {
  Values& v = vals();
  const std::string& id = GlobalState::instance().weaponSelect();
  auto is = [&id](const char* weaponId) { return id == weaponId; };

  v.amos1On = v.amos2On = is("15502");
  v.skywardharp1On = is("15501");
  v.prototypecrescentOn = is("15406");
  v.thunderingpulse1On = v.thunderingpulse2On = is("15509");
  v.rustOn = is("15405");
  v.mistsplitterreforged1On = v.mistsplitterreforged2On = is("11509");
  v.jadecutterOn = is("11505");
  v.foliarOn = is("11512");
  v.hunterOn = is("15511");
  if (is("11511")) {
    v.khajFullStackOn = true;
    v.khajStack = 3;
  } else {
    v.khajFullStackOn = false;  // the stack keeps its value
  }
  v.skywardblade1On = v.skywardblade2On = is("11502");
  v.amenomakageuchiOn = is("11414");
  v.blackclifflongswordOn = is("11408");
  v.theblackswordOn = is("11409");
  v.engulfinglightning1On = v.engulfinglightning2On = is("13509");
  v.skywardspine1On = v.skywardspine2On = is("13502");
  v.primordialjadewingedspearOn = is("13505");
  v.primordialjadewingedspearFullStackOn = false;
  v.deathmatch1On = is("13405");
  v.deathmatch2On = false;
  v.dragonsbaneOn = is("13401");
  v.magicguideOn = is("14301");
  v.brokenpines2On = is("12503");
  v.reedsea1On = v.reedsea2On = v.reedseaHpOn = is("12511");
  v.thefirstgreatmagicStack = is("15512") ? 1 : 0;
  v.weapon14514Stack = is("14514") ? 3 : 0;
  v.weapon14513Stack = is("14513") ? 3 : 0;
  v.weapon14426Stack = is("14426") ? 3 : 0;
  v.weapon14425ElementDmgOn = is("14425");
  v.weapon14425Stack = is("14425") ? 6 : 0;
  v.weapon14425HpOn = false;
  v.weapon11513SkillStack = is("11513") ? 3 : 0;
  v.weapon11513HpStack = is("11513") ? 2 : 0;
}

}  // namespace talmora
