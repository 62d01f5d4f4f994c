#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/preferences.h"

using talmora::Preferences;

class PlatformPreferencesTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  QString file() const { return dir_.filePath("prefs.ini"); }

private slots:
  void absentKeysReadAsNothing() {
    Preferences p(dir_.filePath("empty.ini"));
    QVERIFY(!p.savedState());
    QVERIFY(!p.uid());
    QVERIFY(!p.lastReviewDate());
    QVERIFY(!p.locale());
    QVERIFY(!p.selectedThemeId());
    QVERIFY(p.items().isEmpty());
  }

  // A change reaches the disk once the event loop has turned, not within the turn that
  // made it: the posted events, a repaint among them, come first. A store closed before
  // then still writes it.
  void writesReachTheDiskAfterTheirTurn() {
    const QString f = dir_.filePath("later.ini");
    const auto onDisk = [&](int id) {
      QFile file(f);
      return file.open(QIODevice::ReadOnly) && file.readAll().contains("selectedThemeId=" + QByteArray::number(id));
    };
    {
      Preferences p(f);
      for (int id : {4, 7}) {
        p.setSelectedThemeId(id);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(p.selectedThemeId().value(), id);
        QVERIFY(!onDisk(id));
        QTRY_VERIFY(onDisk(id));
      }
      p.setSelectedThemeId(9);
    }
    QVERIFY(onDisk(9));
  }

  // Values survive a new store on the same file, JSON punctuation and non-Latin text included.
  void valuesRoundTripThroughTheFile() {
    const QString record =
        QStringLiteral("{\"character\":\"10000037\",\"weapon\":\"15502\",\"note\":\"a, b; \\\"c\\\" = d\"}");
    const QStringList items{record, QStringLiteral("{\"x\":[1,2,3]}"), QStringLiteral("星级, スター")};
    {
      Preferences p(file());
      p.setSavedState(record);
      p.setUid("800123456");
      p.setItems(items);
      p.setLastReviewDate("2024-05-01T10:20:30.000");
      p.setLocale("zh_CN");
      p.setSelectedThemeId(4);
      // Visible before it is written out.
      QCOMPARE(p.savedState().value(), record);
      QCOMPARE(p.items(), items);
      p.sync();
    }
    Preferences q(file());
    QCOMPARE(q.savedState().value(), record);
    QCOMPARE(q.uid().value(), QString("800123456"));
    QCOMPARE(q.items(), items);
    QCOMPARE(q.lastReviewDate().value(), QString("2024-05-01T10:20:30.000"));
    QCOMPARE(q.locale().value(), QString("zh_CN"));
    QCOMPARE(q.selectedThemeId().value(), 4);
  }

  void itemListEdgeCases_data() {
    QTest::addColumn<QStringList>("items");
    QTest::newRow("empty") << QStringList{};
    QTest::newRow("one record with commas") << QStringList{"{\"a\":1,\"b\":2}"};
    QTest::newRow("empty text item") << QStringList{"", "x"};
  }
  void itemListEdgeCases() {
    QFETCH(QStringList, items);
    const QString f = dir_.filePath(QString("items_%1.ini").arg(QTest::currentDataTag()));
    {
      Preferences p(f);
      p.setItems(items);
      p.sync();
    }
    QCOMPARE(Preferences(f).items(), items);
  }

  // A hand-edited or foreign value is not taken for a theme id or a list.
  void malformedValuesReadAsNothing() {
    const QString f = dir_.filePath("bad.ini");
    {
      QSettings raw(f, QSettings::IniFormat);
      raw.setValue("selectedThemeId", "pyro");
      raw.setValue("items", "not a list");
    }
    Preferences p(f);
    QVERIFY(!p.selectedThemeId());
    QVERIFY(p.items().isEmpty());
  }

  // Only a list of texts reads as a list; anything else is told apart from an absent or
  // empty list, so that no writer takes it for one.
  void storedItemsTellUnreadableFromEmpty_data() {
    QTest::addColumn<QString>("raw");  // "-" for absent
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("absent") << "-" << true << QStringList{};
    QTest::newRow("empty list") << "[]" << true << QStringList{};
    QTest::newRow("two texts") << "[\"{\\\"a\\\":1}\",\"x\"]" << true << QStringList{"{\"a\":1}", "x"};
    QTest::newRow("plain text") << "my old list (unreadable)" << false << QStringList{};
    QTest::newRow("object") << R"({"a":1})" << false << QStringList{};
    QTest::newRow("a number among texts") << R"(["x",5])" << false << QStringList{};
  }
  void storedItemsTellUnreadableFromEmpty() {
    QFETCH(QString, raw);
    QFETCH(bool, readable);
    QFETCH(QStringList, expected);
    Preferences p(dir_.filePath(QString("stored_%1.ini").arg(QTest::currentDataTag())));
    if (raw != "-") p.setString(Preferences::kItems, raw);
    const std::optional<QStringList> items = p.storedItems();
    QCOMPARE(items.has_value(), readable);
    if (items) QCOMPARE(*items, expected);
  }

  void processWideStoreIsReplaceable() {
    const QString f = dir_.filePath("instance.ini");
    Preferences::setInstance(std::make_unique<Preferences>(f));
    Preferences::instance().setUid("123");
    QCOMPARE(Preferences::instance().fileName(), f);
    QCOMPARE(Preferences::instance().uid().value(), QString("123"));
    Preferences::setInstance(nullptr);
  }
};

QTEST_GUILESS_MAIN(PlatformPreferencesTest)
#include "platform_preferences_test.moc"
