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
};

QTEST_MAIN(FitLabelTest)
#include "fit_label_test.moc"
