#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVariantAnimation>
#include <QtTest>

#include "platform/message_bar.h"
#include "platform/preferences.h"
#include "platform/theme.h"

using namespace talmora;

// Element themes, the theme switcher and the message bars that use the theme.
class PlatformThemeTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  int files_ = 0;
  QString freshFile() { return dir_.filePath(QString("prefs%1.ini").arg(++files_)); }

private slots:
  void elementThemes_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("primary");
    QTest::addColumn<QString>("secondary");
    QTest::addColumn<QString>("onError");
    QTest::addColumn<QString>("onBackground");
    QTest::newRow("1 anemo") << 1 << "#4caf50"
                             << "#c8e6c9"
                             << "#1b5e20"
                             << "#e8f5e9";
    QTest::newRow("2 geo") << 2 << "#795548"
                           << "#d7ccc8"
                           << "#5d4037"
                           << "#efebe9";
    QTest::newRow("3 cryo") << 3 << "#03a9f4"
                            << "#b3e5fc"
                            << "#01579b"
                            << "#e1f5fe";
    QTest::newRow("4 pyro") << 4 << "#f44336"
                            << "#ffcdd2"
                            << "#b71c1c"
                            << "#ffebee";
    QTest::newRow("5 hydro") << 5 << "#2196f3"
                             << "#bbdefb"
                             << "#0d47a1"
                             << "#e3f2fd";
    QTest::newRow("6 electro") << 6 << "#9c27b0"
                               << "#e1bee7"
                               << "#7b1fa2"
                               << "#f3e5f5";
    QTest::newRow("7 dendro") << 7 << "#8bc34a"
                              << "#dcedc8"
                              << "#33691e"
                              << "#f1f8e9";
    QTest::newRow("8 physical") << 8 << "#9e9e9e"
                                << "#f5f5f5"
                                << "#616161"
                                << "#fafafa";
  }
  void elementThemes() {
    QFETCH(int, id);
    QFETCH(QString, primary);
    QFETCH(QString, secondary);
    QFETCH(QString, onError);
    QFETCH(QString, onBackground);
    const auto t = themeForId(id);
    QVERIFY(t.has_value());
    QVERIFY(!t->isFallback);
    QCOMPARE(t->primary.name(), primary);
    QCOMPARE(t->secondary.name(), secondary);
    QCOMPARE(t->onError.name(), onError);  // the first of shades 700..900 that reads under white labels
    QCOMPARE(t->onBackground.name(), onBackground);
    // White where it reads on the primary colour, else black.
    const bool whiteReads = id == 2 || id == 6;
    QCOMPARE(t->onPrimary, whiteReads ? QColor(Qt::white) : QColor(Qt::black));
    QCOMPARE(t->onSecondary, QColor(Qt::black));
    QCOMPARE(t->error.name(), QString("#ffeb3b"));
    QCOMPARE(t->background, QColor(Qt::white));
    QCOMPARE(t->surface, QColor(Qt::white));
    QCOMPARE(t->onSurface, QColor(Qt::black));
    QCOMPARE(t->palette().color(QPalette::Highlight), t->primary);
  }

  void idsWithoutThemeGiveFallback() {
    for (int id : {0, 9, -1, 100}) QVERIFY2(!themeForId(id), qPrintable(QString::number(id)));
    QVERIFY(ThemeColors::fallback().isFallback);
    QCOMPARE(shades::byName("lightGreen")->shade(50).name(), QString("#f1f8e9"));
    QVERIFY(!shades::byName("magenta"));
  }

  // Every text role of every theme (the eight elements, and the start-up theme that the
  // custom character gets) stands out from its ground.
  void textRolesReadInEveryTheme() {
    double lowest = 100;
    QString lowestPair;
    for (int id = 0; id <= 8; ++id) {
      const ThemeColors t = themeForId(id).value_or(ThemeColors::fallback());
      for (const TextRole& role : textRoles(t)) {
        const double ratio = contrastRatio(role.text, role.ground);
        const QString what = QString("theme %1, %2: %3 on %4 = %5")
                                 .arg(id)
                                 .arg(role.name)
                                 .arg(role.text.name(QColor::HexArgb), role.ground.name())
                                 .arg(ratio, 0, 'f', 2);
        QVERIFY2(ratio >= kTextContrast, qPrintable(what));
        if (ratio < lowest) {
          lowest = ratio;
          lowestPair = what;
        }
      }
    }
    qInfo() << "lowest:" << lowestPair;
  }

  // Contrast as the usual formula gives it; a text that does not read is made opaque first,
  // then deepened, and one that reads is left alone.
  void readableColours() {
    QCOMPARE(qRound(contrastRatio(Qt::black, Qt::white) * 100), 2100);
    QCOMPARE(qRound(contrastRatio(Qt::white, Qt::white) * 100), 100);
    QCOMPARE(qRound(contrastRatio(QColor("#777777"), Qt::white) * 100), 448);
    const QColor dark = shades::blue().shade(900);
    const struct {
      QColor text, ground;
      bool unchanged;
    } cases[] = {
        {Qt::white, dark, true},
        {QColor(255, 255, 255, 102), dark, false},  // white at 40 % on a dark ground
        {shades::green().main(), Qt::white, false},
        {shades::lightGreen().main(), Qt::white, false},
        {QColor(Qt::white), QColor(Qt::white), false},
        {QColor(Qt::black), QColor(Qt::black), false},
    };
    for (const auto& c : cases) {
      const QColor out = readableOn(c.text, c.ground);
      const QString what = c.text.name(QColor::HexArgb) + " on " + c.ground.name() + " -> " + out.name(QColor::HexArgb);
      QVERIFY2(contrastRatio(out, c.ground) >= kTextContrast, qPrintable(what));
      QVERIFY2((out == c.text) == c.unchanged, qPrintable(what));
    }
    // A translucent white only gains opacity: it stays white.
    const QColor faint = readableOn(QColor(255, 255, 255, 102), dark);
    QCOMPARE(faint.rgb(), QColor(Qt::white).rgb());
    QVERIFY(faint.alpha() > 102);
  }

  // Start: id 0 and the fallback; a stored id is restored; an unreadable one is ignored.
  void restoreFromPreferences_data() {
    QTest::addColumn<QVariant>("stored");  // invalid: nothing stored
    QTest::addColumn<int>("expectedId");
    QTest::addColumn<bool>("fallback");
    QTest::newRow("nothing stored") << QVariant() << 0 << true;
    QTest::newRow("pyro") << QVariant(4) << 4 << false;
    QTest::newRow("zero") << QVariant(0) << 0 << true;
    QTest::newRow("nine") << QVariant(9) << 9 << true;
    QTest::newRow("not a number") << QVariant("red") << 0 << true;
  }
  void restoreFromPreferences() {
    QFETCH(QVariant, stored);
    QFETCH(int, expectedId);
    QFETCH(bool, fallback);
    const QString f = freshFile();
    if (stored.isValid()) QSettings(f, QSettings::IniFormat).setValue("selectedThemeId", stored);
    Preferences prefs(f);
    ThemeSwitcher s(&prefs);
    QCOMPARE(s.themeId(), 0);
    QVERIFY(s.colors().isFallback);
    s.restore();
    QCOMPARE(s.themeId(), expectedId);
    QCOMPARE(s.colors().isFallback, fallback);
  }

  void switchingKeepsTheId() {
    const QString f = freshFile();
    {
      Preferences prefs(f);
      ThemeSwitcher s(&prefs);
      QSignalSpy spy(&s, &ThemeSwitcher::themeChanged);
      s.setThemeId(6);
      QCOMPARE(spy.count(), 1);
      QCOMPARE(s.colors().primary.name(), QString("#9c27b0"));
      QCOMPARE(prefs.selectedThemeId().value(), 6);
      s.setThemeId(0);  // the custom element: plain light theme, and 0 is kept
      QVERIFY(s.colors().isFallback);
      QCOMPARE(prefs.selectedThemeId().value(), 0);
      s.setThemeId(3);
      prefs.sync();
    }
    Preferences again(f);
    ThemeSwitcher s(&again);
    s.restore();
    QCOMPARE(s.themeId(), 3);
    QCOMPARE(s.colors().primary.name(), QString("#03a9f4"));
  }

  // The same theme again restyles nothing; another id does, even with the same colours.
  void onlyAChangedThemeSignals() {
    Preferences prefs(freshFile());
    ThemeSwitcher s(&prefs);
    QSignalSpy spy(&s, &ThemeSwitcher::themeChanged);
    const struct {
      int id;
      int emitted;
    } steps[] = {{6, 1}, {6, 1}, {0, 2}, {9, 3}, {9, 3}, {6, 4}};
    for (const auto& step : steps) {
      s.setThemeId(step.id);
      QCOMPARE(spy.count(), step.emitted);
      QCOMPARE(s.themeId(), step.id);
      QCOMPARE(prefs.selectedThemeId().value(), step.id);
    }
  }

  // With a transition, the theme's colours are the new ones at once and the shown colours
  // blend into them, step by step, ending on them exactly; without, they show at once.
  void shownColoursBlendIntoTheNewTheme() {
    Preferences prefs(freshFile());
    ThemeSwitcher s(&prefs);
    s.setThemeId(4);
    const ThemeColors pyro = s.colors();
    QCOMPARE(s.shownColors(), pyro);
    s.setTransition(std::chrono::milliseconds(200));
    QSignalSpy changed(&s, &ThemeSwitcher::themeChanged);
    QSignalSpy shown(&s, &ThemeSwitcher::shownColorsChanged);
    s.setThemeId(3);
    const ThemeColors cryo = *themeForId(3);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(s.colors(), cryo);
    QCOMPARE(s.shownColors(), pyro);
    QVariantAnimation* blend = s.blendAnimation();
    QVERIFY(blend);
    QCOMPARE(blend->duration(), 200);
    blend->pause();
    blend->setCurrentTime(100);
    const QColor mid = s.shownColors().primary;
    QVERIFY(mid != pyro.primary && mid != cryo.primary);
    QCOMPARE(mid, blendColors(pyro, cryo, 0.5).primary);
    blend->resume();
    QTRY_COMPARE(s.shownColors(), cryo);
    QVERIFY(shown.count() >= 2);
    QCOMPARE(changed.count(), 1);

    s.setTransition(std::chrono::milliseconds(0));
    shown.clear();
    s.setThemeId(6);
    QCOMPARE(s.shownColors(), *themeForId(6));
    QCOMPARE(shown.count(), 1);
  }

  // While a blend runs, a shown colour tells the colours it blends between: those of its
  // role, or itself where no role shows it; once the blend is over, nothing.
  void blendEndsOfAShownColour() {
    Preferences prefs(freshFile());
    ThemeSwitcher s(&prefs);
    s.setThemeId(4);
    const ThemeColors pyro = s.colors();
    QCOMPARE(s.blendShare(), 1.0);
    QVERIFY(!s.blendEnds(pyro.secondary));
    s.setTransition(std::chrono::milliseconds(200));
    s.setThemeId(3);
    const ThemeColors cryo = s.colors();
    QVariantAnimation* blend = s.blendAnimation();
    blend->pause();
    blend->setCurrentTime(50);
    QCOMPARE(s.blendShare(), 0.25);
    const std::pair<QColor, QColor> secondary{pyro.secondary, cryo.secondary}, primary{pyro.primary, cryo.primary};
    QCOMPARE(s.blendEnds(s.shownColors().secondary), secondary);
    QCOMPARE(s.blendEnds(s.shownColors().primary), primary);
    const QColor other(12, 34, 56);
    QCOMPARE(s.blendEnds(other), std::pair(other, other));
    // White shows as the background and the surface, white at both ends for each.
    QCOMPARE(s.blendEnds(Qt::white), std::pair(QColor(Qt::white), QColor(Qt::white)));
    blend->setCurrentTime(200);
    QCOMPARE(s.blendShare(), 1.0);
    QVERIFY(!s.blendEnds(s.shownColors().secondary));
  }

  void blendGoesChannelByChannel_data() {
    QTest::addColumn<double>("t");
    QTest::addColumn<QColor>("primary");
    QTest::newRow("start") << 0.0 << QColor(0xF4, 0x43, 0x36);
    QTest::newRow("quarter") << 0.25 << QColor(0xB8, 0x5D, 0x66);
    QTest::newRow("half") << 0.5 << QColor(0x7C, 0x76, 0x95);
    QTest::newRow("end") << 1.0 << QColor(0x03, 0xA9, 0xF4);
  }
  void blendGoesChannelByChannel() {
    QFETCH(double, t);
    QFETCH(QColor, primary);
    const ThemeColors blended = blendColors(*themeForId(4), *themeForId(3), t);
    QCOMPARE(blended.primary, primary);
  }

  void messageBarColours() {
    Preferences prefs(freshFile());
    ThemeSwitcher theme(&prefs);
    ThemeSwitcher::setInstance(&theme);
    theme.setThemeId(7);
    QCOMPARE(messageBackground(MessageKind::error).name(), QString("#f44336"));
    QCOMPARE(messageBackground(MessageKind::info).name(), QString("#2196f3"));
    QCOMPARE(messageBackground(MessageKind::confirm).name(), QString("#8bc34a"));
    // A success shows in the theme's colour even while the colours on screen still blend.
    theme.setTransition(std::chrono::milliseconds(200));
    theme.setThemeId(1);
    QCOMPARE(messageBackground(MessageKind::confirm).name(), QString("#4caf50"));
    ThemeSwitcher::setInstance(nullptr);
  }

  // Each kind of bar, in each theme, writes in a colour that reads on its background.
  void messageBarTextReads() {
    Preferences prefs(freshFile());
    ThemeSwitcher theme(&prefs);
    ThemeSwitcher::setInstance(&theme);
    for (int id = 0; id <= 8; ++id) {
      theme.setThemeId(id);
      for (MessageKind kind : {MessageKind::error, MessageKind::info, MessageKind::confirm}) {
        MessageBar bar("text", kind);
        QVERIFY2(contrastRatio(bar.textColor(), bar.background()) >= kTextContrast,
                 qPrintable(QString("theme %1, kind %2").arg(id).arg(int(kind))));
      }
    }
    ThemeSwitcher::setInstance(nullptr);
  }

  // A bar covers none of its window's controls: it sits beside them, or above them, or the
  // content moves up to give it room.
  // A control that shows in the same turn as the bar (the floating button at start-up) is
  // still left free once the turn is over.
  void messageBarLeavesAControlShownAfterIt() {
    QWidget window;
    window.resize(800, 600);
    auto* fab = new QToolButton(&window);
    fab->setGeometry(720, 520, 56, 56);
    fab->hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MessageBar* bar = showMessage(&window, "Error: the stored build could not be restored", MessageKind::error);
    fab->show();
    QApplication::processEvents();
    const QRect shown(bar->mapTo(&window, QPoint(0, 0)), bar->size());
    QVERIFY(!shown.intersects(fab->geometry()));
    QCOMPARE(window.childAt(fab->geometry().center()), fab);
    MessageBarHost::of(&window)->clear();
  }

  void messageBarsCoverNoControl_data() {
    QTest::addColumn<QString>("layout");
    QTest::newRow("buttons along the bottom") << "bottom row";
    QTest::newRow("a centred button at the bottom") << "centred";
    QTest::newRow("a floating button in the corner") << "corner";
    QTest::newRow("controls everywhere") << "full";
  }
  void messageBarsCoverNoControl() {
    QFETCH(QString, layout);
    QWidget window;
    window.resize(800, 600);
    std::vector<QWidget*> controls;
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    if (layout == "bottom row" || layout == "centred") {
      column->addWidget(new QLabel("content", &window), 1);
      auto* row = new QHBoxLayout;
      for (int i = 0; i < (layout == "centred" ? 1 : 4); ++i) {
        auto* b = new QPushButton(QString("Button %1").arg(i), &window);
        b->setMinimumHeight(40);
        if (layout == "bottom row") b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        row->addWidget(b);
        controls.push_back(b);
      }
      column->addLayout(row);
    } else if (layout == "corner") {
      column->addWidget(new QLabel("content", &window), 1);
      auto* fab = new QToolButton(&window);
      fab->setGeometry(720, 520, 56, 56);
      controls.push_back(fab);
    } else {
      auto* grid = new QGridLayout;
      for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 6; ++c) {
          auto* b = new QPushButton("x", &window);
          b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
          grid->addWidget(b, r, c);
          controls.push_back(b);
        }
      column->addLayout(grid);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto rectIn = [&](QWidget* w) { return QRect(w->mapTo(&window, QPoint(0, 0)), w->size()); };
    MessageBar* bar = showMessage(&window, "Copied to your clipboard !", MessageKind::confirm);
    QTRY_VERIFY(bar->isVisible());
    QApplication::processEvents();
    const QRect shown = rectIn(bar);
    QVERIFY(window.rect().contains(shown));
    QVERIFY(shown.width() >= 300);
    for (QWidget* c : controls) {
      const QRect r = rectIn(c);
      QVERIFY2(!r.intersects(shown), qPrintable(QString("%1 covers a control").arg(layout)));
      // And a click on the control reaches it.
      QCOMPARE(window.childAt(r.center()), c);
    }
    // Gone, the bar gives the room back.
    const QRect before = rectIn(controls.front());
    MessageBarHost::of(&window)->hideCurrent();
    QApplication::processEvents();
    if (layout == "full") QVERIFY(rectIn(controls.front()).height() >= before.height());
    QCOMPARE(window.contentsMargins().bottom(), 0);
  }

  // A bar's action runs from its own button, left of the "×".
  void messageBarAction() {
    QWidget window;
    window.resize(600, 400);
    window.show();
    int runs = 0;
    MessageBar* bar = showMessage(&window, "No browser could open this address: https://a.example", MessageKind::error);
    QVERIFY(!bar->actionButton());
    QToolButton* action = bar->addAction("Copy address", [&] { ++runs; });
    QCOMPARE(bar->actionButton(), action);
    QCOMPARE(action->text(), QString("Copy address"));
    QTRY_VERIFY(action->isVisible());
    QVERIFY(action->geometry().right() < bar->closeButton()->geometry().left());
    action->click();
    QCOMPARE(runs, 1);
    MessageBarHost::of(&window)->clear();
  }

  // One bar at a time at the bottom of the window: a new one replaces it at once; "×" hides it.
  void messageBarsReplaceAndClose() {
    QWidget window;
    window.resize(800, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* child = new QLabel("content", &window);

    MessageBar* loading = showMessage(child, "Loading.....", MessageKind::info);
    QPointer<MessageBar> replaced(loading);
    MessageBar* bar = showMessage(child, "Unreleased Content Mode Activated", MessageKind::error);
    MessageBarHost* host = MessageBarHost::of(child);
    QCOMPARE(MessageBarHost::of(&window), host);
    QCOMPARE(host->current(), bar);
    QCOMPARE(MessageBarHost::shown(), bar);
    QVERIFY(replaced.isNull() || !replaced->isVisible());
    QCOMPARE(bar->text(), QString("Unreleased Content Mode Activated"));
    QCOMPARE(bar->background().name(), QString("#f44336"));
    QCOMPARE(bar->closeButton()->text(), QString("×"));
    QCOMPARE(bar->geometry().bottom(), window.height() - 1);
    QCOMPARE(bar->width(), window.width());

    const QImage shot = bar->grab().toImage();
    QCOMPARE(QColor(shot.pixel(2, 2)).name(), QString("#f44336"));

    // Dismissing a bar that was replaced leaves the newer one alone.
    dismissMessage(replaced);
    QCOMPARE(host->current(), bar);

    QPointer<MessageBar> first(bar);
    QTest::mouseClick(bar->closeButton(), Qt::LeftButton);
    QVERIFY(!host->current());
    QVERIFY(!MessageBarHost::shown());
    QTRY_VERIFY(first.isNull());

    // The bar follows the window's width.
    showMessage(&window, "Loading.....", MessageKind::info);
    window.resize(500, 400);
    QTRY_COMPARE(host->current()->width(), 500);
    QCOMPARE(host->current()->geometry().bottom(), 399);
    host->clear();
    QVERIFY(!host->current());
  }

  void messageBarExpires() {
    QWidget window;
    window.resize(400, 300);
    window.show();
    auto* host = MessageBarHost::of(&window);
    host->show("Loading.....", MessageKind::info, std::chrono::milliseconds(50));
    QCOMPARE(host->current()->kind(), MessageKind::info);
    QTRY_VERIFY(!host->current());
    host->show("Failed to get 404", MessageKind::error);
    QCOMPARE(host->current()->text(), QString("Failed to get 404"));
  }

  // A bar raised behind an open modal dialog shows on the dialog, where it can be read
  // and closed; it replaces a bar of the main window.
  void messageBarOverAModalDialog() {
    QWidget window;
    window.resize(800, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MessageBar* old = showMessage(&window, "Loading.....", MessageKind::info);
    QPointer<MessageBar> oldBar(old);

    QDialog dialog(&window);
    dialog.resize(400, 300);
    dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    MessageBar* bar = showMessage(&window, "Please enter a UID of 1 to 10 digits", MessageKind::error);
    QCOMPARE(bar->window(), &dialog);
    QVERIFY(bar->isVisible());
    QCOMPARE(MessageBarHost::shown(), bar);
    QVERIFY(!MessageBarHost::of(&window)->current());
    QVERIFY(oldBar.isNull() || !oldBar->isVisible());
    QTest::mouseClick(bar->closeButton(), Qt::LeftButton);
    QVERIFY(!MessageBarHost::shown());
    dialog.close();
  }
};

QTEST_MAIN(PlatformThemeTest)
#include "platform_theme_test.moc"
