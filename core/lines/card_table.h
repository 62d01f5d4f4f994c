#pragma once

// The damage sections of the damage card as plain data, one per character, written
// beside the character's damage lines (lines/characters/<name>.cpp, `<name>Card()`).
//
// An entry is a damage bar (a B, L or T line of line_table.h: its label is the bar's
// title), a plain bar under a title (CardPlain) or a gap. Every damage bar is followed
// by a gap 10 high. The card draws the bars with its own width rule (damage_card.h),
// so a line's colour and the panel's damage scale play no part.

#include <string_view>
#include <variant>
#include <vector>

#include "lines/line_table.h"

namespace talmora::lines {

// A title over a plain bar of a fixed size (healing amounts, Nilou's plain bloom).
struct CardPlain {
  Label label;
  double width = 400.0;
  double height = 10.0;
  Colour colour;
  double gapAfter = 0.0;
  bool selectable = false;  // the title can be selected (healing lines)
  Cond condition;

  CardPlain when(Cond c) const {
    CardPlain p = *this;
    p.condition = std::move(c);
    return p;
  }
};

using CardEntry = std::variant<Line, CardPlain, Gap>;

struct CardSection {
  std::string_view id;
  std::vector<CardEntry> entries;
};

// A title over a plain bar width × height, then a gap.
inline CardPlain plainBar(Label label, double width, double height, Colour colour, double gapAfter) {
  CardPlain p;
  p.label = std::move(label);
  p.width = width;
  p.height = height;
  p.colour = colour;
  p.gapAfter = gapAfter;
  return p;
}

// The healing line of a character: a selectable title over a bar 400 × 20.
inline CardPlain healingLine(Label label, Colour colour) {
  CardPlain p = plainBar(std::move(label), 400.0, 20.0, colour, 0.0);
  p.selectable = true;
  return p;
}

// x, but at most cap.
inline Ex capped(Ex x, Ex cap) { return when(x > cap, cap, x); }

// The section of a character id; nullptr for a character without one ("diy").
const CardSection* findCardSection(std::string_view id);

// One function per character file.
CardSection ganyuCard();
CardSection yoimiyaCard();
CardSection ayakaCard();
CardSection raidenCard();
CardSection eulaCard();
CardSection hutaoCard();
CardSection ittoCard();
CardSection xiaoCard();
CardSection zhongliCard();
CardSection yaeCard();
CardSection ayatoCard();
CardSection xingqiuCard();
CardSection xianglingCard();
CardSection yelanCard();
CardSection tartagliaCard();
CardSection kokomiCard();
CardSection tighnariCard();
CardSection cynoCard();
CardSection nilouCard();
CardSection nahidaCard();
CardSection keqingCard();
CardSection fischlCard();
CardSection wandererCard();
CardSection alhaithamCard();
CardSection dehyaCard();
CardSection baizhuCard();
CardSection jeanCard();
CardSection lyneyCard();
CardSection noelleCard();
CardSection neuvilletteCard();
CardSection furinaCard();
CardSection wriothesleyCard();

}  // namespace talmora::lines
