/*
 * Table-driven test for talmora::startMessage, which turns a StartOutcome into the start bar's
 * text. A StartOutcome holds the text about damaged files, whether a build was stored, where its
 * text was kept, and why it could not be restored. Each row gives those four inputs and the exact
 * expected message, with an empty message when nothing went wrong.
 */
#include <QtTest>

#include "services/session.h"

using namespace talmora;

class SessionTest : public QObject {
  Q_OBJECT
private slots:
  // The start's bar, from what the start found alone.
  void startMessage_data() {
    QTest::addColumn<QString>("damagedFiles");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("keptIn");
    QTest::addColumn<QString>("why");
    QTest::addColumn<QString>("expected");
    // One damaged-file text is reused, so the rows differ only in the build fields that follow it.
    const QString file = "the program's file assets/bufflist.json is damaged";
    // A reason without damaged files or a stored build still gives an empty message.
    QTest::newRow("a first start") << "" << false << ""
                                   << "no stored build"
                                   << "";
    QTest::newRow("damaged, nothing stored") << file << false << ""
                                             << ""
                                             << "Error: " + file + "; install the program again";
    QTest::newRow("damaged, stored, not kept aside")
        << file << true << ""
        << ""
        << "Error: " + file +
               "; install the program again. Until then the stored build stays stored, and this run does not autosave";
    QTest::newRow("damaged, stored, kept aside")
        << file << true << "/p/unrestored-build.json"
        << "not read"
        << "Error: " + file +
               "; install the program again. Until then the stored build stays stored, and this run does not "
               "autosave; its text is also kept in /p/unrestored-build.json";
    QTest::newRow("refused, not kept aside")
        << "" << true << ""
        << "invalid build record: is not JSON"
        << "Error: the stored build could not be restored (invalid build record: is not JSON) nor kept aside; it "
           "stays stored, and this run does not autosave";
    QTest::newRow("refused, kept aside")
        << "" << true << "/p/unrestored-build.json"
        << "unknown character"
        << "Error: the stored build could not be restored (unknown character); its text is kept in "
           "/p/unrestored-build.json";
    // A cause that holds a place marker is shown as written.
    QTest::newRow("cause with a marker")
        << "" << true << "/p/b.json"
        << "crit rate 40%2"
        << "Error: the stored build could not be restored (crit rate 40%2); its text is kept in /p/b.json";
  }
  void startMessage() {
    QFETCH(QString, damagedFiles);
    QFETCH(bool, stored);
    QFETCH(QString, keptIn);
    QFETCH(QString, why);
    QFETCH(QString, expected);
    // Braced aggregate initialisation fills the fields in the order StartOutcome declares them.
    QCOMPARE(talmora::startMessage(StartOutcome{damagedFiles, stored, keptIn, why}), expected);
  }
};

QTEST_GUILESS_MAIN(SessionTest)
#include "session_test.moc"
