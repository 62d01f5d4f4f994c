// The row labels of the stat cards and the damage panels read in Chinese and Japanese:
// every translated piece has a text of its own in both tables, and no piece shown as
// written holds an English word.

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <string>
#include <variant>
#include <vector>

#include "lines/stat_card.h"
#include "lines/tables.h"
#include "platform/translator.h"

using namespace talmora;
using namespace talmora::lines;

namespace {

// The pieces of the labels, collected by kind; `where` names the table of the first use.
struct Pieces {
  // Both maps key on the piece text and keep the place of its first use. Later uses of the same
  // text do not overwrite it, so each text is reported once.
  QMap<QString, QString> keys;
  QMap<QString, QString> literals;

  void add(const Label& label, const QString& where) {
    for (const LabelPiece& p : label.pieces()) {
      const QString text = QString::fromStdString(p.text);
      if (p.kind == LabelPiece::Kind::Key && !keys.contains(text)) keys.insert(text, where);
      if (p.kind == LabelPiece::Kind::Literal && !literals.contains(text)) literals.insert(text, where);
      // A conditional piece carries a then and an otherwise label, and both are walked
      // recursively. Text shown under either condition is therefore checked.
      if (p.then) add(*p.then, where);
      if (p.otherwise) add(*p.otherwise, where);
    }
  }
  void add(const Line& line, const QString& where) { add(line.label, where); }
  void add(const Block& block, const QString& where) {
    for (const Entry& e : block) {
      if (const Line* line = std::get_if<Line>(&e)) add(*line, where);
      // A tile contributes its head lines and its child lines alike, whether or not the tile
      // starts open.
      if (const Tile* tile = std::get_if<Tile>(&e)) {
        for (const Line& l : tile->head) add(l, where);
        for (const Line& l : tile->children) add(l, where);
      }
    }
  }
};

Pieces shownPieces() {
  Pieces out;
  for (const StatCard* card : {&basicCard(), &critCard(), &damageBonusCard(), &reactionCard()}) {
    const QString where = QString::fromUtf8(card->key.data(), static_cast<qsizetype>(card->key.size()));
    for (const StatSection& s : card->sections) {
      out.add(s.headline, where);
      for (const StatRow& r : s.rows) out.add(r.label, where);
    }
  }
  for (const ReactionEntry& e : reactionEntries()) {
    out.add(e.label, QStringLiteral("reactions"));
    for (const ReactionValueSpec& v : e.values) out.add(v.key, QStringLiteral("reactions"));
  }
  out.add(weaponLines(), QStringLiteral("weapon lines"));
  std::vector<std::string> ids{"diy"};
  // The character tables are probed by id: "diy" plus the 200 numeric ids from 10000000 to
  // 10000199. Ids for which findCharacterLines returns null are skipped.
  for (int n = 10000000; n < 10000200; ++n) ids.push_back(std::to_string(n));
  for (const std::string& id : ids) {
    if (const CharacterLines* c = findCharacterLines(id)) {
      for (const auto* panel : {&c->normal, &c->skill, &c->burst}) {
        for (const Block& b : *panel) out.add(b, QString::fromStdString(id));
      }
    }
  }
  return out;
}

// Stat abbreviations the game writes in Latin letters in every language.
const QSet<QString> kAbbreviations{QStringLiteral("ATK"), QStringLiteral("DEF"), QStringLiteral("HP"),
                                   QStringLiteral("EM"), QStringLiteral("CRIT")};

}  // namespace

class ShownTextsTest : public QObject {
  Q_OBJECT
private slots:
  void translatedPiecesHaveTheirOwnText_data() {
    QTest::addColumn<QString>("locale");
    QTest::newRow("zh") << "zh_CN";
    QTest::newRow("ja") << "ja";
  }

  void translatedPiecesHaveTheirOwnText() {
    QFETCH(QString, locale);
    Translator english;
    english.setLocale(QStringLiteral("en"), nullptr);
    Translator local;
    local.setLocale(locale, nullptr);
    const Pieces pieces = shownPieces();
    // Requiring more than 100 keys keeps a collector that finds nothing from passing with an empty
    // list.
    QVERIFY(pieces.keys.size() > 100);
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    QStringList englishOnly;
    for (auto it = pieces.keys.cbegin(); it != pieces.keys.cend(); ++it) {
      // A key counts as untranslated only when all three hold: the local text equals the English
      // text, it contains a Latin letter, and once trimmed it is not an abbreviation. A key both
      // tables render as "HP" passes; an unchanged English phrase fails.
      const QString text = local.translate(it.key());
      if (text == english.translate(it.key()) && text.contains(latin) && !kAbbreviations.contains(text.trimmed()))
        englishOnly << it.key() + QStringLiteral(" (") + it.value() + QLatin1Char(')');
    }
    // The failure message lists each offending key followed by the table of its first use in
    // brackets.
    QVERIFY2(englishOnly.isEmpty(), qPrintable(englishOnly.join(QStringLiteral(", "))));
  }

  void piecesShownAsWrittenHoldNoEnglishWord() {
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    QStringList english;
    const Pieces pieces = shownPieces();
    for (auto it = pieces.literals.cbegin(); it != pieces.literals.cend(); ++it) {
      // Literals are checked word by word. Any run of two or more Latin letters that is not an
      // abbreviation fails the piece, so "CRIT Rate" fails on "Rate" while "CRIT%" passes. Single
      // letters are allowed.
      for (const QRegularExpressionMatch& m : word.globalMatch(it.key())) {
        if (!kAbbreviations.contains(m.captured())) {
          english << it.key() + QStringLiteral(" (") + it.value() + QLatin1Char(')');
          break;
        }
      }
    }
    QVERIFY2(english.isEmpty(), qPrintable(english.join(QStringLiteral(", "))));
  }
};

QTEST_MAIN(ShownTextsTest)
#include "shown_texts_test.moc"
