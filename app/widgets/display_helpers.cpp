/*
 * Resolves image paths into addresses, asset pixmaps or sized image views, reports the current
 * translation's language code, and builds labelled stat bars. Each function forwards to one helper
 * or constructor, so the functions share no state.
 */
#include "widgets/display_helpers.h"

#include "calc/display_helpers.h"
#include "platform/translator.h"

namespace talmora {

QString imageAddress(const QString& path, bool remote) {
  // No path names no picture: never the image host's root.
  if (!remote || path.isEmpty()) return path;
  // A path that is already a full web address is kept as it is, so the host is not put in front of
  // it a second time.
  if (path.startsWith("http://") || path.startsWith("https://")) return path;
  return QString::fromStdString(getUrlEndpoint()) + path;
}

QPixmap getImageComponent(const QString& path) { return loadAssetPixmap(path); }

ImageView* getImageComponent(const QString& path, const ImageOptions& options, QWidget* parent) {
  auto* view = new ImageView(parent);
  view->setFit(options.fit);
  view->setAlignment(options.alignment);
  // Either size given alone makes a square: width 40 with no height gives 40 × 40, and height 30
  // with no width gives 30 × 30. With neither size set, no size is passed on.
  if (options.width || options.height) {
    const double w = options.width.value_or(*options.height);
    view->setImageSize(w, options.height.value_or(w));
  }
  view->setSource(imageAddress(path, options.remote), options.remote);
  return view;
}

QString getLanguageCode() { return Translator::instance().languageCode(); }

StatBar* buildstatbarwithstat(const QString& label, const QColor& color, double value, double scale, QWidget* parent) {
  return new StatBar(label, color, value, scale, parent);
}

}  // namespace talmora
