/*
 * Tests the website and donate pages that open over the calculator: site pictures sized by window
 * height, tab and button labels per language, site buttons and swipes, the review action, the
 * sponsor address and its translation, message bars for addresses no browser opened, the close
 * icon, page colours and screenshots. Each slot runs between init and cleanup. init installs fresh
 * scoped preferences, sets English, routes every URL opening into opened_ instead of a browser,
 * and sets site addresses, names and pictures through settings overrides. cleanup undoes each of
 * these, so no slot sees another's handler, review service, locale or overrides.
 */
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <optional>

#include "pages/donate_page.h"
#include "pages/website_page.h"
#include "platform/app_settings.h"
#include "platform/message_bar.h"
#include "platform/review_service.h"
#include "platform/theme.h"
#include "platform/translator.h"
#include "platform/url_opener.h"
#include "services/navigation.h"
#include "shell/panels.h"
#include "support/pointer_drag.h"
#include "support/scoped_platform.h"
#include "widgets/image_view.h"
#include "widgets/tappable.h"
#include "support/at_rest.h"

using namespace talmora;

namespace {

// A review service that records what it is asked.
class RecordingReview : public ReviewService {
public:
  // Chooses the donate page's path: when true the page should call requestReview, when false
  // openStoreListing, as reviewAction checks.
  bool available = false;
  int reviews = 0;
  QStringList listings;

  bool isAvailable() const override { return available; }
  // Counts the request and calls done at once, so the page's completion work runs within the same
  // tap.
  void requestReview(std::function<void()> done) override {
    ++reviews;
    if (done) done();
  }
  // Records the store id and reports success, so the page never takes its failure path here.
  bool openStoreListing(const QString& storeId) override {
    listings << storeId;
    return true;
  }
};

// Counts the paint events of a widget.
class PaintCounter : public QObject {
public:
  int paints = 0;
  // Only counts; returning false lets each paint still reach the widget.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// Text of the bar currently shown for w's host, or an empty string when none shows, so a
// comparison fails with a readable value.
QString barText(QWidget* w) {
  MessageBar* bar = MessageBarHost::of(w)->current();
  return bar ? bar->text() : QString();
}

// Text of the first label inside the top page's "pageBar" child; empty when the current page has
// no such child.
QString pageBarTitle(PageStack& stack) {
  QWidget* bar = stack.currentWidget()->findChild<QWidget*>("pageBar");
  return bar ? bar->findChild<QLabel*>()->text() : QString();
}

// Samples every fifth pixel both ways and counts distinct colours: a 900 x 700 grab gives 180 x
// 140 = 25200 samples, and more than four colours among them counts as drawn rather than a bare
// fill.
bool looksDrawn(const QImage& shot) {
  QHash<QRgb, int> colours;
  for (int y = 0; y < shot.height(); y += 5)
    for (int x = 0; x < shot.width(); x += 5) colours[shot.pixel(x, y)]++;
  return colours.size() > 4;
}

}  // namespace

class OutsidePagesTest : public QObject {
  Q_OBJECT
  std::unique_ptr<test::ScopedPreferences> prefs_;
  // Every URL the recording handler received, in order; tests compare against it instead of
  // launching anything.
  QList<QUrl> opened_;

  void setSites() {
    auto& s = AppSettings::instance();
    s.setOverride(AppSettings::kSiteWikiUrl, "https://wiki.test/");
    s.setOverride(AppSettings::kSiteWishUrl, "https://wish.test/");
    s.setOverride(AppSettings::kSiteAbyssUrl, "https://abyss.test/");
    // Names the tables hold: only the third is translated.
    s.setOverride(AppSettings::kSiteWikiName, "Talmora Wiki");
    s.setOverride(AppSettings::kSiteWishName, "Wish Counter");
    s.setOverride(AppSettings::kSiteAbyssName, "Abyss Stats");
    // Pictures from a closed local port: the placeholders stand in.
    for (const char* key :
         {AppSettings::kSiteWikiPicture, AppSettings::kSiteWishPicture, AppSettings::kSiteAbyssPicture})
      s.setOverride(key, "http://127.0.0.1:1/logo.png");
  }

private slots:
  // Preferences are made first and the sites set last, so the overrides land on the fresh
  // preferences.
  void init() {
    prefs_ = std::make_unique<test::ScopedPreferences>();
    Translator::instance().setLocale("en", nullptr);
    opened_.clear();
    UrlOpener::setHandler([this](const QUrl& u) {
      opened_ << u;
      return true;
    });
    setSites();
  }
  // Reverses init, resetting the preferences last.
  void cleanup() {
    UrlOpener::setHandler({});
    ReviewService::setInstance(nullptr);
    Translator::instance().setLocale("en", nullptr);
    AppSettings::instance().clearOverrides();
    prefs_.reset();
  }

