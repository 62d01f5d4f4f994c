// A text shaped once is measured and drawn exactly as the painter measures and draws it
// in a rectangle: same width, same pixels, same clipping.

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <cmath>
#include <functional>

#include "widgets/paint/shaped_text.h"

using namespace talmora;

namespace {

// A text drawn on a tinted image in a coloured pen.
QImage drawn(const QFont& font, const std::function<void(QPainter&)>& draw) {
  QImage image(360, 120, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(250, 240, 230));
  QPainter p(&image);
  p.setFont(font);
  p.setPen(QColor(10, 120, 200));
  draw(p);
  return image;
}

}  // namespace

class ShapedTextTest : public QObject {
  Q_OBJECT
private slots:
  void drawsAndMeasuresAsThePainter_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("flags");
    const int rowFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs;
    const int centred = Qt::AlignHCenter;
    const int corner = Qt::AlignRight | Qt::AlignBottom;
    QTest::newRow("caption, row") << QStringLiteral("Non-Crit:") << rowFlags;
    QTest::newRow("number, row") << QStringLiteral("12,345.6") << rowFlags;
    QTest::newRow("long title, row") << QStringLiteral("Soumetsu(Cutting):(179.68%)") << rowFlags;
    QTest::newRow("one letter, centred") << QStringLiteral("x") << centred;
    QTest::newRow("sum, centred") << QStringLiteral("ATK:890 + 947.5 = 1837.5") << centred;
    QTest::newRow("trailing spaces, centred") << QStringLiteral("  spaced  ") << centred;
    QTest::newRow("kana and kanji, row") << QStringLiteral("漢字テキスト") << rowFlags;
    QTest::newRow("number, bottom right") << QStringLiteral("100.0%") << corner;
    QTest::newRow("two lines: left to the painter") << QStringLiteral("level\n301") << centred;
    QTest::newRow("tab: left to the painter") << QStringLiteral("a\tb") << rowFlags;
    QTest::newRow("empty") << QString() << rowFlags;
  }
  void drawsAndMeasuresAsThePainter() {
    QFETCH(QString, text);
    QFETCH(int, flags);
    for (int px : {11, 13, 15, 16, 18}) {
      QFont font;
      font.setPixelSize(px);
      ShapedText shaped;
      QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
      shaped.set(text, font, &device);
      const QFontMetrics fm(font);
      const int width = fm.boundingRect(QRect(0, 0, 2000, 2000), flags, text).width();
      if (shaped.shaped()) {
        QCOMPARE(shaped.width(), QFontMetricsF(font).horizontalAdvance(text));
        QCOMPARE(shaped.advance(), QFontMetricsF(font).horizontalAdvance(text));
        if (!(flags & (Qt::AlignHCenter | Qt::AlignRight))) QCOMPARE(int(std::ceil(shaped.width())), width);
      }
      // A box that fits, a roomy one, and one too small (the text is clipped to it).
      for (const QRect& box : {QRect(3, 5, width, fm.height()), QRect(7, 2, width + 13, fm.height() + 5),
                               QRect(1, 1, width - 3, fm.height() - 2)}) {
        QCOMPARE(drawn(font, [&](QPainter& p) { shaped.draw(p, box, flags); }),
                 drawn(font, [&](QPainter& p) { p.drawText(box, flags, text); }));
      }
    }
  }

  // Wrapped to the box's width: the same lines, breaks and places as the painter's,
  // in boxes that fit, that leave room around, and that cut the text off.
  void wrapsAsThePainter_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("flags");
    const QString title = QStringLiteral("Elemental Reactions Panel");
    const QString name = QStringLiteral("Kamisato Ayaka");
    QTest::newRow("title, centred") << title << int(Qt::AlignHCenter | Qt::AlignTop);
    QTest::newRow("title, left") << title << int(Qt::AlignLeft | Qt::AlignVCenter);
    QTest::newRow("name, right bottom") << name << int(Qt::AlignRight | Qt::AlignBottom);
    QTest::newRow("one long word") << QStringLiteral("Damageplus") << int(Qt::AlignLeft | Qt::AlignTop);
    QTest::newRow("spaces at the breaks")
        << QStringLiteral("a  b   c    d") << int(Qt::AlignHCenter | Qt::AlignVCenter);
    QTest::newRow("kana and kanji") << QStringLiteral("元素爆発パネルのダメージ") << int(Qt::AlignLeft | Qt::AlignTop);
  }
  void wrapsAsThePainter() {
    QFETCH(QString, text);
    QFETCH(int, flags);
    flags |= Qt::TextWordWrap;
    QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    for (int px : {11, 13, 15, 18}) {
      QFont font;
      font.setPixelSize(px);
      const QFontMetrics fm(font);
      const int full = fm.horizontalAdvance(text);
      for (int wrap : {full / 3, full / 2, full - 1, full + 20}) {
        ShapedText shaped;
        shaped.set(text, font, &device, wrap);
        QVERIFY(shaped.shaped());
        const int height = fm.boundingRect(QRect(0, 0, wrap, 2000), flags, text).height();
        for (const QRect& box : {QRect(3, 2, wrap, height), QRect(5, 1, wrap, height + 9),
                                 QRect(2, 4, wrap, height / 2), QRect(1, 3, wrap, fm.height() - 3)}) {
          QCOMPARE(drawn(font, [&](QPainter& p) { shaped.draw(p, box, flags); }),
                   drawn(font, [&](QPainter& p) { p.drawText(box, flags, text); }));
        }
      }
    }
  }

  // Shapes are shared between holders of the same text: one shaped for another font,
  // wrap width or screen density is never taken for this one.
  void sharedShapesKeepTheirFontWidthAndDensity() {
    const QString text = QStringLiteral("Elemental Burst Panel");
    QImage normal(1, 1, QImage::Format_ARGB32_Premultiplied);
    QImage dense(1, 1, QImage::Format_ARGB32_Premultiplied);
    dense.setDotsPerMeterX(normal.dotsPerMeterX() * 2);
    dense.setDotsPerMeterY(normal.dotsPerMeterY() * 2);
    QFont points;
    points.setPointSize(11);
    QFont bold = points;
    bold.setBold(true);
    for (int round = 0; round < 2; ++round) {  // the second round takes shared shapes
      for (QImage* device : {&normal, &dense}) {
        for (const QFont& font : {points, bold}) {
          ShapedText shaped;
          shaped.set(text, font, device);
          QCOMPARE(shaped.advance(), QFontMetricsF(font, device).horizontalAdvance(text));
        }
      }
      QFont px;
      px.setPixelSize(15);
      ShapedText one, wrapped;
      one.set(text, px, &normal);
      wrapped.set(text, px, &normal, 60);
      const QRect box(2, 2, 60, 100);
      const int flags = Qt::AlignLeft | Qt::AlignTop;
      QCOMPARE(drawn(px, [&](QPainter& p) { wrapped.draw(p, box, flags | Qt::TextWordWrap); }),
               drawn(px, [&](QPainter& p) { p.drawText(box, flags | Qt::TextWordWrap, text); }));
      QCOMPARE(drawn(px, [&](QPainter& p) { one.draw(p, box, flags); }),
               drawn(px, [&](QPainter& p) { p.drawText(box, flags, text); }));
    }
  }

  // A letter that reaches past its advance widens the painted box, not the advance.
  void widthIsThePaintedBoxAdvanceThePen() {
    QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    const QString text = QStringLiteral("ATK");
    for (int px : {11, 13, 15, 16, 18}) {
      QFont font;
      font.setPixelSize(px);
      ShapedText shaped;
      shaped.set(text, font, &device);
      QCOMPARE(shaped.advance(), QFontMetricsF(font).horizontalAdvance(text));
      QCOMPARE(int(std::ceil(shaped.width())), QFontMetrics(font).boundingRect(QRect(0, 0, 500, 100), 0, text).width());
    }
  }

  void shapesAgainOnlyForANewTextOrFont() {
    QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    QFont small;
    small.setPixelSize(12);
    QFont large;
    large.setPixelSize(24);
    ShapedText shaped;
    shaped.set(QStringLiteral("Crit:"), small, &device);
    const qreal narrow = shaped.width();
    shaped.set(QStringLiteral("Crit:"), large, &device);
    QVERIFY(shaped.width() > narrow);
    shaped.set(QStringLiteral("Crit: 1"), large, &device);
    QCOMPARE(shaped.text(), QStringLiteral("Crit: 1"));
    QCOMPARE(shaped.width(), QFontMetricsF(large).horizontalAdvance(QStringLiteral("Crit: 1")));
    shaped.set(QString(), large, &device);
    QVERIFY(!shaped.shaped());
  }

  // A text drawn again and again, where the painter has it blended from what it left
  // before, leaves the painter's own pixels every time: over changing backgrounds, moved
  // by whole and by parts of pixels, clipped, in translucent pens, and with glyphs that
  // share pixels.
  void drawnAgainAndAgainAsThePainter_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QColor>("pen");
    QTest::addColumn<qreal>("letterSpacing");
    QTest::addColumn<QPointF>("shift");
    QTest::addColumn<QRect>("clip");
    const int row = Qt::AlignLeft | Qt::AlignVCenter;
    const QColor blue(10, 120, 200);
    const QRect none;
    QTest::newRow("number, row") << QStringLiteral("12,345.6") << row << blue << 0.0 << QPointF() << none;
    QTest::newRow("centred, half pixels") << QStringLiteral("ATK:890 + 947.5 = 1837.5") << int(Qt::AlignCenter) << blue
                                          << 0.0 << QPointF(0.5, 0.25) << none;
    QTest::newRow("a third of a pixel") << QStringLiteral("Crit Rate:") << row << blue << 0.0
                                        << QPointF(1.0 / 3, 2.0 / 3) << none;
    QTest::newRow("translucent pen") << QStringLiteral("Elemental Mastery") << row << QColor(200, 30, 60, 140) << 0.0
                                     << QPointF() << none;
    QTest::newRow("glyphs sharing pixels")
        << QStringLiteral("Wolf's Gravestone") << row << blue << -3.0 << QPointF() << none;
    QTest::newRow("half clipped") << QStringLiteral("Skyward Harp") << row << blue << 0.0 << QPointF()
                                  << QRect(0, 0, 60, 120);
    QTest::newRow("kana and kanji") << QStringLiteral("漢字テキスト") << row << QColor(Qt::black) << 0.0 << QPointF()
                                    << none;
  }
  void drawnAgainAndAgainAsThePainter() {
    QFETCH(QString, text);
    QFETCH(int, flags);
    QFETCH(QColor, pen);
    QFETCH(qreal, letterSpacing);
    QFETCH(QPointF, shift);
    QFETCH(QRect, clip);
    QFont font;
    font.setPixelSize(15);
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    QImage measure(1, 1, QImage::Format_ARGB32_Premultiplied);
    ShapedText shaped;
    shaped.set(text, font, &measure);
    QVERIFY(shaped.shaped());
    // Rounds by turns with and without the shift, in the pen and a darker one: each way
    // comes back often enough to be blended from what it left.
    for (int round = 0; round < 24; ++round) {
      // A background of many tones, another each round; the text a few pixels further on.
      QImage background(360, 120, QImage::Format_ARGB32_Premultiplied);
      for (int y = 0; y < background.height(); ++y) {
        for (int x = 0; x < background.width(); ++x)
          background.setPixel(x, y, qRgb((x * 7 + round * 40) % 256, (y * 5 + x) % 256, (round * 90 + y * 3) % 256));
      }
      const auto draw = [&](const std::function<void(QPainter&, const QRectF&)>& text) {
        QImage image = background;
        QPainter p(&image);
        p.translate(QPointF(round % 3, round % 5) + (round % 2 ? shift : QPointF()));
        if (!clip.isNull()) p.setClipRect(clip);
        p.setFont(font);
        p.setPen(round / 2 % 2 ? pen.darker(170) : pen);
        text(p, QRectF(20, 30, 300, 40));
        return image;
      };
      const QImage painter = draw([&](QPainter& p, const QRectF& box) { p.drawText(box, flags, text); });
      const QImage kept = draw([&](QPainter& p, const QRectF& box) { shaped.draw(p, box, flags); });
      if (kept != painter) QFAIL(qPrintable(QStringLiteral("round %1 differs").arg(round)));
    }
  }
};

QTEST_MAIN(ShapedTextTest)
#include "shaped_text_test.moc"
