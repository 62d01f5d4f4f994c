// The wiki's three tile grids at common window sizes and in every language, with each
// filter chip chosen alone and each star chip paired with every chip of another kind: each lays its tiles out in the
// column count of the window's width, the cells filling the row, and once laid out stays so: no tile moves and the
// scroll bar neither comes nor goes while nothing happens.

#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>
#include <vector>

#include "calc/global_state.h"
#include "calc/variables.h"
#include "pages/wiki_grid_page.h"
#include "pages/wiki_page.h"
#include "pages/wiki_tile_grid.h"
#include "platform/translator.h"
#include "services/navigation.h"
#include "shell/panels.h"
#include "support/at_rest.h"
#include "support/catalogue_load.h"
#include "support/scoped_platform.h"

using namespace talmora;

namespace {

// One grid of the wiki in a window of its own, with the chips it was given chosen.
struct GridWindow {
  QString name;
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  WikiGridPage* page = nullptr;

  TileGridView* grid() const { return page->grid(); }

  // Where every tile stands, and whether the bar shows.
  struct Layout {
    std::vector<QRect> tiles;
    bool bar = false;
    bool operator==(const Layout&) const = default;
  };
  Layout layout() const {
    Layout out{{}, grid()->verticalScrollBar()->isVisible()};
    for (int row = 0; row < grid()->model()->rowCount(); ++row)
      out.tiles.push_back(grid()->visualRect(grid()->model()->index(row, 0)));
    return out;
  }

  // Tiles in the first row.
  int firstRow() const {
    const Layout l = layout();
    int n = 0;
    while (n < static_cast<int>(l.tiles.size()) && l.tiles[n].top() == l.tiles.front().top()) ++n;
    return n;
  }
};

QString chipName(const wiki::Chip& chip) {
  static const char* kinds[] = {"rarity", "element", "weapon type"};
  return QStringLiteral("%1 %2").arg(QLatin1String(kinds[static_cast<int>(chip.kind)])).arg(chip.value);
}

}  // namespace

class WikiGridRestTest : public QObject {
  Q_OBJECT

  test::ScopedPreferences prefs_;
  std::vector<std::unique_ptr<GridWindow>> windows_;

  // Every chip of the character and weapon grids alone and each star chip with every chip of
  // another kind, each grid with none, and the set grid.
  void openGrids() {
    const std::pair<int, wiki::GridKind> tabs[] = {
        {0, wiki::GridKind::characters}, {1, wiki::GridKind::weapons}, {2, wiki::GridKind::artifacts}};
    for (const auto& [tab, kind] : tabs) {
      std::vector<std::vector<wiki::Chip>> choices{{}};
      const std::vector<wiki::Chip> chips = wiki::gridChips(kind);
      for (const wiki::Chip& c : chips) choices.push_back({c});
      for (const wiki::Chip& star : chips)
        for (const wiki::Chip& other : chips)
          if (star.kind == wiki::ChipKind::rarity && other.kind != wiki::ChipKind::rarity)
            choices.push_back({star, other});
      for (const std::vector<wiki::Chip>& chosen : choices) {
        auto g = std::make_unique<GridWindow>();
        auto* col = new QVBoxLayout(g->window.get());
        col->setContentsMargins(0, 0, 0, 0);
        auto* stack = new PageStack(g->window.get());
        stack->addWidget(new QWidget(stack));
        col->addWidget(stack);
        g->window->resize(1600, 1000);
        g->window->show();
        QVERIFY(QTest::qWaitForWindowExposed(g->window.get()));
        openPage(stack->widget(0), PageId::wiki);
        auto* wiki = stack->currentWidget()->findChild<WikiPage*>();
        QVERIFY(wiki);
        wiki->setCurrentTab(tab);
        g->page = wiki->currentGrid();
        QVERIFY(g->page);
        QStringList names;
        for (const wiki::Chip& c : chosen) {
          g->page->toggleChip(c);
          names << chipName(c);
        }
        g->name = QStringLiteral("tab %1, %2")
                      .arg(tab)
                      .arg(names.isEmpty() ? QStringLiteral("no chip") : names.join(QStringLiteral(" + ")));
        windows_.push_back(std::move(g));
      }
    }
  }

private slots:
  void initTestCase() {
    installPanels();
    Translator::instance().setLocale("en", nullptr);
    GlobalState::instance().reset();
    resetValues();
    test::loadCatalogueFrom(TALMORA_SOURCE_DIR);
    openGrids();
  }

  void cleanupTestCase() { windows_.clear(); }

  // The windows are resized together; each size is watched once for all grids, in each
  // language (its chip texts set the chip row's height, and so the room left for the tiles).
  void columnsAndRest_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QSize>("size");
    for (const char* language : {"en", "zh", "ja"})
      for (const QSize s : {QSize(599, 800), QSize(600, 800), QSize(904, 800), QSize(999, 800), QSize(1000, 800),
                            QSize(1100, 850), QSize(1200, 800), QSize(1200, 900), QSize(1280, 800), QSize(1280, 1024),
                            QSize(1366, 768), QSize(1440, 900), QSize(1600, 900), QSize(1600, 1000), QSize(1920, 1080)})
        QTest::newRow(
            qPrintable(QStringLiteral("%1 %2x%3").arg(QLatin1String(language)).arg(s.width()).arg(s.height())))
            << QString::fromLatin1(language) << s;
  }
  void columnsAndRest() {
    QFETCH(QString, language);
    QFETCH(QSize, size);
    if (Translator::instance().locale() != language) Translator::instance().setLocale(language, nullptr);
    const int columns = wiki::gridColumns(size.width());
    for (auto& g : windows_) g->window->resize(size);
    // The layouts a resize posts, the delayed one included.
    test::finishQueuedWork();  // false when something keeps moving: the watch below names it
    std::vector<GridWindow::Layout> settled;
    QStringList faults;
    for (auto& g : windows_) {
      settled.push_back(g->layout());
      TileGridView* grid = g->grid();
      const int tiles = grid->model()->rowCount();
      if (g->firstRow() != std::min(tiles, columns))
        faults << QStringLiteral("%1: %2 tiles in the first row, not %3").arg(g->name).arg(g->firstRow()).arg(columns);
      // The cells fill the row: at most a pixel a column is left at its end.
      const int left = grid->viewport()->width() - columns * grid->gridSize().width();
      if (left < 0 || left > columns)
        faults << QStringLiteral("%1: %2 px left at the row's end").arg(g->name).arg(left);
      const QScrollBar* bar = grid->verticalScrollBar();
      if (!bar->isVisible() && bar->maximum() > 0)
        faults << QStringLiteral("%1: tiles out of reach without a scroll bar").arg(g->name);
    }
    // Nothing moves while the program rests.
    QElapsedTimer clock;
    clock.start();
    std::vector<bool> moved(windows_.size(), false);
    while (clock.elapsed() < 500) {
      QTest::qWait(20);
      for (std::size_t i = 0; i < windows_.size(); ++i) moved[i] = moved[i] || windows_[i]->layout() != settled[i];
    }
    for (std::size_t i = 0; i < windows_.size(); ++i)
      if (moved[i])
        faults << QStringLiteral("%1: the tiles or the scroll bar moved at rest (bar %2 after the resize)")
                      .arg(windows_[i]->name, settled[i].bar ? QStringLiteral("shown") : QStringLiteral("hidden"));
    if (!faults.isEmpty()) qInfo().noquote() << faults.join(QLatin1Char('\n'));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults").arg(faults.size())));
  }
};

QTEST_MAIN(WikiGridRestTest)
#include "wiki_grid_rest_test.moc"
