// Scroll bars copied from the cache look exactly as drawn, in every state, and a
// changed state never shows a stale picture.

#include <QScrollBar>
#include <QStyleFactory>
#include <QtTest>

#include <memory>

#include "platform/scroll_bar_style.h"

using namespace talmora;

namespace {

QImage picture(QScrollBar& bar) { return bar.grab().toImage().convertToFormat(QImage::Format_ARGB32); }

}  // namespace

class ScrollBarStyleTest : public QObject {
  Q_OBJECT
private slots:
  void sameAsDrawn_data() {
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("sideways row") << int(Qt::Horizontal) << QSize(320, 14) << 200 << true;
    QTest::newRow("column") << int(Qt::Vertical) << QSize(14, 800) << 1500 << true;
    QTest::newRow("column of uneven height") << int(Qt::Vertical) << QSize(14, 203) << 900 << true;
    QTest::newRow("nothing to scroll") << int(Qt::Vertical) << QSize(14, 300) << 0 << true;
    QTest::newRow("disabled") << int(Qt::Horizontal) << QSize(200, 14) << 50 << false;
  }
  void sameAsDrawn() {
    QFETCH(int, orientation);
    QFETCH(QSize, size);
    QFETCH(int, maximum);
    QFETCH(bool, enabled);
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
    ScrollBarCacheStyle cached;
    cached.setBaseStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QScrollBar drawn(static_cast<Qt::Orientation>(orientation));
    QScrollBar copied(static_cast<Qt::Orientation>(orientation));
    drawn.setStyle(plain.get());
    copied.setStyle(&cached);
    for (QScrollBar* bar : {&drawn, &copied}) {
      bar->resize(size);
      bar->setRange(0, maximum);
      bar->setPageStep(100);
      bar->setEnabled(enabled);
    }
    // Each position twice: drawn into the cache, then copied from it.
    for (int value : {0, maximum / 2, maximum, maximum / 2}) {
      drawn.setValue(value);
      copied.setValue(value);
      const QImage expected = picture(drawn);
      QCOMPARE(picture(copied), expected);
      QCOMPARE(picture(copied), expected);
    }
  }
};

QTEST_MAIN(ScrollBarStyleTest)
#include "scroll_bar_style_test.moc"
