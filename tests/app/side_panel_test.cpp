/*
 * Exercises the drawer's side panel against a fresh shell environment per test. It covers the
 * order and subtitles of the entries, the notifications dialog and how it closes, the website
 * subtitle, the entry shown only in Chinese, and the character list, including a reader that marks
 * one character as a spoiler. It also covers character selection with its weapon and theme, the
 * data-source switch with its log line, and the language entries. Tests set shared values through
 * vals() and then build a new panel to see them. cleanup restores the process-wide asset reader
 * and the English locale.
 */
#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <nlohmann/json.hpp>

#include "calc/load_sequence.h"
#include "catalogue/asset_reader.h"
#include "catalogue/logging.h"
#include "components/side_panel.h"
#include "platform/url_opener.h"
#include "widgets/list_tile.h"
#include "shell_fixture.h"

using namespace talmora;

namespace {

// The shipped assets, with one character marked unreleased.
class SpoilerAssets : public AssetReader {
public:
  // Reads through the real file reader and rewrites only the character list. Parsing it as ordered
  // JSON keeps the key order on dump, and the entry with id 10000052 gets spoiler set to true;
  // every other path is returned unchanged.
  std::string readText(const std::string& path) const override {
    std::string text = files_.readText(path);
    if (path != "assets/characterlist.json") return text;
    auto doc = nlohmann::ordered_json::parse(text);
    for (auto& c : doc["data"])
      if (c["id"] == "10000052") c["spoiler"] = true;
    return doc.dump();
  }

private:
  FileAssetReader files_{TALMORA_SOURCE_DIR};
};

// Finds an entry tile by object name; the result is null when the panel has no such entry.
ListTile* tile(SidePanel& p, const QString& name) { return p.findChild<ListTile*>(name); }

}  // namespace

class SidePanelTest : public QObject {
  Q_OBJECT
private slots:
  // Each test gets its own environment and freshly loaded data, so values set through vals() are
  // rebuilt before the next test.
  void init() {
    env_ = std::make_unique<test::ShellEnv>();
    initData();
  }
  void cleanup() {
    env_.reset();
    // The asset reader and the translator are process-wide, so they are put back here even for
    // tests that did not change them.
    setAssetReader(nullptr);
    Translator::instance().setLocale("en", nullptr);
  }

  void notificationsEntryPlace() {
    {
      SidePanel p;
      const QStringList names = p.entryNames();
      QCOMPARE(names.first(), QString("avatar"));
      QCOMPARE(names.filter("notifications").size(), 1);
      QCOMPARE(names.last(), QString("notifications"));
      QCOMPARE(tile(p, "notifications")->subtitle(), QString());
    }
    vals().emergencyNotice = "Maintenance";
    SidePanel p;
    const QStringList names = p.entryNames();
    // With an emergency notice, the notifications entry moves up to right after the avatar and
    // shows the notice as its subtitle, with that colour in its style sheet.
    QCOMPARE(names[1], QString("notifications"));
    QCOMPARE(names.filter("notifications").size(), 1);
    ListTile* n = tile(p, "notifications");
    QCOMPARE(n->subtitle(), QString("Maintenance"));
    QVERIFY(n->subtitleLabel()->styleSheet().contains("#fff44336", Qt::CaseInsensitive));
  }

  void notificationsDialog() {
    vals().historyNotice = "3.3: history";
    {
      SidePanel p;
      p.showNotificationPopup();
      auto* dlg = p.window()->findChild<QDialog*>("notificationsDialog");
      QVERIFY(dlg);
      QVERIFY(!dlg->findChild<QLabel*>("emergencyBox"));
      // The history box alone is 100 high; with an emergency notice, the emergency box is 50.
      QCOMPARE(dlg->findChild<QWidget*>("historyBox")->height(), 100);
      delete dlg;
    }
    vals().emergencyNotice = "Urgent";
    SidePanel p;
    p.showNotificationPopup();
    auto* dlg = p.window()->findChild<QDialog*>("notificationsDialog");
    QVERIFY(dlg);
    QCOMPARE(dlg->windowTitle(), QString("Notifications"));
    auto* box = dlg->findChild<QLabel*>("emergencyBox");
    QVERIFY(box);
    QCOMPARE(box->text(), QString("Urgent"));
    QCOMPARE(box->height(), 50);
    delete dlg;
  }

