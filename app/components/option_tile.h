#pragma once

#include <QString>
#include <QWidget>

#include "expr/label.h"

class QLabel;

namespace talmora {

class ExpansionTile;
class OptionsView;
struct OptionHandlers;
namespace options {
struct SectionModel;
}

// A tile of the options panel drawn by the options renderer: its section's title as
// selectable text in the head, its controls in the body. It listens to the state and
// the language itself and updates its widgets in place on every change; the tile
// keeps its open state while the component lives.
class OptionTile : public QWidget {
  Q_OBJECT
public:
  // Works the tile's model out from the running state and shows it.
  virtual void refresh() = 0;

  ExpansionTile* tile() const { return tile_; }
  OptionsView* view() const { return view_; }
  QString title() const;
  // How many times the tile has been redrawn.
  int refreshCount() const { return refreshes_; }

protected:
  OptionTile(const QString& objectName, const QString& sectionKey, bool open, QWidget* parent);
  // Makes the body's view; called once by the constructor of the tile, which then
  // shows its first model.
  void makeView(OptionHandlers handlers);
  // Shows a section of a fresh model (nullptr: none, nothing changes).
  void showSection(const options::SectionModel* section);

private:
  void retranslate();

  ExpansionTile* tile_ = nullptr;
  QLabel* title_ = nullptr;
  OptionsView* view_ = nullptr;
  lines::LabelText titleText_;
  int refreshes_ = 0;
};

}  // namespace talmora
