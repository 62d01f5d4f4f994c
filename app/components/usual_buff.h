#pragma once

#include <QString>

#include <string>
#include <string_view>
#include <unordered_map>

#include "components/option_tile.h"

namespace talmora {

// The "Usual Buffs" tile of the options panel: resonances, enemy debuffs, party sets,
// the support characters' rows and the party's weapons, drawn from the tile's table by
// the options renderer. The tile starts closed.
//
// It keeps the texts of its typed fields: a field starts from its value, then shows
// what the user types or what a build record refills, shown or not.
class UsualBuff : public OptionTile {
  Q_OBJECT
public:
  explicit UsualBuff(QWidget* parent = nullptr);

  void refresh() override;
  // Sets the text of the field that edits `key` (shown or not).
  void setFieldText(std::string_view key, const QString& text);
  // The kept text of a field; a null string before the field was first shown.
  QString fieldText(std::string_view valueName) const;

private:
  std::unordered_map<std::string, QString> texts_;
};

}  // namespace talmora
