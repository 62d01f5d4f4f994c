/*
 * Checks FilledButton against a QPushButton given an equivalent style sheet. Their size hints must
 * match after text and font changes, and their grabs must be identical at natural and stretched
 * sizes, pressed, focused and hovered. Each button sits at the same offset in its own host widget,
 * so whole host grabs are compared with test::largestDifference, which must give 0.
 */
#include <QtTest>

#include "widgets/filled_button.h"
#include "widgets/glyph_icon.h"
#include "image_diff.h"

using namespace talmora;

namespace {

QImage shot(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_ARGB32); }

}  // namespace

class FilledButtonTest : public QObject {
  Q_OBJECT
private slots:
  // Over the same backdrop, in each state, it draws what a push button with the sheet of
  // its look draws, and asks for the same size.
  void drawsWhatItsSheetDraws_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QMargins>("padding");
    QTest::addColumn<int>("radius");
    QTest::newRow("icon and text") << "Share Build" << true << QColor(0xE9, 0x1E, 0x63) << QMargins(14, 8, 14, 8) << 4;
    QTest::newRow("icon only, translucent") << "" << true << QColor(33, 150, 243, 70) << QMargins(8, 24, 8, 24) << 10;
    QTest::newRow("text only") << "Paste" << false << QColor(0x4C, 0xAF, 0x50) << QMargins(14, 8, 14, 8) << 4;
    QTest::newRow("mnemonic, with icon") << "&Paste" << true << QColor(0x4C, 0xAF, 0x50) << QMargins(14, 8, 14, 8) << 4;
  }
  void drawsWhatItsSheetDraws() {
    QFETCH(QString, text);
    QFETCH(bool, icon);
    QFETCH(QColor, fill);
    QFETCH(QMargins, padding);
    QFETCH(int, radius);
    // The pressed and hover colours are derived once and fed to both buttons, so the two differ
    // only in how they paint.
    const QColor pressed = fill.darker(115);
    const QColor hovered = fill.lighter(110);
    QWidget hosts[2];
    auto* sheet = new QPushButton(&hosts[0]);
    auto* filled = new FilledButton(&hosts[1]);
    const auto rgba = [](const QColor& c) {
      return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
    };
    // The two-argument arg call fills %4 and %5, leaving %6 for the radius even though it appears
    // earlier. The two-value padding applies the top margin to top and bottom and the left margin
    // to both sides, matching the symmetric margins of every row.
    sheet->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                        " border-radius: %6px; padding: %2px %3px; }"
                                        "QPushButton:pressed { background: %4; }"
                                        "QPushButton:hover:!pressed { background: %5; }")
                             .arg(rgba(fill))
                             .arg(padding.top())
                             .arg(padding.left())
                             .arg(rgba(pressed), rgba(hovered))
                             .arg(radius));
    filled->setLook({fill, pressed, hovered, Qt::white, qreal(radius), padding});
    for (QPushButton* b : {sheet, static_cast<QPushButton*>(filled)}) {
      b->setText(text);
      if (icon) b->setIcon(glyphIcon(Glyph::copy, Qt::white));
      b->setIconSize(QSize(24, 24));
      // The offset keeps backdrop around the button, so edges and translucent fills are compared
      // over the same host background.
      b->move(5, 6);
    }
    QCOMPARE(filled->sizeHint(), sheet->sizeHint());
    // A new text or font is measured again.
    for (QPushButton* b : {sheet, static_cast<QPushButton*>(filled)}) b->setText(text + " and more");
    QCOMPARE(filled->sizeHint(), sheet->sizeHint());
    for (QPushButton* b : {sheet, static_cast<QPushButton*>(filled)}) {
      QFont f = b->font();
      f.setPixelSize(21);
      b->setFont(f);
    }
    QCOMPARE(filled->sizeHint(), sheet->sizeHint());
    // Back to the first text and the default font, so any size kept from the larger font would
    // show.
    for (QPushButton* b : {sheet, static_cast<QPushButton*>(filled)}) {
      b->setText(text);
      b->setFont(QFont());
    }
    QCOMPARE(filled->sizeHint(), sheet->sizeHint());
    // The natural size and one stretched by 31 × 7, to check how the content is placed in a larger
    // box.
    for (QSize size : {sheet->sizeHint(), sheet->sizeHint() + QSize(31, 7)}) {
      for (int i : {0, 1}) {
        // Hosts are 12 px larger each way: with the button at (5, 6), 7 px of backdrop remain on
        // the right and 6 px below.
        hosts[i].resize(size + QSize(12, 12));
        (i ? static_cast<QPushButton*>(filled) : sheet)->resize(size);
      }
      QCOMPARE(test::largestDifference(shot(&hosts[1]), shot(&hosts[0])), 0);
      sheet->setDown(true);
      filled->setDown(true);
      QCOMPARE(test::largestDifference(shot(&hosts[1]), shot(&hosts[0])), 0);
      sheet->setDown(false);
      filled->setDown(false);
    }
    // With the keyboard focus, then under the mouse too.
    QImage focused[2], underMouse[2];
    // Each host is shown, used and hidden in turn, so it can be the active window that holds
    // focus.
    for (int i : {0, 1}) {
      hosts[i].show();
      QVERIFY(QTest::qWaitForWindowActive(&hosts[i]));
      QPushButton* b = i ? static_cast<QPushButton*>(filled) : sheet;
      b->setFocus(Qt::TabFocusReason);
      QVERIFY(b->hasFocus());
      QTest::mouseMove(b, b->rect().center());
      QTRY_VERIFY(b->underMouse());
      underMouse[i] = shot(&hosts[i]);
      // (1, 1) lies outside the button placed at (5, 6), so only focus remains.
      QTest::mouseMove(&hosts[i], QPoint(1, 1));
      QTRY_VERIFY(!b->underMouse());
      focused[i] = shot(&hosts[i]);
      hosts[i].hide();
    }
    QCOMPARE(test::largestDifference(focused[1], focused[0]), 0);
    QCOMPARE(test::largestDifference(underMouse[1], underMouse[0]), 0);
    // Hover must change the picture, or the equal hovered comparison above would prove nothing.
    QVERIFY(test::largestDifference(underMouse[1], focused[1]) > 0);
  }
};

QTEST_MAIN(FilledButtonTest)
#include "filled_button_test.moc"
