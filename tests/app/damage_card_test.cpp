/*
 * Tests the damage card against a fake HTTP rating service: the request built from the build's
 * values, how answers, failures, time-outs and overlapping requests set the rating fields and
 * message bars, the note's limit, saving the card as a PNG, contrast of texts drawn on the card,
 * fitting the dialog to a screen, and translated names. initTestCase points HOME at a temporary
 * folder and starts the served app with buildcalc. init resets the setting overrides to the fake
 * server and clears its requests and queue before making a fresh 1200×900 window, and cleanup
 * deletes any dialog left open.
 */
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <optional>

#include "calc/buildcalc.h"
#include "calc/global_state.h"
#include "calc/variables.h"
#include "catalogue/logging.h"
#include "components/damage_card_dialog.h"
#include "platform/app_settings.h"
#include "platform/message_bar.h"
#include "platform/theme.h"
#include "platform/translator.h"
#include "services/artifact_rating.h"
#include "services/catalogue_access.h"
#include "support/at_rest.h"
#include "support/fake_http_server.h"
#include "support/served_app.h"
#include "support/transfer_watch.h"
#include "widgets/damage_card_canvas.h"

using namespace talmora;
using talmora::test::FakeHttpServer;
using talmora::test::ScriptedReply;
using talmora::test::TransferWatch;

namespace {

constexpr auto kGood =
    R"({"allpt":87.5,"stat1pt":61.5,"stat2pt":61.4,"stat3pt":10,"stat4pt":20,"stat5pt":30,"result":"<b>S</b>"})";

}  // namespace

class DamageCardTest : public QObject {
  Q_OBJECT
  QTemporaryDir home_;
  // Replies are queued with enqueue and answer requests in turn; a held reply waits until
  // releaseHeld. onlyTheNewestRatingCounts depends on the held reply going to the first request.
  FakeHttpServer server_;
  std::unique_ptr<QWidget> window_;

  QString barText(QWidget* w) const {
    // Text of the bar currently shown on the widget's host, or empty when there is none.
    MessageBar* bar = MessageBarHost::of(w)->current();
    return bar ? bar->text() : QString();
  }

  // Runs the card action and waits for its dialog.
  DamageCardDialog* open() {
    // The dialog arrives through a callback once the rating ends. QTRY_VERIFY returns from its
    // enclosing function on failure, which a pointer-returning function cannot do with a bare
    // return. The void lambda holds it: a time-out records the failure and open returns nullptr.
    DamageCardDialog* dialog = nullptr;
    openDamageCard(window_.get(), [&](DamageCardDialog* d) { dialog = d; });
    [&] { QTRY_VERIFY_WITH_TIMEOUT(dialog != nullptr, 8000); }();
    return dialog;
  }

  // Under the temporary HOME, where the save test expects the file.
  QString downloads() const { return QDir(home_.path()).filePath("Downloads"); }

private slots:
  void initTestCase() {
    QVERIFY(home_.isValid());
    // Downloads and Pictures follow HOME; the test mode of QStandardPaths does not move them.
    qputenv("HOME", home_.path().toUtf8());
    // Cleared so no setting from the machine redirects the config, Downloads or Pictures folders
    // away from the temporary HOME.
    for (const char* v : {"XDG_CONFIG_HOME", "XDG_DOWNLOAD_DIR", "XDG_PICTURES_DIR"}) qunsetenv(v);
    logging::logger().setSink([](const std::string&) {});
    test::startServedApp(server_, [] { GlobalState::instance().setEngine(buildcalc); });
  }

  void init() {
    auto& s = AppSettings::instance();
    s.clearOverrides();
    s.setOverride(AppSettings::kRatingService, server_.baseUrl());
    // requestSendsTheKeysOnly checks this token appears neither in a header nor in the request
    // target.
    s.setOverride(AppSettings::kContentToken, QString(64, 'a'));
    server_.clearRequests();
    server_.clearQueue();
    window_ = std::make_unique<QWidget>();
    window_->resize(1200, 900);
    window_->show();
  }

