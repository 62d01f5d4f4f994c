#pragma once

// The talent and constellation blocks of the character options tile, one file per
// character. Each function gives the items of its block; the tile shows a block only
// while its character is the current one.

#include <vector>

#include "options/control.h"

namespace talmora::options::characters {

using lines::f0;
using lines::f1;
using lines::f2;
using lines::key;
using lines::num;
using lines::when;

// A switch chip in a selected colour, with a lighter background where given.
inline Control sw(Label label, Target s, Colour selected, Colour background = {}) {
  return switchChip(std::move(label), std::move(s)).colours(selected, background);
}

// Choice chips over one stack, one per number, in one wrapping row.
Group choices(const Target& stack, std::vector<Int> numbers);

// A block of items with a gap of 10 after each.
std::vector<Node> spaced(std::vector<Node> items);

// A block of items with a gap of 10 between each two.
std::vector<Node> separated(std::vector<Node> items);

std::vector<Node> ganyu();
std::vector<Node> yoimiya();
std::vector<Node> ayaka();
std::vector<Node> raiden();
std::vector<Node> hutao();
std::vector<Node> eulaFirst();  // before the gap the tile keeps for everyone
std::vector<Node> eulaSecond();
std::vector<Node> eulaThird();
std::vector<Node> itto();
std::vector<Node> xiao();
std::vector<Node> zhongli();
std::vector<Node> yae();
std::vector<Node> ayato();
std::vector<Node> xiangling();
std::vector<Node> xingqiu();
std::vector<Node> yelan();
std::vector<Node> kokomi();
std::vector<Node> tighnari();
std::vector<Node> nilou();
std::vector<Node> cyno();
std::vector<Node> nahida();
std::vector<Node> keqing();
std::vector<Node> fischl();
std::vector<Node> wanderer();
std::vector<Node> alhaitham();
std::vector<Node> noelle();
std::vector<Node> jean();
std::vector<Node> baizhu();
std::vector<Node> lyney();
std::vector<Node> neuvillette();
std::vector<Node> wriothesley();
std::vector<Node> furina();

// Constellation blocks, in the tile's order.
std::vector<Node> yoimiyaConstellation();
std::vector<Node> ayakaConstellation();
std::vector<Node> raidenConstellation();
std::vector<Node> hutaoConstellation();
std::vector<Node> eulaConstellation();
std::vector<Node> ittoConstellation();
std::vector<Node> yaeConstellation();
std::vector<Node> ayatoConstellation();
std::vector<Node> xianglingConstellation();
std::vector<Node> xingqiuConstellation();
std::vector<Node> yelanConstellation();
std::vector<Node> kokomiConstellation();
std::vector<Node> tighnariConstellation();
std::vector<Node> nilouConstellation();
std::vector<Node> cynoConstellation();
std::vector<Node> nahidaConstellation();
std::vector<Node> keqingConstellation();
std::vector<Node> fischlConstellation();
std::vector<Node> wandererConstellation();
std::vector<Node> alhaithamConstellation();
std::vector<Node> dehyaConstellation();
std::vector<Node> noelleConstellation();
std::vector<Node> jeanConstellation();
std::vector<Node> baizhuConstellation();
std::vector<Node> lyneyConstellation();
std::vector<Node> neuvilletteConstellation();
std::vector<Node> wriothesleyConstellation();
std::vector<Node> furinaConstellation();

}  // namespace talmora::options::characters
