// A selectable label shows and measures as a plain one until pressed, and the first
// press already selects.

#include <QLabel>
#include <QMouseEvent>
#include <QtTest>

#include "widgets/paint/text_style.h"

using namespace talmora;

namespace {

// Counts the presses that reach a widget (none should pass through a label).
class PressCounter : public QWidget {
public:
  int presses = 0;

protected:
  void mousePressEvent(QMouseEvent* e) override {
    ++presses;
    e->accept();
  }
};

}  // namespace

class SelectableTextTest : public QObject {
  Q_OBJECT
private slots:
  // The label's size does not move when it turns into a text control.
  void sameSizeBeforeAndAfterPress_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("px");
    QTest::newRow("number") << QStringLiteral("12,345.6") << 10;
    QTest::newRow("label") << QStringLiteral("Normal Attack DMG Bonus") << 15;
    QTest::newRow("title") << QStringLiteral("Basic Stats") << 20;
    QTest::newRow("cjk") << QStringLiteral("暴击伤害") << 15;
    QTest::newRow("empty") << QString() << 15;
  }
  void sameSizeBeforeAndAfterPress() {
    QFETCH(QString, text);
    QFETCH(int, px);
    QWidget host;
    QLabel* label = selectableText(&host, px);
    label->setText(text);
    label->adjustSize();
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    const QSize plain = label->sizeHint();
    QVERIFY(!(label->textInteractionFlags() & Qt::TextSelectableByMouse));
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(1, 1));
    QVERIFY(label->textInteractionFlags() & Qt::TextSelectableByMouse);
    QCOMPARE(label->sizeHint(), plain);
  }

  // The first press and drag select text, the press stays with the label, and
  // the look (cursor, colour) is the selectable one from the start.
  void firstPressSelects() {
    PressCounter host;
    host.resize(300, 60);
    QLabel* label = selectableText(&host, 15);
    label->setText(QStringLiteral("Elemental Mastery"));
    label->adjustSize();
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QCOMPARE(label->cursor().shape(), Qt::IBeamCursor);
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(1, label->height() / 2));
    QMouseEvent move(QEvent::MouseMove, QPointF(label->width() - 1, label->height() / 2.0),
                     label->mapToGlobal(QPointF(label->width() - 1, label->height() / 2.0)), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(label, &move);
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(label->width() - 1, label->height() / 2));
    QVERIFY(!label->selectedText().isEmpty());
    QCOMPARE(host.presses, 0);
  }
};

QTEST_MAIN(SelectableTextTest)
#include "selectable_text_test.moc"
