// A slider's dot (tick, thumb, halo) copied from an earlier drawing lands on exactly the
// pixels that painting it anew gives, at every fraction of a pixel, over any background.

#include <QLinearGradient>
#include <QPainter>
#include <QtTest>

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

QImage draw(QImage::Format format, int background, QPointF shift, const std::vector<QPointF>& centres, double radius,
            const QColor& colour, bool copied) {
  QImage image(64, 24, format);
  image.fill(Qt::black);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(shift);
  paintUnder(p, image.size(), background);
  for (const QPointF& c : centres) {
    if (copied) {
      drawDot(p, c, radius, colour);
    } else {
      p.setBrush(colour);
      p.drawEllipse(c, radius, radius);
    }
  }
  return image;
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
    for (int format : {int(QImage::Format_ARGB32_Premultiplied), int(QImage::Format_RGB32)}) {
      for (int background : {0, 1}) {
        const QByteArray tag = QByteArray(format == QImage::Format_RGB32 ? "opaque image" : "image with alpha") +
                               (background ? ", gradient" : ", plain");
        QTest::newRow(tag + ", solid tick") << format << background << QPointF() << red << 1.2;
        QTest::newRow(tag + ", see-through tick") << format << background << QPointF(3, 2) << faded << 1.2;
        QTest::newRow(tag + ", white tick") << format << background << QPointF(-1, 5) << white << 1.2;
        QTest::newRow(tag + ", thumb") << format << background << QPointF(2, -1) << red << 9.0;
        QTest::newRow(tag + ", halo") << format << background << QPointF(0, 3) << QColor(0xf4, 0x43, 0x36, 50) << 15.0;
      }
    }
  }
  void copiedDotsMatchPaintedOnes() {
    QFETCH(int, format);
    QFETCH(int, background);
    QFETCH(QPointF, shift);
    QFETCH(QColor, colour);
    QFETCH(double, radius);
    // Centres at many fractions of a pixel, a whole one and a half among them, twice each
    // so that the second is copied.
    std::vector<QPointF> centres;
    for (int k = 0; k < 13; ++k) centres.emplace_back(4.0 + k * 4.37, 11.0 + (k % 5) * 0.23);
    centres.emplace_back(30.0, 12.0);
    centres.emplace_back(40.5, 11.5);
    const std::vector<QPointF> twice = [&] {
      std::vector<QPointF> v = centres;
      v.insert(v.end(), centres.begin(), centres.end());
      return v;
    }();
    const auto f = QImage::Format(format);
    QCOMPARE(draw(f, background, shift, twice, radius, colour, true),
             draw(f, background, shift, twice, radius, colour, false));
  }
};

QTEST_MAIN(TickDotTest)
#include "tick_dot_test.moc"
