#include "components/character_buff.h"

#include "options/character_tile.h"
#include "widgets/options_view.h"

namespace talmora {

CharacterBuff::CharacterBuff(QWidget* parent)
    : OptionTile(QStringLiteral("characterBuff"), QStringLiteral("character"), true, parent) {
  // Fields start from their values each time they appear: no texts kept.
  makeView(OptionHandlers::actions());
  refresh();
}

void CharacterBuff::refresh() {
  const options::CharacterOptionsModel model = options::buildCharacterOptions();
  showSection(model.tile());
}

}  // namespace talmora
