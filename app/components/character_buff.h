#pragma once

#include "components/option_tile.h"

namespace talmora {

// The "Character" tile of the options panel: the current character's reaction
// switches, talent controls and buff-list chips, drawn from the character tile's
// model by the options renderer. The tile starts open. Nothing shown is kept here: a
// field starts from its value each time it appears, and only the user's edits write.
class CharacterBuff : public OptionTile {
  Q_OBJECT
public:
  explicit CharacterBuff(QWidget* parent = nullptr);

  void refresh() override;
};

}  // namespace talmora
