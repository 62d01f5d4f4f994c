#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace talmora {

// How an image fills its box.
enum class ImageFit { cover, contain, fill };

// Absolute file of an image path of the catalogue ("images/x.png"), looked up in
// the assets folder beside the binary, then in the source tree; "" when missing.
QString resolveImageFile(const QString& path);

// Loads an image path (cached); a null pixmap when the file is missing or unreadable.
QPixmap loadAssetPixmap(const QString& path);

// A neutral stand-in drawn where an image is missing.
void paintImagePlaceholder(QPainter& p, const QRectF& box, bool round);
// The stand-in of an image of a named thing: the name on a tile of the given colour. A
// name the tile cannot hold whole is elided (the tile's holder tells it as a tooltip).
void paintNameTile(QPainter& p, const QRectF& box, bool round, const QString& name, const QColor& color);
// The lines a tile of that size shows of a name: wrapped at words, as many as it holds,
// each elided to its width and the last one taking the rest of the name elided.
QString nameTileLines(const QString& name, const QFont& font, const QSizeF& box);

// Shows one picture from the assets or from a web address (read through the image
// client, whose size cap drops oversized answers). A picture that is
// missing or fails to load leaves a neutral placeholder; nothing is reported.
class ImageView : public QWidget {
  Q_OBJECT
public:
  explicit ImageView(QWidget* parent = nullptr);

  // A local asset path, or a web address when remote is true.
  void setSource(const QString& path, bool remote = false);
  QString source() const { return source_; }
  void setFit(ImageFit fit);
  void setAlignment(Qt::Alignment alignment);
  // Draws the picture clipped to a circle.
  void setRound(bool round);
  // Fixed size of the view (a height of 0 takes the width).
  void setImageSize(double width, double height = 0);

  // What stands in while the picture is missing: the item's name on a coloured tile.
  void setNameTile(const QString& name, const QColor& color);
  QString tileName() const { return tileName_; }
  QColor tileColor() const { return tileColor_; }

  bool hasImage() const { return !pixmap_.isNull(); }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void fetchRemote(const QString& url);
  void paintContent(QPainter& p) const;
  // Where the picture goes in the view's box, after its fit and alignment.
  QRectF pictureRect() const;
  // Whether blitting the content from an image gives exactly the pixels of painting it.
  bool keepsPainted() const;
  // Forgets what was painted (and repaints): the picture, the size or an option changed.
  void forgetPainted();
  void repaintContent();

  QString source_;
  QPixmap pixmap_;
  QString tileName_;
  QColor tileColor_;
  ImageFit fit_ = ImageFit::cover;
  Qt::Alignment alignment_ = Qt::AlignCenter;
  bool round_ = false;
  int generation_ = 0;
  // The content as last painted, blitted again while nothing that shapes it changes.
  QImage painted_;
  bool paintedOnce_ = false;  // painted directly since the last change
};

}  // namespace talmora
