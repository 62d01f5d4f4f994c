/*
 * Checks that castShadow, which paints a picture and its blurred shadow into one image sized by
 * shadowBounds, matches what a QGraphicsDropShadowEffect draws over the same backdrop to within
 * one channel step. Painted draws through a stored callback, so one paint feeds both the effect
 * side and castShadow, and Backdrop puts a diagonal gradient under both. A second test follows the
 * floating action button's face widget through resizing, colour changes, pressing, opening the
 * menu, hiding and deletion.
 */
#include <QGraphicsDropShadowEffect>
#include <QLinearGradient>
#include <QPainter>
#include <QtTest>

#include <algorithm>
#include <functional>

#include "platform/action_menu.h"
#include "platform/cast_shadow.h"
#include "image_diff.h"

using namespace talmora;
using test::largestDifference;

namespace {

using Paint = std::function<void(QPainter&, QSize)>;

// Paints a gradient, so that a shadow blended over it shows any rounding of its own.
class Backdrop : public QWidget {
public:
  using QWidget::QWidget;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // The gradient runs corner to corner, so each pixel has a different backdrop colour and any
    // error in blending the shadow shows.
    QLinearGradient g(0, 0, width(), height());
    g.setColorAt(0, QColor(250, 240, 200));
    g.setColorAt(1, QColor(30, 90, 160));
    p.fillRect(rect(), g);
  }
};

class Painted : public QWidget {
public:
  // Keeps the callback; each paint calls it with the widget's current size.
  Painted(QWidget* parent, Paint paint) : QWidget(parent), paint_(std::move(paint)) {}

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paint_(p, size());
  }

private:
  Paint paint_;
};

}  // namespace

