#pragma once

// The one tile grid of the wiki's three tabs: a list model of the shown tiles,
// a delegate that paints a tile, and the view that lays them out in square cells.

#include <QAbstractListModel>
#include <QHash>
#include <QListView>
#include <QPixmap>
#include <QStyledItemDelegate>

#include <vector>

#include "wiki/wiki_grid.h"

namespace talmora {

class TileModel : public QAbstractListModel {
  Q_OBJECT
public:
  enum Role { IdRole = Qt::UserRole + 1, RarityRole, ImageRole };

  explicit TileModel(QObject* parent = nullptr);

  // All tiles of the grid (catalogue order) and the positions shown.
  void setTiles(std::vector<wiki::Tile> tiles);
  void setShown(std::vector<std::size_t> shown);
  void setLanguageCode(QString code) { language_ = std::move(code); }

  const wiki::Tile& tileAt(int row) const { return tiles_[shown_[static_cast<std::size_t>(row)]]; }
  const std::vector<wiki::Tile>& tiles() const { return tiles_; }
  const std::vector<std::size_t>& shown() const { return shown_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

private:
  std::vector<wiki::Tile> tiles_;
  std::vector<std::size_t> shown_;
  QString language_ = "en";
};

// The gap between a tile and the edge of its cell.
inline constexpr int kTileInset = 3;

// How the tiles of one grid look.
struct TileLook {
  wiki::GridKind kind = wiki::GridKind::characters;
  int nameFontSize = 12;
  double cornerIcon = 40;
  bool remoteImages = false;  // set images come from the image host
};

class TileDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  explicit TileDelegate(QObject* parent = nullptr);
  void setLook(const TileLook& look) { look_ = look; }
  const TileLook& look() const { return look_; }

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // The tile's picture, or what stands in for it, filling `cell`: the layer under the name
  // band and the corner icons.
  void paintPicture(QPainter* p, const QRectF& cell, const wiki::Tile& tile, const QString& name,
                    const QFont& font) const;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

signals:
  // A remote picture arrived; the view repaints.
  void imageArrived();

private:
  QPixmap picture(const wiki::Tile& tile) const;

  TileLook look_;
  mutable QHash<QString, QPixmap> remote_;  // address -> picture (null while loading or failed)
};

// Square cells, `columns` across the view's width, scrolling vertically: the scroll bar
// shows when the tiles need it, and the cells fill the width it leaves.
class TileGridView : public QListView {
  Q_OBJECT
public:
  explicit TileGridView(QWidget* parent = nullptr);
  void setColumns(int columns);
  int columns() const { return columns_; }
  void setModel(QAbstractItemModel* model) override;
  int cellSize() const;
  TileDelegate* tileDelegate() const { return delegate_; }
  // Where the tile of `row` shows its picture, in the viewport, and the picture as drawn.
  QRect pictureRect(int row) const;
  QPixmap tilePicture(int row) const;

protected:
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;

private:
  void updateCells();

  TileDelegate* delegate_;
  int columns_ = 4;
};

}  // namespace talmora
