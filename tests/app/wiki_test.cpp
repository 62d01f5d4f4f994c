// The wiki: home tabs, the three grids, the three detail pages, the cards, the
// palette extraction and the missing-data behaviours, on the shipped catalogue
// and on a fixture catalogue (tests/data/wiki).

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QWheelEvent>
#include <QtTest>

#include <memory>

#include "calc/display_helpers.h"
#include "calc/global_state.h"
#include "calc/variables.h"
#include "catalogue/asset_reader.h"
#include "catalogue/logging.h"
#include "catalogue/managers.h"
#include "pages/artifact_page.h"
#include "pages/character_page.h"
#include "pages/weapon_page.h"
#include "pages/wiki_card.h"
#include "pages/wiki_chip_row.h"
#include "pages/wiki_frame.h"
#include "pages/wiki_grid_page.h"
#include "pages/wiki_page.h"
#include "pages/wiki_style.h"
#include "pages/wiki_tile_grid.h"
#include "platform/http_client.h"
#include "platform/image_palette.h"
#include "platform/responsive_grid.h"
#include "platform/theme.h"
#include "platform/translator.h"
#include "services/navigation.h"
#include "services/state_bridge.h"
#include "shell/panels.h"
#include "support/at_rest.h"
#include "support/catalogue_load.h"
#include "support/fake_http_server.h"
#include "support/pointer_drag.h"
#include "support/scoped_platform.h"
#include "widgets/display_helpers.h"
#include "widgets/image_view.h"
#include "widgets/picture_flight.h"
#include "widgets/stop_slider.h"

using namespace talmora;
using talmora::test::FakeHttpServer;
using talmora::test::ScriptedReply;

namespace {

// A rarity chip carries the star count itself; the element and weapon-type chips below carry
// position() of their enum value instead.
constexpr wiki::Chip rarity(int s) { return {wiki::ChipKind::rarity, s}; }
constexpr wiki::Chip element(ElementType e) { return {wiki::ChipKind::element, position(e)}; }
constexpr wiki::Chip weaponType(WeaponType w) { return {wiki::ChipKind::weaponType, position(w)}; }

// Builds the vector<string> that shownIds() is compared with, straight from string literals.
std::vector<std::string> ids(std::initializer_list<const char*> list) { return {list.begin(), list.end()}; }

// A PNG with `top` over its upper half and `bottom` under it.
QByteArray twoColourPng(QRgb top = qRgb(0x8b, 0x10, 0x10), QRgb bottom = qRgb(0x90, 0xc8, 0xf8)) {
  // The 40 x 40 image is split at row 20: rows 0 to 19 keep `top` and rows 20 to 39 are painted
  // `bottom`, so each colour covers exactly half the pixels.
  QImage img(40, 40, QImage::Format_RGB32);
  img.fill(top);
  for (int y = 20; y < 40; ++y)
    for (int x = 0; x < 40; ++x) img.setPixel(x, y, bottom);
  // The image is encoded to PNG in memory, so the fake server can serve these bytes as an image
  // body.
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  return bytes;
}

// A picture whose colours sit at the edges of the page colours' ranges: the dark one a
// yellow at the top of the dark range (white reads on it at 1.4 : 1), the light one a pale
// yellow (the page's ground under the dark name).
QByteArray paleYellowPng() { return twoColourPng(qRgb(229, 229, 0), qRgb(255, 255, 150)); }

// Each shown label of `canvas` against the ground it is drawn on, as drawn: the ground is
// the same spot drawn without the label's text, the ink the pixel that stands out most
// from the ground under it, read against the ground anywhere under the text. The page's
// own ground is `pageGround`.
QStringList unreadableLabels(QWidget* canvas, const QColor& pageGround) {
  // Fills the image with the page ground before rendering only region `r` of the canvas. Spots the
  // canvas leaves unpainted then read as the page's ground rather than uninitialised memory.
  const auto draw = [&](const QRect& r) {
    QImage img(r.size(), QImage::Format_RGB32);
    img.fill(pageGround);
    canvas->render(&img, QPoint(), QRegion(r));
    return img;
  };
  QStringList faults;
  for (QLabel* label : canvas->findChildren<QLabel*>()) {
    const QString text = label->text();
    // Labels that are blank or whitespace-only, and labels hidden relative to the canvas, have no
    // text to judge.
    if (text.trimmed().isEmpty() || !label->isVisibleTo(canvas)) continue;
    // The part its parents leave in sight (a card scrolled out of its row draws nothing).
    QRect r = label->rect();
    // Walks from the label up to the canvas. At each step it moves `r` into the parent's
    // coordinates and clips it to the parent's rect, so at the end `r` is the label's visible part
    // in canvas coordinates.
    for (QWidget* w = label; w != canvas; w = w->parentWidget()) r = r.translated(w->pos()) & w->parentWidget()->rect();
    if (r.isEmpty()) continue;
    // The same spot is drawn twice, with the text and without it, and the text is then put back.
    // Pixels that differ between the two drawings belong to the text alone.
    const QImage shown = draw(r);
    label->setText(QString());
    const QImage ground = draw(r);
    label->setText(text);
    QRect extent;
    double best = 0;
    QColor ink;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) {
        // Pixels that match in both drawings are ground, and they count neither toward the ink nor
        // toward the text's extent.
        if (shown.pixel(x, y) == ground.pixel(x, y)) continue;
        extent |= QRect(x, y, 1, 1);
        // The ink is the changed pixel that contrasts most with its own ground, which picks the
        // core colour of the glyphs over their blended edges.
        if (const double c = contrastRatio(QColor(shown.pixel(x, y)), QColor(ground.pixel(x, y))); c > best) {
          best = c;
          ink = QColor(shown.pixel(x, y));
        }
      }
    const QString name = label->objectName().isEmpty() ? text.left(24) : label->objectName();
    if (extent.isEmpty()) {
      // Wholly in sight and no ink: drawn in its ground's colour. A sliver may hold none.
      if (r.size() == label->size()) faults << QStringLiteral("'%1' draws nothing").arg(name);
      continue;
    }
    // Starts at 21 and falls to the lowest ratio of the ink against any ground pixel inside the
    // text's extent. A gradient or picture under part of the text is therefore judged at its worst
    // spot.
    double worst = 21;
    QColor under;
    for (int y = extent.top(); y <= extent.bottom(); ++y)
      for (int x = extent.left(); x <= extent.right(); ++x)
        if (const double c = contrastRatio(ink, QColor(ground.pixel(x, y))); c < worst) {
          worst = c;
          under = QColor(ground.pixel(x, y));
        }
    // A ratio up to 0.005 below kTextContrast still passes, matching the two decimals that the
    // fault message prints.
    if (worst < kTextContrast - 0.005)
      faults << QStringLiteral("'%1': %2 : 1 (%3 on %4)").arg(name).arg(worst, 0, 'f', 2).arg(ink.name(), under.name());
  }
  return faults;
}
}  // namespace

// Each test builds its own window and page stack. The fake server, the image hosts, the panels and
// the log sink are set up once for the whole class.
class WikiTest : public QObject {
  Q_OBJECT

