#pragma once

// The handlers of the option controls: one function per user action. Each writes the
// control's first value, then its further writes in order, then calls
// GlobalState::updateBuff() once. An inert chip does nothing; a buff chip adds or
// removes its buff, which notifies by itself.

#include <string>
#include <string_view>

#include "options/control.h"

namespace talmora::options {

// A tap on a chip.
void tap(const Control& c);
// An item chosen in a drop-down (activated by the user).
void choose(const Control& c, Int item);
// A slider moved to a position (truncated to an integer).
void slide(const Control& c, double position);
// A check box set to a state.
void check(const Control& c, bool on);
// A field's text as the user left it (already filtered).
void edit(const Control& c, std::string_view text);

// Reset Buffs: switches off every party, resonance and manual switch (the PartySwitch
// group of the values list), then calls GlobalState::updateBuff() once, even when all
// were off already. Stacks, amounts, other switches and the active buffs stay.
void resetBuffs();

// ---- Field rules --------------------------------------------------------------------

// The digits of `typed`, at most maxDigits of them. When `typed` holds more and the
// previous text was already full, the previous text stays (the extra digit is refused).
std::string filterDigits(std::string_view previous, std::string_view typed, int maxDigits);

// Longest digits before the point in a decimal field.
inline constexpr int kDecimalIntegerDigits = 9;

// The leading part of `typed` that matches ^\d+\.?\d{0,2}, with at most
// kDecimalIntegerDigits digits before the point; "" when it starts with no digit.
std::string filterDecimal(std::string_view typed);

// An integer field's value: its digits read as a number; 0 for the empty text.
Int parseIntField(std::string_view text);
// A decimal field's value; 0.0 for the empty text.
double parseDecimalField(std::string_view text);

// The text a field starts with: `startText` while the value holds its start value,
// else the value's text as the build application writes it.
std::string fieldStartText(const Control& c);

// The text of a value as a build record refills its field: an integer in digits, a
// real in its shortest form with a point.
std::string valueText(const Target& t);

}  // namespace talmora::options
