#include <QBackingStore>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVariantAnimation>
#include <QtTest>

#include <map>
#include <set>
#include <vector>

#include "calc/load_sequence.h"
#include "catalogue/managers.h"
#include "components/main_frame.h"
#include "components/side_panel.h"
#include "platform/message_bar.h"
#include "platform/responsive_grid.h"
#include "platform/theme.h"
#include "record/user_actions.h"
#include "services/build_application.h"
#include "services/catalogue_access.h"
#include "services/state_bridge.h"
#include "shell/main_window.h"
#include "shell/panels.h"
#include "widgets/drawer_overlay.h"
#include "image_diff.h"
#include "widgets/fit_label.h"
#include "shell_fixture.h"

using namespace talmora;
using talmora::test::FrameWindow;

namespace {

// Shows the window and waits for the loaded frame.
void showLoaded(FrameWindow& w) {
  QVERIFY(QTest::qWaitForWindowExposed(&w.window));
  QTRY_VERIFY(w.frame->isLoaded());
  QCoreApplication::processEvents();
}

void loadCatalogue() {
  initData();
  QCoreApplication::processEvents();
}

// Closes the drawer and waits until the page under it is drawn again.
void closeAndSettle(FrameWindow& w) {
  w.frame->closeDrawer();
  QTRY_COMPARE(w.frame->drawerSlide()->state(), QAbstractAnimation::Stopped);
  QTRY_VERIFY(!w.frame->drawerSettling());
}

QRect cellRect(const MainFrame* f, int i) { return f->gridCell(i)->geometry(); }

// Whether the screen shows what the window draws afresh: nothing stale left on it.
bool shownAsDrawn(QWidget& window) {
  QApplication::processEvents();
  const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
  return shown == window.grab().toImage().convertToFormat(shown.format());
}

// A character of another element than the current one, its detail loaded; empty if none.
std::string otherElementCharacter() {
  const int theme = characterThemeId(GlobalState::instance().currentCharacter());
  for (const auto& [key, c] : CharacterManager::getCharacters()) {
    if (characterThemeId(c->entity.id) != theme && characterThemeId(c->entity.id) != 0 && !c->spoiler &&
        loadCharacterDetail(c->entity.id))
      return c->entity.id;
  }
  return {};
}

// Where every widget shown in the grid stands, each in its parent, keyed by its path of
// class names, object names and places among its shown siblings of that kind.
using Placement = std::map<QString, QRect>;

void place(const QWidget* w, const QString& path, Placement& out) {
  std::map<QString, int> seen;
  for (const QObject* o : w->children()) {
    const auto* c = qobject_cast<const QWidget*>(o);
    if (!c || c->isWindow() || !c->isVisible()) continue;
    QString kind = QString::fromLatin1(c->metaObject()->className()) + ":" + c->objectName();
    kind += "#" + QString::number(seen[kind]++);
    out[path + "/" + kind] = c->geometry();
    place(c, path + "/" + kind, out);
  }
}

Placement placementOf(MainFrame* frame) {
  talmora::test::finishQueuedWork();  // the re-fits and held updates that follow a resize
  Placement out;
  place(frame->scrollArea()->widget(), QString(), out);
  return out;
}

// The widgets whose places differ between two placements, with both places.
QStringList differences(const Placement& got, const Placement& fresh) {
  QStringList out;
  const auto text = [](const Placement& p, const QString& key) {
    const auto it = p.find(key);
    if (it == p.end()) return QStringLiteral("not shown");
    const QRect& r = it->second;
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
  };
  std::set<QString> keys;
  for (const auto& [k, r] : got) keys.insert(k);
  for (const auto& [k, r] : fresh) keys.insert(k);
  for (const QString& k : keys)
    if (text(got, k) != text(fresh, k)) out << k + ": " + text(got, k) + " against " + text(fresh, k) + " fresh";
  return out;
}

}  // namespace

class MainFrameTest : public QObject {
  Q_OBJECT
private slots:
  void spinnerUntilLoaded() {
    talmora::test::ShellEnv env;
    FrameWindow w({1280, 900});
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QVERIFY(!w.frame->isLoaded());
    QVERIFY(!w.frame->gridCell(1));
    auto& gs = GlobalState::instance();
    gs.setEngine([] {});
    gs.setCharacterLoaded(true);
    gs.setWeaponLoaded(true);
    QCoreApplication::processEvents();
    QVERIFY(!w.frame->isLoaded());
    gs.setArtifactLoaded(true);
    QTRY_VERIFY(w.frame->isLoaded());
    QVERIFY(w.frame->gridCell(1));
  }

