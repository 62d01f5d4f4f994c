// Card backgrounds painted strip by strip (the rounded ends from images kept between
// paints) look exactly like one antialiased rounded rect clipped to the same dirty region.

#include <QFrame>
#include <QPainter>
#include <QtTest>

#include <functional>

#include "widgets/card_frame.h"

using namespace talmora;

namespace {

// A backdrop that is not flat, so that a wrong blend or a missed pixel shows.
QImage backdrop(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < size.height(); ++y) {
    for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, qRgb((x * 7) % 256, (y * 3) % 256, (x + y) % 256));
  }
  return image;
}

QImage painted(QSize size, const QPointF& offset, const QRegion& dirty, const std::function<void(QPainter&)>& paint) {
  QImage image = backdrop(size);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(offset);
  p.setClipRegion(dirty);
  paint(p);
  p.end();
  return image;
}

}  // namespace

class CardPaintTest : public QObject {
  Q_OBJECT
private slots:
  void sameAsOneRoundedRect_data() {
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<qreal>("radius");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QRegion>("dirty");
    QTest::addColumn<QPointF>("offset");
    const QSize size(300, 900);
    const QRegion whole(QRect(QPoint(0, 0), size));
    QRegion rows(QRect(0, 5, 300, 20));
    rows += QRect(40, 400, 100, 7);
    rows += QRect(0, 870, 300, 30);
    QTest::newRow("whole tall card") << QRectF(0, 0, 300, 900) << qreal(10) << QColor(255, 255, 255, 204) << whole
                                     << QPointF();
    QTest::newRow("inset card, a few dirty rows")
        << QRectF(10, 10, 280, 880) << qreal(10) << QColor(255, 255, 255, 204) << rows << QPointF();
    QTest::newRow("shadow half a row down")
        << QRectF(1, 2.5, 298, 896) << qreal(8) << QColor(0, 0, 0, 40) << whole << QPointF();
    QTest::newRow("sides between pixels")
        << QRectF(0.5, 0.5, 299, 899) << qreal(4) << QColor(33, 150, 243, 30) << whole << QPointF();
    QTest::newRow("shorter than its corners")
        << QRectF(5, 100, 200, 15) << qreal(10) << QColor(Qt::white) << whole << QPointF();
    QTest::newRow("dirty corner only") << QRectF(10, 10, 280, 880) << qreal(10) << QColor(255, 255, 255, 204)
                                       << QRegion(QRect(280, 880, 20, 20)) << QPointF();
    // The same ends again, on cards of other heights and places.
    QTest::newRow("shorter card lower down")
        << QRectF(10, 37, 280, 500) << qreal(10) << QColor(255, 255, 255, 204) << whole << QPointF();
    QTest::newRow("shadow a quarter row down")
        << QRectF(1, 40.25, 298, 300) << qreal(8) << QColor(0, 0, 0, 40) << whole << QPointF();
    QTest::newRow("painter moved by whole pixels")
        << QRectF(10, 10, 280, 400) << qreal(10) << QColor(255, 255, 255, 204) << whole << QPointF(3, 17);
    QTest::newRow("nothing dirty") << QRectF(10, 10, 280, 880) << qreal(10) << QColor(Qt::white) << QRegion()
                                   << QPointF();
  }
  void sameAsOneRoundedRect() {
    QFETCH(QRectF, box);
    QFETCH(qreal, radius);
    QFETCH(QColor, colour);
    QFETCH(QRegion, dirty);
    QFETCH(QPointF, offset);
    const QSize size(300, 900);
    const QImage expected = painted(size, offset, dirty, [&](QPainter& p) {
      p.setPen(Qt::NoPen);
      p.setBrush(colour);
      p.drawRoundedRect(box, radius, radius);
    });
    const QImage strips =
        painted(size, offset, dirty, [&](QPainter& p) { paintRoundedCard(p, box, radius, colour, dirty); });
    QCOMPARE(strips, expected);
  }

  // A card frame looks exactly like a frame whose style sheet gives it the same
  // background and corners.
  void sameAsStyleSheetCard_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("background");
    QTest::newRow("tall white") << QSize(374, 900) << QColor(255, 255, 255, 204) << "rgba(255,255,255,204)";
    QTest::newRow("odd width") << QSize(289, 350) << QColor(255, 255, 255, 204) << "rgba(255,255,255,204)";
    QTest::newRow("dark, short") << QSize(366, 120) << QColor(0, 0, 0, 76) << "rgba(0,0,0,76)";
  }
  void sameAsStyleSheetCard() {
    QFETCH(QSize, size);
    QFETCH(QColor, colour);
    QFETCH(QString, background);
    const QPoint at(3, 4);
    QFrame sheet;
    sheet.setObjectName("card");
    sheet.setStyleSheet("QFrame#card { background: " + background + "; border-radius: 10px; }");
    sheet.resize(size);
    CardFrame card(nullptr, colour);
    card.resize(size);
    QImage expected = backdrop(size + QSize(6, 8));
    QImage painted = expected;
    {
      QPainter p(&expected);
      sheet.render(&p, at, QRegion(), QWidget::DrawChildren);
    }
    {
      QPainter p(&painted);
      card.render(&p, at, QRegion(), QWidget::DrawChildren);
    }
    QVERIFY(painted != backdrop(size + QSize(6, 8)));
    QCOMPARE(painted, expected);
  }
};

QTEST_MAIN(CardPaintTest)
#include "card_paint_test.moc"
