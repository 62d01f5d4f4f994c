// A row wider than its cell: a visible standard scroll bar, moved by sideways turns
// of the wheel and by shift + wheel; plain turns, over the row or its bar, go on to the
// column around it.
#include <QLabel>
#include <QProxyStyle>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>

#include "widgets/h_scroll_row.h"

using namespace talmora;

class WidgetsScrollRowTest : public QObject {
  Q_OBJECT
private slots:
  void wideRowScrollsWithShiftAndWheel() {
    QScrollArea outer;
    auto* column = new QWidget;
    auto* lay = new QVBoxLayout(column);
    auto* row = new HScrollRow(column);
    auto* wide = new QLabel("Non-Crit: 12345.6   Expectation: 23456.7   Crit: 34567.8");
    wide->setMinimumWidth(900);
    row->column()->addWidget(wide);
    lay->addWidget(row);
    auto* tall = new QWidget;
    tall->setMinimumHeight(1200);
    lay->addWidget(tall);
    outer.setWidget(column);
    outer.setWidgetResizable(true);
    outer.resize(300, 400);
    outer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&outer));

    QScrollBar* bar = row->horizontalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    QVERIFY(bar->isVisible());
    QVERIFY(bar->height() >= 8);  // a standard bar, not a hairline
    QVERIFY(bar->styleSheet().isEmpty());
    QCOMPARE(bar->value(), 0);

    const QPointF at(20, 10);
    const auto wheelOver = [&](QWidget* over, QPoint delta, Qt::KeyboardModifiers mods) {
      const QPointF pos = over == row->viewport() ? at : QPointF(over->rect().center());
      QWheelEvent e(pos, over->mapToGlobal(pos), QPoint(), delta, Qt::NoButton, mods, Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(over, &e);
    };
    const auto wheel = [&](QPoint delta, Qt::KeyboardModifiers mods) { wheelOver(row->viewport(), delta, mods); };
    wheel(QPoint(0, -120), Qt::ShiftModifier);
    QVERIFY(bar->value() > 0);
    const int afterShift = bar->value();
    wheel(QPoint(-120, 0), Qt::NoModifier);
    QVERIFY(bar->value() > afterShift);
    // A plain turn scrolls the column, not the row.
    const int rowValue = bar->value();
    wheel(QPoint(0, -120), Qt::NoModifier);
    QCOMPARE(bar->value(), rowValue);
    const int columnValue = outer.verticalScrollBar()->value();
    QVERIFY(columnValue > 0);
    // Over the row's own bar too: a plain turn scrolls the column, a sideways one the row.
    wheelOver(bar, QPoint(0, -120), Qt::NoModifier);
    QCOMPARE(bar->value(), rowValue);
    QVERIFY(outer.verticalScrollBar()->value() > columnValue);
    wheelOver(bar, QPoint(-120, 0), Qt::NoModifier);
    QVERIFY(bar->value() > rowValue);
  }

  // The row's bar keeps its size hint between layouts, and takes a new one with a new
  // style: the row grows by the new bar's height.
  void barHeightFollowsTheStyle() {
    struct WideBars : QProxyStyle {
      int pixelMetric(PixelMetric m, const QStyleOption* o, const QWidget* w) const override {
        return m == PM_ScrollBarExtent ? 31 : QProxyStyle::pixelMetric(m, o, w);
      }
    };
    QWidget column;
    auto* lay = new QVBoxLayout(&column);
    auto* row = new HScrollRow(&column);
    auto* wide = new QLabel("Non-Crit: 12345.6   Expectation: 23456.7   Crit: 34567.8");
    wide->setMinimumWidth(900);
    row->column()->addWidget(wide);
    lay->addWidget(row);
    column.resize(300, 200);
    column.show();
    QVERIFY(QTest::qWaitForWindowExposed(&column));
    QScrollBar* bar = row->horizontalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    QScrollBar plain(Qt::Horizontal);
    QCOMPARE(bar->sizeHint(), plain.sizeHint());
    const int before = row->sizeHint().height();

    WideBars style;
    bar->setStyle(&style);
    plain.setStyle(&style);
    QCOMPARE(bar->sizeHint(), plain.sizeHint());
    QCOMPARE(bar->sizeHint().height(), 31);
    QCOMPARE(row->sizeHint().height(), before - QScrollBar(Qt::Horizontal).sizeHint().height() + 31);
    bar->setStyle(nullptr);
  }

  // A frameless row draws nothing of its own; one given a frame or a sheet with a border
  // draws it around its content.
  void drawsOnlyTheFrameItIsGiven_data() {
    QTest::addColumn<int>("shape");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<bool>("bordered");
    QTest::newRow("frameless") << int(QFrame::NoFrame) << QString() << false;
    QTest::newRow("box frame") << int(QFrame::Box) << QString() << true;
    QTest::newRow("sheet border") << int(QFrame::NoFrame) << QString("QFrame { border: 3px solid red; }") << true;
  }
  void drawsOnlyTheFrameItIsGiven() {
    QFETCH(int, shape);
    QFETCH(QString, sheet);
    QFETCH(bool, bordered);
    QWidget host;
    host.setAutoFillBackground(true);
    QPalette pal = host.palette();
    pal.setColor(QPalette::Window, QColor(10, 200, 30));
    host.setPalette(pal);
    auto* row = new HScrollRow(&host);
    row->column()->addWidget(new QLabel("Crit: 34567.8"));
    row->setFrameShape(QFrame::Shape(shape));
    row->setStyleSheet(sheet);
    row->setGeometry(10, 10, 220, 60);
    host.resize(240, 80);
    const QImage shot = host.grab().toImage();
    // The row's left edge, near its top: clear of the label's centred text.
    const QColor edge = shot.pixelColor(10, 12);
    QCOMPARE(edge != QColor(10, 200, 30), bordered);
  }
};

QTEST_MAIN(WidgetsScrollRowTest)
#include "widgets_scroll_row_test.moc"