  void cleanup() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<DamageCardDialog*>(w)) delete d;
    window_.reset();
  }

  void cleanupTestCase() { AppSettings::instance().clearOverrides(); }

  void requestSendsTheKeysOnly() {
    server_.enqueue(ScriptedReply::json(kGood));
    DamageCardDialog* d = nullptr;
    openDamageCard(window_.get(), [&](DamageCardDialog* opened) { d = opened; });
    // "Loading....." is on the window before the answer arrives, and it is gone once the dialog
    // opens.
    QCOMPARE(barText(window_.get()), QString("Loading....."));
    QTRY_VERIFY_WITH_TIMEOUT(d != nullptr, 8000);
    QCOMPARE(server_.requests().size(), 1);
    const auto& req = server_.requests().first();
    QCOMPARE(req.method, QByteArray("GET"));
    QCOMPARE(req.path, QString("/"));
    QVERIFY(!req.hasHeader("authorization"));
    QVERIFY(!req.target.contains("token"));
    const auto items = req.query.queryItems();
    // An exact count, so any key added to or dropped from the request fails here. The order is
    // fixed too: cid first, then fstar, then the first artifact's keys.
    QCOMPARE(items.size(), 116);
    QCOMPARE(items.first().first, QString("cid"));
    QCOMPARE(items.first().second, QString::fromStdString(vals().currentcharacter));
    QCOMPARE(items[1], (QPair<QString, QString>("fstar", "5")));
    QCOMPARE(items[3].first, QString("artifact1mainstatcat"));
    QCOMPARE(items[4], (QPair<QString, QString>("stat1atkpercentOn", "false")));
    QCOMPARE(items[5], (QPair<QString, QString>("stat1atkpercent", "0.0")));

    QCOMPARE(d->canvas()->model().rank, std::string("<b>S</b>"));
    QCOMPARE(d->canvas()->model().allPt, std::string("88"));
    // The five slot points are joined with "+": 61.5, 61.4, 10, 20 and 30 give "62+61+10+20+30".
    QCOMPARE(d->canvas()->model().slotPts, std::string("62+61+10+20+30"));
    QVERIFY(!MessageBarHost::of(d)->current());
    QVERIFY(!MessageBarHost::of(window_.get())->current());  // "Loading....." is gone
  }

  void failuresFallBackAndOpenTheCard_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("drop");
    QTest::addColumn<QString>("fault");
    const QByteArray rest = R"("stat1pt":1,"stat2pt":2,"stat3pt":3,"stat4pt":4,"stat5pt":5)";
    // Each way the rating can fail, with the message expected in the dialog's bar. "dropped" cuts
    // the connection, so it has neither status nor body. 1e300 parses as a number but is out of
    // range.
    QTest::newRow("500") << 500 << QByteArray("{}") << false << "The rating service answered 500";
    QTest::newRow("not json") << 200 << QByteArray("<html>") << false << "The rating answer is not JSON";
    QTest::newRow("allpt text") << 200 << ("{\"allpt\":\"x\"," + rest + ",\"result\":\"A\"}") << false
                                << "The rating answer lacks the number: allpt";
    QTest::newRow("no result") << 200 << ("{\"allpt\":1," + rest + "}") << false
                               << "The rating answer lacks the text: result";
    QTest::newRow("huge") << 200 << ("{\"allpt\":1e300," + rest + ",\"result\":\"A\"}") << false
                          << "The rating answer has a number out of range: allpt";
    QTest::newRow("dropped") << 0 << QByteArray() << true << "No connection to the server";
  }

  void failuresFallBackAndOpenTheCard() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, drop);
    QFETCH(QString, fault);
    // A good answer first: its slot points stay after a failure.
    server_.enqueue(ScriptedReply::json(kGood));
    // A good answer first sets the slot points to 62…30. After the failure the rank falls back to
    // "-" and allpt to "0", while the slot points keep their earlier values.
    open()->close();
    QCOMPARE(vals().ratingStat1Pt, std::string("62"));
    server_.enqueue(drop ? ScriptedReply::dropped() : ScriptedReply::json(body, status));
    DamageCardDialog* d = open();
    QCOMPARE(vals().ratingResult, std::string("-"));
    QCOMPARE(vals().ratingAllPt, std::string("0"));
    QCOMPARE(vals().ratingStat1Pt, std::string("62"));
    QCOMPARE(vals().ratingStat5Pt, std::string("30"));
    QCOMPARE(d->canvas()->model().rank, std::string("-"));
    QCOMPARE(barText(d), fault);
    // The failure is shown on the dialog as an error, not on the window.
    QCOMPARE(MessageBarHost::of(d)->current()->kind(), MessageKind::error);
  }

  // The request's own 300 ms limit holds, not the client's: its end comes before a
  // timer of 1400 ms started with it (timers fire in the order they fall due, however
  // late the event loop comes to them), while the server still holds the answer.
  void slowServerTimesOut() {
    ScriptedReply slow = ScriptedReply::json(kGood);
    slow.held = true;
    server_.enqueue(slow);
    // Preset so the final check shows the time-out wrote "-" and the late good answer did not
    // restore a grade.
    vals().ratingResult = "SSS";
    DamageCardDialog* dialog = nullptr;
    std::optional<bool> endedFirst;
    // Records whether the time-out had already opened the dialog when this 1400 ms timer fires.
    QTimer::singleShot(1400, Qt::PreciseTimer, window_.get(), [&] { endedFirst = dialog != nullptr; });
    fetchstat(
        window_.get(),
        [&](const RatingOutcome& o) {
          QVERIFY(!o.ok);
          QCOMPARE(o.fault, QString("The server did not answer in time"));
          dialog = new DamageCardDialog(window_.get());
        },
        std::chrono::milliseconds(300));
    QTRY_VERIFY_WITH_TIMEOUT(endedFirst.has_value(), test::kEventWaitMs);
    QVERIFY(*endedFirst);
    QCOMPARE(dialog->canvas()->model().rank, std::string("-"));
    server_.releaseHeld();  // the late answer changes nothing
    // Lets the late reply and anything it queued run before the rating is read again.
    test::finishQueuedWork();
    QCOMPARE(vals().ratingResult, std::string("-"));
    delete dialog;
  }

  // Asked again while the first request runs: the first one's late end, whatever it
  // is, neither writes the rating nor reports.
  void onlyTheNewestRatingCounts_data() {
    QTest::addColumn<QString>("late");
    QTest::newRow("time-out") << "time-out";
    QTest::newRow("other grade") << "grade";
    QTest::newRow("500") << "500";
  }

  void onlyTheNewestRatingCounts() {
    QFETCH(QString, late);
    ScriptedReply first = late == "500" ? ScriptedReply::json("{}", 500)
                                        : ScriptedReply::json(QByteArray(kGood).replace("<b>S</b>", "C"));
    // In the time-out case the 1500 ms limit ends the first request on its own. In the other cases
    // it gets 60 s and is released after the second request has finished.
    first.held = true;  // until released, or for ever when it is to time out
    server_.enqueue(first);
    server_.enqueue(ScriptedReply::json(kGood));
    TransferWatch watch;
    QList<RatingOutcome> outcomes;
    auto record = [&](const RatingOutcome& o) { outcomes << o; };
    fetchstat(window_.get(), record,
              late == "time-out" ? std::chrono::milliseconds(1500) : std::chrono::milliseconds(60000));
    // Waiting until the first request has reached the server makes the two requests overlap.
    QVERIFY(server_.waitForRequests(1));
    fetchstat(window_.get(), record, std::chrono::seconds(60));
    QTRY_COMPARE(outcomes.size(), 1);
    QVERIFY(outcomes.first().ok);
    // Only the second request reports, and its grade is the one written.
    QCOMPARE(vals().ratingResult, std::string("<b>S</b>"));

    if (late != "time-out") server_.releaseHeld();
    // Waits for both transfers to end. The first one's late end adds no outcome and changes
    // neither the result nor allpt.
    QVERIFY(watch.waitFor(server_.baseUrl(), 2));
    QCOMPARE(outcomes.size(), 1);
    QCOMPARE(vals().ratingResult, std::string("<b>S</b>"));
    QCOMPARE(vals().ratingAllPt, std::string("88"));
  }

  void unsafeOrMissingAddressSendsNothing_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("fault");
    QTest::newRow("plain http") << "http://rating.talmora.example"
                                << "The rating service needs a secure (https) address";
    QTest::newRow("empty") << ""
                           << "No rating service address is set";
  }

  void unsafeOrMissingAddressSendsNothing() {
    QFETCH(QString, address);
    QFETCH(QString, fault);
    AppSettings::instance().setOverride(AppSettings::kRatingService, address);
    // Preset so the test sees both reset to "-" and "0" even though no request goes out.
    vals().ratingResult = "SSS";
    vals().ratingAllPt = "999";
    DamageCardDialog* d = open();
    QCOMPARE(server_.requests().size(), 0);
    QCOMPARE(d->canvas()->model().rank, std::string("-"));
    QCOMPARE(d->canvas()->model().allPt, std::string("0"));
    QCOMPARE(barText(d), fault);
  }

  void noteIsLimitedAndOutlivesTheDialog() {
    vals().cardNote.clear();
    auto dialog = std::make_unique<DamageCardDialog>(window_.get());
    QLineEdit* note = dialog->noteField();
    // Characters outside the basic plane: 50 of them are 100 UTF-16 units.
    const QString face = QString::fromUtf8("\U0001F600");
    QString fifty;
    for (int i = 0; i < 50; ++i) {
      QTest::sendKeyEvent(QTest::Click, note, Qt::Key_unknown, face, Qt::NoModifier);
      fifty += face;
    }
    // The field, the canvas model and vals().cardNote all follow each key. The 51st emoji is
    // refused and all three stay at fifty.
    QCOMPARE(note->text(), fifty);
    QCOMPARE(QString::fromStdString(dialog->canvas()->model().note), fifty);
    QTest::sendKeyEvent(QTest::Click, note, Qt::Key_unknown, face, Qt::NoModifier);
    QCOMPARE(note->text(), fifty);  // the 51st is refused
    QCOMPARE(QString::fromStdString(vals().cardNote), fifty);

    // Reopened: the field is empty, the card keeps the note until the field changes.
    dialog = std::make_unique<DamageCardDialog>(window_.get());
    QVERIFY(dialog->noteField()->text().isEmpty());
    QCOMPARE(QString::fromStdString(dialog->canvas()->model().note), fifty);
    QTest::keyClicks(dialog->noteField(), "a");
    QTest::keyClick(dialog->noteField(), Qt::Key_Backspace);
    QCOMPARE(dialog->canvas()->model().note, std::string());
    QVERIFY(vals().cardNote.empty());
  }

  void saveWritesTheWholeCanvas() {
    // The temporary HOME is wiped so Downloads ends with exactly this one file.
    QDir(home_.path()).removeRecursively();
    QDir().mkpath(home_.path());
    vals().superconductOn = true;
    vals().bennetqOn = true;
    vals().cardNote = "Two rotations";
    QVERIFY(loadCharacterDetail(vals().currentcharacter));
    GlobalState::instance().updateBuff();
    auto dialog = std::make_unique<DamageCardDialog>(window_.get());
    // The viewport is narrower than the canvas, yet the saved picture is still the full 1090×800.
    dialog->resize(800, 1000);  // narrower than the canvas: it scrolls
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QVERIFY(dialog->scrollArea()->viewport()->width() < DamageCardCanvas::kWidth);
    QSignalSpy saved(dialog.get(), &DamageCardDialog::saved);
    dialog->saveButton()->click();
    QVERIFY(saved.wait(3000));
    const SavedFile result = saved.first().first().value<SavedFile>();
    QVERIFY2(result.ok, qPrintable(result.error));
    const QFileInfo file(result.path);
    QCOMPARE(file.absolutePath(), QFileInfo(downloads()).absoluteFilePath());
    const QString id = QString::fromStdString(vals().currentcharacter);
    // The character's id followed by 14 digits, as in fileNameHasNoSeparator's 20260102030405.
    QVERIFY(QRegularExpression("^" + id + "\\d{14}\\.png$").match(file.fileName()).hasMatch());
    const QImage image(result.path);
    QCOMPARE(image.size(), QSize(1090, 800));
    QCOMPARE(barText(dialog.get()), "Saved to " + result.path);
    QCOMPARE(QDir(downloads()).entryList(QDir::Files).size(), 1);
    // Removed first because QFile::copy does not overwrite an existing file.
    QFile::remove(QCoreApplication::applicationDirPath() + "/damage_card.png");
    QVERIFY(QFile::copy(result.path, QCoreApplication::applicationDirPath() + "/damage_card.png"));

    // How long the picture takes: render, then encode.
    QElapsedTimer clock;
    clock.start();
    const QPixmap shot = dialog->canvas()->grab();
    const qint64 rendered = clock.nsecsElapsed();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(shot.toImage().save(&buffer, "PNG"));
    qInfo() << "card render:" << rendered / 1e6 << "ms, PNG encode:" << (clock.nsecsElapsed() - rendered) / 1e6 << "ms,"
            << png.size() << "bytes";

    // The dialog as the user sees it, for a look.
    dialog->grab().save(QCoreApplication::applicationDirPath() + "/damage_card_dialog.png");
  }

  void saveFailureLeavesNoFile() {
    QDir(home_.path()).removeRecursively();
    QDir().mkpath(home_.path());
    for (const char* name : {"Downloads", "Pictures"}) {
      // Files named Downloads and Pictures block both folders, so the save has nowhere to go.
      QFile f(QDir(home_.path()).filePath(name));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("not a folder");
    }
    DamageCardDialog dialog(window_.get());
    const SavedFile result = dialog.saveCard();
    QVERIFY(!result.ok);
    QVERIFY(barText(&dialog).startsWith("Error: "));
    QCOMPARE(MessageBarHost::of(&dialog)->current()->kind(), MessageKind::error);
    // Only the two blocking files remain in HOME, so the failed save left nothing behind.
    QCOMPARE(QDir(home_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 2);
  }

  // The custom character's card (the start-up theme's colours): its texts stand out from
  // the card, in the saved picture too.
  void customCardTextsStandOut() {
    const std::string before = vals().currentcharacter;
    vals().currentcharacter = "diy";
    GlobalState::instance().setCurrentCharacter("diy");
    GlobalState::instance().updateBuff();
    DamageCardDialog dialog(window_.get());
    QVERIFY(dialog.canvas()->model().element == ElementType::diy);
    const QImage card = dialog.canvas()->picture().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(card.size(), QSize(1090, 800));
    // The pixel at (5, 795) is taken as the card's fill colour.
    const QRgb ground = card.pixel(5, 795);  // the card's own fill, outside every box
    const auto groundShare = [&](const QRectF& box) {
      const QRect r = box.toAlignedRect() & card.rect();
      int same = 0;
      for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) same += card.pixel(x, y) == ground;
      // An empty box counts as all ground, so a text box lying off the card fails the check below.
      return r.isEmpty() ? 1.0 : double(same) / (r.width() * r.height());
    };
    const auto& m = dialog.canvas()->model();
    const QStringList wanted{QString::fromStdString(m.constellation),
                             QString::fromStdString(m.level),
                             "ATK",
                             "HP",
                             "DEF",
                             "Energy Recharge",
                             "Critical Rate",
                             "Critical Damage",
                             "Elemental Mastery",
                             QString::fromStdString(m.stats[0].value),
                             "Rank"};
    QStringList seen;
    double highest = 0;
    for (const auto& t : dialog.canvas()->drawnTexts()) {
      const bool stat = wanted.contains(t.text);
      // The footer is texts with a top at 700 or lower and a left edge at 420 or further right.
      // Talent values are texts of one or two characters near the bottom left, excluding the
      // letters A, E and Q.
      const bool footer = t.box.top() >= 700 && t.box.left() >= 420;
      const bool talent = t.box.top() >= 735 && t.box.left() < 410 && t.text.size() <= 2 && t.text != "A" &&
                          t.text != "E" && t.text != "Q";
      if (!stat && !footer && !talent) continue;
      seen << t.text;
      const double share = groundShare(t.box);
      // Fewer than 80% of each checked box's pixels may be the card's fill colour.
      QVERIFY2(share < 0.8, qPrintable(QString("%1: %2 % ground").arg(t.text).arg(share * 100, 0, 'f', 1)));
      highest = std::max(highest, share);
    }
    qInfo() << "texts checked:" << seen.size() << ", most ground in a text box:" << highest * 100 << "%";
    // Every wanted text has to be among the drawn ones, so a missing label fails even though the
    // loop never met it.
    for (const QString& w : wanted) QVERIFY2(seen.contains(w), qPrintable(w));
    vals().currentcharacter = before;
    GlobalState::instance().setCurrentCharacter(before);
  }

  // The refinement (large) and the weapon's level (small) read on what lies under them in
  // every element's card: the tile in the card's colour where the weapon has no picture.
  void refinementReadsOverTheWeapon() {
    const std::string before = vals().currentcharacter;
    // One card for each of these characters.
    for (const char* id : {"10000026", "10000030", "10000037", "10000046", "10000025", "10000052", "10000073"}) {
      vals().currentcharacter = id;
      GlobalState::instance().setCurrentCharacter(id);
      DamageCardDialog dialog(window_.get());
      const QImage card = dialog.canvas()->picture().convertToFormat(QImage::Format_RGB32);
      const auto& m = dialog.canvas()->model();
      for (const auto& t : dialog.canvas()->drawnTexts()) {
        const bool refinement = t.text == QString::fromStdString(m.refinement);
        if (!refinement && t.text != QString::fromStdString(m.weaponLevel)) continue;
        // The ground is the box's commonest colour, the ink the commonest one that stands out.
        QHash<QRgb, int> count;
        const QRect r = t.box.toAlignedRect() & card.rect();
        for (int y = r.top(); y <= r.bottom(); ++y)
          for (int x = r.left(); x <= r.right(); ++x) ++count[card.pixel(x, y)];
        QRgb ground = 0, ink = 0;
        for (auto it = count.cbegin(); it != count.cend(); ++it)
          if (!count.contains(ground) || it.value() > count[ground]) ground = it.key();
        for (auto it = count.cbegin(); it != count.cend(); ++it)
          if (contrastRatio(QColor(it.key()), QColor(ground)) > 1.5 && (!ink || it.value() > count[ink]))
            ink = it.key();
        const double ratio = contrastRatio(QColor(ink), QColor(ground));
        // The refinement is held to the large-text ratio and the weapon level to the normal text
        // ratio.
        QVERIFY2(ratio >= (refinement ? kLargeTextContrast : kTextContrast),
                 qPrintable(QString("%1 %2: %3 on %4 = %5")
                                .arg(id, t.text, QColor(ink).name(), QColor(ground).name())
                                .arg(ratio, 0, 'f', 2)));
      }
    }
    vals().currentcharacter = before;
    GlobalState::instance().setCurrentCharacter(before);
  }

  // The dialog shows the whole card, with the strip its bars take below it (two lines of
  // text): at its size where the screen has room, else scaled down to fit; the picture
  // keeps its size.
  void dialogShowsTheWholeCard_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<bool>("fullSize");
    // 1600×1000 is too low for the 800 px card plus the bars' strip at full size, while 1600×1060
    // has room.
    QTest::newRow("1600 x 1000") << QSize(1600, 1000) << false;
    QTest::newRow("1600 x 1060") << QSize(1600, 1060) << true;
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << true;
    QTest::newRow("1280 x 720") << QSize(1280, 720) << false;
    QTest::newRow("1024 x 600") << QSize(1024, 600) << false;
  }
  void dialogShowsTheWholeCard() {
    QFETCH(QSize, screen);
    QFETCH(bool, fullSize);
    DamageCardDialog dialog(window_.get());
    dialog.fitTo(screen);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    DamageCardCanvas* canvas = dialog.canvas();
    // The scale is exactly 1.0 only on screens with room. The canvas width is kWidth times the
    // scale, rounded.
    QCOMPARE(canvas->displayScale() == 1.0, fullSize);
    QCOMPARE(canvas->width(), qRound(DamageCardCanvas::kWidth * canvas->displayScale()));
    QVERIFY(dialog.width() <= screen.width());
    QVERIFY(dialog.height() <= screen.height());
    // The viewport is at least as wide as the canvas, so only vertical scrolling can appear.
    QVERIFY(dialog.scrollArea()->viewport()->width() >= canvas->width());  // no sideways scrolling
    QVERIFY(!dialog.scrollArea()->horizontalScrollBar()->isVisible());
    // Whatever the on-screen scale, the picture stays 1090×800.
    QCOMPARE(canvas->picture().size(), QSize(1090, 800));
    if (fullSize) QVERIFY(dialog.width() >= DamageCardCanvas::kWidth);
    // The dialog as the user sees it, for a look.
    dialog.grab().save(QCoreApplication::applicationDirPath() +
                       QString("/damage_card_dialog_%1x%2.png").arg(screen.width()).arg(screen.height()));
  }

  // The set boxes name the build's two sets, in the interface language; every footer line
  // stays on the card.
  void setsNamedAndFooterInside() {
    GlobalState::instance().setArtifactSetA("gladiator");
    GlobalState::instance().setArtifactSetB("tsuba");
    for (const char* lang : {"en", "zh", "ja"}) {
      Translator::instance().setLocale(lang, nullptr);
      DamageCardDialog dialog(window_.get());
      const auto& m = dialog.canvas()->model();
      QVERIFY(!m.setNameA.empty());
      QVERIFY(!m.setNameB.empty());
      const QImage card = dialog.canvas()->picture().convertToFormat(QImage::Format_RGB32);
      // The boxes at y 430 and 570 are sampled on every second pixel. More than 8 colours means
      // something is drawn there and not one flat fill.
      for (int top : {420, 560}) {
        // A name on a tile: the box is not one flat colour.
        const QRect box(290, top + 10, 110, 110);
        QSet<QRgb> colours;
        for (int y = box.top(); y <= box.bottom(); y += 2)
          for (int x = box.left(); x <= box.right(); x += 2) colours.insert(card.pixel(x, y));
        QVERIFY2(colours.size() > 8, lang);
      }
      // Three footer lines, each kept between x 420 and 1000.
      QCOMPARE(dialog.canvas()->footerLines().size(), std::size_t(3));
      for (const QRectF& line : dialog.canvas()->footerLines()) {
        QVERIFY2(line.right() <= 1000 && line.left() >= 420, lang);  // before the logo square
        QVERIFY(line.width() > 0);
      }
    }
    Translator::instance().setLocale("en", nullptr);
    DamageCardDialog english(window_.get());
    QCOMPARE(std::string(english.canvas()->model().setNameA), std::string("Gladiator's Finale"));
    QCOMPARE(std::string(english.canvas()->model().setNameB), std::string("Emblem of Severed Fate"));
  }

  // The character's and weapon's stand-in tiles name them in the interface language, on
  // the canvas and in the picture that is saved from it.
  void namesFollowTheInterfaceLanguage() {
    const std::string before = vals().currentcharacter;
    const std::string weaponBefore = GlobalState::instance().weaponSelect();
    vals().currentcharacter = "10000046";
    GlobalState::instance().setCurrentCharacter("10000046");
    QVERIFY(loadCharacterDetail("10000046"));
    GlobalState::instance().setWeaponSelect("13501");
    GlobalState::instance().updateBuff();
    const auto tiles = [](const QImage& card) {
      // Crops of the character tile and the weapon tile.
      return std::pair{card.copy(20, 20, 380, 380), card.copy(20, 430, 240, 250)};
    };
    Translator::instance().setLocale("en", nullptr);
    // copy() returns new images, so the crops outlive the temporary dialog.
    const auto english = tiles(DamageCardDialog(window_.get()).canvas()->picture());
    const struct {
      const char* locale;
      const char* character;
      const char* weapon;
    } cases[] = {{"zh_CN", "胡桃", "护摩之杖"}, {"ja", "胡桃", "護摩の杖"}};
    for (const auto& c : cases) {
      Translator::instance().setLocale(c.locale, nullptr);
      DamageCardDialog dialog(window_.get());
      const auto& m = dialog.canvas()->model();
      QCOMPARE(QString::fromStdString(m.characterName), QString::fromUtf8(c.character));
      QCOMPARE(QString::fromStdString(m.weaponName), QString::fromUtf8(c.weapon));
      const auto shown = tiles(dialog.canvas()->picture());
      // Each locale's tiles must differ from the English crops, and both names must match the
      // expected translations.
      QVERIFY2(shown.first != english.first, c.locale);
      QVERIFY2(shown.second != english.second, c.locale);
    }
    Translator::instance().setLocale("en", nullptr);
    GlobalState::instance().setWeaponSelect(weaponBefore);
    vals().currentcharacter = before;
    GlobalState::instance().setCurrentCharacter(before);
  }

  // A failed rating leaves its bar on the dialog; "Save Card" is still where a click lands.
  void saveAfterAFailedRating() {
    QDir(home_.path()).removeRecursively();
    QDir().mkpath(home_.path());
    // The 500 answer leaves an error bar on the dialog.
    server_.enqueue(ScriptedReply::json("{}", 500));
    DamageCardDialog* d = open();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    QTRY_VERIFY(MessageBarHost::of(d)->current() && MessageBarHost::of(d)->current()->isVisible());
    QApplication::processEvents();
    QWidget* save = d->saveButton();
    const QPoint centre = save->mapTo(d, save->rect().center());
    // Whatever widget sits at the save button's centre must be the button or inside it, so the bar
    // does not cover it. The click goes to that widget at that point.
    QWidget* hit = d->childAt(centre);
    QVERIFY2(hit == save || save->isAncestorOf(hit), qPrintable(hit ? hit->objectName() : QString("nothing")));
    QSignalSpy saved(d, &DamageCardDialog::saved);
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(d, centre));
    QVERIFY(saved.wait(3000));
    const SavedFile result = saved.first().first().value<SavedFile>();
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(QImage(result.path).size(), QSize(1090, 800));
  }

  void fileNameHasNoSeparator() {
    const QDateTime when(QDate(2026, 1, 2), QTime(3, 4, 5));
    QCOMPARE(damageCardFileName("diy", when), QString("diy20260102030405.png"));
    // The fixed time gives the 14 digits. In "../x/y", the two dots and both slashes each become
    // '_', so the name holds no separator.
    QCOMPARE(damageCardFileName("../x/y", when), QString("___x_y20260102030405.png"));
  }
};

QTEST_MAIN(DamageCardTest)
#include "damage_card_test.moc"
