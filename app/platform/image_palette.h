#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace talmora {

// The two colours the detail pages take from an image; either may be absent.
struct ImagePalette {
  std::optional<QColor> darkVibrant;
  std::optional<QColor> lightVibrant;
};

// The most vivid dark colour (lightness up to 0.45) and the most vivid light one
// (from 0.55) among the image's opaque pixels; a colour needs a saturation of at
// least 0.35. An image without such pixels gives neither.
ImagePalette extractPalette(const QImage& image);

// "#" and the six lower-case hex digits of the colour without its alpha ("#ff0000").
QString colorHex(const QColor& color);

// Fetches an image over http(s) and extracts its palette. Answers above
// kMaxImageBytes are dropped unread.
class PaletteLoader {
public:
  static constexpr qint64 kMaxImageBytes = 8 * 1024 * 1024;
  // The palette, or nothing when the image cannot be fetched or decoded.
  using Done = std::function<void(const std::optional<ImagePalette>&)>;

  // `done` runs on this thread unless `context` is gone; an address that is not
  // http(s) fails at once (on the next turn of the event loop).
  static void load(const QUrl& url, Done done, QObject* context);
};

}  // namespace talmora
