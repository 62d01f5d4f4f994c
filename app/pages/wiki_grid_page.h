#pragma once

// One tab of the wiki home: the chip row over the tile grid of one kind of entry.

#include <QWidget>

#include <functional>

#include "catalogue/managers.h"
#include "wiki/wiki_grid.h"

namespace talmora {

class TileGridView;
class TileModel;
class WikiChipRow;

class WikiGridPage : public QWidget {
  Q_OBJECT
public:
  WikiGridPage(wiki::GridKind kind, QWidget* parent = nullptr);

  wiki::GridKind kind() const { return kind_; }
  // Toggles a chip as a tap does.
  void toggleChip(const wiki::Chip& chip);
  const wiki::GridFilter& filter() const { return filter_; }
  // The ids shown, in order.
  std::vector<std::string> shownIds() const;
  // Opens the detail page of the shown tile at `row`; the tile's picture flies into the
  // page's header, and back into its tile when the page closes.
  void openTile(int row);

  TileGridView* grid() const { return grid_; }
  TileModel* model() const { return model_; }
  WikiChipRow* chipRow() const { return chips_; }
  // Filters and lays out again (chip toggle, resize, unreleased-content mode).
  void refresh();
  // How many times the tiles were filtered (for tests).
  int filterRuns() const { return filterRuns_; }

protected:
  void resizeEvent(QResizeEvent* e) override;

private:
  double windowWidth() const;
  // Where the tile of `id` shows its picture, for as long as it is shown.
  std::function<QRect()> tilePicturePart(const std::string& id) const;
  void onStateChanged();

  wiki::GridKind kind_;
  // The entries as the grid took them when it was made.
  OrderedMap<std::string, CharacterPtr> characters_;
  OrderedMap<std::string, WeaponPtr> weapons_;
  OrderedMap<std::string, ArtifactPtr> artifacts_;
  wiki::GridFilter filter_;
  bool spoilerMode_ = false;
  int filterRuns_ = 0;
  WikiChipRow* chips_;
  TileModel* model_;
  TileGridView* grid_;
};

// Pushes the detail page of an entry over the window holding `from`; the page, or nullptr.
// `onClosed` runs when it is closed.
QWidget* openWikiDetail(QWidget* from, const CharacterPtr& character, std::function<void()> onClosed = {});
QWidget* openWikiDetail(QWidget* from, const WeaponPtr& weapon, std::function<void()> onClosed = {});
QWidget* openWikiDetail(QWidget* from, const ArtifactPtr& set, std::function<void()> onClosed = {});

}  // namespace talmora
