// The laptop sweep's checks (layout_sweep.h) catch the faults they name, each on a small
// window that holds one; and in the main window an up and down turn of the wheel over
// any row that scrolls sideways, or over its bar, scrolls the column and moves no row.

#include <QPushButton>
#include <QVBoxLayout>

#include "layout_sweep.h"
#include "catalogue/character_ids.h"
#include "lines/panel_model.h"
#include "widgets/scroll_area.h"

using namespace talmora;
using namespace talmora::test;
using namespace talmora::test::sweep;

namespace {

// Whether the walk named a fault whose reason says `what`.
bool names(const Walk& walk, const QString& what) {
  return std::any_of(walk.faults.begin(), walk.faults.end(),
                     [&what](const Fault& f) { return f.reason.contains(what); });
}

QString listed(const Walk& walk) {
  QStringList out;
  for (const Fault& f : walk.faults) out << f.text + QStringLiteral(": ") + f.reason;
  return out.join(QLatin1Char('\n'));
}

// A column that scrolls, holding `row` above a tall block.
struct Column {
  QScrollArea outer;
  QWidget* content = new QWidget;
  QVBoxLayout* lay = new QVBoxLayout(content);

  explicit Column(QWidget* row, int width = 300) {
    lay->addWidget(row);
    auto* tall = new QWidget;
    tall->setMinimumHeight(1200);
    lay->addWidget(tall);
    outer.setWidget(content);
    outer.setWidgetResizable(true);
    outer.resize(width, 400);
    outer.show();
    (void)QTest::qWaitForWindowExposed(&outer);
    settle();
  }
};

// A damage row titled `title`: no break in it, so it can neither wrap nor shrink below
// the smallest size.
lines::ItemModel titled(const std::string& title) {
  lines::DamageRow r;
  r.label.parts.push_back({title});
  r.values = {9286.6, 14855.5, 16604.4};
  r.texts = {"9286.6", "14855.5", "16604.4"};
  r.colours = colour::tripletColours(colour::Swatch::blue);
  return r;
}

// Sizes a column's content after the column's width, a turn later (once for however many
// resizes that turn brought): tall at the column's full width, short once its bar narrows
// it; so the bar comes and goes for ever, a turn at a time.
class FlippingContent : public QObject {
public:
  FlippingContent(QScrollArea* area, int full) : area_(area), full_(full) {
    area->viewport()->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Resize && !pending_) {
      pending_ = true;
      QMetaObject::invokeMethod(
          this,
          [this] {
            pending_ = false;
            const int w = area_->viewport()->width();
            area_->widget()->resize(w, w >= full_ ? 1000 : 100);
          },
          Qt::QueuedConnection);
    }
    return false;
  }

private:
  QScrollArea* area_;
  int full_;
  bool pending_ = false;
};

}  // namespace

class LayoutSweepChecksTest : public QObject {
  Q_OBJECT
private slots:
  void init() { Translator::instance().setLocale("en", nullptr); }

  // A title 60 px wider than its row shows its figure only once scrolled: a fault. The
  // same title in a row wide enough passes.
  void figureOutOfViewAtRest() {
    TileStates tiles;
    auto* list = new RowList(RowText::plain, &tiles);
    list->setItems({titled("Frostflake_Arrow_All_9286.6_Frostflake_Arrow_All_14855.5")}, false);
    Column column(list, 120);
    const int title = list->textRect(0, 0).width();
    QVERIFY(title > list->viewRect(0).width());
    for (const int over : {60, -20}) {
      column.outer.resize(column.outer.width() - list->viewRect(0).width() + title - over, 400);
      settle();
      QCOMPARE(list->viewRect(0).width(), title - over);
      if (over > 0) QCOMPARE(list->textRect(0, 0).width(), title);
      Walk walk(QSize(1366, 768));
      walk.window(&column.outer);
      QVERIFY2(names(walk, "figure out of view at rest") == (over > 0), qPrintable(listed(walk)));
    }
  }

