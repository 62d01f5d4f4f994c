#pragma once

#include <QWidget>

#include <map>
#include <string>
#include <unordered_map>

#include "lines/panel_model.h"
#include "services/panel_layout.h"

class QLabel;
class QScrollArea;
class QBoxLayout;

namespace talmora {

class RowList;

// The skill damage panel: the damage of every attack of the current character in up
// to four cards (normal attacks, skill, burst, reactions), one below the other in a
// vertically scrolling column on a light red ground.
//
// On every state change it works the model out again and hands each card's items to
// the card's row list, which paints them (the bars animate from where they stand). A
// tile keeps its open state by its key for the panel's life.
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
  // The list that paints a card's items; nullptr when the model has none.
  RowList* list(lines::PanelKind kind) const;
  // The list that shows the tile with a key; nullptr when none shows it.
  RowList* tileList(const std::string& key) const;
  // How many widgets have been made so far (cards, lists, scroll bars, labels).
  int madeWidgets() const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  struct Card {
    QWidget* frame = nullptr;
    QLabel* title = nullptr;
    std::string titleKey;
    RowList* items = nullptr;
  };

  Card makeCard(const lines::PanelModel& panel);
  void retranslate();
  void updateHeight();

  PanelLayout layout_;
  QScrollArea* scroll_ = nullptr;
  QWidget* column_ = nullptr;
  QBoxLayout* cardColumn_ = nullptr;
  std::map<lines::PanelKind, Card> cards_;
  std::map<lines::PanelKind, Card> parked_;  // hidden: the model has none of their kind
  std::unordered_map<std::string, bool> tileOpen_;
  int made_ = 0;           // cards and lists
  std::string character_;  // whose rows show
};

}  // namespace talmora
