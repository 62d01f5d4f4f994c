/*
 * Builds the skill damage model for the current character. Three fixed chains give, for each
 * panel, the order of character blocks and the places of the shared 10-high gaps. appendChain
 * walks a chain and appends every gap, but only the steps whose id is the current character. Each
 * block is appended under a key prefix made of the panel name, character id and block index. The
 * normal panel adds the weapon lines after its chain. The skill and burst panels are left out for
 * listed characters, and the reactions panel always comes last.
 */
#include "lines/skill_damage.h"

#include <span>
#include <string>

#include "calc/phase_clock.h"
#include "catalogue/character_ids.h"
#include "lines/line_eval.h"
#include "lines/tables.h"

namespace talmora::lines {

namespace {

// One step of a panel's chain: a character's block, or (empty id) a fixed 10-high gap
// that every character gets.
struct ChainStep {
  std::string_view id;
  int block = 0;
};
// Value-initialised, so its id is empty and it acts as the gap step.
constexpr ChainStep kGap{};

// Order is display order. A kGap step emits its gap for every character, wherever that character's
// own step falls; here the gap after kRaiden always appears.
constexpr ChainStep kNormalChain[] = {
    {kGanyu},  {kYoimiya},   {kAyaka},       {kRaiden},      kGap,      {kHutao},     {kItto},
    {kEula},   {kXiao},      {kZhongli},     {kYae},         {kAyato},  {kXiangling}, {kXingqiu},
    {kYelan},  {kTartaglia}, {kKokomi},      {kTighnari},    {kNilou},  {kCyno},      {kNahida},
    {kKeqing}, {kFischl},    {kWanderer},    {kAlhaitham},   {kDehya},  {kNoelle},    {kJean},
    {kBaizhu}, {kLyney},     {kNeuvillette}, {kWriothesley}, {kFurina}, {"diy"},
};

// kGanyu has two steps, block 0 and block 1, with a gap between them; other characters get only
// block 0.
constexpr ChainStep kSkillChain[] = {
    {kGanyu, 0}, kGap,      {kGanyu, 1}, {kAyaka},     {kYoimiya},     {kRaiden},    {kHutao},
    {kEula},     {kItto},   {kXiao},     {kZhongli},   {kYae},         {kAyato},     {kXiangling},
    {kXingqiu},  {kYelan},  kGap,        {kTartaglia}, {kKokomi},      {kTighnari},  {kNilou},
    {kCyno},     {kNahida}, {kKeqing},   {kFischl},    {kWanderer},    {kAlhaitham}, {kDehya},
    {kNoelle},   {kJean},   {kBaizhu},   {kLyney},     {kNeuvillette}, {kFurina},    {"diy"},
};

constexpr ChainStep kBurstChain[] = {
    {kGanyu},  {kAyaka},       {kYoimiya},  {kRaiden},      {kHutao},     {kEula},   {kZhongli},  {kYae},
    {kAyato},  {kXiangling},   {kXingqiu},  {kYelan},       {kTartaglia}, {kKokomi}, {kTighnari}, {kNilou},
    {kKeqing}, {kFischl},      {kWanderer}, {kAlhaitham},   {kDehya},     {kNoelle}, {kJean},     {kBaizhu},
    {kLyney},  {kNeuvillette}, {kFurina},   {kWriothesley}, {"diy"},
};

// Characters without a skill or a burst panel.
constexpr std::string_view kNoSkillPanel[] = {kWriothesley};
constexpr std::string_view kNoBurstPanel[] = {kItto, kXiao, kCyno, kNahida};

// Linear search; these lists hold only a few ids.
bool listed(std::span<const std::string_view> ids, std::string_view id) {
  for (std::string_view x : ids) {
    if (x == id) return true;
  }
  return false;
}

void appendChain(std::span<const ChainStep> chain, const std::vector<Block> CharacterLines::*blocks,
                 const PanelContext& ctx, std::string_view panelName, std::vector<ItemModel>& out) {
  const std::string& current = ctx.v.currentcharacter;
  const CharacterLines* lines = nullptr;
  // The character's table is looked up at most once per chain, and only once a step matches. A
  // null result is remembered too, so later matching steps skip without searching again.
  bool looked = false;
  for (const ChainStep& step : chain) {
    if (step.id.empty()) {
      appendGap(out, 10.0);
      continue;
    }
    if (step.id != current) continue;
    if (!looked) {
      lines = findCharacterLines(current);
      looked = true;
    }
    // With no table for the character, its steps add nothing, but the chain's gaps are still
    // appended.
    if (!lines) continue;
    // The member pointer picks the normal, skill or burst block list for this chain.
    const std::vector<Block>& list = lines->*blocks;
    // A step whose block index is not in the character's list is skipped; for example {kGanyu, 1}
    // adds nothing if that panel has only one block.
    if (step.block < 0 || static_cast<std::size_t>(step.block) >= list.size()) continue;
    // For example, a step with block 1 in the skill chain gives "skill/" + id + "/1".
    const std::string prefix = std::string(panelName) + "/" + current + "/" + std::to_string(step.block);
    appendBlock(list[static_cast<std::size_t>(step.block)], ctx, prefix, out);
  }
}

}  // namespace

SkillDamageModel buildSkillDamageModel(const PanelContext& ctx) {
  SkillDamageModel model;
  const std::string& current = ctx.v.currentcharacter;

  PanelModel normal{PanelKind::normal, "Normal ATK DMG Panel", {}};
  appendChain(kNormalChain, &CharacterLines::normal, ctx, "normal", normal.items);
  // The weapon block follows every character's normal blocks, under the prefix "weapon".
  appendBlock(weaponLines(), ctx, "weapon", normal.items);
  model.panels.push_back(std::move(normal));

  // Characters in kNoSkillPanel get no skill panel at all, so model.panel(PanelKind::skill)
  // returns null for them; the same holds for the burst panel below.
  if (!listed(kNoSkillPanel, current)) {
    PanelModel skill{PanelKind::skill, "Elemental Skill Panel", {}};
    appendChain(kSkillChain, &CharacterLines::skill, ctx, "skill", skill.items);
    model.panels.push_back(std::move(skill));
  }
  if (!listed(kNoBurstPanel, current)) {
    PanelModel burst{PanelKind::burst, "Elemental Burst Panel", {}};
    appendChain(kBurstChain, &CharacterLines::burst, ctx, "burst", burst.items);
    model.panels.push_back(std::move(burst));
  }

  PanelModel reactions{PanelKind::reactions, "Elemental Reactions Panel", {}};
  // The reactions panel is always built and always last.
  appendReactions(reactionEntries(), ctx, reactions.items);
  model.panels.push_back(std::move(reactions));
  return model;
}

SkillDamageModel buildSkillDamageModel() {
  // The build runs inside a models phase scope, on the program's current context.
  const phase::Scope timed(phase::Phase::models);
  return buildSkillDamageModel(currentContext());
}

}  // namespace talmora::lines
