#include "components/character_buff.h"

#include <QLabel>
#include <QVBoxLayout>

#include "options/character_tile.h"
#include "platform/translator.h"
#include "services/state_bridge.h"
#include "widgets/expansion_tile.h"
#include "widgets/options_view.h"
#include "widgets/row_text.h"
#include "widgets/text_style.h"

namespace talmora {

CharacterBuff::CharacterBuff(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("characterBuff"));
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  tile_ = new ExpansionTile(this);
  tile_->setProperty("sectionKey", QStringLiteral("character"));
  title_ = selectableText(tile_->head(), 15);
  title_->setObjectName(QStringLiteral("sectionTitle"));
  tile_->headLayout()->addWidget(title_);
  // Fields start from their values each time they appear: no texts kept.
  view_ = new OptionsView(OptionHandlers::actions(), tile_->body());
  tile_->bodyLayout()->addWidget(view_);
  tile_->setOpen(true);
  col->addWidget(tile_);

  connect(&StateBridge::instance(), &StateBridge::stateChanged, this, &CharacterBuff::refresh);
  connect(&Translator::instance(), &Translator::localeChanged, this, &CharacterBuff::retranslate);
  refresh();
}

void CharacterBuff::refresh() {
  ++refreshes_;
  const options::CharacterOptionsModel model = options::buildCharacterOptions();
  const options::SectionModel* s = model.tile();
  if (!s) return;
  if (titleText_ != s->title) {
    titleText_ = s->title;
    title_->setText(translatedLabel(titleText_));
  }
  view_->setNodes(s->body);
}

QString CharacterBuff::title() const { return title_->text(); }

void CharacterBuff::retranslate() {
  title_->setText(translatedLabel(titleText_));
  view_->retranslate();
}

}  // namespace talmora