  test::ScopedPreferences prefs_;
  // Serves the fixture pages' pictures and records every request, so tests can count what was
  // fetched.
  FakeHttpServer server_;
  // Each line the logger writes while a test runs; init clears it so searches see only the current
  // test.
  std::vector<std::string> log_;
  // Owns the whole widget tree; stack_ below is a plain pointer into it and is nulled when the
  // window goes in cleanup.
  std::unique_ptr<QWidget> window_;
  PageStack* stack_ = nullptr;

  // Tests load the shipped catalogue or the fixture one before making pages, and a few switch
  // catalogue partway through.
  void loadCatalogue(const std::string& root) { test::loadCatalogueFrom(root); }
  void shipped() { loadCatalogue(TALMORA_SOURCE_DIR); }
  void fixture() { loadCatalogue(TALMORA_TEST_DATA "/wiki"); }

  // A window of the given size holding a page stack.
  void makeWindow(int w = 1200, int h = 800) { openWindow(w, h); }
  // The blank widget at index 0 is the base that openPage and openWikiDetail are called from, and
  // each page opened on it becomes the stack's current widget. Waiting for exposure gives the
  // widgets real geometry before any test measures them.
  void openWindow(int w, int h) {
    window_ = std::make_unique<QWidget>();
    auto* col = new QVBoxLayout(window_.get());
    col->setContentsMargins(0, 0, 0, 0);
    stack_ = new PageStack(window_.get());
    stack_->addWidget(new QWidget(stack_));
    col->addWidget(stack_);
    window_->resize(w, h);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  // May return nullptr when the opened page holds no WikiPage; callers check the result.
  WikiPage* openWiki() {
    openPage(stack_->widget(0), PageId::wiki);
    auto* page = stack_->currentWidget()->findChild<WikiPage*>();
    return page;
  }

  template <class Page, class Ptr>
  Page* openDetail(const Ptr& entry) {
    openWikiDetail(stack_->widget(0), entry);
    auto* page = stack_->currentWidget()->findChild<Page*>();
    // The detail arrives on a later turn of the event loop.
    if (page)
      (void)QTest::qWaitFor([page] { return !page->isLoading() || page->frame()->failure(); }, test::kEventWaitMs);
    return page;
  }

  void resizeWindow(int w, int h = 800) {
    window_->resize(w, h);
    // One pass of events lets the layouts follow the new size before the caller reads any
    // geometry.
    QCoreApplication::processEvents();
  }

  // Counts only requests whose path starts with /images/, so the other routes the tests add are
  // not counted.
  int imageRequests() const {
    int n = 0;
    for (const auto& r : server_.requests())
      if (r.path.startsWith("/images/")) ++n;
    return n;
  }

private slots:
  void initTestCase() {
    QVERIFY(server_.start());
    // Both image hosts point at the fake server's base URL with a trailing slash, so a picture
    // fetched from either host lands on server_.
    setImageHosts({(server_.baseUrl() + "/").toStdString(), (server_.baseUrl() + "/").toStdString()});
    installPanels();
    logging::logger().setSink([this](const std::string& line) { log_.push_back(line); });
  }

  void cleanupTestCase() {
    // The sink captures `this`, so it is removed, along with the hosts and the asset reader,
    // before the test object goes away.
    logging::logger().setSink({});
    setImageHosts({});
    setAssetReader(nullptr);
  }

  // Resets the language, global state, values and breakpoints, and clears the recorded requests
  // and log lines, so each test's counts and checks start from nothing left by an earlier one.
  void init() {
    Translator::instance().setLocale("en", nullptr);
    GlobalState::instance().reset();
    resetValues();
    StateBridge::instance().attach();
    GridSettings::instance().setBreakpoints({});
    server_.clearRequests();
    log_.clear();
  }

  void cleanup() {
    window_.reset();
    stack_ = nullptr;
  }

  void homeOpensOnCharactersAndForgetsChips() {
    shipped();
    makeWindow();
    WikiPage* wiki = openWiki();
    QVERIFY(wiki);
    // The first QLabel found in the opened page is its header title.
    QCOMPARE(stack_->currentWidget()->findChild<QLabel*>()->text(), QString("Talmora Wiki"));
    QCOMPARE(wiki->currentTab(), 0);
    QCOMPARE(wiki->tabBar()->count(), 3);
    QCOMPARE(wiki->currentGrid()->kind(), wiki::GridKind::characters);
    wiki->currentGrid()->toggleChip(element(ElementType::fire));
    wiki->currentGrid()->toggleChip(rarity(5));
    QCOMPARE(wiki->currentGrid()->filter().chosen.size(), std::size_t(2));
    // Turning to another tab and back drops both chosen chips and unchecks every chip button on
    // the character tab.
    wiki->setCurrentTab(2);
    QCOMPARE(wiki->currentGrid()->kind(), wiki::GridKind::artifacts);
    wiki->setCurrentTab(0);
    QVERIFY(wiki->currentGrid()->filter().chosen.empty());
    for (auto* chip : wiki->currentGrid()->chipRow()->chips()) QVERIFY(!chip->isChecked());
  }

  // The chip row follows the one wheel rule for sideways rows: a sideways turn and shift
  // with the wheel move it; so does a plain turn, as no view scrolling up and down holds
  // the row. Over the row (where a turn over a chip goes on to) or its bar alike.
  void chipRowTakesTheWheel_data() {
    // Six rows: three kinds of turn, each sent over the row's viewport and over its bar.
    QTest::addColumn<QPoint>("angle");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<bool>("overBar");
    for (const bool overBar : {false, true}) {
      const char* on = overBar ? " over the bar" : " over the row";
      QTest::addRow("sideways%s", on) << QPoint(-120, 0) << false << overBar;
      QTest::addRow("shift%s", on) << QPoint(0, -120) << true << overBar;
      QTest::addRow("plain%s", on) << QPoint(0, -120) << false << overBar;
    }
  }
  void chipRowTakesTheWheel() {
    QFETCH(QPoint, angle);
    QFETCH(bool, shift);
    QFETCH(bool, overBar);
    shipped();
    // At 360 wide the character chip row overflows, so its bar has room to move.
    makeWindow(360, 700);
    WikiPage* wiki = openWiki();
    QVERIFY(wiki);
    WikiChipRow* row = wiki->currentGrid()->chipRow();
    QTRY_VERIFY(row->isVisible() && row->horizontalScrollBar()->maximum() > 0);
    QScrollBar* bar = row->horizontalScrollBar();
    QCOMPARE(bar->value(), 0);
    QWidget* over = overBar ? static_cast<QWidget*>(bar) : row->viewport();
    const QPoint at = over->rect().center();
    // Only the angle delta is set, and the pixel delta stays empty, so the row must act on wheel
    // angles alone.
    QWheelEvent wheel(at, over->mapToGlobal(at), QPoint(), angle, Qt::NoButton,
                      shift ? Qt::ShiftModifier : Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(over, &wheel);
    QVERIFY(bar->value() > 0);
  }

  // A drag across the grid turns the tab, and the tab row follows; it opens no tile, and a
  // click still does.
  void dragAcrossTheGridTurnsTheTab() {
    shipped();
    makeWindow(1200, 800);
    WikiPage* wiki = openWiki();
    QVERIFY(wiki);
    QWindow* win = window_->windowHandle();
    const int depth = stack_->depth();
    // Drags at a third of the viewport's height, from one fraction of its width to another, ending
    // `down` pixels lower. The points are mapped into window coordinates because dragThrough works
    // on the window.
    const auto drag = [&](double fromX, double toX, int down) {
      QWidget* view = wiki->currentGrid()->grid()->viewport();
      const QPoint a = view->mapTo(window_.get(), QPoint(int(view->width() * fromX), view->height() / 3));
      const QPoint b = view->mapTo(window_.get(), QPoint(int(view->width() * toX), view->height() / 3 + down));
      test::dragThrough(win, {a, b});
    };
    const wiki::GridKind kinds[] = {wiki::GridKind::characters, wiki::GridKind::weapons, wiki::GridKind::artifacts};
    struct Step {
      double from, to;
      int down, tab;
    };
    // Right to left: the next tab, none past the last; left to right: the previous one.
    // A drag shorter than the swipe's distance, or mostly downwards, keeps the tab.
    const Step steps[] = {
        {0.9, 0.3, 6, 1},  {0.9, 0.3, 6, 2},  {0.9, 0.3, 6, 2}, {0.2, 0.8, 6, 1}, {0.5, 0.5 + 40.0 / 1200, 0, 1},
        {0.2, 0.8, -6, 0}, {0.5, 0.4, 300, 0}};
    // Trace from tab 0: two right-to-left drags reach tabs 1 and 2, and a third stays on 2. Left
    // to right gives 1. A 40/1200-of-width drag keeps 1, left to right gives 0, and a drag 300 px
    // down with a small sideways move keeps 0.
    for (const Step& s : steps) {
      drag(s.from, s.to, s.down);
      QCOMPARE(wiki->currentTab(), s.tab);
      QCOMPARE(wiki->tabBar()->currentIndex(), s.tab);
      QCOMPARE(wiki->currentGrid()->kind(), kinds[s.tab]);
      // An unchanged stack depth shows that no drag opened a tile.
      QCOMPARE(stack_->depth(), depth);
    }
    TileGridView* view = wiki->currentGrid()->grid();
    const QPoint tile = view->viewport()->mapTo(window_.get(), view->visualRect(view->model()->index(0, 0)).center());
    // A plain click on the first tile's centre pushes exactly one page.
    QTest::mouseClick(win, Qt::LeftButton, {}, tile);
    QCOMPARE(stack_->depth(), depth + 1);
  }

  // A drag along the chip row's scroll bar scrolls the row, as far as the bar goes; the tab
  // and its chosen chips stay.
  void dragOnTheChipBarScrollsTheRow() {
    shipped();
    struct Case {
      int width, tab;
    };
    // A 599-wide weapon tab and a 904-wide character tab, each with the five-star chip chosen, are
    // checked so the drag also keeps chosen chips.
    for (const Case c : {Case{599, 1}, Case{904, 0}}) {
      makeWindow(c.width, 800);
      WikiPage* wiki = openWiki();
      wiki->setCurrentTab(c.tab);
      WikiGridPage* grid = wiki->currentGrid();
      grid->toggleChip(rarity(5));
      QScrollBar* bar = grid->chipRow()->horizontalScrollBar();
      QVERIFY(bar->isVisible());
      QVERIFY(bar->maximum() > 0);
      QCOMPARE(bar->value(), 0);
      const int y = bar->mapTo(window_.get(), bar->rect().center()).y();
      // A 300 px drag along the bar's centre line, from x 150 to 450, is enough to take the bar to
      // its maximum in both cases.
      test::dragThrough(window_->windowHandle(), {QPoint(150, y), QPoint(450, y)});
      QCOMPARE(wiki->currentTab(), c.tab);
      QCOMPARE(wiki->currentGrid(), grid);
      QVERIFY(grid->filter().isChosen(rarity(5)));
      QCOMPARE(bar->value(), bar->maximum());
    }
  }

  void gridSizesFollowTheWindow() {
    shipped();
    makeWindow();
    WikiGridPage* grid = openWiki()->currentGrid();
    struct Case {
      int w, columns, font;
      double icon;
    };
    // The expected icon size is a twentieth of the width up to 1000 (599 gives 29.95, 800 gives
    // 40) and 50 from there. The name font grows from 12 to 16 only past 1000.
    for (const Case& c : {Case{599, 4, 12, 29.95}, Case{600, 6, 12, 30}, Case{800, 6, 12, 40}, Case{999, 6, 12, 49.95},
                          Case{1000, 10, 12, 50}, Case{1001, 10, 16, 50}}) {
      resizeWindow(c.w);
      QCOMPARE(grid->grid()->columns(), c.columns);
      QCOMPARE(grid->grid()->tileDelegate()->look().nameFontSize, c.font);
      QCOMPARE(grid->grid()->tileDelegate()->look().cornerIcon, c.icon);
      // The row's last cell ends within a pixel a column of the view's edge; the next tile
      // starts a row.
      const TileGridView* view = grid->grid();
      // Index columns-1 is the last tile of the first row, and index columns is the first tile of
      // the second.
      const QRect last = view->visualRect(view->model()->index(c.columns - 1, 0));
      QVERIFY(last.top() == 0 && view->viewport()->width() - last.right() - 1 <= c.columns);
      QCOMPARE(view->visualRect(view->model()->index(c.columns, 0)).topLeft(), QPoint(0, last.height()));
    }
  }

  void characterGridFilters() {
    shipped();
    makeWindow();
    WikiGridPage* grid = openWiki()->currentGrid();
    QCOMPARE(grid->model()->rowCount(), 123);
    QCOMPARE(grid->shownIds().front(), std::string("10000037"));
    grid->toggleChip(element(ElementType::fire));
    grid->toggleChip(weaponType(WeaponType::bow));
    // Fire and bow together leave three characters. Adding ice next widens the list to six,
    // because chips of one kind add entries while chips of different kinds narrow them.
    QCOMPARE(grid->shownIds(), ids({"10000021", "10000049", "10000084"}));
    grid->toggleChip(element(ElementType::ice));
    QCOMPARE(grid->shownIds(), ids({"10000037", "10000021", "10000039", "10000049", "10000062", "10000084"}));
    // A tap on a chip goes through the same toggle.
    grid->chipRow()->chips().front()->click();  // 5 stars
    QVERIFY(grid->filter().isChosen(rarity(5)));
    QVERIFY(grid->chipRow()->chips().front()->isChecked());
  }

  void spoilersAppearWhenTheModeSwitchesOn() {
    fixture();
    makeWindow();
    WikiGridPage* grid = openWiki()->currentGrid();
    QCOMPARE(grid->shownIds(), ids({"10000037", "10000097", "10000096"}));
    // A notification that changes nothing of the grid's leaves it as it is.
    const int runs = grid->filterRuns();
    GlobalState::instance().updateBuff();
    // Waits for the state bridge to deliver, then runs one more pass of events so anything it
    // queued has run before the count is read.
    QTRY_VERIFY(!StateBridge::instance().pending());
    QCoreApplication::processEvents();
    QCOMPARE(grid->filterRuns(), runs);
    vals().spoilerMode = true;
    GlobalState::instance().updateBuff();
    // With spoiler mode on, entry 10000098 joins the grid at its place in the order.
    QTRY_COMPARE(grid->shownIds(), ids({"10000037", "10000098", "10000097", "10000096"}));
  }

  void weaponAndSetGrids() {
    shipped();
    makeWindow();
    WikiPage* wiki = openWiki();
    wiki->setCurrentTab(1);
    WikiGridPage* weapons = wiki->currentGrid();
    auto w = weapons->shownIds();
    QCOMPARE(std::vector<std::string>(w.begin(), w.begin() + 3), ids({"15512", "15511", "15509"}));
    QCOMPARE(w.back(), std::string("11302"));
    weapons->toggleChip(rarity(4));
    weapons->toggleChip(weaponType(WeaponType::bow));
    // Four stars and bow together leave eleven of the shipped weapons.
    QCOMPARE(weapons->shownIds().size(), std::size_t(11));
    wiki->setCurrentTab(2);
    auto s = wiki->currentGrid()->shownIds();
    QCOMPARE(s[0], std::string("15044"));
    QCOMPARE(s[1], std::string("15043"));
    QCOMPARE(s[42], std::string("15013"));
    QCOMPARE(s.back(), std::string("10010"));
    // The set grid has no chip row content at all.
    QVERIFY(wiki->currentGrid()->chipRow()->chips().empty());
  }

  void fixtureWeaponOrder() {
    fixture();
    makeWindow();
    WikiPage* wiki = openWiki();
    wiki->setCurrentTab(1);
    WikiGridPage* g = wiki->currentGrid();
    QCOMPARE(g->shownIds(), ids({"15502", "14", "12", "11", "9", "10"}));
    g->toggleChip(rarity(1));
    g->toggleChip(rarity(2));
    // Choosing the one-star and two-star chips drops 15502 and 14 from the six fixture weapons,
    // and the rest keep their order.
    QCOMPARE(g->shownIds(), ids({"12", "11", "9", "10"}));
  }

  void characterPageStatsAndTalents() {
    shipped();
    makeWindow(1200, 800);
    auto* page = openDetail<CharacterPage>(CharacterManager::getCharacter("10000002"));
    QVERIFY(page && !page->isLoading());
    QCOMPARE(stack_->currentWidget()->findChild<QLabel*>()->text(),
             QString::fromStdString(CharacterManager::getCharacter("10000002")->getName("en")));
    QCOMPARE(page->levelRow()->text(), QString("LV:90"));
    const QStringList labels{"HP", "ATK", "DEF", "Energy Recharge", "Critical Rate", "Critical Damage"};
    const QStringList top{"12858", "342", "784", "100.0%", "5.0%", "88.4%"};
    QCOMPARE(page->stats()->rowCount(), 6);
    for (int i = 0; i < 6; ++i) {
      QCOMPARE(page->stats()->labelAt(i), labels[i]);
      QCOMPARE(page->stats()->valueAt(i), top[i]);
    }
    // Slider value 0 is level 1 here, and the stats fall to their level-1 figures.
    page->levelRow()->slider()->applyUserValue(0);
    QCOMPARE(page->levelRow()->text(), QString("LV:1"));
    const QStringList low{"1001", "27", "61"};
    for (int i = 0; i < 3; ++i) QCOMPARE(page->stats()->valueAt(i), low[i]);
    QCOMPARE(page->stats()->valueAt(5), QString("50.0%"));

    WikiCard* normal = page->talentCards().at(0);
    QCOMPARE(normal->levelRow()->text(), QString("LV:10"));
    QCOMPARE(normal->levelRow()->slider()->minimum(), 1.0);
    QCOMPARE(normal->levelRow()->slider()->maximum(), 15.0);
    // The talent slider runs 1 to 15 with 14 divisions, one stop per level.
    QCOMPARE(normal->levelRow()->slider()->divisions(), 14);
    QCOMPARE(normal->rowLabel(0), QString("1-Hit DMG"));
    QCOMPARE(normal->rowValue(0), QString("90.4%"));
    const QString otherBefore = page->talentCards().at(1)->levelRow()->text();
    normal->levelRow()->slider()->applyUserValue(13);
    QCOMPARE(normal->levelRow()->text(), QString("LV:13"));
    QCOMPARE(normal->rowValue(0), QString("109.5%"));
    // Each card's slider is its own: moving the first talent leaves the second card's level as it
    // was.
    QCOMPARE(page->talentCards().at(1)->levelRow()->text(), otherBefore);
    QCOMPARE(page->constellationCards().at(2)->labelBox()->text(), QString("Constellation3"));
    QCOMPARE(page->talentCards().at(0)->labelBox()->text(), QString("Talents1"));

    // Wide: three columns of a third, 700 high.
    QTRY_COMPARE(page->column(1)->width(), 400);
    // At 1200 wide the three columns sit side by side, each a third of the width.
    QCOMPARE(page->column(0)->height(), 700);
    QCOMPARE(page->column(2)->height(), 700);
    QCOMPARE(page->column(1)->y(), page->column(0)->y());
    QCOMPARE(page->frame()->header()->width(), 400);
    resizeWindow(904, 800);
    // At 904 wide the second column drops below the first, and the header spans the whole window.
    QTRY_VERIFY(page->column(1)->y() > page->column(0)->y());
    QCOMPARE(page->frame()->header()->width(), 904);
    // init cleared the breakpoints, so these values were set while this test opened its pages.
    QCOMPARE(GridSettings::instance().breakpoints(), (GridBreakpoints{600, 905, 905, 905}));

    // Reopening starts again at the load values.
    stack_->pop();
    auto* again = openDetail<CharacterPage>(CharacterManager::getCharacter("10000002"));
    // The first talent was moved to 13 above, yet the new page shows the load value of 10 again.
    QCOMPARE(again->talentCards().at(0)->levelRow()->text(), QString("LV:10"));
    bool navigated = false;
    // The navigation line reaches log_ through the sink installed in initTestCase.
    for (const auto& l : log_) navigated = navigated || l.find("navigate to character: 10000002") != std::string::npos;
    QVERIFY(navigated);
  }

  void fixtureTalentShapes() {
    fixture();
    makeWindow(1200, 800);
    auto* page = openDetail<CharacterPage>(CharacterManager::getCharacter("10000037"));
    QVERIFY(page && !page->isLoading());
    const auto& cards = page->talentCards();
    QCOMPARE(cards.size(), std::size_t(4));
    QVERIFY(!cards[0]->levelRow());  // maxlevel 0
    QCOMPARE(cards[0]->descriptionLabel()->isHidden(), false);
    QCOMPARE(cards[1]->levelRow()->text(), QString("LV:1"));  // maxlevel 1
    QVERIFY(cards[1]->levelRow()->slider()->isHidden());
    QCOMPARE(cards[2]->levelRow()->text(), QString("LV:5"));  // maxlevel 5: clamped start
    QCOMPARE(cards[2]->rowCount(), 2);
    QCOMPARE(cards[2]->rowLabel(0), QString("a"));  // "a|b|c"
    QCOMPARE(cards[2]->rowValue(0), QString("b"));
    QCOMPARE(cards[2]->rowLabel(1), QString("NoBar"));  // no "|": empty value
    QCOMPARE(cards[2]->rowValue(1), QString());
    QCOMPARE(cards[3]->levelRow()->text(), QString("LV:10"));  // maxlevel 15
    QCOMPARE(cards[3]->rowCount(), 2);                         // empty second template
    QVERIFY(cards[3]->rowStriped(0));
    QVERIFY(cards[3]->rowStriped(1));
    QCOMPARE(cards[3]->rowLabel(1), QString("Other"));
    QVERIFY(cards[3]->descriptionLabel()->isHidden());  // empty description takes no room
  }

  void missingDataDegrades() {
    fixture();
    makeWindow(1000, 800);
    // A detail that cannot be read: a message instead of a spinner.
    auto* missing = openDetail<CharacterPage>(CharacterManager::getCharacter("10000097"));
    // An unreadable entry stays in the loading state but shows the failure message, and the
    // spinner is gone.
    QVERIFY(missing->isLoading());
    QVERIFY(missing->frame()->failure());
    QCOMPARE(missing->frame()->failure()->text(), QString("This entry could not be read from the catalogue."));
    QVERIFY(!missing->frame()->loading());
    stack_->pop();
    // One level row: no slider; no talents or constellations: one muted line each.
    auto* single = openDetail<CharacterPage>(CharacterManager::getCharacter("10000096"));
    QCOMPARE(single->levelRow()->text(), QString("LV:1"));
    QVERIFY(single->levelRow()->slider()->isHidden());
    // One muted line for the missing talents and one for the missing constellations.
    QCOMPARE(single->findChildren<QLabel*>("noData").size(), 2);
    stack_->pop();
    // A weapon without level rows; a weapon without a passive in the language.
    auto* noLevels = openDetail<WeaponPage>(WeaponManager::getWeapon("12"));
    QVERIFY(!noLevels->levelRow());
    QCOMPARE(noLevels->findChildren<QLabel*>("noData").size(), 1);
    QVERIFY(!noLevels->refinementBox());  // 2 stars
    stack_->pop();
    auto* noPassive = openDetail<WeaponPage>(WeaponManager::getWeapon("14"));
    QVERIFY(noPassive->refinementBox());
    QVERIFY(noPassive->passiveName()->isHidden());
    // The muted line takes the place of the hidden passive name.
    QVERIFY(!noPassive->findChild<QLabel*>("noData")->isHidden());
    stack_->pop();
    // A set without bonus texts.
    auto* set = openDetail<ArtifactPage>(ArtifactManager::getArtifact("10001"));
    QVERIFY(set->bonusTitles().isEmpty());
    QCOMPARE(set->findChildren<QLabel*>("noData").size(), 1);
    stack_->pop();
    auto* bonuses = openDetail<ArtifactPage>(ArtifactManager::getArtifact("15002"));
    QCOMPARE(bonuses->bonusTitles(), (QStringList{"2-Pieces", "4-Pieces"}));
    QCOMPARE(bonuses->bonusTexts(), (QStringList{"Two pieces.", "Four pieces."}));
    // The pieces have no pictures: their names stand in, in the entries' language.
    QCOMPARE(bonuses->pieceNames(), (QStringList{"bracer", "necklace", "shoes", "ring", "dress"}));
    stack_->pop();
    // The English fixture names would not pass here: the Japanese locale shows the pieces'
    // Japanese names, and English is restored after the check.
    Translator::instance().setLocale("ja", nullptr);
    auto* ja = openDetail<ArtifactPage>(ArtifactManager::getArtifact("15002"));
    QCOMPARE(ja->pieceNames().first(), QString("bracer-ja"));
    Translator::instance().setLocale("en", nullptr);
  }

  void weaponPage() {
    shipped();
    makeWindow(1200, 800);
    auto* page = openDetail<WeaponPage>(WeaponManager::getWeapon("15502"));
    QCOMPARE(page->levelRow()->text(), QString("LV:90"));
    QCOMPARE(page->stats()->rowCount(), 2);
    QCOMPARE(page->stats()->valueAt(0), QString("608"));
    QCOMPARE(page->stats()->labelAt(1), QString("ATK%"));
    QCOMPARE(page->stats()->valueAt(1), QString("49.6%"));
    page->levelRow()->slider()->applyUserValue(0);
    QCOMPARE(page->levelRow()->text(), QString("LV:1"));
    QCOMPARE(page->stats()->valueAt(0), QString("46"));
    QCOMPARE(page->stats()->valueAt(1), QString("10.8%"));
    QCOMPARE(page->refinementRow()->text(), QString("R1"));
    QCOMPARE(page->passiveName()->text(), QString("Strong-Willed"));
    QCOMPARE(page->passiveText()->text(), QString("12%, 8%"));
    // Without a description, the figures at every refinement, labelled; the chosen one in bold.
    const auto figures = [page] { return page->passiveFigures()->text().split("<br>"); };
    QCOMPARE(figures().size(), 5);
    QCOMPARE(figures().at(0), QString("<b>R1: 12%, 8%</b>"));
    QCOMPARE(figures().at(4), QString("R5: 24%, 16%"));
    QVERIFY(!page->passiveFigures()->isHidden());
    // Unlike the level slider, where 0 gave LV:1, the value 5 given to this slider shows as R5.
    page->refinementRow()->slider()->applyUserValue(5);
    QCOMPARE(page->refinementRow()->text(), QString("R5"));
    QCOMPARE(page->passiveText()->text(), QString("24%, 16%"));
    QCOMPARE(figures().at(0), QString("R1: 12%, 8%"));
    QCOMPARE(figures().at(4), QString("<b>R5: 24%, 16%</b>"));
    stack_->pop();
    QVERIFY(openDetail<WeaponPage>(WeaponManager::getWeapon("11302"))->refinementBox());
    stack_->pop();
    Translator::instance().setLocale("ja", nullptr);
    auto* ja = openDetail<WeaponPage>(WeaponManager::getWeapon("15502"));
    QCOMPARE(ja->passiveName()->text(), QString::fromUtf8("一心不乱"));
    QCOMPARE(stack_->currentWidget()->findChild<QLabel*>()->text(), QString::fromUtf8("アモスの弓"));
  }

  void openPagesFollowALanguageSwitch() {
    shipped();
    // At 600 x 400 the detail page is a single column taller than the window, so its scroll area
    // has room to move.
    makeWindow(600, 400);  // one column: the page scrolls
    const auto header = [this] { return stack_->currentWidget()->findChild<QLabel*>("headerName")->text(); };
    // Takes the scroll area that is a direct child of the frame, not one nested deeper in the
    // page.
    const auto scrollBar = [](DetailFrame* frame) {
      return frame->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly)->verticalScrollBar();
    };
    // Scrolls the open page, switches to Japanese and checks the scroll stayed.
    const auto switchToJapanese = [&](DetailFrame* frame) {
      QTRY_VERIFY(scrollBar(frame)->maximum() > 100);
      scrollBar(frame)->setValue(100);
      Translator::instance().setLocale("ja", nullptr);
      QCoreApplication::processEvents();
      QCOMPARE(scrollBar(frame)->value(), 100);
    };

    const CharacterPtr c = CharacterManager::getCharacter("10000002");
    auto* character = openDetail<CharacterPage>(c);
    QVERIFY(character && !character->isLoading());
    character->levelRow()->slider()->applyUserValue(0);
    WikiCard* talent = character->talentCards().at(0);
    talent->levelRow()->slider()->applyUserValue(13);
    switchToJapanese(character->frame());
    QCOMPARE(header(), QString::fromStdString(c->getName("ja")));
    QVERIFY(header() != QString::fromStdString(c->getName("en")));
    QCOMPARE(talent->nameLabel()->text(), QString::fromStdString(character->character()->entity.talentdata[0].jAname));
    // The levels the user set before the switch survive it, together with the stats and talent
    // values that follow from them.
    QCOMPARE(character->levelRow()->text(), QString("LV:1"));
    QCOMPARE(character->stats()->valueAt(0), QString("1001"));
    QCOMPARE(talent->levelRow()->text(), QString("LV:13"));
    QCOMPARE(talent->rowValue(0), QString("109.5%"));
    stack_->pop();

    Translator::instance().setLocale("en", nullptr);
    auto* weapon = openDetail<WeaponPage>(WeaponManager::getWeapon("15502"));
    QVERIFY(weapon && !weapon->isLoading());
    weapon->levelRow()->slider()->applyUserValue(0);
    weapon->refinementRow()->slider()->applyUserValue(5);
    switchToJapanese(weapon->frame());
    QCOMPARE(header(), QString::fromUtf8("アモスの弓"));
    QCOMPARE(weapon->passiveName()->text(), QString::fromUtf8("一心不乱"));
    QCOMPARE(weapon->levelRow()->text(), QString("LV:1"));
    QCOMPARE(weapon->stats()->valueAt(0), QString("46"));
    QCOMPARE(weapon->refinementRow()->text(), QString("R5"));
    stack_->pop();

    Translator::instance().setLocale("en", nullptr);
    const ArtifactPtr a = ArtifactManager::getArtifact("15044");
    auto* set = openDetail<ArtifactPage>(a);
    QVERIFY(set && !set->isLoading());
    switchToJapanese(set->frame());
    QCOMPARE(header(), QString::fromStdString(a->getName("ja")));
    QVERIFY(header() != QString::fromStdString(a->getName("en")));
    // The expected names come from the same wiki helper in Japanese, so the check holds whatever
    // the shipped catalogue contains.
    const auto pieces = wiki::setPieceNames(set->set()->entity, wiki::EntryLanguage::japanese);
    QVERIFY(!pieces.empty());
    QCOMPARE(set->pieceNames().first(), QString::fromStdString(pieces.front()));
    stack_->pop();

    // The muted line where the catalogue lacks a part follows too.
    fixture();
    Translator::instance().setLocale("en", nullptr);
    auto* noLevels = openDetail<WeaponPage>(WeaponManager::getWeapon("12"));
    QVERIFY(noLevels && !noLevels->isLoading());
    auto* noData = noLevels->findChild<QLabel*>("noData");
    const QString english = noData->text();
    Translator::instance().setLocale("ja", nullptr);
    // The same label object is retranslated in place; no new label is made.
    QCOMPARE(noData->text(), translate(wiki::kNoData));
    QVERIFY(noData->text() != english);
    stack_->pop();
    Translator::instance().setLocale("en", nullptr);
    auto* unreadable = openDetail<CharacterPage>(CharacterManager::getCharacter("10000097"));
    QVERIFY(unreadable && unreadable->frame()->failure());
    Translator::instance().setLocale("ja", nullptr);
    QCOMPARE(unreadable->frame()->failure()->text(),
             Translator::instance().translate("This entry could not be read from the catalogue."));
  }

  void fixtureTwoStarWeaponHasNoRefinementBox() {
    fixture();
    makeWindow();
    QVERIFY(!openDetail<WeaponPage>(WeaponManager::getWeapon("11"))->refinementBox());
  }

  void entryLanguageAndNames() {
    fixture();
    makeWindow();
    struct Case {
      const char* locale;
      wiki::EntryLanguage language;
      const char* talentName;
      const char* tileName;
    };
    for (const Case& c : {Case{"en", wiki::EntryLanguage::english, "Fifteen", "Alpha"},
                          Case{"zh_CN", wiki::EntryLanguage::chinese, "Fifteen-zh", "Alpha-zh"},
                          Case{"ja", wiki::EntryLanguage::japanese, "Fifteen-ja", "Alpha-ja"}}) {
      Translator::instance().setLocale(c.locale, nullptr);
      QCOMPARE(currentEntryLanguage(), c.language);
      WikiPage* wiki = openWiki();
      QCOMPARE(wiki->currentGrid()->model()->index(0).data().toString(), QString::fromUtf8(c.tileName));
      auto* page = openDetail<CharacterPage>(CharacterManager::getCharacter("10000037"));
      QCOMPARE(page->talentCards().at(3)->nameLabel()->text(), QString::fromUtf8(c.talentName));
      stack_->pop();
      // Two pops: one for the detail page and one for the wiki itself, so the next locale starts
      // from the base page again.
      stack_->pop();
    }
  }

  void paletteFromAFixtureImage() {
    fixture();
    makeWindow();
    server_.route("GET", "/images/bow.png", {200, twoColourPng(), {{"Content-Type", "image/png"}}});
    auto* page = openDetail<WeaponPage>(WeaponManager::getWeapon("15502"));
    // Black is the value before any colour has been extracted, so the wait ends when extraction
    // has run.
    QTRY_VERIFY(page->darkColor() != QColor(Qt::black));
    // The dark colour is exactly the top half's colour and the light one the bottom half's, both
    // taken from twoColourPng's defaults.
    QCOMPARE(colorHex(page->darkColor()), QString("#8b1010"));
    QCOMPARE(colorHex(page->lightColor()), QString("#90c8f8"));
    auto logged = [this](const std::string& text) {
      for (const auto& l : log_)
        if (l.find(text) != std::string::npos) return true;
      return false;
    };
    QVERIFY(logged("Dark Color: #8b1010"));
    QVERIFY(logged("Light Color: #90c8f8"));
    // The header band, the picture cell and one extraction; nothing more.
    QTRY_COMPARE_WITH_TIMEOUT(imageRequests(), 3, test::kEventWaitMs);
    // A further 200 ms pass, with the count still at three, shows that nothing fetches the picture
    // again.
    QTest::qWait(200);
    QCOMPARE(imageRequests(), 3);
  }

  void paletteFailuresStayBlack_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("404") << 404 << QByteArray("missing");
    QTest::newRow("not an image") << 200 << QByteArray("<html>nope</html>");
  }

