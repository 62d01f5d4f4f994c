#pragma once

#include <QString>
#include <QWidget>

#include <string>
#include <string_view>
#include <unordered_map>

#include "lines/label.h"

class QLabel;

namespace talmora {

class ExpansionTile;
class OptionsView;

// The "Usual Buffs" tile of the options panel: resonances, enemy debuffs, party sets,
// the support characters' rows and the party's weapons, drawn from the tile's table by
// the options renderer. It listens to the state itself and updates its widgets in
// place on every change; the tile starts closed and keeps its open state while the
// component lives.
//
// It keeps the texts of its typed fields: a field starts from its value, then shows
// what the user types or what a build record refills, shown or not.
class UsualBuff : public QWidget {
  Q_OBJECT
public:
  explicit UsualBuff(QWidget* parent = nullptr);

  // Works the tile's model out from the running state and shows it.
  void refresh();
  // Sets the text of the field that edits `key` (shown or not).
  void setFieldText(std::string_view key, const QString& text);

  ExpansionTile* tile() const { return tile_; }
  OptionsView* view() const { return view_; }
  QString title() const;
  // The kept text of a field; a null string before the field was first shown.
  QString fieldText(std::string_view valueName) const;
  // How many times the tile has been redrawn.
  int refreshCount() const { return refreshes_; }

private:
  void retranslate();

  ExpansionTile* tile_ = nullptr;
  QLabel* title_ = nullptr;
  OptionsView* view_ = nullptr;
  lines::LabelText titleText_;
  std::unordered_map<std::string, QString> texts_;
  int refreshes_ = 0;
};

}  // namespace talmora
