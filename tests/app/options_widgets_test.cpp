// The generic option widgets: a chip shows only its look, a number field reports user
// edits only (filtered), a drop-down reports user choices only.

#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

#include "options/actions.h"
#include "options/options_model.h"
#include "widgets/chip.h"
#include "widgets/drop_down.h"
#include "widgets/number_field.h"
#include "widgets/options_view.h"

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
    QCOMPARE(chip.accessibleName(), QStringLiteral("ATK"));
    // A narrow chip wraps its text onto more lines.
    on.text = "Normal Attack DMG%";
    chip.setLook(on);
    QCOMPARE(chip.accessibleName(), QStringLiteral("Normal Attack DMG%"));
    QVERIFY(chip.heightForWidth(80) > chip.heightForWidth(400));
  }

  // A chip measures its text and draws it as the painter does: its natural width, the
  // height of the lines it wraps into, and the pixels of the text over its fill. The
  // mark's room is kept whether the chip is selected or not: after the mark, or shared
  // by both sides.
  void chipMeasuresAndDrawsItsTextAsThePainter_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("selected");
    QTest::newRow("short") << QStringLiteral("ATK") << false;
    QTest::newRow("selected, marked") << QStringLiteral("Normal Attack DMG%") << true;
    QTest::newRow("long") << QStringLiteral("Court of Dancing Petals (Bountiful Cores)") << false;
    QTest::newRow("kana and kanji") << QStringLiteral("元素爆発のダメージ") << true;
    QTest::newRow("two lines: left to the painter") << QStringLiteral("level\n301") << false;
  }
  void chipMeasuresAndDrawsItsTextAsThePainter() {
    QFETCH(QString, text);
    QFETCH(bool, selected);
    constexpr int padX = 12, padY = 6, mark = 18, minHeight = 32;
    const int flags = Qt::TextWordWrap | Qt::AlignVCenter | Qt::AlignLeft;
    Chip chip;
    chip.setLook({text, QString(), selected, QColor(200, 230, 255), QColor(230, 230, 230), Chip::Style::filter});
    Chip blank;
    blank.setLook({QString(), QString(), selected, QColor(200, 230, 255), QColor(230, 230, 230), Chip::Style::filter});
    const QFontMetrics fm(chip.font());
    const int markWidth = mark;
    const int before = selected ? mark : mark / 2;
    QCOMPARE(chip.sizeHint().width(), fm.horizontalAdvance(text) + 2 * padX + markWidth + 1);
    for (int width : {chip.sizeHint().width(), chip.sizeHint().width() + 17, 120, 70, 30}) {
      const int textWidth = std::max(1, width - 2 * padX - markWidth);
      const int expected =
          std::max(minHeight, fm.boundingRect(QRect(0, 0, textWidth, 100000), flags, text).height() + 2 * padY);
      QCOMPARE(chip.heightForWidth(width), expected);
      // The text over the blank chip, drawn by the painter.
      const QSize size(width, expected);
      chip.resize(size);
      blank.resize(size);
      QImage drawn(size, QImage::Format_ARGB32_Premultiplied);
      drawn.fill(QColor(250, 250, 245));
      QImage painted = drawn;
      blank.render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
      {
        QPainter p(&drawn);
        p.setFont(chip.font());
        p.setPen(QColor(0, 0, 0, 222));
        p.drawText(QRect(QPoint(0, 0), size).adjusted(padX + before, padY, -padX - (mark - before), -padY), flags,
                   text);
      }
      chip.render(&painted, QPoint(), QRegion(), QWidget::DrawChildren);
      QCOMPARE(painted, drawn);
    }
  }

  // Widgets taken over by other nodes of the same shape look as ones made for those
  // nodes: a group's spacings, a gap's size and stretch.
  void takenOverWidgetsMatchMadeOnes() {
    using namespace options;
    const auto nodes = [](const std::string& tag, GroupKind kind, double spacing, double runSpacing, GapModel gap) {
      gap.key = tag + "-gap";
      GroupModel inner;
      inner.key = tag + "-inner";
      inner.kind = kind;
      inner.spacing = spacing;
      inner.runSpacing = runSpacing;
      inner.items = {NodeModel{gap}};
      return std::vector<NodeModel>{NodeModel{inner}};
    };
    const auto gap = [](double width, double height) {
      GapModel g;
      g.width = width;
      g.height = height;
      return g;
    };
    struct Case {
      GroupKind kind;
      double spacing, runSpacing;
      GapModel gap;
    };
    const Case cases[][2] = {
        {{GroupKind::line, 4, 10, gap(20, 0)}, {GroupKind::line, 12, 10, gap(0, 7)}},
        {{GroupKind::column, 6, 10, gap(0, 9)}, {GroupKind::column, 6, 10, gap(30, 0)}},
        {{GroupKind::wrap, 8, 3, gap(0, 5)}, {GroupKind::wrap, 8, 14, gap(0, 11)}},
    };
    for (const auto& [was, now] : cases) {
      OptionsView reused(OptionHandlers::actions());
      reused.setNodes(nodes("a", was.kind, was.spacing, was.runSpacing, was.gap));
      QWidget* group = reused.widget("a-inner");
      QWidget* gapWidget = reused.widget("a-gap");
      QVERIFY(group && gapWidget);
      reused.setNodes(nodes("b", now.kind, now.spacing, now.runSpacing, now.gap));
      QCOMPARE(reused.widget("b-inner"), group);
      QCOMPARE(reused.widget("b-gap"), gapWidget);

      OptionsView made(OptionHandlers::actions());
      made.setNodes(nodes("b", now.kind, now.spacing, now.runSpacing, now.gap));
      QWidget* madeGroup = made.widget("b-inner");
      QWidget* madeGap = made.widget("b-gap");
      QCOMPARE(group->layout()->spacing(), madeGroup->layout()->spacing());
      QCOMPARE(group->layout()->heightForWidth(200), madeGroup->layout()->heightForWidth(200));
      QCOMPARE(gapWidget->minimumSize(), madeGap->minimumSize());
      QCOMPARE(gapWidget->maximumSize(), madeGap->maximumSize());
      QCOMPARE(gapWidget->sizePolicy(), madeGap->sizePolicy());
    }
  }

  // A chip whose label is longer than its row shows the whole label, in every kind of
  // group and at every width: it takes the height of the lines its text wraps into, and
  // at its natural width the text stays on one line.
  void longChipLabelShowsWhole_data() {
    QTest::addColumn<QString>("text");
    const QString texts[][2] = {
        {"en heir", "Heir to the Ancient Sea's Authority: ChargedAttack:Equitable Judgment DMG160%"},
        {"en discipline", "Discipline of the Supreme Arbitration:Hydro Damage+30.0%"},
        {"en extra strikes", "Constellation6: 2 extra Shunsuiken, DMG based on 450% ATK"},
        {"zh heir", "古海孑遗的权柄: 重击·衡平推裁伤害160%"},
        {"zh extra strikes", "命之座6：额外发动2次瞬水剑，造成攻击力450%的伤害"},
        {"ja heir", "古海孑遺の権柄: 重撃・衡平推裁ダメージ160%"},
        {"ja extra strikes", "命ノ星座6：瞬水剣を追加で2回発動、攻撃力450%のダメージ"},
    };
    for (const auto& [name, text] : texts) QTest::newRow(qPrintable(name)) << text;
  }
  void longChipLabelShowsWhole() {
    using namespace options;
    QFETCH(QString, text);
    constexpr int padX = 12, padY = 6, mark = 18;
    const int flags = Qt::TextWordWrap | Qt::AlignVCenter | Qt::AlignLeft;
    struct Group {
      const char* name;
      GroupKind kind;
      Align align;
    };
    const Group groups[] = {
        {"column", GroupKind::column, Align::start},
        {"centred column", GroupKind::column, Align::centre},
        {"line", GroupKind::line, Align::start},
        {"row", GroupKind::wrap, Align::start},
    };
    for (const Group& g : groups) {
      for (const int width : {220, 300, 1000}) {
        ControlModel c;
        c.key = "long";
        c.kind = Kind::switchChip;
        c.selected = true;
        c.label.parts = {lines::LabelPart{text.toStdString()}};
        GroupModel group;
        group.key = "group";
        group.kind = g.kind;
        group.align = g.align;
        group.items = {NodeModel{c}};
        OptionsView view(OptionHandlers::actions());
        view.setNodes({NodeModel{group}});
        view.resize(width, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCoreApplication::processEvents();
        auto* chip = qobject_cast<Chip*>(view.widget("long"));
        QVERIFY(chip);
        QCOMPARE(chip->look().text, text);
        const QString where = QStringLiteral("%1 at %2 px: chip %3 x %4")
                                  .arg(QLatin1String(g.name))
                                  .arg(width)
                                  .arg(chip->width())
                                  .arg(chip->height());
        // The text as the painter lays it out in the chip's text box.
        const QRect box = chip->rect().adjusted(padX + mark, padY, -padX, -padY);
        const QRect drawn = chip->fontMetrics().boundingRect(QRect(0, 0, box.width(), 100000), flags, text);
        QVERIFY2(drawn.height() <= box.height(),
                 qPrintable(where + QStringLiteral(", text %1 px high").arg(drawn.height())));
        QVERIFY2(drawn.width() <= box.width(),
                 qPrintable(where + QStringLiteral(", text %1 px wide").arg(drawn.width())));
        QVERIFY2(view.rect().contains(QRect(chip->mapTo(&view, QPoint(0, 0)), chip->size())), qPrintable(where));
        // Where the row leaves room, the chip takes its natural width, on one line.
        if (chip->sizeHint().width() <= width)
          QCOMPARE(chip->heightForWidth(chip->sizeHint().width()), chip->sizeHint().height());
      }
    }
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

  // A labelled control with a long text never widens its panel past a narrow column:
  // the text wraps there, whole, and stays on one line where it fits.
  void longControlTextWrapsInANarrowColumn() {
    using namespace options;
    const std::string longText = "Tricks of the Trouble-Maker:2% pyro per stack, for each stack kept";
    for (const Kind kind : {Kind::slider, Kind::dropDown}) {
      ControlModel c;
      c.key = "long";
      c.kind = kind;
      c.label.parts = {lines::LabelPart{longText}};
      c.min = 0;
      c.max = 4;
      c.divisions = 4;
      c.first = 0;
      c.last = 4;
      OptionsView view(OptionHandlers::actions());
      view.setNodes({NodeModel{c}});
      auto* label = view.widget("long")->findChild<QLabel*>();
      QVERIFY(label);
      QCOMPARE(label->text(), QString::fromStdString(longText));
      const int oneLine = label->fontMetrics().horizontalAdvance(label->text());
      QVERIFY2(view.minimumSizeHint().width() < oneLine, "the text sets the panel's least width");

      view.resize(oneLine + 400, 400);
      view.show();
      QVERIFY(QTest::qWaitForWindowExposed(&view));
      const int lineHeight = label->fontMetrics().height();
      QTRY_VERIFY(label->width() >= oneLine);
      QCOMPARE(label->heightForWidth(label->width()), lineHeight);
      view.resize(300, 400);
      QTRY_VERIFY(label->width() < oneLine);
      QVERIFY(label->heightForWidth(label->width()) > lineHeight);
      QVERIFY(view.widget("long")->geometry().right() < 300);
    }
  }
};

QTEST_MAIN(OptionsWidgetsTest)
#include "options_widgets_test.moc"
