#pragma once

// The "Character" tile: the reaction chips, the talent blocks of the current
// character and its buff-list chips. Its model is a section of the options model;
// apply() runs the handler of one of its controls.

#include <string>
#include <string_view>
#include <variant>

#include "options/options_model.h"

namespace talmora::options {

// The tile's table (section key "character").
Section characterSection();

struct CharacterOptionsModel {
  OptionsModel model;  // the one section

  const SectionModel* tile() const;
  const ControlModel* control(std::string_view key) const;
};

CharacterOptionsModel buildCharacterOptions(const lines::PanelContext& ctx);
CharacterOptionsModel buildCharacterOptions();

// What a user did to a control: a tap (chips), a chosen item (drop-downs), a slider
// position, a box's new state or a field's text.
struct Tap {};
using ControlInput = std::variant<Tap, Int, double, bool, std::string>;

// Runs the handler of the control with this key in the model for the input; false
// when no such control shows or the input does not fit its kind.
bool apply(const CharacterOptionsModel& model, std::string_view key, const ControlInput& input);
// The same over any options model (the other tiles' models).
bool apply(const OptionsModel& model, std::string_view key, const ControlInput& input);

}  // namespace talmora::options
