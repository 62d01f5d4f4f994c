// A slider's dot (tick, thumb, halo) or track copied from an earlier drawing lands on
// exactly the pixels that painting it anew gives, at every fraction of a pixel, over any
// background.

#include <QLinearGradient>
#include <QPainter>
#include <QtTest>

#include <cmath>
#include <functional>
#include <vector>

#include "widgets/stop_slider.h"

using namespace talmora;

namespace {

// A background with a half-transparent track across it, as a slider draws under its ticks.
void paintUnder(QPainter& p, const QSize& size, int kind) {
  p.setPen(Qt::NoPen);
  if (kind == 0) {
    p.fillRect(QRect(QPoint(), size), QColor(250, 250, 250));
  } else {
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor(20, 90, 200));
    g.setColorAt(1, QColor(240, 200, 40));
    p.fillRect(QRect(QPoint(), size), g);
  }
  p.setBrush(QColor(180, 60, 60, 140));
  p.drawRoundedRect(QRectF(3.3, 9.6, size.width() - 7.1, 4), 2, 2);
}

QImage draw(QImage::Format format, int background, QPointF shift, const std::function<void(QPainter&)>& paint) {
  QImage image(64, 24, format);
  image.fill(Qt::black);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(shift);
  paintUnder(p, image.size(), background);
  p.setPen(Qt::NoPen);
  paint(p);
  return image;
}

// The formats and backgrounds every case runs on.
void addRows(const std::function<void(const QByteArray& tag, int format, int background)>& add) {
  for (int format : {int(QImage::Format_ARGB32_Premultiplied), int(QImage::Format_RGB32)}) {
    for (int background : {0, 1}) {
      add(QByteArray(format == QImage::Format_RGB32 ? "opaque image" : "image with alpha") +
              (background ? ", gradient" : ", plain"),
          format, background);
    }
  }
}

// Each item three times over: the first is painted, the second copied from a new
// image, the third from the kept one.
template <class T>
std::vector<T> thrice(const std::vector<T>& items) {
  std::vector<T> v;
  for (int k = 0; k < 3; ++k) v.insert(v.end(), items.begin(), items.end());
  return v;
}

}  // namespace

