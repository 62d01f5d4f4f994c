#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

#include <optional>
#include <vector>

#include "services/panel_layout.h"
#include "widgets/filled_button.h"
#include "widgets/slider_row.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QSpacerItem;
class QVBoxLayout;

namespace talmora {

class CardFrame;
class ImageView;
class StopSlider;

// The first column: the current character's splash picture, the wiki button, the
// element icon and name, and the sliders of level, talents and constellation.
// Every slider writes its field and notifies while the user drags; the panel
// updates its widgets in place whenever the state notifies.
class CharacterBasic : public QFrame {
  Q_OBJECT
public:
  // The five slider rows, top to bottom.
  enum Row { level, natkLv, eskillLv, eburstLv, cons, rowCount };

  explicit CharacterBasic(double panelHeight, QWidget* parent = nullptr);

  // The height H the main frame gives every panel; taken while the layout is wide,
  // else the content decides the height. The band between the name box and the sliders
  // takes what the view the column is seen in has to spare, 200 at most.
  void setPanelLayout(const PanelLayout& layout);
  void setPanelHeight(double height);
  double panelHeight() const { return layout_.height; }

  // Reads the state into the widgets.
  void refresh();

  StopSlider* slider(Row row) const { return rows_[row].slider(); }
  QLabel* rowText(Row row) const { return rows_[row].text(); }
  ImageView* splash() const { return splash_; }
  ImageView* elementIcon() const { return elementIcon_; }
  QLabel* nameLabel() const { return name_; }
  QPushButton* wikiButton() const { return wiki_; }
  QScrollArea* scrollArea() const { return scroll_; }

protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void applyTheme();
  void updateHeight();

  PanelLayout layout_;
  ImageView* splash_;
  QScrollArea* scroll_;
  QWidget* content_;
  QVBoxLayout* column_;
  QSpacerItem* band_;  // the splash picture's band between the name box and the sliders
  FilledButton* wiki_;
  ImageView* elementIcon_;
  QLabel* name_;
  CardFrame* nameBox_;
  std::vector<SliderRow> rows_;  // by Row
  // What the name box and the wiki button last showed.
  struct Shown {
    QString icon, element, name, wiki;
    QColor tileColor;
    bool operator==(const Shown&) const = default;
  };
  std::optional<Shown> shown_;
};

}  // namespace talmora
