// The generic option widgets: a chip shows only its look, a number field reports user
// edits only (filtered), a drop-down reports user choices only.

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include "options/actions.h"
#include "widgets/chip.h"
#include "widgets/drop_down.h"
#include "widgets/number_field.h"

using namespace talmora;

class OptionsWidgetsTest : public QObject {
  Q_OBJECT

private slots:
  void chipTapChangesNothingByItself() {
    Chip chip;
    chip.setLook({"ATK", "ATK", false, QColor(Qt::red), QColor(Qt::gray), Chip::Style::filter});
    chip.show();
    QSignalSpy taps(&chip, &Chip::tapped);
    QTest::mouseClick(&chip, Qt::LeftButton);
    QTest::keyClick(&chip, Qt::Key_Space);
    QCOMPARE(taps.count(), 2);
    QVERIFY(!chip.isSelected());
    QCOMPARE(chip.fill(), QColor(Qt::gray));
    Chip::Look on = chip.look();
    on.selected = true;
    chip.setLook(on);
    QCOMPARE(chip.fill(), QColor(Qt::red));
    // A narrow chip wraps its text onto more lines.
    on.text = "Normal Attack DMG%";
    chip.setLook(on);
    QVERIFY(chip.heightForWidth(80) > chip.heightForWidth(400));
  }

  void numberFieldReportsFilteredUserEditsOnly() {
    NumberField f;
    f.setFilter([](const QString& previous, const QString& typed) {
      return QString::fromStdString(options::filterDigits(previous.toStdString(), typed.toStdString(), 3));
    });
    f.setText("869");
    QSignalSpy edits(&f, &NumberField::edited);
    f.setText("500");  // the program's own text
    QCOMPARE(edits.count(), 0);

    f.editor()->selectAll();
    f.editor()->insert("12a4");  // a paste
    QCOMPARE(f.text(), QStringLiteral("124"));
    f.editor()->setFocus();
    f.editor()->selectAll();
    QTest::keyClick(f.editor(), Qt::Key_Backspace);
    QTest::keyClicks(f.editor(), "12a45");
    QCOMPARE(f.text(), QStringLiteral("124"));
    QStringList seen;
    for (const auto& e : edits) seen << e.at(0).toString();
    QCOMPARE(seen, (QStringList{"124", "", "1", "12", "124"}));
  }

  void dropDownReportsChoicesOnly() {
    DropDown d;
    d.setItems(1, 13);
    QCOMPARE(d.count(), 13);
    QSignalSpy chosen(&d, &DropDown::chosen);
    d.setCurrentNumber(5);
    QCOMPARE(d.currentNumber(), qint64{5});
    d.setCurrentNumber(20);  // no item: nothing shows
    QCOMPARE(d.currentIndex(), -1);
    QCOMPARE(chosen.count(), 0);
    emit d.activated(2);  // what a user's choice sends
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toLongLong(), qint64{3});
  }
};

QTEST_MAIN(OptionsWidgetsTest)
#include "options_widgets_test.moc"