class TickDotTest : public QObject {
  Q_OBJECT
private slots:
  void copiedDotsMatchPaintedOnes_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("background");
    QTest::addColumn<QPointF>("shift");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<double>("radius");
    const QColor red(0xf4, 0x43, 0x36), faded(0x03, 0xa9, 0xf4, 160), white(255, 255, 255, 160);
    addRows([&](const QByteArray& tag, int format, int background) {
      QTest::newRow(tag + ", solid tick") << format << background << QPointF() << red << 1.2;
      QTest::newRow(tag + ", see-through tick") << format << background << QPointF(3, 2) << faded << 1.2;
      QTest::newRow(tag + ", white tick") << format << background << QPointF(-1, 5) << white << 1.2;
      QTest::newRow(tag + ", thumb") << format << background << QPointF(2, -1) << red << 9.0;
      QTest::newRow(tag + ", halo") << format << background << QPointF(0, 3) << QColor(0xf4, 0x43, 0x36, 50) << 15.0;
    });
  }
  void copiedDotsMatchPaintedOnes() {
    QFETCH(int, format);
    QFETCH(int, background);
    QFETCH(QPointF, shift);
    QFETCH(QColor, colour);
    QFETCH(double, radius);
    // Centres at many fractions of a pixel, a whole one and a half among them.
    std::vector<QPointF> centres;
    for (int k = 0; k < 13; ++k) centres.emplace_back(4.0 + k * 4.37, 11.0 + (k % 5) * 0.23);
    centres.emplace_back(30.0, 12.0);
    centres.emplace_back(40.5, 11.5);
    const auto f = QImage::Format(format);
    QCOMPARE(draw(f, background, shift,
                  [&](QPainter& p) {
                    for (const QPointF& c : thrice(centres)) drawDot(p, c, radius, colour);
                  }),
             draw(f, background, shift, [&](QPainter& p) {
               p.setBrush(colour);
               for (const QPointF& c : thrice(centres)) p.drawEllipse(c, radius, radius);
             }));
  }

  void copiedTracksMatchPaintedOnes_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("background");
    QTest::addColumn<QPointF>("shift");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<double>("height");
    addRows([&](const QByteArray& tag, int format, int background) {
      QTest::newRow(tag + ", faded track") << format << background << QPointF() << QColor(0xbb, 0xde, 0xfb, 140) << 4.0;
      QTest::newRow(tag + ", filled part") << format << background << QPointF(1, -2) << QColor(0x21, 0x96, 0xf3) << 6.0;
    });
  }
  void copiedTracksMatchPaintedOnes() {
    QFETCH(int, format);
    QFETCH(int, background);
    QFETCH(QPointF, shift);
    QFETCH(QColor, colour);
    QFETCH(double, height);
    // Tracks from many fractions of a pixel across and down, of many lengths, empty ones
    // among them.
    std::vector<QRectF> boxes;
    for (int k = 0; k < 17; ++k) boxes.emplace_back(2.0 + k * 0.31, 9.0 + (k % 4) * 0.25, k * 3.43, height);
    boxes.emplace_back(12.0, 10.0, 40.0, height);
    boxes.emplace_back(11.5, 9.5, 0.0, height);
    const auto f = QImage::Format(format);
    QCOMPARE(draw(f, background, shift,
                  [&](QPainter& p) {
                    for (const QRectF& b : thrice(boxes)) drawPill(p, b, colour);
                  }),
             draw(f, background, shift, [&](QPainter& p) {
               p.setBrush(colour);
               for (const QRectF& b : thrice(boxes)) p.drawRoundedRect(b, height / 2, height / 2);
             }));
  }

  // A theme blend draws the same shapes in the same places in a new colour each frame:
  // each lands in its own colour, never in one kept from an earlier frame.
  void shapesInTheColoursOfABlend() {
    std::vector<QPointF> centres;
    for (int k = 0; k < 9; ++k) centres.emplace_back(4.0 + k * 6.37, 11.0 + (k % 3) * 0.31);
    const QRectF track(2.4, 9.25, 51.7, 6);
    const QColor from(0xf4, 0x43, 0x36), to(0x03, 0xa9, 0xf4);
    std::vector<QColor> colours;
    for (int step = 0; step <= 12; ++step) {
      const double t = step / 12.0;
      const auto channel = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
      const QColor c(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
      for (int alpha : {255, 160, 50}) colours.push_back(QColor(c.red(), c.green(), c.blue(), alpha));
    }
    // Twice over, so that the second blend meets the colours the first kept.
    for (int round = 0; round < 2; ++round) {
      for (const QColor& colour : colours) {
        QCOMPARE(draw(QImage::Format_ARGB32_Premultiplied, 1, QPointF(),
                      [&](QPainter& p) {
                        drawPill(p, track, colour);
                        for (const QPointF& c : centres) drawDot(p, c, 1.2, colour);
                        drawDot(p, centres[4], 9, colour);
                      }),
                 draw(QImage::Format_ARGB32_Premultiplied, 1, QPointF(), [&](QPainter& p) {
                   p.setBrush(colour);
                   p.drawRoundedRect(track, 3, 3);
                   for (const QPointF& c : centres) p.drawEllipse(c, 1.2, 1.2);
                   p.drawEllipse(centres[4], 9, 9);
                 }));
      }
    }
  }

  // More tracks than the kept images hold: those dropped in bulk are painted and kept
  // again, and every one still lands right.
  void tracksPastWhatIsKept() {
    std::vector<QRectF> boxes;
    for (int k = 0; k < 150; ++k) boxes.emplace_back(-150.0 + k * 0.37, 9.0 + (k % 4) * 0.25, 200.0 + k, 6.0);
    const QColor colour(0x21, 0x96, 0xf3, 200);
    // Seen once, then again and again in turns, so that a drop lands between sightings.
    std::vector<QRectF> turns;
    for (int k = 0; k < 5; ++k) turns.insert(turns.end(), boxes.begin(), boxes.end());
    QCOMPARE(draw(QImage::Format_ARGB32_Premultiplied, 1, QPointF(),
                  [&](QPainter& p) {
                    for (const QRectF& b : turns) drawPill(p, b, colour);
                  }),
             draw(QImage::Format_ARGB32_Premultiplied, 1, QPointF(), [&](QPainter& p) {
               p.setBrush(colour);
               for (const QRectF& b : turns) p.drawRoundedRect(b, 3, 3);
             }));
  }
};

QTEST_MAIN(TickDotTest)
#include "tick_dot_test.moc"
