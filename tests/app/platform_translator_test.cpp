/*
 * Checks Translator, which loads one flat JSON table per language from a directory. A lookup tries
 * the current table, then the English table, then returns the key as written. setLocale normalises
 * the chosen locale, keeps it in Preferences, emits localeChanged and moves a stamp that views
 * compare to skip translating again. Only en, ja and zh_CN are accepted, and any other choice
 * becomes en. resolveStartLocale prefers a saved choice and otherwise uses the system locale.
 * setInstance installs the translator behind the free function talmora::translate.
 */
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/preferences.h"
#include "platform/translator.h"

using talmora::LocaleTag;
using talmora::Preferences;
using talmora::Translator;

class PlatformTranslatorTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;

  // QVERIFY returns only from this helper, so a failed open is reported and the caller goes on.
  void write(const QString& name, const QByteArray& content) {
    QFile f(dir_.filePath(name));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
  }

private slots:
  // Runs once before all slots. en is a full table, zh lacks one key and holds one value that is
  // not a string, and ja is not JSON at all.
  void initTestCase() {
    write(
        "en.json",
        "{\"title\":\"Talmora Damage Calculator & Visualizer\",\"Star\":\"Star\",\"Only English\":\"Only English!\"}");
    write("zh.json", "{\"title\":\"伤害计算器\",\"Star\":\"星级\",\"Bad\":5}");
    write("ja.json", "not json at all");
  }

  // Current table, then the English table, then the text as written.
  void lookupFallsBackToEnglishThenText() {
    Translator t(dir_.path());
    Preferences prefs(dir_.filePath("p1.ini"));
    // zh_CN loads zh.json. For example, "Only English" is missing from zh and comes from English,
    // and "Failed to get 404" is in neither table, so the key itself comes back.
    t.setLocale("zh_CN", &prefs);
    QCOMPARE(t.translate("Star"), QString("星级"));
    QCOMPARE(t.translate("title"), QString("伤害计算器"));
    QCOMPARE(t.translate("Only English"), QString("Only English!"));
    QCOMPARE(t.translate("Failed to get 404"), QString("Failed to get 404"));
    // The zh value is the number 5 and English has no entry, so the key is returned.
    QCOMPARE(t.translate("Bad"), QString("Bad"));  // a non-text entry is ignored
    QCOMPARE(t.languageCode(), QString("zh"));

    // An unreadable table behaves as an empty one.
    t.setLocale("ja", &prefs);
    // ja.json cannot be parsed, so "Star" falls through to the English table.
    QCOMPARE(t.translate("Star"), QString("Star"));
    QCOMPARE(t.translate("Nothing"), QString("Nothing"));

    // A table directory that does not exist gives every key back unchanged.
    Translator missing(dir_.filePath("no-such-dir"));
    QCOMPARE(missing.translate("title"), QString("title"));
  }

  void switchingStoresAndSignals() {
    Translator t(dir_.path());
    Preferences prefs(dir_.filePath("p2.ini"));
    QSignalSpy spy(&t, &Translator::localeChanged);
    // The hyphenated form is stored and reported with an underscore, and a single localeChanged is
    // emitted.
    t.setLocale("zh-CN", &prefs);
    QCOMPARE(t.locale(), QString("zh_CN"));
    QCOMPARE(prefs.locale().value(), QString("zh_CN"));
    QCOMPARE(spy.count(), 1);
    t.setLocale("en", &prefs);
    QCOMPARE(t.translate("Star"), QString("Star"));
    QCOMPARE(prefs.locale().value(), QString("en"));
    // An unsupported choice falls back to English.
    t.setLocale("zh_TW", &prefs);
    // zh_TW is not supported, so English is chosen.
    QCOMPARE(t.locale(), QString("en"));
  }

  void localeMatching_data() {
    // A QString column cannot hold "nothing saved", so "-" marks that case. The empty string is a
    // separate row: saved but blank, which falls back to the system locale.
    QTest::addColumn<QString>("saved");  // "-" for none
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("expected");
    QTest::newRow("english system") << "-"
                                    << "en_US"
                                    << "en";
    QTest::newRow("japanese system") << "-"
                                     << "ja_JP"
                                     << "ja";
    QTest::newRow("chinese china system") << "-"
                                          << "zh_CN"
                                          << "zh_CN";
    QTest::newRow("chinese taiwan system") << "-"
                                           << "zh_TW"
                                           << "en";
    QTest::newRow("unsupported system") << "-"
                                        << "fr_FR"
                                        << "en";
    QTest::newRow("saved ja beats chinese system") << "ja"
                                                   << "zh_CN"
                                                   << "ja";
    QTest::newRow("saved zh_CN") << "zh_CN"
                                 << "en_US"
                                 << "zh_CN";
    QTest::newRow("saved en beats japanese system") << "en"
                                                    << "ja_JP"
                                                    << "en";
    // A bare "zh" without a country is not taken as zh_CN.
    QTest::newRow("saved chinese without country") << "zh"
                                                   << "ja_JP"
                                                   << "en";
    QTest::newRow("saved unsupported") << "de"
                                       << "ja_JP"
                                       << "en";
    QTest::newRow("empty saved uses system") << ""
                                             << "ja_JP"
                                             << "ja";
  }
  void localeMatching() {
    QFETCH(QString, saved);
    QFETCH(QString, system);
    QFETCH(QString, expected);
    // Turns the "-" marker into an absent optional before the call.
    const std::optional<QString> s = saved == "-" ? std::nullopt : std::optional<QString>(saved);
    QCOMPARE(Translator::resolveStartLocale(s, QLocale(system)), expected);
  }

  void localeTags() {
    // Parsing splits on "-" into language, script and country. "JA" comes out as "ja", and an
    // empty tag matches no supported locale.
    const LocaleTag a = LocaleTag::parse("zh-Hans-CN");
    QCOMPARE(a.language, QString("zh"));
    QCOMPARE(a.script, QString("Hans"));
    QCOMPARE(a.country, QString("CN"));
    QCOMPARE(Translator::matchSupported(a).value(), QString("zh_CN"));
    QCOMPARE(LocaleTag::parse("JA").name(), QString("ja"));
    QVERIFY(!Translator::matchSupported(LocaleTag::parse("")));
  }

  void initReadsSavedLocale() {
    Preferences prefs(dir_.filePath("p3.ini"));
    prefs.setLocale("zh_CN");
    Translator t(dir_.path());
    // The saved zh_CN wins over the system locale ja_JP.
    t.init(prefs, QLocale("ja_JP"));
    QCOMPARE(t.locale(), QString("zh_CN"));
    QCOMPARE(t.translate("Star"), QString("星级"));
  }

  // The shipped tables: valid flat objects, every key translated in every language.
  void shippedTables() {
    // TALMORA_SOURCE_DIR is given at compile time and points to the shipped tables, not to the
    // temporary ones.
    const QString langs = QStringLiteral(TALMORA_SOURCE_DIR) + "/langs";
    QMap<QString, QJsonObject> tables;
    for (const QString lang : {"en", "zh", "ja"}) {
      QFile f(langs + "/" + lang + ".json");
      QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(lang));
      const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
      QVERIFY2(doc.isObject(), qPrintable(lang));
      const QJsonObject table = doc.object();
      // Every value must be a string; a number or an object fails the test and names its key.
      for (auto it = table.begin(); it != table.end(); ++it) QVERIFY2(it.value().isString(), qPrintable(it.key()));
      tables[lang] = table;
    }
    // QJsonObject::keys() returns its keys sorted, so equal lists mean the same set of keys.
    QCOMPARE(tables["zh"].keys(), tables["en"].keys());
    QCOMPARE(tables["ja"].keys(), tables["en"].keys());

    Translator t(langs);
    Preferences prefs(dir_.filePath("p4.ini"));
    // zh_CN reads the zh table.
    const QList<QPair<QString, QString>> star{{"en", "Star"}, {"zh_CN", "星级"}, {"ja", "スター"}};
    for (const auto& [locale, text] : star) {
      t.setLocale(locale, &prefs);
      QCOMPARE(t.translate("Star"), text);
    }
    t.setLocale("en", &prefs);
    QCOMPARE(t.translate("title"), QString("Talmora Damage Calculator & Visualizer"));
  }

  // Views compare the stamp to skip translating again: it moves with every table load
  // and every change of instance, and the language code follows each switch.
  void stampAndLanguageCodeFollowTheTables() {
    Translator t(dir_.path());
    Preferences prefs(dir_.filePath("p6.ini"));
    const struct {
      const char* locale;
      const char* language;
    } cases[] = {{"zh_CN", "zh"}, {"ja", "ja"}, {"en", "en"}, {"en", "en"}};
    // The last case loads en again, showing that the stamp moves even when the locale stays the
    // same.
    for (const auto& c : cases) {
      const quint64 before = Translator::tablesStamp();
      t.setLocale(c.locale, &prefs);
      QVERIFY(Translator::tablesStamp() != before);
      QCOMPARE(t.languageCode(), QString(c.language));
    }
    quint64 before = Translator::tablesStamp();
    // Installing or removing the instance also moves the stamp.
    Translator::setInstance(&t);
    QVERIFY(Translator::tablesStamp() != before);
    before = Translator::tablesStamp();
    QCOMPARE(talmora::translate("Star"), QString("Star"));
    // A lookup leaves the stamp unchanged.
    QCOMPARE(Translator::tablesStamp(), before);  // a lookup changes nothing
    Translator::setInstance(nullptr);
    QVERIFY(Translator::tablesStamp() != before);
  }

  void processWideLookup() {
    Translator t(dir_.path());
    // t is local to this slot, so the instance is reset to nullptr before t is destroyed.
    Translator::setInstance(&t);
    Preferences prefs(dir_.filePath("p5.ini"));
    t.setLocale("zh_CN", &prefs);
    QCOMPARE(talmora::translate("Star"), QString("星级"));
    Translator::setInstance(nullptr);
  }
};

QTEST_GUILESS_MAIN(PlatformTranslatorTest)
#include "platform_translator_test.moc"
