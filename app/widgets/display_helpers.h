#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

#include <optional>

#include "widgets/image_view.h"
#include "widgets/stat_bar.h"

class QWidget;

namespace talmora {

// Named options of getImageComponent.
struct ImageOptions {
  Qt::Alignment alignment = Qt::AlignCenter;
  ImageFit fit = ImageFit::cover;
  std::optional<double> height;
  std::optional<double> width;
  bool remote = false;
};

// The address an image path is read from: for a remote image the image host of
// the current data source is put before a path that is not already http(s); an
// empty path stays empty.
QString imageAddress(const QString& path, bool remote);

// The image source of a local asset path; a null pixmap when it is missing.
QPixmap getImageComponent(const QString& path);
// An image view of the path (the "image wrap" form): `width` wide and `height`
// high (the width again when no height is given); a missing or failing picture
// leaves a neutral placeholder.
ImageView* getImageComponent(const QString& path, const ImageOptions& options, QWidget* parent = nullptr);

// "en", "zh" or "ja": the language of the current translation.
QString getLanguageCode();

// A labelled bar: the label above a bar value / 50 × scale / 10 long.
StatBar* buildstatbarwithstat(const QString& label, const QColor& color, double value, double scale = 10,
                              QWidget* parent = nullptr);

}  // namespace talmora
