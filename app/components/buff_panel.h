#pragma once

#include <QString>
#include <QWidget>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "expr/label.h"
#include "options/options_model.h"
#include "record/build_apply.h"

class QLabel;
class QVBoxLayout;

namespace talmora {

class CharacterBuff;
class UsualBuff;
class ExpansionTile;
class OptionsView;

// The options panel: the card "Options Panel" with its tiles (Character, Weapon,
// Artifact, Usual Buffs, Manual Adjusts and, for the custom character, diy), drawn from
// the option tables. The Character and Usual Buffs tiles are their own components
// (CharacterBuff, UsualBuff), which refresh themselves. On every state change it works the model out again and updates
// its widgets in place; a tile keeps its open state while the panel lives, and "diy"
// comes back open each time it reappears.
//
// The panel keeps the texts of its own tiles' number fields: a field starts from its
// value, then shows what the user types or what a build record refills (BuildApplication's
// signals); the usual buffs' texts go to their component.
class BuffPanel : public QWidget {
  Q_OBJECT
public:
  explicit BuffPanel(QWidget* parent = nullptr);

  // Works the model out from the running state and shows it.
  void refresh();
  // Asks for one refresh on the next turn of the event loop, unless one is coming.
  void markRebuild();
  // Sets the text of the field that edits `key` (shown or not).
  void setFieldText(RecordField field, std::string_view key, const std::string& text);

  CharacterBuff* characterBuff() const { return character_; }
  UsualBuff* usualBuff() const { return usual_; }
  // The shown tiles' keys in display order.
  std::vector<std::string> sectionKeys() const;
  ExpansionTile* section(std::string_view key) const;
  OptionsView* sectionView(std::string_view key) const;
  QString sectionTitle(std::string_view key) const;
  // The kept text of a field; a null string before the field was first shown.
  QString fieldText(std::string_view valueName) const;
  // How many times the panel has been redrawn.
  int refreshCount() const { return refreshes_; }

private:
  struct Section {
    std::string key;
    ExpansionTile* tile = nullptr;
    QLabel* title = nullptr;
    OptionsView* view = nullptr;
    lines::LabelText titleText;
  };

  Section makeSection(const std::string& key, bool open);
  OptionsView* findView(std::string_view valueName) const;
  int usualIndex() const;
  void retranslate();

  QLabel* title_ = nullptr;
  CharacterBuff* character_ = nullptr;
  UsualBuff* usual_ = nullptr;
  QVBoxLayout* sectionColumn_ = nullptr;
  std::vector<Section> sections_;
  options::OptionsModel shown_;  // the model the tiles show
  std::unordered_map<std::string, bool> open_;
  std::unordered_map<std::string, QString> texts_;
  bool rebuildPending_ = false;
  int refreshes_ = 0;
};

}  // namespace talmora
