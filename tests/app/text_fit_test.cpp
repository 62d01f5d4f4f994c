// The fit rule every text keeps to its width by, on a text of equal pieces whose widths
// follow the size exactly: the size and lines it picks for each room.
#include <QtTest>

#include "widgets/paint/text_fit.h"

using namespace talmora;

class TextFitTest : public QObject {
  Q_OBJECT
private slots:
  void picksTheLargestReadableSize() {
    struct Case {
      const char* what;
      int natural, room;
      int pieces, perPx;  // a text of `pieces` pieces, each perPx × px wide
      int atNatural;      // its width at its own size, when it is not in proportion (0: it is)
      bool flows;         // whether it may flow onto more lines
      TextFit expected;
    };
    const Case cases[] = {
        {"fits as it is", 15, 300, 4, 5, 0, true, {15, 1, false}},
        {"smaller on one line", 15, 260, 4, 5, 0, true, {13, 1, false}},
        {"smaller, past the proportion's guess", 15, 260, 4, 5, 400, true, {13, 1, false}},
        {"one line only: down to the smallest size", 15, 100, 4, 5, 0, false, {9, 1, false}},
        {"one line only: the readable floor is passed", 15, 200, 4, 5, 0, false, {10, 1, false}},
        {"flows at its own size", 15, 200, 4, 5, 0, true, {15, 2, true}},
        {"the fewest lines at the largest size giving them", 15, 130, 4, 5, 0, true, {13, 2, true}},
        {"a piece too wide at every readable size", 15, 200, 1, 20, 0, true, {9, 0, true}},
        {"a text smaller than the floor flows at its size", 10, 150, 4, 5, 0, true, {10, 2, true}},
    };
    for (const Case& c : cases) {
      const auto widthAt = [&c](int px) {
        return px == c.natural && c.atNatural ? c.atNatural : c.pieces * c.perPx * px;
      };
      const auto linesAt = [&c](int px) {
        const int piece = c.perPx * px;
        if (piece > c.room) return 0;
        const int perLine = c.room / piece;
        return (c.pieces + perLine - 1) / perLine;
      };
      const TextFit fit = c.flows ? fitText(c.natural, c.room, widthAt, linesAt) : fitText(c.natural, c.room, widthAt);
      QVERIFY2(fit == c.expected, qPrintable(QStringLiteral("%1: %2 px on %3 lines%4")
                                                 .arg(c.what)
                                                 .arg(fit.px)
                                                 .arg(fit.lines)
                                                 .arg(fit.flows ? ", flowing" : "")));
    }
  }
};

QTEST_MAIN(TextFitTest)
#include "text_fit_test.moc"