  // A sideways strip that an up and down turn moves is a fault; one that passes the turn
  // on to the column is not.
  void rowMovedByTheWheel_data() {
    QTest::addColumn<bool>("ownRule");
    QTest::newRow("the toolkit's strip") << false;
    QTest::newRow("a strip of ours") << true;
  }
  void rowMovedByTheWheel() {
    QFETCH(bool, ownRule);
    auto* strip =
        ownRule ? makeScrollArea(nullptr, {.horizontal = Qt::ScrollBarAsNeeded, .vertical = Qt::ScrollBarAlwaysOff})
                : new QScrollArea;
    strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* wide = new QLabel(QStringLiteral("Non-Crit: 9286.6   Expectation: 14855.5   Crit: 16604.4"));
    wide->setMinimumWidth(900);
    strip->setWidget(wide);
    strip->setFixedHeight(60);
    Column column(strip);
    QVERIFY(strip->horizontalScrollBar()->maximum() > 0);
    Walk walk(QSize(1366, 768));
    walk.window(&column.outer);
    QCOMPARE(names(walk, "moved sideways"), !ownRule);
  }

  // A figure in the element's lightest shade on white is a fault; in black it reads.
  void lowContrast() {
    QWidget window;
    window.setAutoFillBackground(true);
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, Qt::white);
    window.setPalette(pal);
    auto* lay = new QVBoxLayout(&window);
    const QColor inks[] = {QColor(0xFF, 0xEB, 0x3B), Qt::black};
    for (const QColor& ink : inks) {
      auto* l = new QLabel(QStringLiteral("9286.6"));
      l->setStyleSheet(QStringLiteral("color: %1;").arg(ink.name()));
      lay->addWidget(l);
    }
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Walk walk(QSize(1366, 768));
    walk.contrast(&window, {});
    QCOMPARE(walk.faults.size(), std::size_t(1));
    QVERIFY2(walk.faults.front().reason.contains("#ffffeb3b"), qPrintable(listed(walk)));
  }

  // A column that toggles its own scroll bar never comes to rest: a fault. The same column
  // with a content of one size rests.
  void restlessScrollBar_data() {
    QTest::addColumn<bool>("flips");
    QTest::newRow("content sized after the width") << true;
    QTest::newRow("content of one size") << false;
  }
  void restlessScrollBar() {
    QFETCH(bool, flips);
    QScrollArea area;
    area.setFrameShape(QFrame::NoFrame);
    area.setWidget(new QWidget);
    area.widget()->resize(300, 1000);
    area.resize(300, 400);
    FlippingContent flipping(&area, 300);
    if (!flips) area.viewport()->removeEventFilter(&flipping);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    settle();
    Walk walk(QSize(1366, 768));
    rest(walk);
    QVERIFY2(names(walk, "at rest") == flips, qPrintable(listed(walk)));
    if (flips)
      QVERIFY2(std::any_of(walk.faults.begin(), walk.faults.end(),
                           [](const Fault& f) { return f.text.startsWith(QLatin1String("QScrollBar")); }),
               qPrintable(listed(walk)));
  }

  // A bar over a button is a fault; beside it, not.
  void barOverAControl() {
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("Save"), &window);
    button->setGeometry(10, 150, 80, 30);
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* bar = new MessageBar(QStringLiteral("Error: not a build"), MessageKind::error, &window);
    bar->show();
    for (const int y : {140, 20}) {
      bar->setGeometry(0, y, 300, 40);
      Walk walk(QSize(1366, 768));
      walk.uncovered(&window, bar, QStringLiteral("paste error"));
      QCOMPARE(names(walk, "under the paste error bar"), y == 140);
    }
  }

  // The main window at a laptop size, in the default build and in Zhongli's: every
  // horizontal scroll bar and every row that scrolls sideways stays where it stands under
  // an up and down turn, and the column around it scrolls instead.
  void wheelOverEverySidewaysRow() {
    ShellEnv env;
    setupApplication();
    Translator::instance().setLocale("en", nullptr);
    MainWindow w;
    QVERIFY(showLoaded(w, QSize(1366, 768)));
    for (const char* id : {"", kZhongli}) {
      if (*id) {
        selectCharacter(id, userActionHooks());
        GlobalState::instance().updateBuff();
      }
      settle();
      const std::vector<SidewaysRow> rows = sidewaysRows(&w);
      QVERIFY(std::any_of(rows.begin(), rows.end(),
                          [](const SidewaysRow& r) { return qobject_cast<RowList*>(r.over) != nullptr; }));
      for (const SidewaysRow& r : rows) {
        const int before = r.value();
        const auto [after, scrolled] = r.turnDown(&w);
        QVERIFY2(after == before, qPrintable(r.name + QStringLiteral(" moved in ") + id));
        QVERIFY2(scrolled, qPrintable(r.name + QStringLiteral(": the column stayed in ") + id));
      }
    }
  }
};

QTEST_MAIN(LayoutSweepChecksTest)
#include "layout_sweep_checks_test.moc"
