/*
 * Options tile that draws the usual-buffs section and keeps the text of each typed field by key.
 * The text outlives the field widgets, so it can be set or read while the fields are hidden.
 */
#include "components/usual_buff.h"

#include "expr/expr.h"
#include "options/options_panel.h"
#include "options/tiles.h"
#include "widgets/options_view.h"

namespace talmora {

UsualBuff::UsualBuff(QWidget* parent)
    : OptionTile(QStringLiteral("usualBuff"), QString::fromUtf8(options::kUsualSection), false, parent) {
  makeView(OptionHandlers::keepingTexts(texts_));
  refresh();
}

void UsualBuff::refresh() {
  const options::OptionsModel model = options::buildUsualBuffs(lines::currentContext());
  showSection(model.section(options::kUsualSection));
}

void UsualBuff::setFieldText(std::string_view key, const QString& text) {
  // The text is stored before the view is told, so a field built later starts from it.
  texts_[std::string(key)] = text;
  view()->setFieldText(key, text);
}

QString UsualBuff::fieldText(std::string_view valueName) const {
  view()->build();  // a field's start text is kept when its widget is made
  auto it = texts_.find(std::string(valueName));
  return it == texts_.end() ? QString() : it->second;
}

}  // namespace talmora
