/*
 * Builds the damage bonus card from fourteen sections, in this order: normal, charged and plunge
 * attacks, then one section per element from physical to dendro, then elemental skill, elemental
 * burst and the all-damage bonus. Every section goes through section(), which titles it with its
 * total. While that total is 0, the headline is hidden, and so are the rows unless linesAlways is
 * set. Small builders such as bane() or freedomSworn() return a fresh StatRow on each call, so a
 * buff listed in several sections is written once and copied into each. The element sections take
 * their common rows from shared(), which is driven by one ElementSpec per element.
 */
#include "catalogue/character_ids.h"
#include "catalogue/weapon_ids.h"
#include "lines/stat_card.h"

namespace talmora::lines {

namespace {

using enum Swatch;
using A = ArtifactAttr;

// Every formula below that is written with r, such as 3 * r + 9, builds an expression from this
// one value. At r = 1 that example gives 12.
const Ex r = weaponRef();

// A section of the card: headline "<title>:<total>%" while the total is not 0.
StatSection section(std::string_view k, std::string_view title, const Ex& total, bool linesAlways,
                    std::vector<StatRow> rows) {
  StatSection s;
  s.key = k;
  s.headline = key(title) + ":" + num(total, NumFmt::Round1) + "%";
  s.headlineWhen = total != 0;
  // When linesAlways is true, linesWhen keeps the value StatSection starts it with. Plunge, skill
  // and every element section except pyro pass true.
  if (!linesAlways) s.linesWhen = total != 0;
  s.rows = std::move(rows);
  s.inset = false;
  return s;
}

// The value is taken as an int, so only whole constants fit here, and a fractional constant would
// be truncated by the conversion. Rows with fractional or computed values call stat directly
// instead.
StatRow fixed(std::string_view label, Cond when, int value, Colour colour) {
  return stat(key(label), std::move(when), value, plain, colour);
}

// Xiao's value is read from xiaoBaneOfAllEvilBonus, and the row needs both the character check and
// the switch. The same builder is used in the normal, charged and plunge sections.
StatRow bane() {
  return stat(key("Bane of All Evil"), characterIs(kXiao) && V(xiaoBaneOfAllEvilOn), V(xiaoBaneOfAllEvilBonus), plain,
              hue(green, 700));
}
// This row is gated by the party buff switch rather than by the equipped weapon, and it scales
// with freedomswornref: 1 gives 16 and 5 gives 32. The all section has its own Freedom-Sworn row,
// which is gated on the equipped weapon and uses 2.5 * r + 7.5.
StatRow freedomSworn() {
  return stat(key("Freedom-Sworn"), V(freedomswornbuffOn), 4 * V(freedomswornref) + 12, plain, hue(blue, 600));
}
StatRow scholarlyBlade() {
  // Tighnari's bonus is 6% of total EM, capped at 60. So 800 EM gives 48, while 1200 EM gives 72,
  // which is shown as 60. Both the charged and burst sections use this row.
  const Ex x = V(totalEm) * 0.06;
  return stat(key("Scholarly Blade"), characterIs(kTighnari), when(x > 60, 60, x), f1, hue(green, 300));
}
StatRow strongWilled1() { return stat(key("Strong Willed1"), V(amos1On), 3 * r + 9, plain, hue(purple, 300)); }
// The base term is multiplied by amosStack. At r = 1 and 5 stacks this gives (2 + 6) * 5 = 40, and
// 0 stacks give 0.
StatRow strongWilled2() {
  return stat(key("Strong Willed2"), V(amos2On), (2 * r + 6) * V(amosStack), plain, hue(blue, 300));
}
StatRow reminiscence4() { return fixed("Reminiscence4", V(reminiscenceofshime4pOn), 50, hue(red)); }
StatRow desert4() { return fixed("Desert4", V(desert4pOn), 40, hue(lightBlue, 300)); }
StatRow amatsumi() { return fixed("amatsumi", characterIs(kAyaka) && V(ayakaAmatsumiOn), 30, hue(blue)); }
StatRow justice() { return stat(key("Justice"), V(theblackswordOn), 5 * r + 15, plain, lines::black); }
StatRow shenheHold() { return fixed("Shenhe(skill:hold)", V(shenheeholdOn), 15, hue(blue)); }
StatRow shenhePress() { return fixed("Shenhe(skill:press)", V(shenheepressOn), 15, hue(blue)); }
StatRow bolide4() { return fixed("Bolide4", V(bolide4pOn), 40, hue(orange, 300)); }
StatRow hod4() { return fixed("HOD4", V(heartofdepth4pOn), 30, hue(red, 400)); }
StatRow slingshot() { return stat(key("Slingshot"), weaponIs(weapon_id::kSlingshot), 6 * r + 30, plain, hue(grey)); }
StatRow marechaussee2() { return fixed("Marechaussee2", V(marechaussee2pOn), 15, hue(yellow, 700)); }
StatRow polarStar() {
  return stat(key("Polar Star"), weaponIs(weapon_id::kPolarStar), 3 * r + 9, plain, hue(blue, 300));
}
StatRow stringless() {
  return stat(key("The Stringless"), weaponIs(weapon_id::kTheStringless), 6 * r + 18, plain, hue(blue));
}
StatRow glow4() { return stat(key("Glow4"), V(glow4pOn), 8 * V(glow4pStack) + 10, plain, hue(pink, 300)); }
// Both the label and the condition come from the weapon id, so the row's text is the weapon's name
// rather than a key.
StatRow weaponRow(std::string_view id, Ex value, NumFmt form, Colour colour) {
  return stat(weaponName(id), weaponIs(id), std::move(value), form, colour);
}

StatSection normal() {
  // The stack count is read once and tested against 1 and 2, and any other value takes 10 * r +
  // 30. At r = 1 the three tiers are 12, 24 and 40.
  const Ex pulse = V(thunderingpulseStack);
  // Gladiator counts only when the weapon type is neither bow nor catalyst. Hamayumi switches from
  // 4 * r + 12 to 8 * r + 24 while hamayumiFullEnergyOn holds. Haran's 5 * r + 15 and
  // Tulaytullah's 3.6 + 1.2 * r are each multiplied by their stack counts.
  return section(
      "normal", "Normal Attack Damage", V(normalAtkDmgBonus), false,
      {
          strongWilled1(),
          strongWilled2(),
          stat(key("Rule by Thunder2"), V(thunderingpulse2On),
               when(pulse == 1, 3 * r + 9, when(pulse == 2, 6 * r + 18, 10 * r + 30)), plain, hue(amber)),
          stat(key("Rapid Firing"), V(rustOn), 10 * r + 30, plain, hue(teal, 300)),
          reminiscence4(),
          desert4(),
          amatsumi(),
          fixed("Gladiator", V(gladiator4pOn) && !weaponTypeIs("bow") && !weaponTypeIs("catalyst"), 35, hue(red)),
          justice(),
          shenheHold(),
          fixed("Yun Jin(Constellation2)", V(yunjinc2On), 15, hue(orange)),
          bane(),
          bolide4(),
          hod4(),
          stat(key("Hamayumi"), weaponIs(weapon_id::kHamayumi), when(V(hamayumiFullEnergyOn), 8 * r + 24, 4 * r + 12),
               plain, hue(purple, 200)),
          stat(key("White Tassel"), weaponIs(weapon_id::kWhiteTassel), 6 * r + 18, plain, hue(grey)),
          stat(key("Haran Geppaku Futsu"), weaponIs(weapon_id::kHaranGeppakuFutsu), (5 * r + 15) * V(haranStack), plain,
               hue(indigo, 300)),
          stat(key("Kamisato Art:Suiyuu"), characterIs(kAyato) && V(ayatoSuiyuuOn), V(ayatoSuiyuuNormalAtkBonus), plain,
               hue(blue, 300)),
          freedomSworn(),
          slingshot(),
          stat(key("Tulaytullah’s Remembrance"), weaponIs(weapon_id::kTulaytullahsRemembrance),
               (3.6 + 1.2 * r) * V(tulaytullahStack), f1, hue(cyan)),
          marechaussee2(),
          weaponRow(weapon_id::kCashflowSupervision, (4 * r + 12) * V(weapon14513Stack), plain, hue(blue, 300)),
          weaponRow(weapon_id::kBalladOfTheBoundlessBlue, (2 * r + 6) * V(weapon14426Stack), plain, hue(blue, 300)),
      });
}

// Charged reuses most of the normal buffs but with its own numbers. Here Hamayumi is 3 * r + 9 or
// 6 * r + 18, and Cashflow Supervision is 10.5 + 3.5 * r per stack, where normal uses 4 * r + 12
// per stack.
StatSection charged() {
  // Under the same rustOn switch, this section adds -10 for Rapid Firing, while the normal section
  // adds 10 * r + 30.
  StatSection s = section(
      "charged", "Charged Attack Damage", V(chargedAtkDmgBonus), false,
      {
          strongWilled1(),
          strongWilled2(),
          fixed("Troupe's Dawnlight 4 set", V(troupe4pOn), 35, hue(green, 400)),
          reminiscence4(),
          desert4(),
          // Counts in the total and draws nothing.
          fixed("Rapid Firing", V(rustOn), -10, hue(teal, 300)).noBar(),
          amatsumi(),
          justice(),
          fixed("ayakaconstellation6", characterIs(kAyaka) && V(ayakaC6On), 298, hue(grey)),
          shenheHold(),
          bane(),
          bolide4(),
          hod4(),
          stat(key("Hamayumi"), weaponIs(weapon_id::kHamayumi), when(V(hamayumiFullEnergyOn), 6 * r + 18, 3 * r + 9),
               plain, hue(purple, 200)),
          freedomSworn(),
          scholarlyBlade(),
          slingshot(),
          fixed("Noelle(C2)", characterIs(kNoelle) && V(noelleC2On), 15, hue(yellow, 400)),
          marechaussee2(),
          weaponRow(weapon_id::kTheFirstGreatMagic, 4 * r + 12, plain, hue(red, 300)),
          weaponRow(weapon_id::kTomeOfTheEternalFlow, (4 * r + 10) * V(weapon14514Stack), plain, hue(blue, 500)),
          weaponRow(weapon_id::kCashflowSupervision, (10.5 + 3.5 * r) * V(weapon14513Stack), plain, hue(blue, 300)),
          weaponRow(weapon_id::kBalladOfTheBoundlessBlue, (4.5 + 1.5 * r) * V(weapon14426Stack), plain, hue(blue, 300)),
      });
  // When the charged total is below 0, for example Rapid Firing's -10 with no other bonus on, the
  // section gets a gap of 20 after it.
  s.gapAfter = 20;
  s.gapWhen = V(chargedAtkDmgBonus) < 0;
  return s;
}

// linesAlways is true, so the five shared rows are listed even while the plunge total is 0.
StatSection plunge() {
  return section("plunge", "Plunge Damage", V(plungeDmgBonus), true,
                 {reminiscence4(), desert4(), shenheHold(), bane(), freedomSworn()});
}

// Golden4 has two rows split by golden4pOffFieldOn, so at most one of them shows: 25 without the
// off-field switch and 50 with it. Enlightened Blessing gives 15% of total EM, so 200 EM gives 30.
StatSection skill() {
  return section(
      "skill", "Elemental Skill Damage", V(skillDmgBonus), true,
      {
          shenhePress(),
          polarStar(),
          stat(key("Dissolution Eon"), characterIs(kXiao) && V(xiaoDissolutionEonBonus) > 0, V(xiaoDissolutionEonBonus),
               plain, hue(green)),
          stat(key("Enlightened Blessing"), characterIs(kYae) && V(totalEm) > 0, V(totalEm) * 0.15, NumFmt::Round1,
               hue(purple, 300)),
          stat(key("Kagura's Verity"), weaponIs(weapon_id::kKagurasVerity), (3 * r + 9) * V(kaguraStack), plain,
               hue(purple, 200)),
          stringless(),
          glow4(),
          fixed("Golden2", V(golden2pOn), 20, hue(yellow, 400)),
          fixed("Golden4", V(golden4pOn) && !V(golden4pOffFieldOn), 25, hue(yellow, 400)),
          fixed("Golden4", V(golden4pOn) && V(golden4pOffFieldOn), 50, hue(yellow, 400)),
          weaponRow(weapon_id::kSplendorOfTranquilWaters, (2 * r + 6) * V(weapon11513SkillStack), plain, hue(blue)),
          weaponRow(weapon_id::kFesteringDesire, 4 * r + 12, plain, hue(purple)),
      });
}

StatSection burst() {
  // The bonus is a quarter of total ER, capped at 75 in its row. So ER 200 gives 50, while ER 320
  // gives 80, which is shown as 75.
  const Ex emblem = V(totalEr) / 4;
  // Raiden gets Transcendence, which is her buff ratio times 90. Any other character with
  // raideneOn gets the Raiden skill row instead: burst energy times the partyTable ratio at
  // raidenelv. The two conditions exclude each other, so these rows never show together.
  return section(
      "burst", "Elemental Burst Damage", V(burstDmgBonus), false,
      {
          fixed("Noblesse Oblige 2 Set", V(royal2pOn), 20, hue(blue)),
          stat(key("Emblem of Severed Fate"), V(tsuba4pOn), when(emblem >= 75, 75, emblem), f0, hue(deepPurple)),
          stat(key("The Catch"), weaponIs(weapon_id::kTheCatch), 4 * r + 12, plain, hue(lightBlue)),
          polarStar(),
          stat(key("Transcendence"), characterIs(kRaiden), V(raidenTranscendenceBuffRatio) * 90, f0, hue(purple)),
          stat(key("Raiden(skill)"), !characterIs(kRaiden) && V(raideneOn),
               characterBurstEnergy() * partyTable(raidenelvtoratio, V(raidenelv)), f0, hue(purple)),
          stat(key("Oceanic Victory"), weaponIs(weapon_id::kLuxuriousSeaLord), 3 * r + 9, plain, hue(blueGrey)),
          shenhePress(),
          stringless(),
          scholarlyBlade(),
          glow4(),
      });
}

StatSection all() {
  // Jadefall's Splendor gives 0.1 + 0.2 * r per 1000 HP, capped at 8 * r + 4. At r = 1 that is 0.3
  // per 1000 HP with a cap of 12, so 30000 HP gives 9, while 50000 HP gives 15, which is shown as
  // 12.
  const Ex jade = V(totalHp) / 1000 * (0.1 + 0.2 * r);
  const Ex jadeCap = 8 * r + 4;
  // A Thousand Floating Dreams multiplies 4 * r + 6 by 4 minus atfdSameElementCount, so at r = 1 a
  // count of 1 gives 30 and a count of 4 gives 0. Kagura's Verity counts here only at exactly 3
  // stacks, and The Widsith only for buff type 2.
  return section(
      "all", "Damage Bonus", V(allDmgBonus), false,
      {
          stat(key("Mona(burst)"), V(monaqOn), partyTable(monaqlvtoratio, V(monaqlv)), f1, hue(purple, 300)),
          fixed("Thundersoother 4 Set", V(thundersoother4pOn), 35, rgbColour(0x6480FF)),
          stat(key("Eagle Spear of Justice"), V(primordialjadewingedspearFullStackOn), 3 * r + 9, plain,
               accent(greenAccent)),
          stat(key("Bane of Flame and Water"), V(dragonsbaneOn), 4 * r + 16, plain, hue(red, 700)),
          stat(key("Manual"), V(manualDMGpercentOn), V(manualDMGpercent), f1, hue(red, 300)),
          stat(key("Sky-ripping Dragon Spine1"), weaponIs(weapon_id::kSkywardPride), 2 * r + 6, plain,
               accent(tealAccent)),
          stat(key("Lost Prayer to the Sacred Winds"), weaponIs(weapon_id::kLostPrayerToTheSacredWinds),
               V(lostprayerStack) * (2 * r + 6), plain, hue(blue)),
          stat(key("Skyward Atlas"), weaponIs(weapon_id::kSkywardAtlas), 3 * r + 9, plain, accent(tealAccent)),
          stat(key("Wavesplitter"), weaponIs(weapon_id::kSerpentSpine) && V(serpentStack) != 0,
               (r + 5) * V(serpentStack), plain, hue(grey)),
          fixed("2 Geo", V(geo2On), 15, hue(yellow, 300)),
          stat(key("Conqueror of Evil"), characterIs(kXiao) && V(xiaoBaneOfAllEvilOn), V(xiaoConquerorOfEvilBonus),
               plain, hue(green)),
          stat(key("Kagura's Verity"), weaponIs(weapon_id::kKagurasVerity) && V(kaguraStack) == 3, 3 * r + 9, plain,
               hue(purple, 200)),
          stat(key("The Widsith"), weaponIs(weapon_id::kTheWidsith) && V(widsithBuffType) == 2, 12 * r + 36, plain,
               hue(grey)),
          stat(key("Aqua Simulacra"), weaponIs(weapon_id::kAquaSimulacra), 5 * r + 15, plain, hue(indigo, 200)),
          stat(key("Adapt With Ease"), characterIs(kYelan) && V(yelanAdaptWithEaseOn), V(yelanAdaptWithEaseBonus),
               plain, hue(blue, 300)),
          stat(key("Freedom-Sworn"), weaponIs(weapon_id::kFreedomSworn), 2.5 * r + 7.5, plain, hue(blue)),
          stat(key("Iron Sting"), weaponIs(weapon_id::kIronSting), (4.5 + 1.5 * r) * V(ironstingStack), plain,
               hue(grey, 400)),
          weaponRow(weapon_id::kAThousandFloatingDreams, (4 * r + 6) * (4 - V(atfdSameElementCount)), plain,
                    hue(green, 300)),
          stat(key("Magic Guide"), V(magicguideOn), 3 * r + 9, plain, hue(blueGrey, 300)),
          stat(key("Lion's Roar"), weaponIs(weapon_id::kLionsRoar), 4 * r + 16, plain, hue(red, 700)),
          stat(key("Jadefall's Splendor"), weaponIs(weapon_id::kJadefallsSplendor),
               when(jade >= jadeCap, jadeCap, jade), f1, hue(green)),
          stat(key("Fanfare"), characterIs(kFurina), V(furinaFanfareToDmgBonus) * V(furinaFanfareStack), plain,
               hue(blue)),
      });
}

// ---- Element sections ----------------------------------------------------------------

struct ElementSpec {
  std::string_view key;
  std::string_view title;
  std::string_view element;  // "" for physical
  // The section's total, which drives both its headline and whether it is shown.
  Ex total;
  // The goblet main-stat attribute that the shared a4 row reads.
  A goblet;
  // This element's character bonus; its row shows only while the bonus is non-zero.
  Ex character;
  Ex weapon;
  // Passed on to section(); pyro is the only spec that sets it to false.
  bool linesAlways;
};

// The rows that several element sections share.
struct Shared {
  // Each element section lists by name the shared rows it uses, and a row built here but not
  // listed does not appear. w14425a is the plain Flowing Purity row, and w14425b is its stacking
  // element row.
  StatRow character, weapon, a4, mist1, mist2, kazuha, haran, hunter, w14425a, w14425b;
};

Shared shared(const ElementSpec& e) {
  // The Mistsplitter tiers are 2 * r + 6 for 1 stack, 4 * r + 12 for 2 stacks and 7 * r + 21 for
  // any other value, which at r = 1 gives 8, 16 and 28. The second edge row also needs the
  // character's element to match e.element.
  const Ex mist = V(mistsplitterreforgedStack);
  // Aggregate initialisation fills the fields in declaration order, so these ten rows must stay in
  // the same order as Shared's members. The Kazuha row is 4% of kazuhaem, so 800 gives 32.
  return Shared{
      stat(key("character"), e.character != 0, e.character, plain, hue(red)),
      stat(key("weapon"), e.weapon != 0, e.weapon, plain, hue(blue)),
      stat(key("a4"), artIsMain(a4, e.goblet), artMain(a4, e.goblet), plain, hue(purple)),
      stat(key("mistsplitteredge1"), V(mistsplitterreforged1On), 3 * r + 9, plain, hue(purple)),
      stat(key("mistsplitteredge2"), V(mistsplitterreforged2On) && characterElementIs(e.element),
           when(mist == 1, 2 * r + 6, when(mist == 2, 4 * r + 12, 7 * r + 21)), plain, hue(amber)),
      stat(key("Kazuha(talent)"), V(kazuhatOn), V(kazuhaem) * 0.04, f1, hue(green)),
      stat(key("Haran Geppaku Futsu"), weaponIs(weapon_id::kHaranGeppakuFutsu), 3 * r + 9, plain, hue(indigo, 300)),
      stat(key("Hunter’s Path"), weaponIs(weapon_id::kHuntersPath), 3 * r + 9, plain, hue(green, 300)),
      weaponRow(weapon_id::kFlowingPurity, 2 * r + 6, plain, hue(blue, 300)),
      stat(weaponName(weapon_id::kFlowingPurity), weaponIs(weapon_id::kFlowingPurity) && V(weapon14425ElementDmgOn),
           (1.5 + 0.5 * r) * V(weapon14425Stack), plain, hue(blue, 300)),
  };
}

// Forwards the spec's key, title, total and linesAlways to section() together with the given rows.
StatSection elementSection(const ElementSpec& e, std::vector<StatRow> rows) {
  return section(e.key, e.title, e.total, e.linesAlways, std::move(rows));
}

std::vector<StatSection> elementSections() {
  // Each spec is built from values for its own element. Physical has no element name, and its
  // section lists only the character, weapon and a4 shared rows.
  const ElementSpec physical{"physical",
                             "Physical Damage",
                             "",
                             V(physicalDmgBonus),
                             A::physicalDmg,
                             V(characterPhysicalDmgBonus),
                             V(weaponPhysicalDmgBonus),
                             true};
  const ElementSpec pyro{
      "pyro", "Pyro Damage", "pyro", V(pyroDmgBonus), A::pyroDmg, V(characterPyroDmgBonus), V(weaponPyroDmgBonus),
      false};
  const ElementSpec hydro{"hydro",
                          "Hydro Damage",
                          "hydro",
                          V(hydroDmgBonus),
                          A::hydroDmg,
                          V(characterHydroDmgBonus),
                          V(weaponHydroDmgBonus),
                          true};
  const ElementSpec cryo{
      "cryo", "Cryo Damage", "cryo", V(cryoDmgBonus), A::cryoDmg, V(characterCryoDmgBonus), V(weaponCryoDmgBonus),
      true};
  const ElementSpec electro{"electro",
                            "Electro Damage",
                            "electro",
                            V(electroDmgBonus),
                            A::electroDmg,
                            V(characterElectroDmgBonus),
                            V(weaponElectroDmgBonus),
                            true};
  const ElementSpec anemo{"anemo",
                          "Anemo Damage",
                          "anemo",
                          V(anemoDmgBonus),
                          A::anemoDmg,
                          V(characterAnemoDmgBonus),
                          V(weaponAnemoDmgBonus),
                          true};
  const ElementSpec geo{
      "geo", "Geo Damage", "geo", V(geoDmgBonus), A::geoDmg, V(characterGeoDmgBonus), V(weaponGeoDmgBonus), true};
  const ElementSpec dendro{"dendro",
                           "Dendro Damage",
                           "dendro",
                           V(dendroDmgBonus),
                           A::dendroDmg,
                           V(characterDendroDmgBonus),
                           V(weaponDendroDmgBonus),
                           true};

  // shared() runs for all eight specs and builds ten rows for each, although each section then
  // picks only its own subset.
  const Shared ph = shared(physical);
  const Shared py = shared(pyro);
  const Shared hy = shared(hydro);
  const Shared cr = shared(cryo);
  const Shared el = shared(electro);
  const Shared an = shared(anemo);
  const Shared ge = shared(geo);
  const Shared de = shared(dendro);
  // The Nymph4 tiers are 4 for 1 stack, 9 for 2, 15 for 3 and 0 for any other value.
  const Ex nymph = V(nymph4pStack);

  // The sections come out in the order physical, pyro, hydro, cryo, electro, anemo, geo, dendro.
  // Worked values: witch2 with the 4-set at 3 stacks gives 15 + 7.5 * 3 = 37.5, Enlightened One at
  // ER 250 gives (250 - 100) * 0.4 = 60, and pale2 gives 50 only with pale4 on at 2 stacks,
  // otherwise 25.
  return {
      elementSection(physical,
                     {
                         ph.character,
                         ph.weapon,
                         ph.a4,
                         stat(key("pale2"), V(pale2pOn), when(V(pale4pOn) && V(pale4pStack) == 2, 50, 25), plain,
                              hue(blueGrey, 300)),
                         fixed("Constellation1", characterIs(kEula) && V(eulaC1On), 30, hue(grey)),
                         fixed("blood2", V(blood2pOn), 25, hue(grey, 400)),
                         stat(key("Mika(Talent)"), V(mikasOn), 10 * V(mikascount), plain, hue(blue, 400)),
                     }),
      elementSection(
          pyro,
          {
              py.character,
              py.weapon,
              py.a4,
              stat(key("Tricks of the Trouble-Maker"), characterIs(kYoimiya) && V(yoimiyaTricksStack) != 0,
                   2 * V(yoimiyaTricksStack), plain, hue(red)),
              fixed("A Procession of Bonfires", characterIs(kYoimiya) && V(yoimiyaBonfiresOn), 25, hue(amber)),
              py.mist1,
              py.mist2,
              stat(key("witch2"), V(witch2pOn), when(V(witch4pOn), 15 + 7.5 * V(witch4pStack), 15), plain,
                   hue(red, 600)),
              fixed("Sanguine Rouge", characterIs(kHutao) && V(hpBelowHalfOn), 33, hue(amber)),
              py.kazuha,
              py.haran,
              py.hunter,
              fixed("Condensed Pyronado", characterIs(kXiangling) && V(xianglingC6On), 15, hue(red, 400)),
              py.w14425a,
              py.w14425b,
          }),
      elementSection(
          hydro,
          {
              hy.character,
              hy.weapon,
              hy.a4,
              hy.mist1,
              hy.mist2,
              hy.kazuha,
              hy.haran,
              hy.hunter,
              fixed("HOD2", V(heartofdepth2pOn), 15, hue(red, 400)),
              fixed("Nymph2", V(nymph2pOn), 15, hue(green, 400)),
              stat(key("Nymph4"), V(nymph4pOn), when(nymph == 1, 4, when(nymph == 2, 9, when(nymph == 3, 15, 0))),
                   plain, hue(green, 600)),
              fixed("Blades Amidst Raindrops", characterIs(kXingqiu) && V(xingqiuBladesOn), 20, hue(blue, 400)),
              fixed("Kokomi(Constellation6)", characterIs(kKokomi) && V(kokomiC6On), 40, hue(blue, 400)),
              stat(key("Discipline of the Supreme Arbitration"),
                   characterIs(kNeuvillette) && V(neuvilletteDisciplineOn), 0.6 * V(neuvilletteOver30HpStack), plain,
                   hue(blue, 400)),
              hy.w14425a,
              hy.w14425b,
          }),
      elementSection(
          cryo,
          {
              cr.character,
              cr.weapon,
              cr.a4,
              fixed("Blizzard2", V(blizzard2pOn), 15, hue(blue, 300)),
              fixed("Harmony between Heaven and Earth", characterIs(kGanyu) && V(ganyuHarmonyOn), 20, hue(amber)),
              fixed("katen", characterIs(kAyaka) && V(ayakaKantenOn), 18, hue(blue)),
              cr.mist1,
              cr.mist2,
              cr.kazuha,
              fixed("Shenhe(burst)", V(shenheqOn), 15, hue(blue)),
              cr.haran,
              cr.hunter,
              cr.w14425a,
              cr.w14425b,
          }),
      elementSection(
          electro,
          {
              el.character,
              el.weapon,
              el.a4,
              fixed("Thundering Fury 2 Set", V(thunderbird2pOn), 15, hue(purple, 400)),
              el.mist1,
              el.mist2,
              stat(key("Enlightened One"), characterIs(kRaiden), (V(totalEr) - 100) * 0.4, f1, hue(purple, 400)),
              el.kazuha,
              fixed("Yae(Constellation4)", V(yaeC4On) && characterIs(kYae), 20, hue(purple, 400)),
              el.haran,
              el.hunter,
              stat(key("Cyno(Constellation2)"), V(cynoC2On) && characterIs(kCyno), 10 * V(cynoC2Stack), plain,
                   hue(purple, 300)),
              stat(key("Keqing(Constellation6)"), V(keqingC6On) && characterIs(kKeqing), 6 * V(keqingC6Stack), plain,
                   hue(purple, 300)),
              el.w14425a,
              el.w14425b,
          }),
      elementSection(anemo,
                     {
                         an.character,
                         an.weapon,
                         an.a4,
                         an.mist1,
                         an.mist2,
                         fixed("VV2", V(viridescent2pOn), 15, hue(green, 300)),
                         fixed("Desert2", V(desert2pOn), 15, hue(lightBlue, 300)),
                         an.haran,
                         an.hunter,
                         stat(key("Faruzan(burst)"), V(faruzanqOn), partyTableStored(faruzanqlvtoratio, V(faruzanqlv)),
                              NumFmt::AsStored, hue(teal)),
                         an.w14425a,
                         an.w14425b,
                     }),
      elementSection(
          geo,
          {
              ge.character,
              ge.weapon,
              ge.a4,
              ge.mist1,
              ge.mist2,
              stat(key("husk4"), V(husk4pOn) && V(husk4pStack) >= 1, 6 * V(husk4pStack), plain, hue(yellow, 900)),
              fixed("Gorou(skill:3 geo)", V(goroue3On), 15, hue(yellow, 800)),
              fixed("Archaic2", V(archaic2pOn), 15, hue(brown, 300)),
              ge.haran,
              ge.hunter,
              ge.w14425a,
              ge.w14425b,
          }),
      elementSection(
          dendro,
          {
              de.character,
              de.weapon,
              de.a4,
              de.mist1,
              de.mist2,
              de.haran,
              de.hunter,
              fixed("Deepwood2", V(deepwood2pOn), 15, hue(green, 300)),
              fixed("Tighnari(Constellation2)", characterIs(kTighnari) && V(tighnariC2On), 20, hue(lightGreen, 700)),
              stat(key("Alhaitham(Constellation4)"), characterIs(kAlhaitham) && V(alhaithamC4On),
                   10 * V(alhaithamC4Stack), plain, hue(green, 900)),
              fixed("Five Fortunes Forever", characterIs(kBaizhu) && V(baizhuFiveFortunes2On), 25, hue(green, 500)),
              de.w14425a,
              de.w14425b,
          }),
  };
}

std::vector<StatSection> sections() {
  // This sets the card's order: the three attack sections, then the eight element sections moved
  // in from elementSections(), then skill, burst and all, fourteen sections in total.
  std::vector<StatSection> out = {normal(), charged(), plunge()};
  for (StatSection& s : elementSections()) out.push_back(std::move(s));
  out.push_back(skill());
  out.push_back(burst());
  out.push_back(all());
  return out;
}

}  // namespace

const StatCard& damageBonusCard() {
  // Built on the first call only and returned by reference on every later call.
  static const StatCard card{"damageBonus", "Damageplus Panel", sections()};
  return card;
}

}  // namespace talmora::lines
