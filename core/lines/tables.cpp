/*
 * Keeps every character's line tables in one vector and looks a table up by its id. The vector is
 * a const function-local static, so it is built once, on first use, from the per-character
 * functions. Because it is never modified afterwards, pointers returned by findCharacterLines stay
 * valid for the rest of the program.
 */
#include "lines/tables.h"

namespace talmora::lines {

namespace {

const std::vector<CharacterLines>& allCharacterLines() {
  // An immediately invoked lambda lets the static be const, and the push order here is also the
  // search order.
  static const std::vector<CharacterLines> all = [] {
    std::vector<CharacterLines> v;
    v.push_back(ganyuLines());
    v.push_back(yoimiyaLines());
    v.push_back(ayakaLines());
    v.push_back(diyLines());
    v.push_back(raidenLines());
    v.push_back(hutaoLines());
    v.push_back(ittoLines());
    v.push_back(eulaLines());
    v.push_back(xiaoLines());
    v.push_back(zhongliLines());
    v.push_back(yaeLines());
    v.push_back(jeanLines());
    v.push_back(ayatoLines());
    v.push_back(xianglingLines());
    v.push_back(xingqiuLines());
    v.push_back(yelanLines());
    v.push_back(tartagliaLines());
    v.push_back(kokomiLines());
    v.push_back(tighnariLines());
    v.push_back(nilouLines());
    v.push_back(cynoLines());
    v.push_back(nahidaLines());
    v.push_back(keqingLines());
    v.push_back(fischlLines());
    v.push_back(wandererLines());
    v.push_back(baizhuLines());
    v.push_back(alhaithamLines());
    v.push_back(noelleLines());
    v.push_back(dehyaLines());
    v.push_back(neuvilletteLines());
    v.push_back(lyneyLines());
    v.push_back(furinaLines());
    v.push_back(wriothesleyLines());
    return v;
  }();
  return all;
}

}  // namespace

const CharacterLines* findCharacterLines(std::string_view id) {
  for (const CharacterLines& c : allCharacterLines()) {
    // A linear scan where the first matching id wins, so if two tables shared an id, the later one
    // could never be found.
    if (c.id == id) return &c;
  }
  // An id with no table gives nullptr, which callers must check before dereferencing.
  return nullptr;
}

}  // namespace talmora::lines