  // With nothing to show, the dialog says so; its own button closes it.
  void notificationsDialogWhenEmpty_data() {
    QTest::addColumn<QString>("emergency");
    QTest::addColumn<QString>("history");
    QTest::addColumn<bool>("saysEmpty");
    QTest::addColumn<bool>("historyBox");
    // The empty notice appears only when both strings are empty, and the history box only when
    // there is history text.
    QTest::newRow("nothing") << ""
                             << "" << true << false;
    QTest::newRow("emergency only") << "Urgent"
                                    << "" << false << false;
    QTest::newRow("history only") << ""
                                  << "3.3: history" << false << true;
  }
  void notificationsDialogWhenEmpty() {
    QFETCH(QString, emergency);
    QFETCH(QString, history);
    QFETCH(bool, saysEmpty);
    QFETCH(bool, historyBox);
    vals().emergencyNotice = emergency.toStdString();
    vals().historyNotice = history.toStdString();
    SidePanel p;
    p.show();
    p.showNotificationPopup();
    // QPointer turns null once the dialog is destroyed, which is how the close button's effect is
    // seen after the event loop runs.
    QPointer<QDialog> dlg = p.window()->findChild<QDialog*>("notificationsDialog");
    QVERIFY(dlg);
    auto* empty = dlg->findChild<QLabel*>("emptyNotice");
    QCOMPARE(empty != nullptr, saysEmpty);
    if (empty) QCOMPARE(empty->text(), QString("There are no notifications"));
    QCOMPARE(dlg->findChild<QWidget*>("historyBox") != nullptr, historyBox);
    auto* close = dlg->findChild<QAbstractButton*>("closeButton");
    QVERIFY(close);
    QCOMPARE(close->accessibleName(), QString("Close"));
    QVERIFY(dlg->isVisible());
    close->click();
    QTRY_VERIFY(dlg.isNull());
  }

  // A click in the window outside the notices closes them and reaches nothing below; a
  // click inside leaves them open.
  void notificationsCloseOnAClickOutside() {
    vals().historyNotice = "3.3: history";
    int opened = 0;
    // The handler counts URL opens instead of performing them, so a click that leaked through to
    // the website tile would raise the count above zero.
    UrlOpener::setHandler([&opened](const QUrl&) { return ++opened, true; });
    SidePanel p;
    p.resize(360, 700);
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    p.showNotificationPopup();
    QPointer<QDialog> dlg = p.window()->findChild<QDialog*>("notificationsDialog");
    QVERIFY(dlg);
    QTRY_VERIFY(dlg->isVisible());
    // The first click lands near the dialog's top edge, the second inside the history box; neither
    // may close the dialog.
    QTest::mouseClick(dlg->windowHandle(), Qt::LeftButton, {}, QPoint(dlg->width() / 2, 12));
    QTest::mouseClick(dlg->windowHandle(), Qt::LeftButton, {},
                      dlg->findChild<QWidget*>("historyBox")->mapTo(dlg, QPoint(20, 20)));
    QVERIFY(dlg && dlg->isVisible());
    // The centre of the website tile, in panel coordinates, is a point outside the dialog that
    // would open a link if the click got through.
    const QPoint website = tile(p, "website")->mapTo(&p, tile(p, "website")->rect().center());
    QTest::mouseClick(p.windowHandle(), Qt::LeftButton, {}, website);
    QTRY_VERIFY(dlg.isNull());
    QCOMPARE(opened, 0);
    UrlOpener::setHandler({});
  }

  void websiteSubtitle() {
    {
      SidePanel p;
      QCOMPARE(tile(p, "website")->subtitle(), QString("This is the latest version"));
    }
    vals().hasNewVersion = true;
    vals().serverVersion = "3.3";
    SidePanel p;
    QCOMPARE(tile(p, "website")->subtitle(), QString("New version 3.3 is available, please update"));
  }

