/*
 * Fetches an image over http(s) and derives a dark and a light vivid colour from it.
 * PaletteLoader::load checks the scheme, fetches through one shared client capped at
 * kMaxImageBytes, decodes the body and hands the image to extractPalette. extractPalette shrinks
 * the image, sums its opaque pixels into colour buckets, and pick scores each bucket's average
 * colour against a lightness target.
 */
#include "platform/image_palette.h"

#include <QPointer>
#include <QTimer>

#include <cmath>
#include <unordered_map>

#include "platform/http_client.h"

namespace talmora {

namespace {

// Channel sums, not averages: pick divides by count, which is at least 1 for every bucket the scan
// creates.
struct Bucket {
  double r = 0, g = 0, b = 0;
  int count = 0;
};

// Lightness and saturation (HSL) of an RGB colour in 0..1.
void lightnessSaturation(double r, double g, double b, double& l, double& s) {
  const double mx = std::max({r, g, b});
  const double mn = std::min({r, g, b});
  l = (mx + mn) / 2;
  const double d = mx - mn;
  // Grey (d == 0) gives 0 directly; this also avoids dividing by zero when l is exactly 0 or 1.
  s = d == 0 ? 0 : d / (1 - std::abs(2 * l - 1));
}

struct Target {
  double minL, maxL, l;
};

std::optional<QColor> pick(const std::vector<Bucket>& buckets, int maxCount, const Target& t) {
  std::optional<QColor> best;
  double bestScore = -1;
  for (const Bucket& bk : buckets) {
    const double r = bk.r / bk.count, g = bk.g / bk.count, b = bk.b / bk.count;
    double l = 0, s = 0;
    lightnessSaturation(r / 255, g / 255, b / 255, l, s);
    if (l < t.minL || l > t.maxL || s < 0.35) continue;
    // Lightness closeness weighs most. A fully saturated colour at exactly the target lightness in
    // the largest bucket scores 3 + 6 + 1 = 10.
    const double score = 3 * s + 6 * (1 - std::abs(l - t.l)) + 1 * bk.count / double(maxCount);
    if (score > bestScore) {
      bestScore = score;
      best = QColor(int(std::lround(r)), int(std::lround(g)), int(std::lround(b)));
    }
  }
  return best;
}

}  // namespace

// One client for all palette loads, with its client-wide cap set once on first use.
HttpClient& imageHttpClient() {
  static HttpClient* client = [] {
    auto* c = new HttpClient();  // lives for the whole run
    c->setMaxAnswerBytes(PaletteLoader::kMaxImageBytes);
    return c;
  }();
  return *client;
}

ImagePalette extractPalette(const QImage& source) {
  if (source.isNull()) return {};
  QImage image = source.convertToFormat(QImage::Format_ARGB32);
  // Only the longer side is bounded to 112 so the pixel count stays small; the aspect ratio is
  // kept.
  if (image.width() > 112 || image.height() > 112)
    image = image.scaled(112, 112, Qt::KeepAspectRatio, Qt::FastTransformation);
  // Colours grouped by their top five bits per channel.
  std::unordered_map<int, Bucket> groups;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb px = line[x];
      if (qAlpha(px) < 125) continue;
      // A 15-bit key, five bits per channel: pure red (255, 0, 0) gives 31 << 10 = 31744.
      const int key = ((qRed(px) >> 3) << 10) | ((qGreen(px) >> 3) << 5) | (qBlue(px) >> 3);
      Bucket& bk = groups[key];
      bk.r += qRed(px);
      bk.g += qGreen(px);
      bk.b += qBlue(px);
      ++bk.count;
    }
  }
  std::vector<Bucket> buckets;
  // Starting at 1 keeps pick's division safe when no pixel was opaque enough.
  int maxCount = 1;
  for (const auto& [key, bk] : groups) {
    buckets.push_back(bk);
    maxCount = std::max(maxCount, bk.count);
  }
  ImagePalette p;
  p.darkVibrant = pick(buckets, maxCount, {0.0, 0.45, 0.26});
  p.lightVibrant = pick(buckets, maxCount, {0.55, 1.0, 0.74});
  return p;
}

QString colorHex(const QColor& color) {
  return QStringLiteral("#%1").arg(color.rgba() & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
}

void PaletteLoader::load(const QUrl& url, Done done, QObject* context) {
  if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https")) {
    QPointer<QObject> guard(context);
    // Without a context the callback runs regardless; with one, only while it still exists.
    QTimer::singleShot(0, [done = std::move(done), guard, guarded = context != nullptr] {
      if (!guarded || guard) done(std::nullopt);
    });
    return;
  }
  imageHttpClient().get(
      url, {},
      [done = std::move(done)](const HttpResponse& r) {
        QImage image;
        // A non-200 status, a cut-off answer or an undecodable body all report no palette.
        if (r.status != 200 || r.tooLarge() || !image.loadFromData(r.body)) {
          done(std::nullopt);
          return;
        }
        done(extractPalette(image));
      },
      context);
}

}  // namespace talmora
