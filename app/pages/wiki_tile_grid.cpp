#include "pages/wiki_tile_grid.h"

#include <QPainter>
#include <QResizeEvent>

#include "pages/wiki_style.h"
#include "platform/http_client.h"
#include "platform/image_palette.h"
#include "widgets/display_helpers.h"
#include "widgets/image_view.h"

namespace talmora {

TileModel::TileModel(QObject* parent) : QAbstractListModel(parent) {}

void TileModel::setTiles(std::vector<wiki::Tile> tiles) {
  beginResetModel();
  tiles_ = std::move(tiles);
  shown_.clear();
  endResetModel();
}

void TileModel::setShown(std::vector<std::size_t> shown) {
  if (shown == shown_) return;
  beginResetModel();
  shown_ = std::move(shown);
  endResetModel();
}

int TileModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

QVariant TileModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const wiki::Tile& t = tileAt(index.row());
  switch (role) {
    case Qt::DisplayRole: return qstr(t.name(language_.toStdString()));
    case IdRole: return qstr(t.id);
    case RarityRole: return static_cast<qlonglong>(t.rarity);
    case ImageRole: return qstr(t.imageurl);
    default: return {};
  }
}

TileDelegate::TileDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QSize TileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return option.rect.size().isValid() ? option.rect.size() : QSize(100, 100);
}

QPixmap TileDelegate::picture(const wiki::Tile& tile) const {
  const QString path = qstr(tile.imageurl);
  if (path.isEmpty()) return {};
  if (!look_.remoteImages) return loadAssetPixmap(path);
  const QString address = imageAddress(path, true);
  auto it = remote_.constFind(address);
  if (it != remote_.constEnd()) return *it;
  remote_.insert(address, QPixmap());
  imageHttpClient().get(
      QUrl(address), {},
      [this, address](const HttpResponse& r) {
        QPixmap pm;
        if (r.status == 200 && !r.tooLarge() && pm.loadFromData(r.body)) {
          remote_.insert(address, pm);
          emit const_cast<TileDelegate*>(this)->imageArrived();
        }
      },
      const_cast<TileDelegate*>(this));
  return {};
}

namespace {

void paintIcon(QPainter* p, const QRectF& box, std::string_view iconPath, const std::optional<QColor>& recolor) {
  if (iconPath.empty()) return;
  QPixmap pm = loadAssetPixmap(QString::fromUtf8(iconPath.data(), qsizetype(iconPath.size())));
  if (pm.isNull()) {
    // No icon file: a small dot in the colour keeps the corner readable.
    if (!recolor) return;
    p->setPen(Qt::NoPen);
    p->setBrush(*recolor);
    p->setRenderHint(QPainter::Antialiasing);
    const double d = box.width() * 0.5;
    p->drawEllipse(QRectF(box.center().x() - d / 2, box.center().y() - d / 2, d, d));
    return;
  }
  if (recolor) {
    QPixmap tinted(pm.size());
    tinted.fill(Qt::transparent);
    QPainter tp(&tinted);
    tp.drawPixmap(0, 0, pm);
    tp.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tp.fillRect(tinted.rect(), *recolor);
    tp.end();
    pm = tinted;
  }
  p->drawPixmap(box, pm, pm.rect());
}

}  // namespace

void TileDelegate::paintPicture(QPainter* p, const QRectF& cell, const wiki::Tile& tile, const QString& name,
                                const QFont& font) const {
  const QPixmap pm = picture(tile);
  if (!pm.isNull()) {
    p->setRenderHint(QPainter::SmoothPixmapTransform);
    QSizeF size = pm.size();
    size.scale(cell.size(), Qt::KeepAspectRatioByExpanding);
    p->drawPixmap(QRectF(cell.center().x() - size.width() / 2, cell.center().y() - size.height() / 2, size.width(),
                         size.height()),
                  pm, pm.rect());
    return;
  }
  // No picture in this catalogue: a pale ground in the rarity's colour and the
  // name's first letter, so the tile still reads.
  // Sets have no rarity colour.
  const std::optional<QColor> pale =
      look_.kind == wiki::GridKind::artifacts ? std::nullopt : rarityPaleColor(tile.rarity);
  p->fillRect(cell, tintOverWhite(pale.value_or(QColor(0xBD, 0xBD, 0xBD)), 0.45));
  if (name.isEmpty()) return;
  QFont f = font;
  f.setPixelSize(std::max(12, int(cell.height() * 0.38)));
  f.setBold(true);
  p->setFont(f);
  p->setPen(QColor(0, 0, 0, 60));
  p->drawText(cell.adjusted(0, 0, 0, -cell.height() * 0.2), Qt::AlignCenter, name.left(1));
}

void TileDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto* model = qobject_cast<const TileModel*>(index.model());
  if (!model) return;
  const wiki::Tile& tile = model->tileAt(index.row());
  const QRectF cell = QRectF(option.rect).adjusted(kTileInset, kTileInset, -kTileInset, -kTileInset);
  p->save();
  // Plain rectangles and no clip path: a grid of 123 tiles repaints on every chip toggle.
  p->setClipRect(cell);
  p->fillRect(cell, QColor(0xFA, 0xFA, 0xFA));

  const std::optional<QColor> rarity = rarityQColor(tile.rarity);
  paintPicture(p, cell, tile, index.data(Qt::DisplayRole).toString(), option.font);

  // Name band and rarity strip along the bottom.
  QFont nf = option.font;
  nf.setPixelSize(look_.nameFontSize);
  const double bandH = QFontMetricsF(nf).height() + 6;
  const bool strip = look_.kind != wiki::GridKind::artifacts;
  const double stripH = strip ? 1 : 0;
  const QRectF band(cell.left(), cell.bottom() - bandH - stripH, cell.width(), bandH);
  p->fillRect(band, QColor(0, 0, 0, 140));
  p->setFont(nf);
  p->setPen(Qt::white);
  const QString name = index.data(Qt::DisplayRole).toString();
  p->drawText(band.adjusted(4, 0, -4, 0), Qt::AlignCenter,
              QFontMetrics(nf).elidedText(name, Qt::ElideRight, int(band.width() - 8)));
  if (strip && rarity) {
    for (int i = 4; i >= 1; --i) {  // the glow
      QColor g = *rarity;
      g.setAlpha(40 / i);
      p->fillRect(QRectF(cell.left(), cell.bottom() - stripH - i * 1.5, cell.width(), i * 1.5), g);
    }
    p->fillRect(QRectF(cell.left(), cell.bottom() - stripH, cell.width(), stripH), *rarity);
  }

  // Corner icons: the element recoloured, then the weapon type.
  const double s = look_.cornerIcon;
  double y = cell.top() + 2;
  if (tile.element) {
    paintIcon(p, QRectF(cell.right() - s - 2, y, s, s), info(*tile.element).icon, elementColor(*tile.element));
    y += s;
  }
  if (tile.weaponType) paintIcon(p, QRectF(cell.right() - s - 2, y, s, s), info(*tile.weaponType).icon, {});

  if (option.state & QStyle::State_MouseOver) {
    QColor h = tile.element ? elementColor(*tile.element) : QColor(0x9E, 0x9E, 0x9E);
    h.setAlpha(70);
    p->fillRect(cell, h);
  }
  p->restore();
}

TileGridView::TileGridView(QWidget* parent) : QListView(parent), delegate_(new TileDelegate(this)) {
  setViewMode(QListView::IconMode);
  setMovement(QListView::Static);
  setResizeMode(QListView::Adjust);
  setFlow(QListView::LeftToRight);
  setWrapping(true);
  setUniformItemSizes(true);
  setSpacing(0);
  setMouseTracking(true);
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setFrameShape(QFrame::NoFrame);
  setItemDelegate(delegate_);
  viewport()->setAttribute(Qt::WA_Hover);
  connect(delegate_, &TileDelegate::imageArrived, viewport(), qOverload<>(&QWidget::update));
}

void TileGridView::setColumns(int columns) {
  if (columns == columns_) return;
  columns_ = std::max(1, columns);
  updateCells();
}

QRect TileGridView::pictureRect(int row) const {
  return visualRect(model()->index(row, 0)).adjusted(kTileInset, kTileInset, -kTileInset, -kTileInset);
}

QPixmap TileGridView::tilePicture(int row) const {
  const auto* tiles = qobject_cast<const TileModel*>(model());
  const QRect box = pictureRect(row);
  if (!tiles || row < 0 || row >= tiles->rowCount() || box.isEmpty()) return {};
  const qreal ratio = devicePixelRatioF();
  QPixmap pm(box.size() * ratio);
  pm.setDevicePixelRatio(ratio);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  delegate_->paintPicture(&p, QRectF(QPointF(), QSizeF(box.size())), tiles->tileAt(row),
                          tiles->index(row).data(Qt::DisplayRole).toString(), font());
  return pm;
}

void TileGridView::setModel(QAbstractItemModel* model) {
  if (QAbstractItemModel* old = this->model()) disconnect(old, nullptr, this, nullptr);
  QListView::setModel(model);
  if (!model) return;
  // A new count of tiles may need the bar, or no more.
  connect(model, &QAbstractItemModel::modelReset, this, &TileGridView::updateCells);
  connect(model, &QAbstractItemModel::layoutChanged, this, &TileGridView::updateCells);
  connect(model, &QAbstractItemModel::rowsInserted, this, &TileGridView::updateCells);
  connect(model, &QAbstractItemModel::rowsRemoved, this, &TileGridView::updateCells);
  updateCells();
}

int TileGridView::cellSize() const { return std::max(1, gridSize().width()); }

void TileGridView::resizeEvent(QResizeEvent* e) {
  QListView::resizeEvent(e);
  updateCells();
}

void TileGridView::changeEvent(QEvent* e) {
  QListView::changeEvent(e);
  if (e->type() == QEvent::StyleChange) updateCells();
}

// The bar is decided from the whole width, before it takes its part: the tiles at the
// full width's cells either fit the height or need the bar. Then the cells fill the width
// the bar leaves, which is the width the list lays out in (a bar that shows only as
// needed would leave its width out of the layout even while hidden). The decision does
// not hang on the bar's own state, so it does not swing back once taken.
void TileGridView::updateCells() {
  // The list starts a new row at a cell that would reach the row's last pixel.
  const auto cellFor = [this](int width) { return std::max(1, (width - 1) / columns_); };
  const QSize full = contentsRect().marginsRemoved(viewportMargins()).size();
  const int tiles = model() ? model()->rowCount(rootIndex()) : 0;
  const int rows = (tiles + columns_ - 1) / columns_;
  const Qt::ScrollBarPolicy bar =
      rows * cellFor(full.width()) > full.height() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
  if (verticalScrollBarPolicy() != bar) setVerticalScrollBarPolicy(bar);
  const int c = cellFor(maximumViewportSize().width());
  if (gridSize() != QSize(c, c)) setGridSize(QSize(c, c));
}

}  // namespace talmora
