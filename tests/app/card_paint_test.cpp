// Card backgrounds painted strip by strip (the rounded ends from images kept between
// paints) look exactly like one antialiased rounded rect clipped to the same dirty region.

#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtTest>

#include <cmath>
#include <functional>

#include "widgets/paint/card_frame.h"

using namespace talmora;

namespace {

// A backdrop that is not flat, so that a wrong blend or a missed pixel shows.
QImage backdrop(QSize size) {
  // Premultiplied ARGB is the format every image in these checks is painted into, so the
  // comparisons never meet a format difference.
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < size.height(); ++y) {
    // Each channel steps at its own rate, so horizontal neighbours differ in red and vertical ones
    // in green; for example pixel (40, 100) is qRgb(24, 44, 140), from 280 % 256, 300 % 256 and
    // 140.
    for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, qRgb((x * 7) % 256, (y * 3) % 256, (x + y) % 256));
  }
  return image;
}

// Both sides of every comparison are made here, so the reference and the card share backdrop,
// antialiasing, translation and clip, and only the callback differs.
QImage painted(QSize size, const QPointF& offset, const QRegion& dirty, const std::function<void(QPainter&)>& paint) {
  QImage image = backdrop(size);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The translation comes before the clip, so the dirty region is taken in the moved coordinates,
  // the same ones the callback draws in, and both move together with `offset`.
  p.translate(offset);
  p.setClipRegion(dirty);
  paint(p);
  // Ending the painter flushes every pending draw into the image before it is returned and
  // compared.
  p.end();
  return image;
}

