/*
 * Shows one kind of wiki entry (characters, weapons or artifact sets) as a filterable tile grid
 * under a chip row, from a catalogue snapshot taken when the page is built. The snapshot becomes
 * tiles held by a TileModel and painted by a TileGridView. Chip toggles, resizes and changes of
 * spoiler mode all go through refresh, which refilters the model's shown positions and then sizes
 * fonts, icons and columns from the window width. Tapping a tile pushes a detail page through
 * openWikiDetail and flies the tile's picture into that page's header, and back when the page
 * closes.
 */
#include "pages/wiki_grid_page.h"

#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include "calc/variables.h"
#include "pages/artifact_page.h"
#include "pages/character_page.h"
#include "pages/weapon_page.h"
#include "pages/wiki_chip_row.h"
#include "pages/wiki_frame.h"
#include "pages/wiki_style.h"
#include "pages/wiki_tile_grid.h"
#include "services/navigation.h"
#include "services/state_bridge.h"
#include "widgets/display_helpers.h"
#include "widgets/image_view.h"
#include "widgets/picture_flight.h"

namespace talmora {

// Only the map for `kind` is filled; openTile later looks ids up in that same map.
WikiGridPage::WikiGridPage(wiki::GridKind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
  setObjectName("wikiGrid");
  std::vector<wiki::Tile> tiles;
  switch (kind) {
    case wiki::GridKind::characters:
      characters_ = CharacterManager::getCharacters();
      tiles = wiki::characterTiles(characters_);
      break;
    case wiki::GridKind::weapons:
      weapons_ = WeaponManager::getWeapons();
      tiles = wiki::weaponTiles(weapons_);
      break;
    case wiki::GridKind::artifacts:
      artifacts_ = ArtifactManager::getArtifacts();
      tiles = wiki::artifactTiles(artifacts_);
      break;
  }
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  chips_ = new WikiChipRow(wiki::gridChips(kind), this);
  // Pinning the chip row to its hint leaves all spare height to the grid, which takes stretch 1
  // below.
  chips_->setFixedHeight(chips_->sizeHint().height());
  col->addWidget(chips_);
  model_ = new TileModel(this);
  model_->setLanguageCode(getLanguageCode());
  model_->setTiles(std::move(tiles));
  grid_ = new TileGridView(this);
  grid_->setModel(model_);
  TileLook look;
  look.kind = kind;
  // Only artifact tiles fetch pictures over HTTP; the delegate caches each by address and repaints
  // when one arrives.
  look.remoteImages = kind == wiki::GridKind::artifacts;
  grid_->tileDelegate()->setLook(look);
  col->addWidget(grid_, 1);
  connect(chips_, &WikiChipRow::chipToggled, this, &WikiGridPage::toggleChip);
  connect(grid_, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { openTile(i.row()); });
  connect(&StateBridge::instance(), &StateBridge::stateChanged, this, &WikiGridPage::onStateChanged);
  // setTiles leaves nothing shown, so no tile appears until this first refresh filters them.
  refresh();
}

// Column count, font and icon sizes follow the top-level window's width rather than the page's
// own.
double WikiGridPage::windowWidth() const { return window() ? window()->width() : width(); }

void WikiGridPage::refresh() {
  const double w = windowWidth();
  // Kept so onStateChanged can tell whether the spoiler mode really changed.
  spoilerMode_ = vals().spoilerMode;
  ++filterRuns_;
  // setShown skips the model reset when the positions are unchanged, so a resize that keeps the
  // filter repaints without resetting, though filterRuns_ still counts it.
  model_->setShown(wiki::shownTiles(kind_, model_->tiles(), filter_, spoilerMode_));
  TileLook look = grid_->tileDelegate()->look();
  look.nameFontSize = wiki::tileNameFontSize(w);
  look.cornerIcon = wiki::cornerIconSize(w);
  grid_->tileDelegate()->setLook(look);
  grid_->setColumns(wiki::gridColumns(w));
  chips_->setChosen(filter_);
  chips_->setAlignedLeft(wiki::chipRowAlignedLeft(w));
  grid_->viewport()->update();
}

void WikiGridPage::toggleChip(const wiki::Chip& chip) {
  filter_.toggle(chip);
  refresh();
}

void WikiGridPage::onStateChanged() {
  // Only the unreleased-content mode concerns the grid; other changes leave it as it is.
  if (vals().spoilerMode != spoilerMode_) refresh();
}

void WikiGridPage::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  refresh();
}

