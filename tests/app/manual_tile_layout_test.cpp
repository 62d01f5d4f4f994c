// The "Manual Adjusts" tile in the options column of the main window: two switch and
// field pairs to a row at the usual window widths, every field label shown whole.

#include <QLineEdit>
#include <QtTest>

#include <vector>

#include "components/buff_panel.h"
#include "components/home_page.h"
#include "components/main_frame.h"
#include "calc/global_state.h"
#include "calc/variables.h"
#include "platform/translator.h"
#include "shell/main_window.h"
#include "shell/panels.h"
#include "shell_fixture.h"
#include "widgets/chip.h"
#include "widgets/expansion_tile.h"
#include "widgets/fit_label.h"
#include "widgets/number_field.h"
#include "widgets/options_view.h"

using namespace talmora;

namespace {

// The manual values in display order: pairs 1 and 2 share row 1, ... pair 11 is alone.
const std::vector<const char*> kManualValues{
    "manualatk",       "manualCRpercent", "manualatkpercent", "manualCDpercent",  "manualEM",       "manualDMGpercent",
    "manualresdebuff", "manualbasicatk",  "manualhppercent",  "manualdefpercent", "manualERpercent"};

// A widget's rectangle in `view`'s coordinates.
QRect rectIn(const QWidget* w, const QWidget* view) { return QRect(w->mapTo(view, QPoint(0, 0)), w->size()); }

}  // namespace

class ManualTileLayoutTest : public QObject {
  Q_OBJECT
private slots:
  void twoPairsToARowWithWholeLabels_data() {
    QTest::addColumn<QSize>("window");
    QTest::newRow("1201x800") << QSize(1201, 800);
    QTest::newRow("1280x800") << QSize(1280, 800);
    QTest::newRow("1920x1080") << QSize(1920, 1080);
  }
  void twoPairsToARowWithWholeLabels() {
    QFETCH(QSize, window);
    test::ShellEnv env;
    installPanels();
    MainWindow w;
    MainFrame* frame = test::showLoaded(w, window);
    QVERIFY(frame);
    auto* panel = qobject_cast<BuffPanel*>(frame->panel(PanelSlot::buffPanel));
    QVERIFY(panel);
    panel->section("manual")->setOpen(true);
    OptionsView* view = panel->sectionView("manual");
    QVERIFY(view);
    QTRY_VERIFY(view->isVisible() && view->field("manualERpercent") && view->field("manualERpercent")->isVisible());
    QCoreApplication::processEvents();
    qInfo() << "column" << panel->width() << "view" << view->width();

    std::vector<QRect> fields, chips;
    const std::vector<Chip*> shownChips = view->chips();
    QCOMPARE(shownChips.size(), kManualValues.size());
    for (std::size_t i = 0; i < kManualValues.size(); ++i) {
      NumberField* f = view->field(kManualValues[i]);
      QVERIFY2(f, kManualValues[i]);
      fields.push_back(rectIn(f, view));
      chips.push_back(rectIn(shownChips[i], view));
      // The whole label shows, at 9 px or more, and the field keeps room to type in.
      auto* label = f->findChild<FitLabel*>();
      QVERIFY(label);
      QCOMPARE(label->shownText(), label->text());
      QVERIFY(label->shownPixelSize() >= 9);
      QVERIFY2(f->editor()->width() >= f->editor()->fontMetrics().horizontalAdvance("0000"), kManualValues[i]);
      // The chip shows its whole text, wrapped if need be, inside the view.
      Chip* c = shownChips[i];
      QVERIFY2(c->width() >= c->minimumSizeHint().width(), qPrintable(c->look().text));
      QVERIFY(c->height() >= c->heightForWidth(c->width()));
      QVERIFY(view->rect().contains(chips.back()));
      QVERIFY(view->rect().contains(fields.back()));
    }
    for (std::size_t i = 0; i + 1 < kManualValues.size(); i += 2) {
      // Pair i+1 is on pair i's row, to its right, and the row sits below the last one.
      QVERIFY2(fields[i + 1].top() == fields[i].top(), kManualValues[i + 1]);
      QVERIFY2(chips[i + 1].left() > fields[i].right(), kManualValues[i + 1]);
      if (i < 2) continue;
      // Below the row before it, in the same two columns.
      QVERIFY2(chips[i].top() > fields[i - 2].bottom(), kManualValues[i]);
      QCOMPARE(fields[i].left(), fields[i - 2].left());
      QCOMPARE(fields[i + 1].left(), fields[i - 1].left());
    }
    QVERIFY(chips[10].top() > fields[8].bottom());
  }

  // The custom character's tile keeps the manual tile's rule at the usual window sizes
  // and in every language: each chip shows its whole text as tall as it needs, each
  // field its whole label, and a gap stands between one field and the next pair.
  void customPairsShowWholeWithGaps_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QString>("lang");
    for (const char* lang : {"en", "zh_CN", "ja"})
      for (const QSize size : {QSize(1280, 720), QSize(1366, 768), QSize(1600, 1000), QSize(1920, 1080)})
        QTest::newRow(qPrintable(QStringLiteral("%1 %2x%3").arg(lang).arg(size.width()).arg(size.height())))
            << size << QString(lang);
  }
  void customPairsShowWholeWithGaps() {
    QFETCH(QSize, window);
    QFETCH(QString, lang);
    test::ShellEnv env;
    installPanels();
    MainWindow w;
    MainFrame* frame = test::showLoaded(w, window);
    QVERIFY(frame);
    Translator::instance().setLocale(lang, nullptr);
    vals().currentcharacter = "diy";
    GlobalState::instance().setCurrentCharacter("diy");
    auto* panel = qobject_cast<BuffPanel*>(frame->panel(PanelSlot::buffPanel));
    QVERIFY(panel);
    QTRY_VERIFY(panel->section("diy") && panel->section("diy")->isOpen());
    OptionsView* view = panel->sectionView("diy");
    QVERIFY(view);
    const std::vector<const char*> values{"manualnormalatk", "manualchargedatk", "manualplungeatk",
                                          "manualelementalskill", "manualelementalburst"};
    QTRY_VERIFY(view->isVisible() && view->field(values.back()) && view->field(values.back())->isVisible());
    QCoreApplication::processEvents();

    const std::vector<Chip*> chips = view->chips();
    QCOMPARE(chips.size(), values.size());
    QRect previous;
    for (std::size_t i = 0; i < values.size(); ++i) {
      NumberField* f = view->field(values[i]);
      QVERIFY2(f, values[i]);
      auto* label = f->findChild<FitLabel*>();
      QVERIFY(label);
      QVERIFY2(label->shownText() == label->text(), qPrintable(label->shownText()));
      QVERIFY(label->shownPixelSize() >= 9);
      Chip* c = chips[i];
      const QByteArray what = c->look().text.toUtf8();
      QVERIFY2(c->width() >= c->minimumSizeHint().width(), what);
      QVERIFY2(c->height() >= c->heightForWidth(c->width()), what);
      const QRect chip = rectIn(c, view), field = rectIn(f, view);
      QVERIFY2(view->rect().contains(chip) && view->rect().contains(field), what);
      QVERIFY2(field.top() > chip.bottom(), what);  // the field below its own chip
      if (i > 0) QVERIFY2(chip.top() >= previous.bottom() + 10, what);
      previous = field;
    }
    Translator::instance().setLocale("en", nullptr);
  }
};

QTEST_MAIN(ManualTileLayoutTest)
#include "manual_tile_layout_test.moc"