// What the screen shows of a window.
QImage onScreen(QWidget& window) {
  // Pending paint and expose events run first, so the grab shows the latest paint and not an
  // earlier frame.
  QCoreApplication::processEvents();
  // The pixels come from the screen's copy of the window, not from a render into an image; they
  // are converted to the format the checks compare against.
  return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

// Most checks compare whole images with QCOMPARE, which needs equal size, format and every pixel,
// so one channel off by a single step fails them.
class CardPaintTest : public QObject {
  Q_OBJECT
private slots:
  void sameAsOneRoundedRect_data() {
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<qreal>("radius");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QRegion>("dirty");
    QTest::addColumn<QPointF>("offset");
    // The canvas is 300 by 900 here and in the test itself, and every box in the rows lies inside
    // it.
    const QSize size(300, 900);
    const QRegion whole(QRect(QPoint(0, 0), size));
    // For the inset card (10..290 by 10..890), the strip at y 5..25 crosses its top edge and top
    // corners, the one at y 400 lies in the straight middle away from both sides, and 870..900
    // crosses the bottom edge and corners.
    QRegion rows(QRect(0, 5, 300, 20));
    rows += QRect(40, 400, 100, 7);
    rows += QRect(0, 870, 300, 30);
    QTest::newRow("whole tall card") << QRectF(0, 0, 300, 900) << qreal(10) << QColor(255, 255, 255, 204) << whole
                                     << QPointF();
    QTest::newRow("inset card, a few dirty rows")
        << QRectF(10, 10, 280, 880) << qreal(10) << QColor(255, 255, 255, 204) << rows << QPointF();
    // A top at 2.5 and a bottom at 898.5 put the edges between pixel rows, so the first and last
    // covered rows are only partly covered and the strips must reproduce that partial coverage
    // exactly.
    QTest::newRow("shadow half a row down")
        << QRectF(1, 2.5, 298, 896) << qreal(8) << QColor(0, 0, 0, 40) << whole << QPointF();
    QTest::newRow("sides between pixels")
        << QRectF(0.5, 0.5, 299, 899) << qreal(4) << QColor(33, 150, 243, 30) << whole << QPointF();
    // A height of 15 is less than twice the radius of 10, so the card has no straight middle
    // between its top and bottom ends.
    QTest::newRow("shorter than its corners")
        << QRectF(5, 100, 200, 15) << qreal(10) << QColor(Qt::white) << whole << QPointF();
    // Only the 20 by 20 square at the bottom right is dirty; with the card's corner at 290, 890 it
    // holds the corner arc and backdrop beyond it, and no pixel outside it may change.
    QTest::newRow("dirty corner only") << QRectF(10, 10, 280, 880) << qreal(10) << QColor(255, 255, 255, 204)
                                       << QRegion(QRect(280, 880, 20, 20)) << QPointF();
    // The same ends again, on cards of other heights and places.
    QTest::newRow("shorter card lower down")
        << QRectF(10, 37, 280, 500) << qreal(10) << QColor(255, 255, 255, 204) << whole << QPointF();
    // This row has the radius and colour of the half-row shadow above but sits a quarter row down,
    // so an end image kept from that row would land at the wrong sub-pixel position here.
    QTest::newRow("shadow a quarter row down")
        << QRectF(1, 40.25, 298, 300) << qreal(8) << QColor(0, 0, 0, 40) << whole << QPointF();
    // The painter moves by (3, 17); the card and the dirty region move with it, because painted()
    // translates before clipping.
    QTest::newRow("painter moved by whole pixels")
        << QRectF(10, 10, 280, 400) << qreal(10) << QColor(255, 255, 255, 204) << whole << QPointF(3, 17);
    // An empty clip region lets no paint touch any pixel, so both images must remain the untouched
    // backdrop.
    QTest::newRow("nothing dirty") << QRectF(10, 10, 280, 880) << qreal(10) << QColor(Qt::white) << QRegion()
                                   << QPointF();
  }
  // The reference is one drawRoundedRect; paintRoundedCard gets the same dirty region the painter
  // is clipped to, and the two images must match pixel for pixel.
  void sameAsOneRoundedRect() {
    QFETCH(QRectF, box);
    QFETCH(qreal, radius);
    QFETCH(QColor, colour);
    QFETCH(QRegion, dirty);
    QFETCH(QPointF, offset);
    const QSize size(300, 900);
    const QImage expected = painted(size, offset, dirty, [&](QPainter& p) {
      // No pen, so the reference is only a fill with no outline, as a card background is.
      p.setPen(Qt::NoPen);
      p.setBrush(colour);
      p.drawRoundedRect(box, radius, radius);
    });
    const QImage strips =
        painted(size, offset, dirty, [&](QPainter& p) { paintRoundedCard(p, box, radius, colour, dirty); });
    QCOMPARE(strips, expected);
  }

  // A theme blend paints the same cards in a new colour each frame: each in its own
  // colour, never in one kept from an earlier frame.
  void cardsInTheColoursOfABlend() {
    const QSize size(300, 120);
    const QRegion whole(QRect(QPoint(0, 0), size));
    const QRectF box(10, 10, 280, 78);
    const QColor from(0xf4, 0x43, 0x36), to(0x03, 0xa9, 0xf4);
    // The blend runs twice, so each colour is painted again after twelve others came between it
    // and its first paint, and each paint must still match a fresh rounded rect.
    for (int round = 0; round < 2; ++round) {
      for (int step = 0; step <= 12; ++step) {
        // t runs 0, 1/12, ..., 1 over thirteen steps.
        const double t = step / 12.0;
        // Rounds to the nearest value; for red at step 6 (t = 0.5), 244 + (3 - 244) * 0.5 = 123.5,
        // which lround makes 124.
        const auto channel = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
        // Each blended colour is tried opaque and at alpha 70; the same RGB with two alphas must
        // give two different, correct results.
        for (int alpha : {255, 70}) {
          const QColor colour(channel(from.red(), to.red()), channel(from.green(), to.green()),
                              channel(from.blue(), to.blue()), alpha);
          const QImage expected = painted(size, QPointF(), whole, [&](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(colour);
            p.drawRoundedRect(box, 10, 10);
          });
          QCOMPARE(painted(size, QPointF(), whole, [&](QPainter& p) { paintRoundedCard(p, box, 10, colour, whole); }),
                   expected);
        }
      }
    }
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
    // Rendering at (3, 4) into a backdrop 6 wider and 8 taller leaves a margin of 3 on each side
    // and 4 above and below, so the antialiased edges fall on the gradient and not on the image
    // border.
    const QPoint at(3, 4);
    QFrame sheet;
    // The object-name selector limits the sheet to this frame.
    sheet.setObjectName("card");
    sheet.setStyleSheet("QFrame#card { background: " + background + "; border-radius: 10px; }");
    sheet.resize(size);
    // No corner radius is passed, so the card's default corners must come out as the sheet's 10px.
    CardFrame card(nullptr, colour);
    card.resize(size);
    QImage expected = backdrop(size + QSize(6, 8));
    // Both images start as the same backdrop.
    QImage painted = expected;
    {
      QPainter p(&expected);
      // An empty QRegion renders the whole widget; leaving out DrawWindowBackground keeps any
      // palette fill off, so only what the sheet or the card paints lands on the backdrop.
      sheet.render(&p, at, QRegion(), QWidget::DrawChildren);
    }
    {
      QPainter p(&painted);
      card.render(&p, at, QRegion(), QWidget::DrawChildren);
    }
    // Without this, two renders that both drew nothing would pass the comparison.
    QVERIFY(painted != backdrop(size + QSize(6, 8)));
    QCOMPARE(painted, expected);
  }

  // Over a flat backdrop the card's middle is filled with the blended colour itself:
  // the pixels are those of blending, on every image format.
  void sameOverAKnownBackdrop_data() {
    // The formats include RGB32, which has no alpha, and RGB16, whose 5-6-5 channels quantise both
    // the fill and the blend.
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("under");
    QTest::addColumn<QImage::Format>("format");
    const QColor yellow(0xFF, 0xFD, 0xE7), pink(0xFF, 0xEB, 0xEE);
    QTest::newRow("white card on yellow")
        << QColor(255, 255, 255, 204) << yellow << QImage::Format_ARGB32_Premultiplied;
    QTest::newRow("dark box on pink") << QColor(0, 0, 0, 76) << pink << QImage::Format_ARGB32_Premultiplied;
    QTest::newRow("faint blue, RGB32") << QColor(33, 150, 243, 30) << yellow << QImage::Format_RGB32;
    QTest::newRow("white card, 16 bits") << QColor(255, 255, 255, 204) << pink << QImage::Format_RGB16;
    QTest::newRow("opaque card") << QColor(Qt::white) << yellow << QImage::Format_ARGB32_Premultiplied;
  }
  void sameOverAKnownBackdrop() {
    QFETCH(QColor, colour);
    QFETCH(QColor, under);
    QFETCH(QImage::Format, format);
    const QRectF box(10, 10, 280, 500);
    // For the card at 10..290 by 10..510, the top strip crosses its top edge and corners, the
    // middle block lies wholly inside it, and 480..540 crosses its bottom edge and runs to the
    // image's end.
    QRegion dirty(QRect(0, 0, 300, 40));
    dirty += QRect(20, 200, 90, 130);
    dirty += QRect(0, 480, 300, 60);
    // Each image is filled with the flat `under` colour and clipped to the same region, so only
    // the draw call differs.
    auto paint = [&](const std::function<void(QPainter&)>& draw) {
      QImage image(300, 540, format);
      image.fill(under);
      QPainter p(&image);
      p.setRenderHint(QPainter::Antialiasing);
      p.setClipRegion(dirty);
      draw(p);
      p.end();
      return image;
    };
    const QImage expected = paint([&](QPainter& p) {
      p.setPen(Qt::NoPen);
      p.setBrush(colour);
      p.drawRoundedRect(box, 10, 10);
    });
    // paintRoundedCard is also told the colour under it; the result must still equal blending the
    // rounded rect over that fill, in each of the three formats.
    QCOMPARE(paint([&](QPainter& p) { paintRoundedCard(p, box, 10, colour, dirty, under); }), expected);
  }

  // The colour under a card is known only through containers that paint nothing.
  void backdropSeenThroughPlainContainersOnly_data() {
    using Setup = std::function<void(QWidget & top, QWidget & filled, QWidget & middle)>;
    // Each row alters the chain top, filled, middle, card and says whether solidBackdrop should
    // still find one solid colour.
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<bool>("known");
    // Nothing changed: middle paints nothing and filled paints opaque yellow, so yellow is the
    // colour found.
    QTest::newRow("plain container") << Setup([](QWidget&, QWidget&, QWidget&) {}) << true;
    QTest::newRow("see-through fill colour") << Setup([](QWidget&, QWidget& filled, QWidget&) {
      QPalette p = filled.palette();
      // A fill with alpha 100 lets whatever lies under filled show through it.
      p.setColor(QPalette::Window, QColor(255, 0, 0, 100));
      filled.setPalette(p);
    }) << false;
    QTest::newRow("gradient fill") << Setup([](QWidget&, QWidget& filled, QWidget&) {
      QPalette p = filled.palette();
      // A gradient has no single colour.
      p.setBrush(QPalette::Window, QLinearGradient(0, 0, 0, 100));
      filled.setPalette(p);
    }) << false;
    QTest::newRow("style sheet between") << Setup([](QWidget&, QWidget&, QWidget& middle) {
      // The sheet makes middle paint between the card and the yellow fill.
      middle.setStyleSheet("background: red;");
    }) << false;
    QTest::newRow("style sheet above the fill")
        << Setup([](QWidget& top, QWidget&, QWidget&) { top.setStyleSheet("QWidget { background: red; }"); }) << false;
    QTest::newRow("effect between") << Setup([](QWidget&, QWidget&, QWidget& middle) {
      // With an effect on middle, the colour is expected to be unknown.
      middle.setGraphicsEffect(new QGraphicsOpacityEffect);
    }) << false;
    // A picture stacked below a see-through container, or below the card, shows under it.
    const auto pictureUnder = [](QWidget& above, QRect where, bool hidden) {
      auto* picture = new QWidget(above.parentWidget());
      picture->setGeometry(where);
      picture->setHidden(hidden);
      picture->stackUnder(&above);
    };
    QTest::newRow("picture under the container")
        << Setup([=](QWidget&, QWidget&, QWidget& middle) { pictureUnder(middle, middle.geometry(), false); }) << false;
    QTest::newRow("picture under the card") << Setup([=](QWidget&, QWidget&, QWidget& middle) {
      QWidget* card = middle.findChild<CardFrame*>();
      // Inset 5 px on each side, the picture lies wholly under the card.
      pictureUnder(*card, card->geometry().adjusted(5, 5, -5, -5), false);
    }) << false;
    QTest::newRow("picture beside the container") << Setup([=](QWidget&, QWidget&, QWidget& middle) {
      // Shifted right by a full width, the picture does not overlap middle, so the colour stays
      // known.
      pictureUnder(middle, middle.geometry().translated(middle.width(), 0), false);
    }) << true;
    QTest::newRow("hidden picture under the container")
        << Setup([=](QWidget&, QWidget&, QWidget& middle) { pictureUnder(middle, middle.geometry(), true); }) << true;
  }
  void backdropSeenThroughPlainContainersOnly() {
    QFETCH(std::function<void(QWidget&, QWidget&, QWidget&)>, setup);
    QFETCH(bool, known);
    const QColor yellow(0xFF, 0xFD, 0xE7);
    QWidget top;
    // Every widget is parented into top, so all of them go with it at the end of the test.
    auto* filled = new QWidget(&top);
    filled->setAutoFillBackground(true);
    QPalette p = filled->palette();
    p.setColor(QPalette::Window, yellow);
    filled->setPalette(p);
    auto* middle = new QWidget(filled);
    // The card is made before setup runs, so rows can find it with findChild.
    auto* card = new CardFrame(middle);
    setup(top, *filled, *middle);
    // An invalid colour means no solid backdrop was found.
    QCOMPARE(solidBackdrop(card).isValid(), known);
    // Rows without a known colour end here; the rest go on to check real painting.
    if (!known) return;
    QCOMPARE(solidBackdrop(card), yellow);

    // A card in a scroll area's column, as the panels hold theirs, paints exactly as
    // one rounded rect blended over the panel's colour.
    top.resize(320, 600);
    filled->resize(320, 600);
    // With zero margins the scroll area fills all of filled.
    auto* layout = new QVBoxLayout(filled);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(filled);
    scroll->setFrameShape(QFrame::NoFrame);
    // A resizable widget takes the viewport's width, so the column follows the panel.
    scroll->setWidgetResizable(true);
    // The column has no parent until setWidget takes it into the viewport.
    auto* column = new QWidget;
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(10, 10, 10, 10);
    auto* inColumn = new CardFrame(column);
    inColumn->setMinimumHeight(400);
    columnLayout->addWidget(inColumn);
    scroll->setWidget(column);
    layout->addWidget(scroll);
    top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&top));
    // The yellow must still be found through the scroll area's viewport and the column.
    QCOMPARE(solidBackdrop(inColumn), yellow);
    // grab renders filled and its children, and is compared with a yellow image holding one
    // rounded rect blended at the card's place.
    const QImage shown = filled->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage expected(shown.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(yellow);
    QPainter q(&expected);
    q.setRenderHint(QPainter::Antialiasing);
    q.setPen(Qt::NoPen);
    // The card was made without a colour, so the check depends on its default being white at alpha
    // 204.
    q.setBrush(QColor(255, 255, 255, 204));
    // mapTo carries the card's top-left through column and viewport into filled's coordinates.
    q.drawRoundedRect(QRectF(inColumn->mapTo(filled, QPoint(0, 0)), inColumn->size()), 10, 10);
    q.end();
    QCOMPARE(shown, expected);
  }

  // On a parent that fills one solid colour a card paints that colour around itself and
  // is opaque: the parent paints nothing under it, and the pixels are those of a card
  // blended over the parent's fill. Elsewhere it is see-through.
  void opaqueOnlyOverItsParentsSolidFill_data() {
    using Change = std::function<void(QWidget & parent)>;
    // The margin is passed to CardSurface.
    QTest::addColumn<int>("margin");
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("opaque");
    const Change none = [](QWidget&) {};
    const Change seeThrough = [](QWidget& parent) {
      QPalette p = parent.palette();
      p.setColor(QPalette::Window, QColor(255, 0, 0, 100));
      parent.setPalette(p);
    };
    // A style sheet paints the parent in place of its palette fill.
    const Change sheet = [](QWidget& parent) { parent.setStyleSheet("background: rgb(200, 230, 255);"); };
    QTest::newRow("card") << 0 << none << true;
    QTest::newRow("card inside a margin") << 10 << none << true;
    QTest::newRow("parent turns see-through") << 10 << seeThrough << false;
    QTest::newRow("style sheet on the parent") << 0 << sheet << false;
  }
  void opaqueOnlyOverItsParentsSolidFill() {
    QFETCH(int, margin);
    QFETCH(std::function<void(QWidget&)>, change);
    QFETCH(bool, opaque);
    // Keeps what each paint of it was asked to cover.
    struct Parent : QWidget {
      using QWidget::QWidget;
      // Holds every region the parent was asked to paint; the parent draws nothing itself, its
      // auto-fill does.
      QRegion painted;
      void paintEvent(QPaintEvent* e) override { painted += e->region(); }
    };
    QWidget window;
    window.resize(300, 260);
    auto* parent = new Parent(&window);
    parent->setAutoFillBackground(true);
    QPalette p = parent->palette();
    p.setColor(QPalette::Window, QColor(0xFF, 0xEB, 0xEE));
    parent->setPalette(p);
    parent->resize(window.size());
    auto* card = new CardSurface(parent, QColor(255, 255, 255, 204), margin);
    card->setGeometry(20, 30, 260, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The change comes after the first paint, so the card must notice it later.
    change(*parent);
    // Pending events run so the palette or style change reaches the card before its attribute is
    // checked.
    QCoreApplication::processEvents();
    QCOMPARE(card->testAttribute(Qt::WA_OpaquePaintEvent), opaque);

    // Cleared so that only the repaint below is recorded.
    parent->painted = QRegion();
    // repaint paints at once; if the card is not opaque, the parent's area under it is painted
    // first and recorded.
    card->repaint();
    // An opaque card keeps the parent's paint out of its area; a see-through one does not.
    QCOMPARE(parent->painted.intersects(card->geometry()), !opaque);

    // The screen shows the pixels of the card painted see-through over its parent's paint.
    card->setAttribute(Qt::WA_OpaquePaintEvent, false);
    // With the attribute off, window.grab renders the parent's fill under the card; the screen,
    // painted while the card could be opaque, must show the same pixels.
    QCOMPARE(onScreen(window), window.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied));
  }

  // A parent that stops filling without telling the card: its next paint finds no
  // backdrop and the card turns see-through, painted again.
  void unseenChangeOfTheBackdropIsMendedOnTheNextPaint() {
    QWidget parent;
    parent.setAutoFillBackground(true);
    QPalette p = parent.palette();
    p.setColor(QPalette::Window, QColor(0xFF, 0xFD, 0xE7));
    parent.setPalette(p);
    parent.resize(300, 260);
    auto* card = new CardFrame(&parent);
    card->setGeometry(20, 30, 260, 200);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    // Over the parent's solid fill the card starts opaque.
    QVERIFY(card->testAttribute(Qt::WA_OpaquePaintEvent));
    auto* picture = new QWidget(&parent);
    picture->setGeometry(card->geometry());
    picture->setAutoFillBackground(true);
    picture->show();
    // After show, stackUnder puts the filled picture between the parent's fill and the card.
    picture->stackUnder(card);
    // The synchronous repaint is the card's next paint, where it looks for its backdrop again.
    card->repaint();
    QVERIFY(!card->testAttribute(Qt::WA_OpaquePaintEvent));
    QImage expected(parent.size(), QImage::Format_ARGB32_Premultiplied);
    // Expected is the parent's fill, then the picture's own fill colour, then the card blended
    // over both.
    expected.fill(parent.palette().color(QPalette::Window));
    {
      QPainter q(&expected);
      q.fillRect(picture->geometry(), picture->palette().color(QPalette::Window));
      q.setRenderHint(QPainter::Antialiasing);
      q.setPen(Qt::NoPen);
      q.setBrush(QColor(255, 255, 255, 204));
      q.drawRoundedRect(QRectF(card->geometry()), 10, 10);
    }
    // QTRY_COMPARE retries until the screen matches or the timeout passes, since the see-through
    // repaint may reach the screen only after queued events.
    QTRY_COMPARE(onScreen(parent), expected);
  }
};

QTEST_MAIN(CardPaintTest)
#include "card_paint_test.moc"