  void videoEntryOnlyInChinese_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("shown");
    QTest::newRow("en") << "en" << false;
    QTest::newRow("ja") << "ja" << false;
    QTest::newRow("zh") << "zh_CN" << true;
  }
  void videoEntryOnlyInChinese() {
    QFETCH(QString, locale);
    QFETCH(bool, shown);
    Translator::instance().setLocale(locale, nullptr);
    SidePanel p;
    QCOMPARE(p.entryNames().contains("video"), shown);
  }

  void charactersLoadAndEnable() {
    SidePanel p;
    const auto shown = p.shownCharacters();
    // More than 20 characters are listed, with the custom entry "diy" last. Each one's enabled
    // state is polled with QTRY, and the panel must eventually stop loading details.
    QVERIFY(shown.size() > 20);
    QCOMPARE(QString::fromStdString(shown.back()), QString("diy"));
    for (const auto& id : shown) QTRY_VERIFY2(p.characterEnabled(id), id.c_str());
    QTRY_VERIFY(!p.loadingDetails());
  }

  void spoilerCharacterNeedsHiddenMode() {
    // The asset reader has to be in place before the environment and the data are rebuilt. The
    // environment from init is dropped first, so the character list is read again through
    // SpoilerAssets.
    env_.reset();
    setAssetReader(std::make_shared<SpoilerAssets>());
    env_ = std::make_unique<test::ShellEnv>();
    initData();
    auto has = [](const SidePanel& p) {
      const auto ids = p.shownCharacters();
      return std::find(ids.begin(), ids.end(), "10000052") != ids.end();
    };
    {
      SidePanel p;
      QVERIFY(!has(p));
    }
    // The character marked as a spoiler is listed only once spoilerMode is on.
    vals().spoilerMode = true;
    SidePanel p;
    QVERIFY(has(p));
  }

  void selectingCharacters() {
    SidePanel p;
    auto& gs = GlobalState::instance();
    // An electro character: its default weapon and the electro theme.
    p.selectCharacter("10000052");
    QCOMPARE(QString::fromStdString(vals().currentcharacter), QString("10000052"));
    QCOMPARE(QString::fromStdString(gs.currentCharacter()), QString("10000052"));
    // Selecting a character writes the id to both the values and the global state, and sets the
    // weapon to that character's default.
    QCOMPARE(gs.weaponSelect(), characterDefaultWeapon("10000052"));
    QVERIFY(!gs.weaponSelect().empty());
    QCOMPARE(ThemeSwitcher::instance().themeId(), 6);
    // The custom character keeps the weapon and gives the plain light theme.
    const std::string weapon = gs.weaponSelect();
    p.selectCharacter("diy");
    QCOMPARE(QString::fromStdString(gs.currentCharacter()), QString("diy"));
    QCOMPARE(gs.weaponSelect(), weapon);
    QCOMPARE(ThemeSwitcher::instance().themeId(), 0);
    QVERIFY(ThemeSwitcher::instance().colors().isFallback);
  }

  void dataSourceSwitch() {
    std::vector<std::string> lines;
    // The debug threshold lets the mode-change line reach the sink. Threshold and sink are
    // restored before the assertion, so a failure does not leave them set.
    logging::logger().setThreshold(logging::Level::debug);
    logging::logger().setSink([&](const std::string& l) { lines.push_back(l); });
    SidePanel p;
    QCOMPARE(p.dataSourceTitle(), QString("Datasource:International"));
    // In the drawer's width, the switch stands whole left of the column's scroll bar.
    p.resize(304, 600);
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    auto* area = p.findChild<QScrollArea*>();
    QVERIFY(area);
    QTRY_VERIFY(area->verticalScrollBar()->isVisible());
    auto* sw = p.findChild<QAbstractButton*>("cnSwitch");
    // The switch's rectangle, mapped into viewport coordinates, must lie wholly inside the
    // viewport, which does not include the scroll bar.
    QTRY_VERIFY(area->viewport()->rect().contains(QRect(sw->mapTo(area->viewport(), QPoint()), sw->size())));
    QCOMPARE(tile(p, "dataSource")->title(), QString("Datasource:International"));
    p.findChild<QAbstractButton*>("cnSwitch")->setChecked(true);
    QVERIFY(GlobalState::instance().cnMode());
    QCOMPARE(tile(p, "dataSource")->title(), QString("Datasource:China"));
    logging::logger().setSink({});
    logging::logger().setThreshold(logging::Level::info);
    QVERIFY(std::any_of(lines.begin(), lines.end(),
                        [](const std::string& l) { return l.find("change cn mode: true") != std::string::npos; }));
    GlobalState::instance().setCnMode(false);
  }

  void languageEntriesSwitchLocale() {
    SidePanel p;
    QCOMPARE(tile(p, "lang_zh_CN")->title(), QString::fromUtf8("简体中文"));
    emit tile(p, "lang_ja")->clicked();
    // A click on a language tile both switches the translator and stores the locale in the
    // preferences.
    QCOMPARE(Translator::instance().languageCode(), QString("ja"));
    QCOMPARE(Preferences::instance().locale().value_or(""), QString("ja"));
  }

  // A language switch relabels the open drawer: headings, entries and the
  // Chinese-only entry follow the new language.
  void languageSwitchRelabelsTheOpenPanel() {
    SidePanel p;
    p.show();
    QCOMPARE(p.findChild<QLabel*>("heading_Settings")->text(), QString("Settings"));
    QVERIFY(!p.entryNames().contains("video"));
    emit tile(p, "lang_zh_CN")->clicked();
    // The heading is polled with QTRY because the relabelling may come through the event loop.
    // translate() gives the expected Chinese text without writing it out.
    QTRY_COMPARE(p.findChild<QLabel*>("heading_Settings")->text(), translate("Settings"));
    QVERIFY(translate("Settings") != QString("Settings"));
    QCOMPARE(tile(p, "sponsor")->title(), translate("Buy Me a Coffee"));
    QVERIFY(p.entryNames().contains("video"));
    // The heading must appear exactly once after relabelling, not once per language switch.
    QCOMPARE(p.entryNames().count("heading_Settings"), 1);
    emit tile(p, "lang_en")->clicked();
    QTRY_COMPARE(p.findChild<QLabel*>("heading_Settings")->text(), QString("Settings"));
    QVERIFY(!p.entryNames().contains("video"));
  }

private:
  std::unique_ptr<test::ShellEnv> env_;
};

QTEST_MAIN(SidePanelTest)
#include "side_panel_test.moc"