  void paletteFailuresStayBlack() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    fixture();
    makeWindow();
    server_.route("GET", "/images/bow.png", {status, body, {}});
    auto* page = openDetail<WeaponPage>(WeaponManager::getWeapon("15502"));
    // After the three requests arrive, 300 ms more pass to show there is no retry, while both
    // colours stay at black.
    QVERIFY(server_.waitForRequests(3));
    QTest::qWait(300);
    QCOMPARE(imageRequests(), 3);
    QCOMPARE(page->darkColor(), QColor(Qt::black));
    QCOMPARE(page->lightColor(), QColor(Qt::black));
  }

  // Every text of a detail page reads on its fill, whatever colour the entry gives the
  // page: each element's, and a picture's colours at the edges of their ranges.
  void detailTextsReadOnTheirFills_data() {
    // Seven rows each open a shipped character of one element. The weapon and artifact rows open
    // fixture entries with the pale picture, and their element column goes unused.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("element");
    for (const ElementType e : {ElementType::wind, ElementType::rock, ElementType::ice, ElementType::fire,
                                ElementType::water, ElementType::electric, ElementType::grass})
      QTest::addRow("character %s", info(e).elementKey.data()) << "character" << int(e);
    QTest::newRow("weapon, pale picture") << "weapon" << 0;
    QTest::newRow("artifact, pale picture") << "artifact" << 0;
  }

  void detailTextsReadOnTheirFills() {
    QFETCH(QString, kind);
    QFETCH(int, element);
    DetailFrame* frame = nullptr;
    if (kind == "character") {
      shipped();
      makeWindow();
      CharacterPtr shown;
      // Takes the first character of that element in the manager's iteration order.
      for (const auto& [id, c] : CharacterManager::getCharacters())
        if (int(c->elementType) == element) {
          shown = c;
          break;
        }
      QVERIFY(shown);
      auto* page = openDetail<CharacterPage>(shown);
      QVERIFY(page && !page->isLoading());
      frame = page->frame();
    } else {
      fixture();
      makeWindow();
      server_.route("GET", kind == "weapon" ? "/images/bow.png" : "/images/set.png",
                    {200, paleYellowPng(), {{"Content-Type", "image/png"}}});
      QColor dark;
      if (kind == "weapon") {
        auto* page = openDetail<WeaponPage>(WeaponManager::getWeapon("15502"));
        QTRY_VERIFY_WITH_TIMEOUT(page->darkColor() != QColor(Qt::black), test::kEventWaitMs);
        dark = page->darkColor();
        frame = page->frame();
      } else {
        auto* page = openDetail<ArtifactPage>(ArtifactManager::getArtifact("15001"));
        QTRY_VERIFY_WITH_TIMEOUT(page->darkColor() != QColor(Qt::black), test::kEventWaitMs);
        dark = page->darkColor();
        frame = page->frame();
      }
      // The picture's dark colour holds no white text of its own.
      QVERIFY2(contrastRatio(Qt::white, dark) < kTextContrast, qPrintable(dark.name()));
    }
    QVERIFY(frame);
    // The labels are read only after queued work has finished, so the fills and texts are final.
    QVERIFY(test::finishQueuedWork());
    const QStringList faults = unreadableLabels(frame->canvas(), frame->palette().color(QPalette::Window));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
  }

  void imageAnswersAboveTheCapAreDropped() {
    HttpClient client;
    // With a cap of 1000 bytes, the 5000-byte answer comes back marked too large with an empty
    // body, and the 500-byte one arrives whole; neither counts as a timeout.
    client.setMaxAnswerBytes(1000);
    server_.route("GET", "/big", {200, QByteArray(5000, 'x'), {}});
    server_.route("GET", "/small", {200, QByteArray(500, 'x'), {}});
    struct Case {
      const char* path;
      bool tooLarge;
      int size;
    };
    for (const Case& c : {Case{"/big", true, 0}, Case{"/small", false, 500}}) {
      std::optional<HttpResponse> got;
      // `got` is captured by reference and filled by the callback, and QTRY_VERIFY waits for the
      // callback to run.
      client.get(server_.url(c.path), {}, [&](const HttpResponse& r) { got = r; });
      QTRY_VERIFY(got.has_value());
      QCOMPARE(got->tooLarge(), c.tooLarge);
      QCOMPARE(int(got->body.size()), c.size);
      QVERIFY(!got->timedOut());
    }
  }

  void paletteExtraction() {
    QImage none(10, 10, QImage::Format_RGB32);
    none.fill(Qt::gray);
    const ImagePalette grey = extractPalette(none);
    // A flat grey yields neither colour, and a flat dark blue yields only the dark vibrant one.
    QVERIFY(!grey.darkVibrant && !grey.lightVibrant);
    QImage dark(10, 10, QImage::Format_RGB32);
    dark.fill(QColor(0x10, 0x30, 0x80));
    const ImagePalette d = extractPalette(dark);
    QVERIFY(d.darkVibrant && !d.lightVibrant);
    QCOMPARE(colorHex(QColor(255, 0, 0)), QString("#ff0000"));
    QCOMPARE(colorHex(QColor(Qt::black)), QString("#000000"));
  }

  void shippedCatalogueSendsNothingToTheImageHost() {
    shipped();
    makeWindow();
    WikiPage* wiki = openWiki();
    wiki->setCurrentTab(1);
    wiki->setCurrentTab(2);
    // The forced repaint draws the set tiles now, so any picture they would fetch is requested
    // within the wait below.
    wiki->currentGrid()->grid()->viewport()->repaint();
    wiki->setCurrentTab(0);
    openDetail<CharacterPage>(CharacterManager::getCharacter("10000002"));
    openDetail<WeaponPage>(WeaponManager::getWeapon("15502"));
    openDetail<ArtifactPage>(ArtifactManager::getArtifact("15044"));
    QTest::qWait(200);
    QCOMPARE(server_.requests().size(), 0);
  }

  void emptyRemotePathSendsNoRequest() {
    ImageOptions o;
    o.remote = true;
    o.width = 40;
    // An empty remote path leaves the view with no source and no image, and drawing it paints only
    // the placeholder.
    std::unique_ptr<ImageView> view(getImageComponent("", o));
    QVERIFY(view->source().isEmpty());
    QVERIFY(!view->hasImage());
    view->grab();  // draws the placeholder
    QTest::qWait(100);
    QCOMPARE(server_.requests().size(), 0);
  }

  void tileOpensDetailUnderItsName() {
    fixture();
    makeWindow();
    WikiGridPage* grid = openWiki()->currentGrid();
    const int depth = stack_->depth();
    grid->openTile(0);
    QCOMPARE(stack_->depth(), depth + 1);
    QCOMPARE(stack_->currentWidget()->findChild<QLabel*>()->text(), QString("Alpha"));
    QVERIFY(stack_->currentWidget()->findChild<CharacterPage*>());
  }

  // A tile's picture, as the tile draws it, flies from the tile into the page it opens (a
  // character's header picture, the header band of a weapon, a set or a character without a
  // picture) and back into its tile when the page closes.
  void tilePictureFliesIntoItsPageAndBack() {
    struct Case {
      bool shipped;
      int tab, row;
      bool intoPicture;
    };
    // The three shipped cases open row 1 of each tab and fly into the header band. The fixture
    // character at row 0 flies into the header picture.
    for (const Case c :
         {Case{true, 0, 1, false}, Case{true, 1, 1, false}, Case{true, 2, 1, false}, Case{false, 0, 0, true}}) {
      c.shipped ? shipped() : fixture();
      makeWindow(1200, 600);
      WikiPage* wiki = openWiki();
      QWindow* win = window_->windowHandle();
      PictureFlight* flight = PictureFlight::over(stack_);
      // Maps a rect in `w` into the stack's coordinates, the frame that flight->place() is given
      // in.
      const auto placeIn = [&](QWidget* w, const QRect& r) {
        return QRectF(QRect(w->mapTo(stack_, r.topLeft()), r.size()));
      };
      wiki->setCurrentTab(c.tab);
      QCoreApplication::processEvents();  // lays the new grid out
      TileGridView* view = wiki->currentGrid()->grid();
      const QRectF tile = placeIn(view->viewport(), view->pictureRect(c.row));
      // The tile's own drawing of its picture, kept to compare pixel for pixel with what the
      // flight shows.
      const QImage drawn = view->tilePicture(c.row).toImage();
      QTest::mouseClick(win, Qt::LeftButton, {},
                        view->viewport()->mapTo(window_.get(), view->pictureRect(c.row).center()));
      auto* frame = stack_->currentWidget()->findChild<DetailFrame*>();
      QVERIFY(frame);
      QVERIFY(flight->flying());
      // Paused right after the tap, so the start place and the picture can be read before anything
      // moves.
      flight->animation()->pause();
      QCOMPARE(flight->animation()->duration(), 300);
      QCOMPARE(flight->place(), tile);
      QCOMPARE(flight->grab().toImage().convertToFormat(drawn.format()), drawn);
      QWidget* target = c.intoPicture ? static_cast<QWidget*>(frame->headerPicture()) : frame->header();
      QVERIFY(target->isVisible());
      const QRectF header = placeIn(target, target->rect());
      // At 150 of the 300 ms the picture is strictly between the tile and its target, inside the
      // rect that spans both.
      flight->animation()->setCurrentTime(150);
      const QRectF mid = flight->place();
      QVERIFY(mid != tile && mid != header);
      QVERIFY(QRectF(tile).united(header).contains(mid));
      flight->animation()->resume();
      QTRY_VERIFY(!flight->flying());
      QCOMPARE(flight->place(), header);
      QVERIFY(flight->isHidden());
      stack_->pop();
      // Popping the page sends the picture back, starting from the header where it landed.
      QVERIFY(flight->flying());
      QCOMPARE(flight->place(), header);
      QTRY_VERIFY(!flight->flying());
      QCOMPARE(flight->place(), tile);
    }
  }

  // While the picture flies, the opened page takes taps and keys, and a tap on its back
  // control closes it and sends the picture back from where it is.
  void tapsAndKeysDuringTheFlightReachThePage() {
    shipped();
    makeWindow(1200, 800);
    WikiPage* wiki = openWiki();
    wiki->setCurrentTab(1);
    QWindow* win = window_->windowHandle();
    QCoreApplication::processEvents();
    TileGridView* view = wiki->currentGrid()->grid();
    const int depth = stack_->depth();
    QTest::mouseClick(win, Qt::LeftButton, {}, view->viewport()->mapTo(window_.get(), view->pictureRect(0).center()));
    PictureFlight* flight = PictureFlight::over(stack_);
    // Paused mid-flight, so the clicks and keys below reach the page while the picture is still
    // flying.
    flight->animation()->pause();
    auto* page = stack_->currentWidget()->findChild<WeaponPage*>();
    QVERIFY(page);
    QTRY_VERIFY(!page->isLoading());
    QCoreApplication::processEvents();  // lays the content out
    StopSlider* level = page->levelRow()->slider();
    // A click on stop 3 sets that stop, and Right then moves one stop on, to stop 4.
    QTest::mouseClick(win, Qt::LeftButton, {},
                      level->mapTo(window_.get(), QPoint(level->stopX(3), level->height() / 2)));
    QCOMPARE(level->value(), level->stopValue(3));
    QTest::keyClick(win, Qt::Key_Right);
    QCOMPARE(level->value(), level->stopValue(4));
    QVERIFY(flight->flying());
    flight->animation()->setCurrentTime(150);
    const QRectF mid = flight->place();
    QWidget* back = stack_->currentWidget()->findChild<QWidget*>("backButton");
    QTest::mouseClick(win, Qt::LeftButton, {}, back->mapTo(window_.get(), back->rect().center()));
    QCOMPARE(stack_->depth(), depth);
    QVERIFY(flight->flying());
    // The return flight starts from the paused mid place, not from the header.
    QCOMPARE(flight->place(), mid);
    QTRY_VERIFY(!flight->flying());
    QCOMPARE(flight->place(), QRectF(QRect(view->viewport()->mapTo(stack_, view->pictureRect(0).topLeft()),
                                           view->pictureRect(0).size())));
  }

  void releaseTiming() {
    shipped();
    makeWindow(1200, 800);
    QElapsedTimer t;
    t.start();
    WikiPage* wiki = openWiki();
    wiki->currentGrid()->grid()->doItemsLayout();  // the view lays out on its next turn otherwise
    window_->repaint();
    // The three times are only logged; no limit is asserted.
    const double open = t.nsecsElapsed() / 1e6;
    QCOMPARE(wiki->currentGrid()->model()->rowCount(), 123);
    t.restart();
    wiki->currentGrid()->toggleChip(rarity(5));  // leaves the most tiles to paint
    wiki->currentGrid()->grid()->doItemsLayout();
    window_->repaint();
    const double toggle = t.nsecsElapsed() / 1e6;
    t.restart();
    // Opens the detail directly, without openDetail's wait, so the time includes the load up to
    // the end of loading.
    openWikiDetail(stack_->widget(0), CharacterManager::getCharacter("10000002"));
    auto* page = stack_->currentWidget()->findChild<CharacterPage*>();
    QTRY_VERIFY(!page->isLoading());
    window_->repaint();
    const double character = t.nsecsElapsed() / 1e6;
    qInfo("wiki open to painted grid: %.2f ms; chip toggle to repaint: %.2f ms; character page: %.2f ms", open, toggle,
          character);
  }
};

QTEST_MAIN(WikiTest)
#include "wiki_test.moc"
