#pragma once

#include <QWidget>

#include "lines/label.h"

class QLabel;

namespace talmora {

class ExpansionTile;
class OptionsView;

// The "Character" tile of the options panel: the current character's reaction
// switches, talent controls and buff-list chips, drawn from the character tile's
// model by the options renderer. It listens to the state itself and updates its
// widgets in place on every change; the tile starts open and keeps its open state
// while the component lives. Nothing shown is kept here: a field starts from its
// value each time it appears, and only the user's edits write.
class CharacterBuff : public QWidget {
  Q_OBJECT
public:
  explicit CharacterBuff(QWidget* parent = nullptr);

  // Works the tile's model out from the running state and shows it.
  void refresh();

  ExpansionTile* tile() const { return tile_; }
  OptionsView* view() const { return view_; }
  QString title() const;
  // How many times the tile has been redrawn.
  int refreshCount() const { return refreshes_; }

private:
  void retranslate();

  ExpansionTile* tile_ = nullptr;
  QLabel* title_ = nullptr;
  OptionsView* view_ = nullptr;
  lines::LabelText titleText_;
  int refreshes_ = 0;
};

}  // namespace talmora