std::vector<std::string> WikiGridPage::shownIds() const {
  std::vector<std::string> ids;
  for (std::size_t i : model_->shown()) ids.push_back(model_->tiles()[i].id);
  return ids;
}

// The closure finds the row by id on each call, since a later filter can move the tile; once the
// grid or model is gone it yields an empty rect.
std::function<QRect()> WikiGridPage::tilePicturePart(const std::string& id) const {
  return [grid = QPointer<TileGridView>(grid_), model = QPointer<TileModel>(model_), id] {
    if (!grid || !model) return QRect();
    for (int row = 0; row < model->rowCount(); ++row) {
      if (model->tileAt(row).id == id) return grid->pictureRect(row);
    }
    return QRect();
  };
}

void WikiGridPage::openTile(int row) {
  if (row < 0 || row >= model_->rowCount()) return;
  const std::string id = model_->tileAt(row).id;
  PageStack* stack = PageStack::of(this);
  if (!stack) return;
  PictureFlight* flight = PictureFlight::over(stack);
  const QPixmap picture = grid_->tilePicture(row);
  // Where the tile is as it is tapped: the grid under the page lays itself out no more.
  const QRectF tile = flight->placeOf(grid_->viewport(), tilePicturePart(id))();
  // The page's end of the flight: a character's header picture, the header band of others
  // and of a character without a picture.
  auto header = std::make_shared<QPointer<QWidget>>();
  // The header is known only after the page is pushed, so it is shared through a pointer filled in
  // below; the return target is looked up again at closing, where the tile sits then, and the
  // guard drops the flight if this page is gone.
  const auto flyBack = [this, guard = QPointer<WikiGridPage>(this), flight, picture, header, id] {
    if (!guard) return;
    flight->fly(picture, flight->placeOf(*header), flight->placeOf(grid_->viewport(), tilePicturePart(id)));
  };
  QWidget* page = nullptr;
  switch (kind_) {
    case wiki::GridKind::characters:
      if (const CharacterPtr* c = characters_.find(id)) page = openWikiDetail(this, *c, flyBack);
      break;
    case wiki::GridKind::weapons:
      if (const WeaponPtr* w = weapons_.find(id)) page = openWikiDetail(this, *w, flyBack);
      break;
    case wiki::GridKind::artifacts:
      if (const ArtifactPtr* a = artifacts_.find(id)) page = openWikiDetail(this, *a, flyBack);
      break;
  }
  // No page (unknown id or no stack) or no frame in it means no flight.
  const DetailFrame* frame = page ? page->findChild<DetailFrame*>() : nullptr;
  if (!frame) return;
  // A character whose header picture is visible flies into that picture; weapons, sets and
  // characters without a picture fly into the header band.
  const bool intoPicture = kind_ == wiki::GridKind::characters && !frame->headerPicture()->isHidden();
  *header = intoPicture ? frame->headerPicture() : frame->header();
  // The start is the rect measured at the tap, fixed, not a live lookup.
  flight->fly(
      picture, [tile] { return tile; }, flight->placeOf(*header));
}

namespace {

// Returns nullptr without a stack or with a null entry; the page is parented to the stack and
// titled with the entry's name.
template <class Page, class Ptr>
QWidget* pushDetail(QWidget* from, const Ptr& entry, std::function<void()> onClosed) {
  PageStack* stack = PageStack::of(from);
  if (!stack || !entry) return nullptr;
  auto* page = new Page(entry, stack);
  stack->push(page, entryName(entry), std::move(onClosed));
  return page;
}

}  // namespace

QWidget* openWikiDetail(QWidget* from, const CharacterPtr& character, std::function<void()> onClosed) {
  return pushDetail<CharacterPage>(from, character, std::move(onClosed));
}
QWidget* openWikiDetail(QWidget* from, const WeaponPtr& weapon, std::function<void()> onClosed) {
  return pushDetail<WeaponPage>(from, weapon, std::move(onClosed));
}
QWidget* openWikiDetail(QWidget* from, const ArtifactPtr& set, std::function<void()> onClosed) {
  return pushDetail<ArtifactPage>(from, set, std::move(onClosed));
}

}  // namespace talmora
