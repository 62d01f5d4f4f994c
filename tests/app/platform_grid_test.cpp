#include <QtTest>

#include "platform/responsive_grid.h"

Q_DECLARE_METATYPE(talmora::GridBreakpoints)

using namespace talmora;

namespace {

// A cell of a given natural height.
class Box : public QWidget {
public:
  Box(int h, QWidget* parent) : QWidget(parent), h_(h) {}
  QSize sizeHint() const override { return {50, h_}; }

private:
  int h_;
};

// The lines of cells as the layout placed them: cells of one line share their top.
QList<QList<int>> linesOf(const QList<QWidget*>& cells) {
  QList<QList<int>> lines;
  int lastTop = -1;
  for (int i = 0; i < cells.size(); ++i) {
    if (cells[i]->width() == 0) continue;
    if (cells[i]->y() != lastTop) lines.append(QList<int>());
    lastTop = cells[i]->y();
    lines.last().append(i);
  }
  return lines;
}

}  // namespace

class PlatformGridTest : public QObject {
  Q_OBJECT

private slots:
  void cleanup() { GridSettings::instance().setBreakpoints({}); }

  void tiers_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("tier");
    QTest::newRow("0") << 0 << int(GridTier::xs);
    QTest::newRow("575") << 575 << int(GridTier::xs);
    QTest::newRow("576") << 576 << int(GridTier::sm);
    QTest::newRow("767") << 767 << int(GridTier::sm);
    QTest::newRow("768") << 768 << int(GridTier::md);
    QTest::newRow("991") << 991 << int(GridTier::md);
    QTest::newRow("992") << 992 << int(GridTier::lg);
    QTest::newRow("1199") << 1199 << int(GridTier::lg);
    QTest::newRow("1200") << 1200 << int(GridTier::xl);
    QTest::newRow("2560") << 2560 << int(GridTier::xl);
  }
  void tiers() {
    QFETCH(int, width);
    QFETCH(int, tier);
    QCOMPARE(int(gridTier(width, GridBreakpoints{})), tier);
  }

  // Four panels spanning 12/6/3 and a footer spanning 12, as the main window lays them out.
  void panelsFollowTheWindowWidth_data() {
    QTest::addColumn<GridBreakpoints>("breakpoints");
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<QList<int>>>("lines");
    const GridBreakpoints start{};
    const GridBreakpoints detail{600, 905, 905, 905};
    const QList<QList<int>> stacked{{0}, {1}, {2}, {3}, {4}};
    const QList<QList<int>> twoByTwo{{0, 1}, {2, 3}, {4}};
    const QList<QList<int>> oneRow{{0, 1, 2, 3}, {4}};
    QTest::newRow("500") << start << 500 << stacked;
    QTest::newRow("991") << start << 991 << stacked;
    QTest::newRow("992") << start << 992 << twoByTwo;
    QTest::newRow("1199") << start << 1199 << twoByTwo;
    QTest::newRow("1200") << start << 1200 << oneRow;
    QTest::newRow("replaced 904") << detail << 904 << stacked;
    QTest::newRow("replaced 905") << detail << 905 << oneRow;
    QTest::newRow("replaced 1000") << detail << 1000 << oneRow;
  }
  void panelsFollowTheWindowWidth() {
    QFETCH(GridBreakpoints, breakpoints);
    QFETCH(int, width);
    QFETCH(QList<QList<int>>, lines);
    GridSettings::instance().setBreakpoints(breakpoints);

    QWidget window;
    auto* grid = new ResponsiveGridLayout(&window);
    const GridSpan panel{12, 12, 12, 6, 3};
    QList<QWidget*> cells;
    const int heights[] = {300, 120, 200, 250, 40};
    for (int i = 0; i < 5; ++i) {
      cells << new Box(heights[i], &window);
      grid->addWidget(cells.last(), i < 4 ? panel : GridSpan::all(12));
    }
    window.resize(width, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    grid->activate();

    QCOMPARE(linesOf(cells), lines);
    // Cells on a line share its top, keep their own height and share the width by span.
    const int columns = 12 / lines.first().size();
    for (int i : lines.first()) {
      QCOMPARE(cells[i]->y(), 0);
      QCOMPARE(cells[i]->height(), heights[i]);
      QVERIFY(qAbs(cells[i]->width() - width * columns / 12) <= 1);
    }
    // The next line starts under the tallest cell of the one above.
    int tallest = 0;
    for (int i : lines.first()) tallest = qMax(tallest, heights[i]);
    QCOMPARE(cells[lines[1].first()]->y(), tallest);
    QCOMPARE(cells[4]->width(), width);
    // The cells of a line cover it edge to edge.
    const QWidget* last = cells[lines.first().last()];
    QCOMPARE(last->x() + last->width(), width);
  }

  // Replacing the breakpoints lays out the grids on screen again.
  void replacedBreakpointsApplyToLiveGrids() {
    QWidget window;
    auto* grid = new ResponsiveGridLayout(&window);
    QList<QWidget*> cells;
    for (int i = 0; i < 4; ++i) {
      cells << new Box(100, &window);
      grid->addWidget(cells.last(), GridSpan{12, 12, 12, 6, 3});
    }
    window.resize(1000, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(linesOf(cells).size(), 2);
    GridSettings::instance().setBreakpoints({600, 905, 905, 905});
    QTRY_COMPARE(linesOf(cells).size(), 1);
  }

  // A cell whose span would pass 12 starts a line; span 0 hides a cell in that tier.
  void wrappingAndHiddenCells() {
    QWidget window;
    auto* grid = new ResponsiveGridLayout(&window);
    grid->setTierFromWindow(false);
    QList<QWidget*> cells;
    const QList<GridSpan> spans{GridSpan::all(4), GridSpan::all(4), GridSpan{12, 12, 12, 12, 0}, GridSpan::all(5),
                                GridSpan::all(3)};
    for (const GridSpan& s : spans) {
      cells << new Box(50, &window);
      grid->addWidget(cells.last(), s);
    }
    window.resize(1200, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    grid->activate();
    QCOMPARE(cells[2]->width(), 0);
    QCOMPARE(linesOf(cells), (QList<QList<int>>{{0, 1}, {3, 4}}));
    QCOMPARE(grid->heightForWidth(1200), 100);

    window.resize(800, 400);  // large tier no more: the third cell shows on its own line
    QTRY_COMPARE(cells[2]->width(), 800);
    QCOMPARE(linesOf(cells), (QList<QList<int>>{{0, 1}, {2}, {3, 4}}));
    QCOMPARE(grid->heightForWidth(800), 150);
  }

  void spacingLeavesGapsInside() {
    QWidget window;
    auto* grid = new ResponsiveGridLayout(&window);
    grid->setTierFromWindow(false);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(20);
    QList<QWidget*> cells;
    for (int i = 0; i < 3; ++i) {
      cells << new Box(30, &window);
      grid->addWidget(cells.last(), GridSpan::all(6));
    }
    window.resize(600, 200);
    window.show();
    grid->activate();
    QCOMPARE(cells[0]->geometry(), QRect(0, 0, 290, 30));
    QCOMPARE(cells[1]->geometry(), QRect(300, 0, 300, 30));
    QCOMPARE(cells[2]->y(), 50);
  }
};

QTEST_MAIN(PlatformGridTest)
#include "platform_grid_test.moc"