  // At 700 px high the first picture is 600 wide and the others 350; 200 px more height gives 800
  // and 450, so the first grows by the height change and the third by half of it.
  void sitePicturesFollowTheWindowHeight() {
    WebsitePage page;
    page.resize(900, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCOMPARE(page.picture(0)->width(), 600);
    QCOMPARE(page.picture(1)->width(), 350);
    QCOMPARE(page.picture(2)->width(), 350);
    page.resize(900, 900);
    // Layout follows the resize later in the event loop, hence the retrying compare.
    QTRY_COMPARE(page.picture(0)->width(), 800);
    QCOMPARE(page.picture(2)->width(), 450);
    // Every picture keeps the overridden address on the closed port, so none loads.
    for (int i = 0; i < WebsitePage::kTabCount; ++i)
      QCOMPARE(page.picture(i)->source(), QString("http://127.0.0.1:1/logo.png"));
  }

  // Tab labels come from the translation tables, so even in English the third tab differs from the
  // third button, which shows the settings name.
  void siteTabsInEachLanguage() {
    installPanels();
    struct Case {
      const char* locale;
      QString pageTitle;
      QStringList tabs;
      QStringList buttons;
    } cases[] = {
        {"en",
         "Talmora toolbox",
         {"Talmora Wiki", "Wish Counter", "Abyss Statistics"},
         {"Talmora Wiki", "Wish Counter", "Abyss Stats"}},
        {"zh_CN",
         QString::fromUtf8("Talmora 工具箱"),
         {QString::fromUtf8("Talmora 百科"), QString::fromUtf8("祈愿统计"), QString::fromUtf8("深渊统计")},
         {"Talmora Wiki", "Wish Counter", QString::fromUtf8("深渊数据")}},
        {"ja",
         QString::fromUtf8("Talmora ツールボックス"),
         {QString::fromUtf8("Talmora ウィキ"), QString::fromUtf8("祈願カウンター"), QString::fromUtf8("深境統計")},
         {"Talmora Wiki", "Wish Counter", QString::fromUtf8("深境データ")}},
    };
    for (const auto& c : cases) {
      Translator::instance().setLocale(c.locale, nullptr);
      // A plain first page gives openPage something to push over; a depth of 2 shows the site page
      // went on top.
      PageStack stack;
      stack.addWidget(new QWidget(&stack));
      stack.resize(900, 700);
      openPage(stack.widget(0), PageId::website);
      QCOMPARE(stack.depth(), 2);
      QCOMPARE(pageBarTitle(stack), c.pageTitle);
      auto* page = stack.currentWidget()->findChild<WebsitePage*>();
      QVERIFY(page);
      for (int i = 0; i < WebsitePage::kTabCount; ++i) {
        QCOMPARE(page->tabs()->tabText(i), c.tabs[i]);
        QCOMPARE(page->siteButton(i)->text(), c.buttons[i]);
      }
    }
  }

  void siteButtonsOpenTheirAddresses() {
    WebsitePage page;
    page.resize(900, 700);
    page.show();
    for (int i = 0; i < WebsitePage::kTabCount; ++i) {
      page.tabs()->setCurrentIndex(i);
      page.siteButton(i)->click();
    }
    QCOMPARE(opened_,
             (QList<QUrl>{QUrl("https://wiki.test/"), QUrl("https://wish.test/"), QUrl("https://abyss.test/")}));
    // A refused address is reported.
    AppSettings::instance().setOverride(AppSettings::kSiteWishUrl, "file:///etc/passwd");
    // The refused address never reaches the handler, so opened_ stays at three, and the failure
    // shows in the bar instead.
    page.siteButton(1)->click();
    QCOMPARE(opened_.size(), 3);
    QCOMPARE(barText(&page), QString("Could not launch file:///etc/passwd"));
  }

  // A sideways drag across a tab's body, from its picture or from its button, turns the tab
  // and opens no site; a short one, or one mostly downwards, keeps it; a click on the
  // button still opens the site.
  void siteTabsTurnWithASwipe() {
    WebsitePage page;
    page.resize(900, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    struct Step {
      bool onButton;
      QPoint by;
      int tab;
    };
    // Traced from tab 0: left from the picture to 1, left from the button to 2, left again stays
    // at the last tab 2, right from the button back to 1, 60 px is too short and stays 1, and 150
    // sideways against 200 down stays 1.
    const Step steps[] = {{false, {-300, 10}, 1}, {true, {-300, -10}, 2}, {false, {-300, 0}, 2},
                          {true, {300, 0}, 1},    {false, {60, 0}, 1},    {false, {-150, 200}, 1}};
    for (const Step& s : steps) {
      const int tab = page.tabs()->currentIndex();
      QWidget* from = s.onButton ? static_cast<QWidget*>(page.siteButton(tab)) : page.picture(tab);
      const QPoint at = from->mapTo(&page, from->rect().center());
      // The drag goes through the page's window at page coordinates, as real pointer input would.
      test::dragThrough(page.windowHandle(), {at, at + s.by});
      QCOMPARE(page.tabs()->currentIndex(), s.tab);
      // Checked after every step, so no drag, even one starting on a button, may count as a click.
      QVERIFY(opened_.isEmpty());
    }
    QPushButton* button = page.siteButton(1);
    // Clicked through the window at the button's centre, the same path the drags took, so the
    // swipe handling must still let a plain click through.
    QTest::mouseClick(page.windowHandle(), Qt::LeftButton, {}, button->mapTo(&page, button->rect().center()));
    QCOMPARE(opened_, QList<QUrl>{QUrl("https://wish.test/")});
  }

  // One pass with the review service unavailable, one with it available; the service is handed
  // over as owned, and a raw pointer is kept to read its counts.
  void reviewAction() {
    AppSettings::instance().setOverride(AppSettings::kStoreId, "store-42");
    for (bool available : {false, true}) {
      auto owned = std::make_unique<RecordingReview>();
      RecordingReview* review = owned.get();
      review->available = available;
      ReviewService::setInstance(std::move(owned));
      DonatePage page;
      page.resize(800, 700);
      page.show();
      QVERIFY(QTest::qWaitForWindowExposed(&page));
      QTest::mouseClick(page.pictureButton(), Qt::LeftButton);
      if (available) {
        QCOMPARE(review->reviews, 1);
        QVERIFY(review->listings.isEmpty());
      } else {
        QCOMPARE(review->listings, QStringList{"store-42"});
        QCOMPARE(review->reviews, 0);
      }
      // The page is redrawn once the action is done (here without a tap's own repaint).
      PaintCounter counter;
      page.installEventFilter(&counter);
      // Paints queued by the tap are flushed first, so before counts only what review() itself
      // causes.
      test::finishQueuedWork();
      const int before = counter.paints;
      page.review();
      // The repaint is queued, so the count is polled until it rises.
      QTRY_VERIFY(counter.paints > before);
      page.removeEventFilter(&counter);
    }
  }

  // Three phases: the plain address, an address the English table maps to another, and an address
  // that is refused.
  void sponsorButtonOpensTheTranslatedAddress() {
    AppSettings::instance().setOverride(AppSettings::kSponsorPage, "https://sponsor.test/secret.html");
    {
      DonatePage page;
      page.show();
      page.sponsorButton()->click();
      QCOMPARE(opened_, QList<QUrl>{QUrl("https://sponsor.test/secret.html")});
    }
    // A language's table may send the button elsewhere.
    QTemporaryDir dir;
    // A one-entry English table whose key is the sponsor address and whose value is the address to
    // open instead.
    QFile en(dir.filePath("en.json"));
    QVERIFY(en.open(QIODevice::WriteOnly));
    en.write("{\"https://sponsor.test/secret.html\": \"https://sponsor.test/other.html\"}");
    en.close();
    Translator tables(dir.path());
    tables.setLocale("en", nullptr);
    // The local translator serves every page built in the next block; that page is destroyed
    // within the block.
    Translator::setInstance(&tables);
    opened_.clear();
    {
      DonatePage page;
      page.show();
      page.sponsorButton()->click();
    }
    // Restored before the comparison, since a failing QCOMPARE returns from the slot and would
    // leave the global instance pointing at tables about to be destroyed.
    Translator::setInstance(nullptr);
    QCOMPARE(opened_, QList<QUrl>{QUrl("https://sponsor.test/other.html")});

    // A refused address is reported, and the page stays.
    opened_.clear();
    AppSettings::instance().setOverride(AppSettings::kSponsorPage, "javascript:alert(1)");
    DonatePage page;
    page.show();
    page.sponsorButton()->click();
    QVERIFY(opened_.isEmpty());
    QCOMPARE(barText(&page), QString("Could not launch javascript:alert(1)"));
    // The refusal only shows a bar; it neither opens anything nor closes the page.
    QVERIFY(page.isVisible());
  }

  // The bar of an address no browser opened lasts 4 s, or until its page closes; it
  // follows the language and stands out from the red of the first site tab.
  void unopenedAddressBarLivesWithItsPage() {
    installPanels();
    // Every opening fails, so each press ends in the no-browser bar.
    UrlOpener::setHandler([](const QUrl&) { return false; });
    AppSettings::instance().setOverride(AppSettings::kSponsorPage, "https://sponsor.test/secret.html");
    struct Case {
      PageId id;
      QString address;
    } cases[] = {{PageId::website, "https://wiki.test/"}, {PageId::donate, "https://sponsor.test/secret.html"}};
    for (const Case& c : cases) {
      PageStack stack;
      stack.addWidget(new QWidget(&stack));
      stack.resize(900, 700);
      stack.show();
      QVERIFY(QTest::qWaitForWindowExposed(&stack));
      // Presses whichever page is on top and returns a guarded pointer to the shown bar, which
      // clears itself if the bar is destroyed.
      const auto press = [&] {
        QWidget* holder = stack.currentWidget();
        if (auto* sites = holder->findChild<WebsitePage*>()) sites->siteButton(0)->click();
        if (auto* donate = holder->findChild<DonatePage*>()) donate->sponsorButton()->click();
        return QPointer<MessageBar>(MessageBarHost::shown());
      };
      openPage(stack.widget(0), c.id);
      test::finishQueuedWork();  // the page shows before it is tapped
      QPointer<MessageBar> bar = press();
      QVERIFY(bar);
      // Its 4 s against two timers started now, which fire in the order they fall due
      // however late the event loop comes to them.
      bool shownAt3500 = false;
      std::optional<bool> goneAt4500;
      // Each lambda rechecks the guarded pointer, since the bar may already be gone when it runs.
      QTimer::singleShot(3500, Qt::PreciseTimer, &stack, [&] { shownAt3500 = bar && bar->isVisible(); });
      QTimer::singleShot(4500, Qt::PreciseTimer, &stack, [&] { goneAt4500 = !MessageBarHost::shown(); });
      QCOMPARE(bar->text(), "No browser could open this address: " + c.address);
      if (c.id == PageId::website) {
        // Only the website's first tab has the red ground; at least one colour channel must differ
        // from it by 60 or more.
        const QColor ground = shades::red().main();
        const QColor own = bar->background();
        const int apart = std::max({std::abs(own.red() - ground.red()), std::abs(own.green() - ground.green()),
                                    std::abs(own.blue() - ground.blue())});
        QVERIFY2(apart >= 60, qPrintable(own.name()));
        QCOMPARE(bar->textColor(), textOn(own));
      }
      // Switching language retranslates a bar already shown, message and button alike, and
      // switching back restores the English text.
      Translator::instance().setLocale("zh_CN", nullptr);
      QCOMPARE(bar->text(), QString::fromUtf8("没有可以打开此地址的浏览器：") + " " + c.address);
      QCOMPARE(bar->actionButton()->text(), QString::fromUtf8("复制地址"));
      Translator::instance().setLocale("en", nullptr);
      QCOMPARE(bar->text(), "No browser could open this address: " + c.address);
      // Waits with test::kEventWaitMs for the 4.5 s timer to fire.
      QTRY_VERIFY_WITH_TIMEOUT(goneAt4500.has_value(), test::kEventWaitMs);
      QVERIFY(shownAt3500);
      QVERIFY(*goneAt4500);
      // At once when its page closes, on the calculator's page too.
      bar = press();
      QVERIFY(bar);
      // Popping the page removes its bar at once, without waiting out the 4 s.
      stack.pop();
      QVERIFY(!MessageBarHost::shown());
    }
  }

  // A bar stands out from the ground along its top edge (3 : 1 measured on the drawn
  // pixels) on every outside page and site tab, for every kind of bar, in every theme:
  // a bar of the ground's own colour takes a deeper shade.
  void barsStandOutFromEveryPage() {
    installPanels();
    struct Shown {
      PageId id;
      int tab;
    } const shown[] = {{PageId::website, 0}, {PageId::website, 1}, {PageId::website, 2}, {PageId::donate, -1}};
    // Theme ids 0 to 8, nine themes; the default theme is restored after the loop for later slots.
    for (int theme = 0; theme <= 8; ++theme) {
      ThemeSwitcher::instance().setThemeId(theme);
      for (const Shown& s : shown) {
        PageStack stack;
        stack.addWidget(new QWidget(&stack));
        stack.resize(900, 700);
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
        openPage(stack.widget(0), s.id);
        // Only the website page has tabs; the donate case's tab of -1 is used only in the failure
        // message.
        if (auto* sites = stack.currentWidget()->findChild<WebsitePage*>()) sites->tabs()->setCurrentIndex(s.tab);
        for (const MessageKind kind : {MessageKind::error, MessageKind::info, MessageKind::confirm}) {
          // A taller bar with a button shows first, as a failed opening's before the
          // "Copied" that its button brings; the page is drawn before each bar looks at it.
          showMessage(stack.currentWidget(), QStringLiteral("No browser"), MessageKind::error)
              ->addAction(QStringLiteral("Copy"), [] {});
          test::finishQueuedWork();
          QPointer<MessageBar> bar = showMessage(stack.currentWidget(), QStringLiteral("Copied"), kind);
          QVERIFY(bar);
          QCoreApplication::processEvents();
          const QImage picture = stack.grab().toImage();
          const QRect r = bar->geometry();
          // Pixels 4 px in from the bar's left, 2 px inside its top edge and 2 px above it, read
          // from a grab of the whole stack.
          const QColor own = picture.pixelColor(r.left() + 4, r.top() + 2);
          const QColor ground = picture.pixelColor(r.left() + 4, r.top() - 2);
          const double edge = contrastRatio(own, ground);
          const QString what = QStringLiteral("theme %1 page %2 tab %3 kind %4: %5 on %6 at %7")
                                   .arg(theme)
                                   .arg(int(s.id))
                                   .arg(s.tab)
                                   .arg(int(kind))
                                   .arg(own.name(), ground.name())
                                   .arg(edge, 0, 'f', 2);
          QVERIFY2(edge >= MessageBar::kEdgeContrast, qPrintable(what));
          QVERIFY2(contrastRatio(bar->textColor(), own) >= kTextContrast, qPrintable(what));
        }
        // The last bar is dismissed before the stack is destroyed at the end of each pass.
        dismissMessage(MessageBarHost::shown());
      }
    }
    ThemeSwitcher::instance().setThemeId(ThemeSwitcher::kDefaultThemeId);
  }

  void closeIconPopsThePage() {
    installPanels();
    PageStack stack;
    stack.addWidget(new QWidget(&stack));
    stack.resize(800, 700);
    stack.show();
    bool closed = false;
    // The callback records that closing the page reaches its caller.
    openPage(stack.widget(0), PageId::donate, [&] { closed = true; });
    QCOMPARE(stack.depth(), 2);
    auto* page = stack.currentWidget()->findChild<DonatePage*>();
    QVERIFY(page);
    QTRY_VERIFY(page->closeButton()->isVisible());
    // The button lies within 8 px of the page's right and top edges.
    QVERIFY(page->closeButton()->geometry().right() >= page->width() - 8);  // at the top right
    QVERIFY(page->closeButton()->y() <= 8);
    page->closeButton()->click();
    QCOMPARE(stack.depth(), 1);
    QVERIFY(closed);
  }

  void sponsorTextsStayReadable() {
    // White texts: the fallback theme's white on-error colour is not used as the page's.
    QCOMPARE(DonatePage::backgroundColor(ThemeColors::fallback()), shades::blue().shade(700));
    const ThemeColors cryo = ThemeColors::fromShades(shades::lightBlue());
    QCOMPARE(DonatePage::backgroundColor(cryo), cryo.onError);
    QVERIFY(DonatePage::backgroundColor(ThemeColors::fallback()).lightness() < 160);

    // The missing app picture leaves a placeholder.
    DonatePage page;
    // No picture loads, yet the placeholder keeps kPictureHeight, so the layout does not depend on
    // the picture.
    QVERIFY(!page.picture()->hasImage());
    QCOMPARE(page.picture()->height(), DonatePage::kPictureHeight);
  }

  // Saves each grabbed page as a PNG next to the test executable and checks that it holds more
  // than a few colours.
  void screenshots() {
    WebsitePage sites;
    sites.resize(900, 700);
    sites.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sites));
    DonatePage donate;
    donate.resize(900, 700);
    donate.show();
    QVERIFY(QTest::qWaitForWindowExposed(&donate));
    for (auto [widget, name] : {std::pair<QWidget*, const char*>{&sites, "website_page.png"},
                                std::pair<QWidget*, const char*>{&donate, "donate_page.png"}}) {
      const QImage shot = widget->grab().toImage();
      const QString file = QCoreApplication::applicationDirPath() + "/" + name;
      QVERIFY(shot.save(file));
      qInfo() << "screenshot:" << file;
      QVERIFY2(looksDrawn(shot), name);
    }
  }
};

QTEST_MAIN(OutsidePagesTest)
#include "outside_pages_test.moc"
