// A fit label's widths follow its text and font: a label scaled down or elided for one
// text shows the next one as it fits.
#include <QFontMetrics>
#include <QtTest>

#include "widgets/fit_label.h"

using namespace talmora;

class FitLabelTest : public QObject {
  Q_OBJECT
private slots:
  void widthsFollowTextAndFont() {
    FitLabel label(FitLabel::Fit::scale);
    QFont f = label.font();
    f.setPixelSize(20);
    label.setFont(f);
    label.setText("ATK:827 + 1070.2 = 1897.2");
    label.resize(QFontMetrics(f).horizontalAdvance(label.text()) + 4, 30);
    QCOMPARE(label.shownPixelSize(), 20);
    const int least = label.minimumSizeHint().width();

    // A longer text in the same box is scaled down, and needs more room at the least.
    label.setText("Critical Damage:78.8% + 0.0% = 78.8% and more");
    QVERIFY(label.shownPixelSize() < 20);
    QVERIFY(label.minimumSizeHint().width() > least);

    // A smaller font fits the first text again.
    label.setText("ATK:827 + 1070.2 = 1897.2");
    f.setPixelSize(12);
    label.setFont(f);
    QCOMPARE(label.shownPixelSize(), 12);
    QCOMPARE(label.shownText(), label.text());

    // A larger one no longer does.
    f.setPixelSize(30);
    label.setFont(f);
    QVERIFY(label.shownPixelSize() < 30);
    const int scaled = label.shownPixelSize();

    // The same text and font in a narrower box, then a wide one.
    label.resize(label.width() / 2, 30);
    QVERIFY(label.shownPixelSize() < scaled);
    label.resize(QFontMetrics(f).horizontalAdvance(label.text()) + 4, 30);
    QCOMPARE(label.shownPixelSize(), 30);
    QCOMPARE(label.shownText(), label.text());
  }

  // A wrapping label scales down to 11 px, then takes more lines at a readable size,
  // its height following its width; its text always shows whole.
  void wrapsRatherThanGetUnreadable() {
    FitLabel label(FitLabel::Fit::wrap);
    QFont f = label.font();
    f.setPixelSize(15);
    label.setFont(f);
    label.setText("Healing Bonus+Incoming Healing Bonus:37.5% + 0.0% = 37.5%");
    const int natural = QFontMetrics(f).horizontalAdvance(label.text());
    const int line = label.sizeHint().height();
    struct Case {
      int width;
      int pxAtLeast, pxAtMost;
      bool wraps;
    };
    const Case cases[] = {
        {natural + 4, 15, 15, false},
        {natural * 13 / 15, 11, 14, false},
        {natural / 2, 11, 15, true},
        {natural / 3, 11, 15, true},
    };
    for (const Case& c : cases) {
      const QByteArray what = QByteArray::number(c.width);
      label.resize(c.width, label.heightForWidth(c.width));
      QCOMPARE(label.shownText(), label.text());
      QVERIFY2(label.shownPixelSize() >= c.pxAtLeast && label.shownPixelSize() <= c.pxAtMost, what);
      QCOMPARE(label.shownLines() > 1, c.wraps);
      QCOMPARE(label.heightForWidth(c.width) > line, c.wraps);
      QFont shown = f;
      shown.setPixelSize(label.shownPixelSize());
      const QRect box = QFontMetrics(shown).boundingRect(QRect(0, 0, c.width, 1000), Qt::TextWordWrap, label.text());
      QVERIFY2(box.width() <= c.width && box.height() <= label.height(), what);
    }
  }
};

QTEST_MAIN(FitLabelTest)
#include "fit_label_test.moc"
