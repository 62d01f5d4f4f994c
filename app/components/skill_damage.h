#pragma once

#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "lines/panel_model.h"
#include "services/panel_layout.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace talmora {

class ExpansionTile;
class SkillItemList;

// The skill damage panel: the damage of every attack of the current character in up
// to four cards (normal attacks, skill, burst, reactions), one below the other in a
// vertically scrolling column on a light red ground.
//
// On every state change it works the model out again and updates the shown widgets in
// place: texts, colours and bar lengths (the bars animate from where they stand).
// A line or tile that goes leaves its widget hidden for a later one of its kind (after
// a character switch, most lines take the widgets of the last character's); widgets
// are made only when none is left. A tile keeps its open state by its key for the
// panel's life.
class SkillDamage : public QWidget {
  Q_OBJECT
public:
  explicit SkillDamage(double columnHeight, QWidget* parent = nullptr);
  ~SkillDamage() override;

  // The main frame's layout: the column height H is taken while it is wide.
  void setPanelLayout(const PanelLayout& layout);
  const PanelLayout& panelLayout() const { return layout_; }
  // True while the content decides the height (the layout is not wide).
  bool followsContent() const { return !layout_.fixedHeight().has_value(); }

  // Works out the model from the running state and shows it.
  void refresh();
  // Shows a model; bars animate to their new lengths when `animate` is set.
  void showModel(const lines::SkillDamageModel& model, bool animate = true);

  // The card of a panel; nullptr when the model has none.
  QWidget* card(lines::PanelKind kind) const;
  QString cardTitle(lines::PanelKind kind) const;
  // The shown tile with a key; nullptr when none shows.
  ExpansionTile* tile(const std::string& key) const;
  // How many item widgets have been made so far (rows, gaps, tiles, columns).
  int madeWidgets() const { return made_; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  friend class SkillItemList;

  struct Card {
    QWidget* frame = nullptr;
    QLabel* title = nullptr;
    std::string titleKey;
    std::unique_ptr<SkillItemList> items;
  };

  Card makeCard(const lines::PanelModel& panel);
  void retranslate();
  void updateHeight();

  // Tile bookkeeping for the item lists.
  void noteMade() { ++made_; }
  bool tileOpen(const std::string& key, bool initiallyOpen) const;
  void setTileOpen(const std::string& key, bool open) { tileOpen_[key] = open; }
  void registerTile(const std::string& key, ExpansionTile* tile);
  void forgetTile(const std::string& key, ExpansionTile* tile);

  PanelLayout layout_;
  QScrollArea* scroll_ = nullptr;
  QWidget* column_ = nullptr;
  QVBoxLayout* cardColumn_ = nullptr;
  std::map<lines::PanelKind, Card> cards_;
  std::unordered_map<std::string, bool> tileOpen_;
  std::unordered_map<std::string, QPointer<ExpansionTile>> tiles_;
  int made_ = 0;
  std::string character_;  // whose rows show
};

}  // namespace talmora