  void gridFollowsWindowWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("wikiBreakpoints");
    QTest::addColumn<QList<int>>("lineOfCell");  // line index of cells 1..5
    QTest::newRow("991 stacks") << 991 << false << QList<int>{0, 1, 2, 3, 4};
    QTest::newRow("992 two by two") << 992 << false << QList<int>{0, 0, 1, 1, 2};
    QTest::newRow("1199 two by two") << 1199 << false << QList<int>{0, 0, 1, 1, 2};
    QTest::newRow("1200 one row") << 1200 << false << QList<int>{0, 0, 0, 0, 1};
    QTest::newRow("1000 after wiki") << 1000 << true << QList<int>{0, 0, 0, 0, 1};
    QTest::newRow("904 after wiki") << 904 << true << QList<int>{0, 1, 2, 3, 4};
  }
  void gridFollowsWindowWidth() {
    QFETCH(int, width);
    QFETCH(bool, wikiBreakpoints);
    QFETCH(QList<int>, lineOfCell);
    talmora::test::ShellEnv env;
    const GridBreakpoints before = GridSettings::instance().breakpoints();
    if (wikiBreakpoints) GridSettings::instance().setBreakpoints({600, 905, 905, 905});
    loadCatalogue();
    FrameWindow w({width, 900});
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QTRY_VERIFY(w.frame->isLoaded());
    QCoreApplication::processEvents();
    // Cells on one line share their top; each new line starts lower.
    QList<int> tops;
    for (int i = 1; i <= 5; ++i) {
      const int line = lineOfCell[i - 1];
      const QRect r = cellRect(w.frame, i);
      if (line == tops.size()) {
        if (!tops.isEmpty()) QVERIFY2(r.top() > tops.last(), qPrintable(QString("cell %1").arg(i)));
        tops << r.top();
      }
      QCOMPARE(r.top(), tops[line]);
    }
    // Cells of one line share the width equally (the footer takes the whole width).
    const int gridWidth = w.frame->gridCell(5)->width();
    const int perLine = static_cast<int>(std::count(lineOfCell.begin(), lineOfCell.end() - 1, 0));
    QVERIFY(std::abs(w.frame->gridCell(1)->width() - gridWidth / perLine) <= 1);
    GridSettings::instance().setBreakpoints(before);
  }

  void panelHeight_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("expected");
    QTest::newRow("900") << 900 << 800.0;
    QTest::newRow("1000") << 1000 << 800.0;
    QTest::newRow("1100") << 1100 << 900.0;
  }
  void panelHeight() {
    QFETCH(int, height);
    QFETCH(double, expected);
    QCOMPARE(panelHeightFor(height), expected);
    talmora::test::ShellEnv env;
    loadCatalogue();
    FrameWindow w({1280, height});
    QTRY_VERIFY(w.frame->isLoaded());
    QCOMPARE(w.frame->panelHeight(), expected);
    // The stat and damage cells take H; the weapon box takes H only above 1200 wide.
    QCOMPARE(w.frame->gridCell(3)->height(), int(expected));
    QCOMPARE(w.frame->gridCell(4)->height(), int(expected));
    QCOMPARE(w.frame->gridCell(2)->height(), int(expected));
    w.window.resize(1200, height);
    w.frame->resize(1200, height);
    QCoreApplication::processEvents();
    QVERIFY(w.frame->gridCell(2)->height() < int(expected));
  }

  // Panels of a row take H only in a window wider than 1200; the frame works that
  // out once and tells the panels when it changes.
  void panelLayoutFollowsTheWindowWidth() {
    QVERIFY(!panelLayoutFor(1200, 1100).fixedHeight().has_value());
    QCOMPARE(panelLayoutFor(1201, 1100).fixedHeight(), std::optional<double>(900.0));
    talmora::test::ShellEnv env;
    loadCatalogue();
    FrameWindow w({1280, 1000});
    QTRY_VERIFY(w.frame->isLoaded());
    QVERIFY(w.frame->panelLayout().wide);
    QSignalSpy told(w.frame, &MainFrame::panelLayoutChanged);
    w.window.resize(1200, 1000);
    w.frame->resize(1200, 1000);
    QCOMPARE(told.count(), 1);
    QCOMPARE(told.at(0).at(0).value<PanelLayout>(), (PanelLayout{800, false, 1000.0 - kAppBarHeight}));
    w.frame->resize(1200, 1000);  // no change, no news
    QCOMPARE(told.count(), 1);
  }

  void badgeNamesCurrentCharacter_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("character");
    QTest::newRow("en") << "en"
                        << "10000037";
    QTest::newRow("ja") << "ja"
                        << "10000037";
    QTest::newRow("custom") << "en"
                            << "diy";
    QTest::newRow("long name") << "en"
                               << "10000054";
  }
  void badgeNamesCurrentCharacter() {
    QFETCH(QString, locale);
    QFETCH(QString, character);
    talmora::test::ShellEnv env;
    loadCatalogue();
    Translator::instance().setLocale(locale, nullptr);
    FrameWindow w({1280, 900});
    QTRY_VERIFY(w.frame->isLoaded());
    GlobalState::instance().setCurrentCharacter(character.toStdString());
    const QString name = QString::fromStdString(CharacterManager::getCharacter(character.toStdString())
                                                    ->getName(Translator::instance().languageCode().toStdString()));
    QVERIFY(!name.isEmpty());
    auto* badge = w.frame->findChild<FitLabel*>("badge");
    QTRY_COMPARE(badge->text(), "ver " + name + "3.2");
    // Shown whole, the version with it, scaled down no further than readable, inside
    // its white box.
    QTRY_COMPARE(badge->shownText(), badge->text());
    QFont shown = badge->font();
    shown.setPixelSize(badge->shownPixelSize());
    QVERIFY(shown.pixelSize() >= 9);
    QVERIFY(QFontMetrics(shown).horizontalAdvance(badge->text()) <= badge->contentsRect().width());
    QWidget* box = badge->parentWidget();
    QVERIFY(box->width() >= 120);
    QVERIFY(box->rect().contains(QRect(badge->mapTo(box, QPoint()), badge->size())));
    QVERIFY(QRect(QPoint(), w.window.size()).contains(QRect(box->mapTo(&w.window, QPoint()), box->size())));
    Translator::instance().setLocale("en", nullptr);
  }

  void swipeSwitchesHiddenModeOn() {
    talmora::test::ShellEnv env;
    loadCatalogue();
    FrameWindow w({1280, 900});
    QTRY_VERIFY(w.frame->isLoaded());
    w.frame->onSwipe(false);
    QVERIFY(!vals().spoilerMode);
    QVERIFY(!MessageBarHost::of(w.frame)->current());
    for (int i = 0; i < 2; ++i) {
      w.frame->onSwipe(true);
      QVERIFY(vals().spoilerMode);
      MessageBar* bar = MessageBarHost::of(w.frame)->current();
      QVERIFY(bar);
      QCOMPARE(bar->text(), QString("Unreleased Content Mode Activated"));
      QCOMPARE(bar->kind(), MessageKind::confirm);  // a mode switched on, not a failure
      QCOMPARE(bar->background(), ThemeSwitcher::instance().colors().primary);
      MessageBarHost::of(w.frame)->hideCurrent();
    }
  }

  void swipeByMouseOnTheGrid() {
    talmora::test::ShellEnv env;
    loadCatalogue();
    FrameWindow w({1280, 900});
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QTRY_VERIFY(w.frame->isLoaded());
    QWidget* target = w.frame->gridCell(4);
    QPoint p(100, 300);
    QTest::mousePress(target, Qt::LeftButton, {}, p);
    for (int i = 0; i < 14; ++i) QTest::mouseMove(target, p += QPoint(10, 0));
    for (int i = 0; i < 14; ++i) QTest::mouseMove(target, p -= QPoint(10, 0));
    QTest::mouseRelease(target, Qt::LeftButton, {}, p);
    QVERIFY(vals().spoilerMode);
  }

  void panelFactoriesReplacePlaceholders() {
    talmora::test::ShellEnv env;
    loadCatalogue();
    QPointer<QLabel> made;
    double seenHeight = 0;
    setPanelFactory(PanelSlot::skillDamage, [&](const PanelFactoryContext& ctx, QWidget* parent) {
      seenHeight = ctx.frame->panelHeight();
      made = new QLabel("damage", parent);
      return made.data();
    });
    FrameWindow w({1280, 1100});
    QTRY_VERIFY(w.frame->isLoaded());
    setPanelFactory(PanelSlot::skillDamage, {});
    QVERIFY(made);
    QCOMPARE(w.frame->panel(PanelSlot::skillDamage), made.data());
    QCOMPARE(w.frame->gridCell(4), made.data());
    QCOMPARE(seenHeight, 900.0);
    // Slots without a builder hold a titled placeholder.
    auto* title = w.frame->panel(PanelSlot::characterBasic)->findChild<QLabel*>("placeholderTitle");
    QVERIFY(title);
    QCOMPARE(title->text(), QString("Character"));
    // A language switch relabels it in place.
    Translator::instance().setLocale("ja", nullptr);
    QCOMPARE(title->text(), translate("Character"));
    QVERIFY(title->text() != QString("Character"));
    Translator::instance().setLocale("en", nullptr);
    QCOMPARE(title->text(), QString("Character"));
    QVERIFY(w.frame->panel(PanelSlot::buffPanel));
    QVERIFY(w.frame->panel(PanelSlot::attributePanel)->isAncestorOf(w.frame->panel(PanelSlot::buffPanel)));
  }

  // Many notifications in one turn give one refresh, and the widgets stay the same.
  void notificationsCoalesceAndKeepWidgets() {
    talmora::test::ShellEnv env;
    loadCatalogue();
    FrameWindow w({1280, 900});
    QTRY_VERIFY(w.frame->isLoaded());
    QCoreApplication::processEvents();
    QWidget* before[5];
    for (int i = 0; i < 5; ++i) before[i] = w.frame->gridCell(i + 1);
    QSignalSpy refreshes(&StateBridge::instance(), &StateBridge::stateChanged);
    auto& gs = GlobalState::instance();
    for (int lv = 81; lv <= 90; ++lv) gs.setLevel(lv);
    QCOMPARE(refreshes.count(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(refreshes.count(), 1);
    for (int i = 0; i < 5; ++i) QCOMPARE(w.frame->gridCell(i + 1), before[i]);
  }

  void appBarFollowsTheme() {
    talmora::test::ShellEnv env;
    loadCatalogue();
    FrameWindow w({1280, 900});
    QTRY_VERIFY(w.frame->isLoaded());
    auto* bar = w.frame->findChild<QWidget*>("appBar");
    QVERIFY(bar);
    for (int id : {3, 4, 0, 9}) {
      ThemeSwitcher::instance().setThemeId(id);
      const ThemeColors expected = themeForId(id).value_or(ThemeColors::fallback());
      QCOMPARE(bar->palette().color(QPalette::Window), expected.secondary);
      // The primary colour, deepened where it would not read on the badge's white.
      QCOMPARE(w.frame->findChild<QLabel*>("badge")->palette().color(QPalette::WindowText), expected.primaryText());
    }
    ThemeSwitcher::instance().setThemeId(0);
  }

  // The sheet slides in from the left edge and back out; the drawer counts as closed from
  // the start of the slide out, and its panel hides at its end, kept for the next opening.
  void drawerSlidesInAndOut() {
    talmora::test::ShellEnv env;
    loadCatalogue();
    FrameWindow w({1280, 860});
    showLoaded(w);
    if (QTest::currentTestFailed()) return;
    w.frame->openDrawer();
    QVERIFY(w.frame->drawerOpen());
    QVariantAnimation* slide = w.frame->drawerSlide();
    QVERIFY(slide);
    QCOMPARE(slide->duration(), kDrawerSlideMs);
    auto* sheet = w.frame->findChild<QWidget*>("drawerSheet");
    QCOMPARE(sheet->x(), -sheet->width());
    slide->pause();
    slide->setCurrentTime(kDrawerSlideMs / 2);
    QVERIFY(sheet->x() > -sheet->width() && sheet->x() < 0);
    slide->resume();
    QTRY_COMPARE(sheet->x(), 0);
    QCOMPARE(sheet->width(), 304);

    QPointer<QWidget> panel = w.frame->findChild<QWidget*>("sidePanel");
    w.frame->closeDrawer();
    QVERIFY(!w.frame->drawerOpen());
    QVERIFY(sheet->isVisible());
    QTRY_VERIFY(!sheet->isVisible());
    QCOMPARE(sheet->x(), -sheet->width());
    QVERIFY(panel && !panel->isVisible());
    // Opened again while sliding out, it slides back in from where it was.
    w.frame->openDrawer();
    QCOMPARE(w.frame->findChild<QWidget*>("sidePanel"), panel.data());
    QTRY_COMPARE(sheet->x(), 0);
    w.frame->closeDrawer();
    slide->pause();
    slide->setCurrentTime(kDrawerSlideMs / 2);
    const int halfway = sheet->x();
    w.frame->openDrawer();
    QVERIFY(w.frame->drawerOpen());
    QVERIFY(sheet->x() >= halfway - 1);
    QTRY_COMPARE(sheet->x(), 0);
  }

  // The slide out's last frame draws no panel of the page: the page is drawn again a band a
  // frame after it. Once that is done, the screen shows the page as it draws itself, with
  // what changed beneath the drawer while it slid out.
  void drawerClosesOntoThePageBandByBand() {
    talmora::test::ShellEnv env;
    loadCatalogue();
    FrameWindow w({1280, 860});
    showLoaded(w);
    if (QTest::currentTestFailed()) return;
    struct PaintCount : QObject {
      int count = 0;
      bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++count;
        return false;
      }
    } paints;
    auto* badge = w.frame->findChild<QLabel*>("badge");
    badge->installEventFilter(&paints);
    const QString badgeText = badge->text();
    QVariantAnimation* slide = nullptr;
    for (bool changed : {false, true}) {
      w.frame->openDrawer();
      slide = w.frame->drawerSlide();
      QTRY_COMPARE(slide->state(), QAbstractAnimation::Stopped);
      w.frame->closeDrawer();
      slide->pause();
      slide->setCurrentTime(kDrawerSlideMs / 2);
      if (changed) badge->setText("ver 0");
      QApplication::processEvents();
      paints.count = 0;
      slide->setCurrentTime(kDrawerSlideMs);
      QApplication::processEvents();
      QCOMPARE(paints.count, 0);
      QVERIFY(w.frame->drawerSettling());
      QTRY_VERIFY(!w.frame->drawerSettling());
      QVERIFY(paints.count > 0);
      QVERIFY2(shownAsDrawn(w.window), changed ? "changed page" : "unchanged page");
    }
    QVERIFY(!w.frame->findChild<QWidget*>("sidePanel")->isVisible());
    badge->setText(badgeText);
  }

  // At the tap, the scrim lies over the page as it is, with a change not yet drawn.
  void drawerOpensOverThePageAsItIs() {
    talmora::test::ShellEnv env;
    loadCatalogue();
    FrameWindow w({1280, 860});
    showLoaded(w);
    if (QTest::currentTestFailed()) return;
    auto* badge = w.frame->findChild<QLabel*>("badge");
    QWidget* page = w.frame->scrollArea()->parentWidget();
    const QString badgeText = badge->text();
    QTest::mouseMove(w.frame, QPoint(w.frame->width() / 2, w.frame->height() - 20));  // nothing shows a hover
    QApplication::processEvents();
    for (bool changed : {false, true}) {
      if (changed) badge->setText("ver 0");
      w.frame->openDrawer();
      QVariantAnimation* slide = w.frame->drawerSlide();
      slide->pause();  // at its start, the sheet and its shadow at the left edge
      QApplication::processEvents();
      QImage expected = page->grab().toImage().convertToFormat(QImage::Format_RGB32);
      QPainter(&expected).fillRect(expected.rect(), QColor(0, 0, 0, 138));
      const QRect away(DrawerOverlay::kShadow, 0, expected.width() - DrawerOverlay::kShadow, expected.height());
      const QImage shown =
          w.window.screen()->grabWindow(w.window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
      QVERIFY2(shown.copy(away) == expected.copy(away), changed ? "changed page" : "unchanged page");
      slide->resume();
      QTRY_COMPARE(slide->state(), QAbstractAnimation::Stopped);
      closeAndSettle(w);
    }
    badge->setText(badgeText);
  }

  // With the drawer open, the page under the scrim shows its state of now, whatever the
  // window last drew (a scroll may move the picture on the screen only, leaving the window's
  // own copy behind), and after a character of another element was chosen in the drawer.
  void drawerShowsThePageUnderItAsItIsNow() {
    talmora::test::ShellEnv env;
    loadCatalogue();
    FrameWindow w({1366, 768});
    showLoaded(w);
    if (QTest::currentTestFailed()) return;
    const std::string other = otherElementCharacter();
    QVERIFY(!other.empty());
    talmora::test::finishQueuedWork();
    // The window's copy of the weapon and artifact column no longer matches the page.
    QWidget* column = w.frame->gridCell(2);
    auto* copy = static_cast<QImage*>(w.window.backingStore()->paintDevice());
    QVERIFY(copy && !copy->isNull());
    QPainter(copy).fillRect(QRect(column->mapTo(&w.window, QPoint(0, 0)), column->size()), Qt::magenta);
    QWidget* page = w.frame->scrollArea()->parentWidget();
    const int sheet = DrawerOverlay::kSheetWidth + DrawerOverlay::kShadow;
    const QRect away(sheet, 0, page->width() - sheet, page->height());
    const auto difference = [&](const char* name) {
      QImage expected = page->grab().toImage().convertToFormat(QImage::Format_RGB32);
      QPainter(&expected).fillRect(expected.rect(), QColor(0, 0, 0, 138));
      const QImage shown =
          w.window.screen()->grabWindow(w.window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
      const QImage under = shown.copy(QRect(page->mapTo(&w.window, away.topLeft()), away.size()));
      const int most = ::test::largestDifference(under, expected.copy(away));
      if (most > 2) qInfo() << name << "differs by" << most;
      return most;
    };
    w.frame->openDrawer();
    QTRY_COMPARE(w.frame->drawerSlide()->state(), QAbstractAnimation::Stopped);
    QApplication::processEvents();
    QVERIFY2(difference("opened") <= 2, "page under the scrim, opened");
    w.frame->findChild<SidePanel*>()->selectCharacter(other);
    talmora::test::finishQueuedWork();  // the new colours blend in
    QVERIFY2(difference("other_element") <= 2, "page under the scrim, another element");
    closeAndSettle(w);
    ThemeSwitcher::instance().setThemeId(0);
  }

  // The side panel is kept between openings, and each opening shows what a panel built
  // then would, after each change made while the drawer was closed.
  void drawerPanelShowsTheStateOfEachOpening() {
    talmora::test::ShellEnv env;
    loadCatalogue();
    FrameWindow w({1280, 860});
    showLoaded(w);
    if (QTest::currentTestFailed()) return;
    const std::string other = otherElementCharacter();
    QVERIFY(!other.empty());
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"nothing", [] {}},
        {"character of another element", [&] { selectCharacter(other, userActionHooks()); }},
        {"data source", [] { setDataSource(true); }},
        {"notice and version",
         [] {
           vals().emergencyNotice = "Maintenance";
           vals().hasNewVersion = true;
           vals().serverVersion = "9.9.9";
         }},
        {"unreleased characters", [] { enableSpoilerMode(); }},
        {"language", [] { Translator::instance().setLocale("zh_CN"); }},
    };
    QPointer<SidePanel> kept;
    for (const auto& [name, change] : changes) {
      change();
      QApplication::processEvents();
      w.frame->openDrawer();
      QTRY_COMPARE(w.frame->drawerSlide()->state(), QAbstractAnimation::Stopped);
      if (!kept) kept = w.frame->findChild<SidePanel*>();
      QCOMPARE(w.frame->findChild<SidePanel*>(), kept.data());
      auto* fresh = new SidePanel(kept->parentWidget());
      fresh->setGeometry(kept->geometry());
      fresh->show();
      QTRY_VERIFY2(fresh->grab().toImage() == kept->grab().toImage(), name);
      QCOMPARE(kept->entryNames(), fresh->entryNames());
      delete fresh;
      closeAndSettle(w);
    }
    Translator::instance().setLocale("en");
    ThemeSwitcher::instance().setThemeId(0);
  }

  // After a theme change the window shows what it would draw afresh, with the drawer open
  // and with it closed: no widget keeps the old colours on screen.
  void themeChangeLeavesNothingStale() {
    talmora::test::ShellEnv env;
    loadCatalogue();
    FrameWindow w({1280, 860});
    showLoaded(w);
    if (QTest::currentTestFailed()) return;
    for (bool drawer : {false, true}) {
      if (drawer) {
        w.frame->findChild<QToolButton*>("menuButton")->click();
        QTRY_VERIFY(w.frame->findChild<QWidget*>("sidePanel")->isVisible());
        talmora::test::finishQueuedWork();  // the sheet slides in
      }
      for (int id : {4, 3, 6}) {
        ThemeSwitcher::instance().setThemeId(id);
        QVERIFY2(shownAsDrawn(w.window), qPrintable(QString("theme %1, drawer %2").arg(id).arg(drawer)));
      }
    }
    ThemeSwitcher::instance().setThemeId(0);
  }

  // Content scrolled under the app bar lies in its shadow; at the top there is none.
  void appBarCastsItsShadowOnScrolledContent() {
    talmora::test::ShellEnv env;
    loadCatalogue();
    FrameWindow w({800, 900});
    showLoaded(w);
    if (QTest::currentTestFailed()) return;
    auto* bar = w.frame->findChild<QWidget*>("appBar");
    auto* shadow = w.frame->findChild<QWidget*>("appBarShadow");
    QVERIFY(bar && shadow);
    QScrollBar* scroll = w.frame->scrollArea()->verticalScrollBar();
    QVERIFY(scroll->maximum() > 0);
    QVERIFY(!shadow->isVisible());
    scroll->setValue(40);
    QVERIFY(shadow->isVisible());
    QCOMPARE(shadow->geometry().top(), bar->geometry().bottom() + 1);
    QCOMPARE(shadow->width(), bar->width());
    // The row under the bar is darker with the shadow than the same content without it,
    // and fades with the distance from the bar.
    const QPoint under = bar->mapTo(&w.window, QPoint(bar->width() / 2, bar->height()));
    const auto lightness = [&](int dy) {
      return w.window.grab().toImage().pixelColor(under + QPoint(0, dy)).lightness();
    };
    const int near = lightness(0), far = lightness(6);
    shadow->hide();
    const int bareNear = lightness(0), bareFar = lightness(6);
    QVERIFY2(near < bareNear - 20, qPrintable(QString("%1 vs %2").arg(near).arg(bareNear)));
    QVERIFY(bareFar - far < bareNear - near);
    shadow->show();
    scroll->setValue(0);
    QVERIFY(!shadow->isVisible());
  }

  // A window resized through every tier, both ways, lays its panels out as a window
  // started at each size does: no band left from the size before.
  void everyResizeLaysOutAsAFreshStart() {
    installPanels();
    const std::vector<std::vector<QSize>> tours = {
        {{1920, 1000}, {1366, 768}, {1200, 720}, {1199, 720}, {1150, 720}, {1199, 720}, {1280, 720}, {1920, 1000}},
        {{1600, 1000}, {800, 1000}, {1600, 1000}}};
    std::map<std::pair<int, int>, Placement> fresh;
    for (const auto& tour : tours)
      for (QSize size : tour) {
        auto& p = fresh[{size.width(), size.height()}];
        if (!p.empty()) continue;
        talmora::test::ShellEnv env;
        MainWindow w;
        MainFrame* frame = talmora::test::showLoaded(w, size);
        QVERIFY(frame);
        p = placementOf(frame);
      }
    for (const auto& tour : tours) {
      talmora::test::ShellEnv env;
      MainWindow w;
      MainFrame* frame = talmora::test::showLoaded(w, tour.front());
      QVERIFY(frame);
      QString path;
      for (QSize size : tour) {
        path += QStringLiteral(" -> %1x%2").arg(size.width()).arg(size.height());
        w.resize(size);
        const QStringList off = differences(placementOf(frame), fresh[{size.width(), size.height()}]);
        QVERIFY2(off.isEmpty(),
                 qPrintable(path + ": " + QString::number(off.size()) + " differ, first " + off.mid(0, 6).join("; ")));
      }
    }
    for (PanelSlot slot :
         {PanelSlot::characterBasic, PanelSlot::weaponPanel, PanelSlot::artifactPanel, PanelSlot::attributePanel,
          PanelSlot::buffPanel, PanelSlot::skillDamage, PanelSlot::footerPanel, PanelSlot::floatingAction})
      setPanelFactory(slot, {});
  }

  void scrollToSlot() {
    talmora::test::ShellEnv env;
    loadCatalogue();
    FrameWindow w({800, 900});
    showLoaded(w);
    if (QTest::currentTestFailed()) return;
    w.frame->scrollToSlot(PanelSlot::footerPanel);
    QTRY_VERIFY(w.frame->scrollArea()->verticalScrollBar()->value() > 0);
  }
};

QTEST_MAIN(MainFrameTest)
#include "main_frame_test.moc"
