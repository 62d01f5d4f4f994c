#pragma once

#include <QPointer>
#include <QWidget>

#include <array>
#include <vector>

#include "colour/colour.h"
#include "lines/stat_card.h"
#include "services/panel_layout.h"

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QSlider;
class QBoxLayout;
class QVBoxLayout;

namespace talmora {

class StatCardFrame;
class StatCardView;

// The third column of the main frame on a yellow 50 ground: the Basic, Crit,
// Damage-bonus and Reaction cards, the enemy resistance and enemy defence cards and,
// last, the options panel. On every state change the cards' models are worked out
// again and shown in place; the enemy controls show the state's values and write only
// what the user moves.
class AttributePanel : public QWidget {
  Q_OBJECT
public:
  explicit AttributePanel(QWidget* parent = nullptr);

  // Places the options panel as the column's last child.
  void setOptionsPanel(QWidget* options);
  QWidget* optionsPanel() const { return options_; }

  // The height rule: the panel height while the window is wide, else the content's.
  void setPanelLayout(const PanelLayout& layout);
  const PanelLayout& panelLayout() const { return layout_; }
  bool followsContent() const { return !layout_.fixedHeight().has_value(); }

  // Works out the models from the running state and shows them.
  void refresh(bool animate = true);

  const std::vector<StatCardView*>& cards() const { return cards_; }
  QComboBox* enemyTypeBox() const { return enemyType_; }
  QSlider* levelSlider() const { return level_; }
  QSlider* defenceSlider() const { return defence_; }
  QString levelText() const;
  QString defenceText() const;
  QString resistanceText(int column) const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  StatCardFrame* makeResistanceCard();
  StatCardFrame* makeDefenceCard();
  void retranslate();
  void updateHeight();
  void fitResistanceRow();
  void fitEnemyRows();
  bool fitting_ = false;  // a font change inside the fit resizes the card again

  PanelLayout layout_;
  QScrollArea* scroll_ = nullptr;
  QBoxLayout* column_ = nullptr;
  std::vector<StatCardView*> cards_;
  QLabel* resistanceTitle_ = nullptr;
  QLabel* enemyTypeLabel_ = nullptr;
  QComboBox* enemyType_ = nullptr;
  std::array<QLabel*, 8> resistanceLabels_{};
  std::array<QLabel*, 8> resistanceValues_{};
  std::array<QVBoxLayout*, 8> resistanceCells_{};
  std::array<colour::Colour, 8> resistanceColours_{};  // the labels' colours, set with their texts
  QWidget* resistanceCard_ = nullptr;
  QGridLayout* resistanceRow_ = nullptr;
  int resistancePerRow_ = 8;
  QBoxLayout* typeRow_ = nullptr;
  QWidget* defenceCard_ = nullptr;
  QBoxLayout* levelRow_ = nullptr;
  QBoxLayout* defenceRow_ = nullptr;
  QLabel* defenceTitle_ = nullptr;
  QLabel* levelText_ = nullptr;
  QSlider* level_ = nullptr;
  QLabel* defenceText_ = nullptr;
  QSlider* defence_ = nullptr;
  QPointer<QWidget> options_;
};

}  // namespace talmora