class CastShadowTest : public QObject {
  Q_OBJECT
private slots:
  // What a cast shadow draws over a backdrop is what the effect draws there.
  void drawsWhatTheEffectDraws_data() {
    QTest::addColumn<Paint>("paint");
    QTest::addColumn<qreal>("blur");
    QTest::addColumn<QPointF>("offset");
    QTest::newRow("disc") << Paint([](QPainter& p, QSize s) {
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0xE9, 0x1E, 0x63));
      p.drawEllipse(QRect(QPoint(), s).adjusted(1, 1, -1, -1));
    }) << qreal(12) << QPointF(0, 2);
    QTest::newRow("bar") << Paint([](QPainter& p, QSize s) { p.fillRect(QRect(QPoint(), s), Qt::white); }) << qreal(6)
                         << QPointF(0, 2);
    QTest::newRow("translucent") << Paint([](QPainter& p, QSize s) {
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(QPen(QColor(20, 20, 20, 160), 3));
      p.setBrush(QColor(40, 200, 90, 120));
      p.drawRoundedRect(QRectF(QPointF(), s).adjusted(2, 2, -2, -2), 9, 9);
    }) << qreal(8) << QPointF(3, -1);
  }
  void drawsWhatTheEffectDraws() {
    QFETCH(Paint, paint);
    QFETCH(qreal, blur);
    QFETCH(QPointF, offset);
    // The look holds blur, offset and colour, in that order, as read back below.
    const ShadowLook look{blur, offset, QColor(0, 0, 0, 90)};
    const QSize size(56, 40);
    // At (37, 45) in a 140 by 140 backdrop, the shadow has room on every side.
    const QPoint at(37, 45);

    Backdrop withEffect;
    withEffect.resize(140, 140);
    auto* source = new Painted(&withEffect, paint);
    source->setGeometry(QRect(at, size));
    auto* effect = new QGraphicsDropShadowEffect(source);
    effect->setBlurRadius(look.blur);
    effect->setOffset(look.offset);
    effect->setColor(look.color);
    // The effect is parented to the source and set on it, so it goes with the source.
    source->setGraphicsEffect(effect);

    Backdrop withCast;
    withCast.resize(140, 140);
    // castShadow runs the same paint the effect side uses, at the same size.
    const QImage cast = castShadow(size, 1.0, look, [&](QPainter& p) { paint(p, size); });
    const QRect bounds = shadowBounds(size, look);
    // The image is exactly the bounds, and the bounds hold the source rectangle, so nothing of the
    // source is cut off.
    QCOMPARE(cast.size(), bounds.size());
    QVERIFY(bounds.contains(QRect(QPoint(), size)));
    auto* face = new Painted(&withCast, [&](QPainter& p, QSize) { p.drawImage(0, 0, cast); });
    // Bounds are relative to the source's origin, so moving them by `at` puts the source part of
    // the image where the effect's source sits.
    face->setGeometry(bounds.translated(at));

    Backdrop plain;
    plain.resize(140, 140);
    const QImage a = withEffect.grab().toImage();
    const QImage b = withCast.grab().toImage();
    // Guards against both sides drawing nothing: the effect side must differ from the bare
    // backdrop by more than 20 somewhere.
    QVERIFY(largestDifference(a, plain.grab().toImage()) > 20);  // the source and its shadow show
    // One step of difference is allowed for rounding; the message prints the largest difference
    // found.
    QVERIFY2(largestDifference(a, b) <= 1, qPrintable(QString::number(largestDifference(a, b))));
  }

  // The floating button draws through a face under it: where the button is, the face
  // follows it, lies right under it (over the open menu's overlay) and shows its state.
  void floatingButtonFaceFollowsTheButton() {
    Backdrop host;
    host.resize(320, 300);
    auto* menu = new ActionMenu(&host);
    menu->setColors(QColor(0xE9, 0x1E, 0x63), Qt::white);
    menu->setEntries({{QIcon(), "One", [] {}}});
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // The face is a child of host, found by its object name, so it is a sibling of the button.
    auto* face = host.findChild<QWidget*>("actionMenuFace");
    QVERIFY(face);
    const auto faceRect = [&] {
      // The face covers the shadow bounds of a 12 blur and (0, 2) offset around the button, moved
      // to the button's position.
      return shadowBounds(menu->size(), {12, QPointF(0, 2), QColor()}).translated(menu->pos());
    };
    QCOMPARE(face->geometry(), faceRect());
    QVERIFY(face->isVisible());
    // A point on the disc off its mark.
    const auto disc = [&] { return host.grab().toImage().pixel(menu->geometry().center() + QPoint(-16, 5)); };
    QCOMPARE(disc(), QColor(0xE9, 0x1E, 0x63).rgb());

    host.resize(400, 360);
    // The button stays 16 px from the bottom-right corner; bottomRight is inclusive, hence 400 -
    // 16 - 1 = 383.
    QCOMPARE(menu->geometry().bottomRight(), QPoint(400 - 16 - 1, 360 - 16 - 1));
    QCOMPARE(face->geometry(), faceRect());

    menu->setColors(QColor(0x4C, 0xAF, 0x50), Qt::white);
    QCOMPARE(disc(), QColor(0x4C, 0xAF, 0x50).rgb());
    menu->setDown(true);
    // Pressed, the disc shows its colour made darker by 115.
    QCOMPARE(disc(), QColor(0x4C, 0xAF, 0x50).darker(115).rgb());
    menu->setDown(false);

    // Open: overlay, face, button, bottom to top; the disc is not dimmed.
    menu->open();
    const QObjectList order = host.children();
    // host.children() lists siblings in stacking order, bottom first, so the overlay sits under
    // the face and the face directly under the button.
    QVERIFY(order.indexOf(menu->overlay()) < order.indexOf(face));
    QCOMPARE(order.indexOf(face) + 1, order.indexOf(menu));
    QCOMPARE(disc(), QColor(0x4C, 0xAF, 0x50).rgb());
    menu->close();

    menu->hide();
    // Hiding the button hides its face, and showing it shows the face again.
    QVERIFY(!face->isVisible());
    menu->show();
    QVERIFY(face->isVisible());
    // Hidden before its host shows, it stays hidden with its face.
    Backdrop later;
    auto* hidden = new ActionMenu(&later);
    hidden->hide();
    later.show();
    QVERIFY(QTest::qWaitForWindowExposed(&later));
    QVERIFY(!later.findChild<QWidget*>("actionMenuFace")->isVisible());
    delete menu;
    // Deleting the button also removes its face from host.
    QVERIFY(!host.findChild<QWidget*>("actionMenuFace"));
  }
};

QTEST_MAIN(CastShadowTest)
#include "cast_shadow_test.moc"
