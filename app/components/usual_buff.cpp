#include "components/usual_buff.h"

#include <QLabel>
#include <QVBoxLayout>

#include "lines/expr.h"
#include "options/options_panel.h"
#include "options/tiles.h"
#include "platform/translator.h"
#include "services/state_bridge.h"
#include "widgets/expansion_tile.h"
#include "widgets/options_view.h"
#include "widgets/row_text.h"
#include "widgets/text_style.h"

namespace talmora {

UsualBuff::UsualBuff(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("usualBuff"));
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  tile_ = new ExpansionTile(this);
  tile_->setProperty("sectionKey", QString::fromUtf8(options::kUsualSection));
  title_ = selectableText(tile_->head(), 15);
  title_->setObjectName(QStringLiteral("sectionTitle"));
  tile_->headLayout()->addWidget(title_);
  view_ = new OptionsView(OptionHandlers::keepingTexts(texts_), tile_->body());
  tile_->bodyLayout()->addWidget(view_);
  tile_->setOpen(false);
  col->addWidget(tile_);

  connect(&StateBridge::instance(), &StateBridge::stateChanged, this, &UsualBuff::refresh);
  connect(&Translator::instance(), &Translator::localeChanged, this, &UsualBuff::retranslate);
  refresh();
}

void UsualBuff::refresh() {
  ++refreshes_;
  const options::OptionsModel model = options::buildUsualBuffs(lines::currentContext());
  const options::SectionModel* s = model.section(options::kUsualSection);
  if (!s) return;
  if (titleText_ != s->title) {
    titleText_ = s->title;
    title_->setText(translatedLabel(titleText_));
  }
  view_->setNodes(s->body);
}

void UsualBuff::setFieldText(std::string_view key, const QString& text) {
  texts_[std::string(key)] = text;
  view_->setFieldText(key, text);
}

QString UsualBuff::title() const { return title_->text(); }

QString UsualBuff::fieldText(std::string_view valueName) const {
  view_->build();  // a field's start text is kept when its widget is made
  auto it = texts_.find(std::string(valueName));
  return it == texts_.end() ? QString() : it->second;
}

void UsualBuff::retranslate() {
  title_->setText(translatedLabel(titleText_));
  view_->retranslate();
}

}  // namespace talmora
