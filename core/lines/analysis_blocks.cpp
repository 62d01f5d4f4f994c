// The blocks of the panel analysis, in dispatch order. See lines/analysis.h.

#include "catalogue/character_ids.h"
#include "catalogue/weapon_ids.h"
#include "lines/analysis.h"
#include "lines/stat_card.h"

namespace talmora::lines {

namespace {

using enum Element;
using enum AttackKind;

// The same fractions of a base stat as the steps in analysis.cpp.
const std::vector<StepSize> kPercent{{"+10%", 0.1}, {"+5.8%", 0.058}};

// Concatenates the row lists in order, and that order is the display order of the rows.
std::vector<AnalysisRow> join(std::initializer_list<std::vector<AnalysisRow>> parts) {
  std::vector<AnalysisRow> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// A hit for the builder rows: its terms, extras, element and attack kind.
Line hit(std::vector<Term> terms, std::vector<Ex> extras, ElemSpec elem, AttackKind kind) {
  // The label is left empty; the analysis reads only the terms, extras, element and kind.
  return B({}, std::move(terms), std::move(extras), std::move(elem), kind);
}

// Normal-attack flat additions of the damage formula that a hand-built base adds:
// the set "echo" (its expectation value) and Yun Jin's burst.
Ex echoAddition() { return when(V(echo4pOn), V(totalAtk) * 35.28 / 100, 0.0); }
// While yunjinqOn holds, this is DEF times the sum of two party-table ratios, over 100; otherwise
// it is 0.
Ex yunjinAddition() {
  return when(V(yunjinqOn),
              V(yunjindef) *
                  (partyTable(yunjinqlvtoratio, V(yunjinqlv)) + partyTable(yunjinpartynumtoratio, V(yunjinpartynum))) /
                  100,
              0.0);
}

// The ATK rows of a hand-built base B whose ATK part is totalAtk × ratio / 100: the step
// raises that part alone.
AnalysisRow atkPartOf(const Ex& base, const Ex& ratio) {
  // The step adds i × baseAtk × ratio / 100 onto the whole base. Example: base 3000, baseAtk 900,
  // ratio 150 at +10% adds 135, a gain of 4.5%.
  return byRule("ATK", kPercent, [base, ratio](const Ex& i) {
    return std::pair{base + i * V(baseAtk) * ratio / 100, base};
  });
}

// These are namespace-scope expressions shared by every block below; they are evaluated per
// context, not here.
const Ex r = weaponRef();
const Ex critR = V(totalCritRate);
const Ex burstCritR = V(totalCritRate) + V(burstCritRate);

// ---- First group ---------------------------------------------------------------------

AnalysisBlock raiden() {
  // This multiplier is the before factor of the ER rule; the damage bonus row builds its own from
  // the same three bonuses.
  const Ex m = bonusMultiplier({V(electroDmgBonus), V(burstDmgBonus), V(allDmgBonus)});
  const AnalysisRow er = byRule("Energy Recharge", {{"+10%", 10}, {"+6.5%", 6.5}}, [m](const Ex& i) {
    // Example: at r 1 the share is 0.28.
    const Ex share = (7 * r + 21) / 100;
    // The ATK part is dropped entirely, not trimmed, once the raised excess reaches 10r + 70.
    // Example at r 1: totalEr 250 with i 10 gives 160 × 0.28 = 44.8, below 80, so l = 2.8.
    const Ex l = when((V(totalEr) + i - 100) * share >= 10 * r + 70, 0.0, i * share);
    const Ex atk = when(V(engulfinglightning1On), V(totalAtk) + V(baseAtk) / 100 * l, V(totalAtk));
    const Ex t = when(V(tsuba4pOn) && (V(totalEr) + i) / 4 < 75, i / 4, 0.0);
    // now adds the tsuba bonus and 0.004 per point of the step to m. Example: i 10 adds 0.04.
    return std::pair{atk * (m + t / 100 + 0.004 * i), V(totalAtk) * m};
  });
  // The block fields are positional: ids, target, width, height, avatar, rows.
  return {{kRaiden},
          key("Musounohitotachi"),
          560,
          500,
          true,
          join({{atkShare()},
                critRows(burstCritR),
                {damageBonus({V(electroDmgBonus), V(burstDmgBonus), V(allDmgBonus)}), resDebuff(electro), er}})};
}

AnalysisBlock hutao() {
  // Paramita switches the bonus, the element and the HP rule together.
  const Cond paramita = V(hutaoParamitaOn);
  const AnalysisRow hpRule = byRule("HP", kPercent, [paramita](const Ex& i) {
    const Ex h0 = V(characterBaseHp);
    const Ex p = hutaoParamita();
    // s and u turn the HP step into ATK through the weapon; u applies only while hpBelowHalfOn
    // holds.
    const Ex s = when(weaponIs(weapon_id::kStaffOfHoma), h0 * i * (0.6 + 0.2 * r) / 100, 0.0);
    const Ex u = when(weaponIs(weapon_id::kStaffOfHoma) && V(hpBelowHalfOn), h0 * i * (0.8 + 0.2 * r) / 100, 0.0);
    // The whole paramita share of the step is dropped once totalHp × p / 100 exceeds 4 × baseAtk.
    // That test uses the current totalHp, not the raised one.
    const Ex c = when(paramita, when(V(totalHp) * p / 100 > 4 * V(baseAtk), 0.0, h0 * i * p / 100), 0.0);
    return std::pair{V(totalAtk) + s + u + c, V(totalAtk)};
  });
  return {
      {kHutao},
      key("Charged Attack Damage"),
      500,
      500,
      true,
      join({{atkShare()},
            critRows(critR),
            {damageBonus({when(paramita, V(pyroDmgBonus), V(physicalDmgBonus)), V(chargedAtkDmgBonus), V(allDmgBonus)}),
             resDebuff(elemIf(paramita, pyro, physical)), amplifyingEm(), hpRule}})};
}

AnalysisBlock itto() {
  const Ex k = V(ittoKesagiriComboSlashRatio);
  const Cond royal = V(ittoRoyalDescentOn);
  // The base: the ATK part and the DEF-scaled parts at a DEF.
  const auto base = [k](const Ex& atk, const Ex& def) {
    // The base is built from ATK and DEF, so the DEF rule can re-evaluate every part at raised
    // values.
    return atk * k / 100 + when(V(ittoBloodlineOn), 0.35 * def, 0.0) +
           when(weaponIs(weapon_id::kRedhornStonethresher), def * (10 * r + 30) / 100, 0.0);
  };
  const Ex b = base(V(totalAtk), V(totalDef));
  const AnalysisRow defRule = byRule("DEF", {{"+10%", 0.1}, {"+7.3%", 0.073}}, [base, b, royal](const Ex& i) {
    const Ex d0 = V(characterBaseDef);
    // With royal on, the DEF step also raises ATK by its conversion ratio.
    const Ex atk = when(royal, V(totalAtk) + i * d0 * V(ittoRoyalDescentDef2AtkRatio) / 100, V(totalAtk));
    return std::pair{base(atk, V(totalDef) + i * d0), b};
  });
  return {{kItto},
          key("Arataki Kesagiri Combo Slash"),
          500,
          500,
          true,
          join({{atkPartOf(b, k)},
                critRows(critR),
                {damageBonus({when(royal, V(geoDmgBonus), V(physicalDmgBonus)), V(chargedAtkDmgBonus), V(allDmgBonus)}),
                 resDebuff(elemIf(royal, geo, physical)), defRule}})};
}

std::vector<AnalysisBlock> firstGroup() {
  const Line ganyuHit = hit({atk(V(ganyuFrostflakeArrowRatio))}, {}, cryo, charged);
  // The ratio is the product of the two ratios over 100.
  const Line yoimiyaHit = hit({atk(V(hit1Ratio) * V(yoimiyaTeikaFireDanceRatio) / 100)}, {}, pyro, normal);
  const Line ayakaHit = hit({atk(V(ayakaSoumetsuCuttingRatio))}, {}, cryo, burst);
  const Cond bane = V(xiaoBaneOfAllEvilOn);
  return {
      {{kGanyu}, key("Frostflake Arrow All"), 500, 500, true, join({builderRows(ganyuHit), {amplifyingEm()}})},
      {{kYoimiya}, key("Teika Fire Dance") + "/" + key("per loop"), 500, 500, true, builderRows(yoimiyaHit)},
      {{kAyaka}, key("Soumetsu(Cutting)"), 500, 500, true, join({builderRows(ayakaHit), {amplifyingEm()}})},
      raiden(),
      hutao(),
      {{kEula},
       key("Lightfall Sword"),
       500,
       500,
       true,
       join({{atkShare()},
             critRows(burstCritR),
             {damageBonus({V(physicalDmgBonus), V(allDmgBonus), V(burstDmgBonus), when(V(eulaC4On), 25, 0)}),
              resDebuff(physical)}})},
      itto(),
      {{kXiao},
       key("High Plunge Damage"),
       500,
       500,
       true,
       join({{atkShare()},
             critRows(critR),
             {damageBonus({when(bane, V(anemoDmgBonus), V(physicalDmgBonus)), V(allDmgBonus), V(plungeDmgBonus)}),
              resDebuff(elemIf(bane, anemo, physical))}})},
  };
}

// ---- No analysis ---------------------------------------------------------------------

AnalysisBlock noAnalysis() {
  // The empty target makes analysis false and leaves no rows. Every id listed here gets the 300 ×
  // 300 no-analysis option.
  return {{kZhongli, kTighnari, kNilou, kCyno, "diy", kDehya, kJean, kBaizhu, kNoelle}, {}, 300, 300, true, {}};
}

// ---- Second group --------------------------------------------------------------------

AnalysisBlock nahida() {
  const Ex em = V(totalEm);
  const Ex count = V(nahidaPyroCount);
  // Heart bonus comes from the pyro count (1 or 2, else none). Above 200 mastery add min((em −
  // 200) × 0.1, 80): em 600 gives 40. Read at `at`, so EM rows see the raised mastery.
  const Line h =
      hit({atk(V(nahidaTriKarmaPurificationAtkRatio)), talmora::lines::em(V(nahidaTriKarmaPurificationEmRatio))},
          {onlyIf(V(nahidaIllusoryHeartOn), when(count == 1, V(nahidaIllusoryHeart1PyroBonus),
                                                 onlyIf(count == 2, V(nahidaIllusoryHeart2PyroBonus)))),
           onlyIf(em > 200, minOf((em - 200) * 0.1, 80))},
          dendro, skill)
          .CR(when(em > 200, minOf((em - 200) * 0.03, 24), 0));
  return {{kNahida}, key("Tri-Karma Purification DMG"), 560, 500, true, join({builderRows(h), {builderEm(h)}})};
}

AnalysisBlock ayato() {
  const Ex h = V(ayatoShunsuikenHit2Ratio);
  const Ex namisen = V(ayatoNamisenBonusRatio) * V(ayatoNamisenStack);
  // The base includes the HP-scaled namisen part and the normal-attack flat additions.
  const Ex b = V(totalAtk) * h / 100 + V(totalHp) * namisen / 100 + echoAddition() + yunjinAddition();
  return {{kAyato},
          key("Shunsuiken 2-Hit Damage"),
          500,
          500,
          true,
          join({{atkPartOf(b, h)},
                critRows(critR),
                {damageBonus({V(hydroDmgBonus), V(normalAtkDmgBonus), V(allDmgBonus), when(V(ayatoC1On), 40, 0)}),
                 resDebuff(hydro), byRule("HP", kPercent, [b, namisen](const Ex& i) {
                   // The HP step raises only the namisen part: i × characterBaseHp × namisen /
                   // 100.
                   return std::pair{b + i * V(characterBaseHp) * namisen / 100, b};
                 })}})};
}

AnalysisBlock xiangling() {
  // The pyro bonus is lowered by 15 points while xianglingC6On holds. The same list feeds both the
  // bonus row and the ER multiplier.
  const std::vector<Ex> bonuses{V(pyroDmgBonus) - when(V(xianglingC6On), 15, 0), V(burstDmgBonus), V(allDmgBonus)};
  return {{kXiangling},
          key("Pyronado Damage"),
          500,
          500,
          true,
          join({{atkShare()},
                critRows(critR),
                {damageBonus(bonuses), resDebuff(pyro), amplifyingEm(), energyRecharge(bonusMultiplier(bonuses))}})};
}

std::vector<AnalysisBlock> secondGroup() {
  const Ex em = V(totalEm);
  const std::vector<Ex> yae{V(electroDmgBonus), V(skillDmgBonus), V(allDmgBonus)};
  const Ex yaeM = bonusMultiplier(yae);
  const Line keqingHit = hit({atk(V(keqingStarwardSwordLastAttackRatio))}, {}, electro, burst);
  // Example extra: mastery 400 gives min(40, 100) = 40.
  const Line alhaithamHit =
      hit({atk(V(alhaithamFettersInstanceAtkRatio)), talmora::lines::em(V(alhaithamFettersInstanceEmRatio))},
          {minOf(real(em) * 0.1, 100)}, dendro, burst);
  const Line fischlHit = hit({atk(V(fischlOzAtkRatio))}, {}, electro, skill);
  const Line wandererHit = hit({atk(V(hit1Ratio) * V(wandererFushoudanRatio) / 100)}, {}, anemo, normal);
  return {
      {{kYae},
       key("Yakan Evocation: Sesshou Sakura DMG"),
       560,
       500,
       true,
       join({{atkShare()},
             critRows(critR),
             {damageBonus(yae), resDebuff(electro),
              // each point of mastery is worth 0.15 % DMG bonus
              byRule("EM", {{"+100", 100}, {"+23", 23}},
                     [yaeM](const Ex& i) {
                       // Example: yaeM 1.8 at +100 gives 1.95, a gain of about 8.3%.
                       return std::pair{yaeM + i * 0.15 / 100, yaeM};
                     })}})},
      nahida(),
      {{kKeqing},
       key("Starward Sword Last Attack DMG"),
       560,
       500,
       true,
       join({builderRows(keqingHit), {builderEm(keqingHit)}})},
      {{kAlhaitham},
       key("Particular Field: Fetters of Phenomena Single Instance DMG"),
       560,
       500,
       true,
       join({builderRows(alhaithamHit), {builderEm(alhaithamHit)}})},
      {{kFischl}, key("Oz’s ATK DMG"), 560, 500, true, join({builderRows(fischlHit), {builderEm(fischlHit)}})},
      {{kWanderer}, key("Kuugo: Fushoudan 1-Hit DMG"), 560, 500, true, builderRows(wandererHit)},
      ayato(),
      xiangling(),
  };
}

// ---- Third group ---------------------------------------------------------------------

// A hydro hit that scales with one stat alone: the stat's share rows, crit, the bonus
// sum, hydro RES, then the block's own last rows.
std::vector<AnalysisRow> hydroAlone(AnalysisRow share, const std::vector<Ex>& bonuses,
                                    std::vector<AnalysisRow> after = {}) {
  // Rows come in this order: share, crit rate, crit damage, damage bonus, hydro RES, then the
  // extra rows.
  return join({{std::move(share)}, critRows(critR), {damageBonus(bonuses), resDebuff(hydro)}, std::move(after)});
}

AnalysisBlock tartagliaTide() {
  const Ex t = V(tartagliaRagingTideHit1Ratio);
  const Ex b = V(totalAtk) * t / 100 + echoAddition() + yunjinAddition();
  // This second kTartaglia block is 500 × 300, without the picture.
  return {{kTartaglia}, key("Raging Tide Normal Attack Damage"),
          500,          300,
          false,        hydroAlone(atkPartOf(b, t), {V(hydroDmgBonus), V(normalAtkDmgBonus), V(allDmgBonus)})};
}

AnalysisBlock kokomi() {
  const Ex h = V(hit1Ratio);
  const Cond on = V(kokomiNereidsAscensionOn);
  // k exists only while the ascension is on: its ratio plus 0.15 × the healing bonus.
  const Ex k = when(on, V(kokomiNereidsAscensionNormalHpRatio) + 0.15 * V(totalHealingBonus), 0.0);
  const Ex w = when(weaponIs(weapon_id::kEverlastingMoonglow), 0.5 + 0.5 * r, 0.0);
  const Ex b = V(totalAtk) * h / 100 + V(totalHp) * k / 100 + V(totalHp) * w / 100 + echoAddition() + yunjinAddition();
  return {{kKokomi},
          key("Nereid's Ascension") + key("1-Hit Damage"),
          500,
          500,
          true,
          {atkPartOf(b, h),
           byRule("HP", kPercent,
                  [b, k, w](const Ex& i) {
                    // The HP step raises both HP-scaled parts: i × characterBaseHp × (k + w) /
                    // 100.
                    return std::pair{b + i * V(characterBaseHp) * (k + w) / 100, b};
                  }),
           damageBonus({V(hydroDmgBonus), V(normalAtkDmgBonus), V(allDmgBonus)}), resDebuff(hydro),
           // the step raises k by 0.15 × 10, so the base by 1.5 % of HP
           byRule("Healing Bonus", {{"+10%", 10}}, [b, on](const Ex& i) {
             // With the ascension off, now equals b and the gain reads 0.0.
             return std::pair{b + when(on, 0.15 * i * V(totalHp) / 100, 0.0), b};
           })}};
}

std::vector<AnalysisBlock> thirdGroup() {
  const std::vector<Ex> hydroBurst{V(hydroDmgBonus), V(burstDmgBonus), V(allDmgBonus)};
  const Cond plea = V(wriothesleyPleaOn);
  const Cond plea6 = plea && V(wriothesleyC6On);
  const Ex stack = V(neuvilletteHeirStack);
  const Line lyneyHit = hit({atk(V(lyneyPropArrowRatio))},
                            {when(V(lyneyConclusiveOvationOn), 60 + 20 * V(lyneyPyroCount), 0)}, pyro, charged);
  const Line wriothesleyHit =
      hit({atk(V(chargedRatio))}, {when(plea && V(wriothesleyC1On), 200, when(plea, 50, 0))}, cryo, charged)
          .CR(when(plea6, 10, 0))
          .CD(when(plea6, 80, 0));
  // Stacks 0, 1 and 2 map to 1, 1.1 and 1.25; any other stack count takes 1.6.
  const Ex heir = when(stack == 0, 1, when(stack == 1, 1.1, when(stack == 2, 1.25, 1.6)));
  const Line neuvilletteHit = hit({hp(V(neuvilletteEquitableJudgmentRatio) * heir)}, {}, hydro, charged)
                                  .CD(when(V(neuvilletteC2On), 14 * stack, 0));
  std::vector<AnalysisRow> neuvilletteRows = builderRows(neuvilletteHit);
  // builderRows puts the ATK row first; this hit scales with HP, so the HP row takes its place.
  neuvilletteRows.front() = builderHp(neuvilletteHit);
  return {
      {{kTartaglia},
       key("Havoc:Obliteration Melee Damage"),
       500,
       500,
       true,
       hydroAlone(atkShare(), hydroBurst, {amplifyingEm()})},
      tartagliaTide(),
      {{kLyney}, key("Prop Arrow DMG"), 500, 500, true, builderRows(lyneyHit)},
      {{kWriothesley}, key("Rebuke: Vaulting Fist DMG"), 500, 500, true, builderRows(wriothesleyHit)},
      {{kNeuvillette}, key("ChargedAttack:Equitable Judgment DMG"), 500, 500, true, neuvilletteRows},
      {{kXingqiu},
       key("Guhua Sword:Raincutter rain sword Damage"),
       500,
       500,
       true,
       hydroAlone(atkShare(), hydroBurst, {energyRecharge(bonusMultiplier(hydroBurst))})},
      {{kYelan},
       key("Exquisite Throw Damage"),
       500,
       500,
       true,
       hydroAlone(hpShare(), hydroBurst, {energyRecharge(bonusMultiplier(hydroBurst))})},
      {{kFurina}, key("Mademoiselle Crabaletta DMG"), 500, 500, true, hydroAlone(hpShare(), hydroBurst)},
      kokomi(),
  };
}

}  // namespace

// The static is built once, on the first call: the first group, the no-analysis block, then the
// second and third groups.
const std::vector<AnalysisBlock>& analysisBlocks() {
  static const std::vector<AnalysisBlock> blocks = [] {
    std::vector<AnalysisBlock> all = firstGroup();
    all.push_back(noAnalysis());
    for (auto group : {secondGroup(), thirdGroup()}) all.insert(all.end(), group.begin(), group.end());
    return all;
  }();
  return blocks;
}

}  // namespace talmora::lines
