/*
 * Exercises the main frame's floating action menu: which entries show at each window width, the
 * 400 ms scroll animation, all-or-nothing build pasting, resetting party buffs, and the
 * damage-card opener. It also covers the analysis dialog's content, theme contrast and row fit,
 * and message bars that leave buttons clickable. init gives each case a fresh test::ShellEnv and
 * fresh data, and open() builds a FrameWindow and waits until it is exposed and loaded. cleanup
 * destroys the window, clears the opener and only then drops the environment. Entries are reached
 * by their label through trigger().
 */
#include <QAbstractButton>
#include <QElapsedTimer>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "calc/load_sequence.h"
#include "components/floating_action.h"
#include "components/main_frame.h"
#include "lines/analysis.h"
#include "platform/clipboard.h"
#include "platform/dismiss_cover.h"
#include "platform/message_bar.h"
#include "platform/preferences.h"
#include "platform/theme.h"
#include "platform/translator.h"
#include "record/build_record.h"
#include "record/user_actions.h"
#include "services/build_application.h"
#include "shell/panels.h"
#include "shell_fixture.h"
#include "support/animation_clock.h"
#include "widgets/analysis_option_view.h"
#include "widgets/row_list.h"

using namespace talmora;
using json = nlohmann::ordered_json;

using test::FrameWindow;

namespace {

// Null when the floating-action slot holds no FloatingAction, since qobject_cast then fails.
FloatingAction* menuOf(const FrameWindow& w) {
  return qobject_cast<FloatingAction*>(w.frame->panel(PanelSlot::floatingAction));
}

QStringList labels(const ActionMenu* m) {
  QStringList out;
  for (int i = 0; i < m->entryCount(); ++i) out << m->entryLabel(i);
  return out;
}

// A missing label records a failure that names it, and the trigger is skipped; that failure
// returns only from this helper.
void trigger(ActionMenu* m, const QString& label) {
  const int i = m->indexOf(label);
  QVERIFY2(i >= 0, qPrintable(label));
  m->trigger(i);
}

}  // namespace

class FloatingActionTest : public QObject {
  Q_OBJECT
  std::unique_ptr<test::ShellEnv> env_;
  std::unique_ptr<FrameWindow> w_;

  // Returns null if the window is not exposed or the frame does not load within
  // test::kEventWaitMs, so each case only checks the result. The final processEvents lets pending
  // work from loading run first.
  FloatingAction* open(QSize size) {
    w_ = std::make_unique<FrameWindow>(size);
    if (!QTest::qWaitForWindowExposed(&w_->window)) return nullptr;
    if (!QTest::qWaitFor([&] { return w_->frame->isLoaded(); }, test::kEventWaitMs)) return nullptr;
    QCoreApplication::processEvents();
    return menuOf(*w_);
  }

private slots:
  // Panels are installed once for the whole run, before any frame is built.
  void initTestCase() { installPanels(); }

  void init() {
    env_ = std::make_unique<test::ShellEnv>();
    initData();
    QCoreApplication::processEvents();
  }

  // The window goes first, while the environment it was built in still exists.
  void cleanup() {
    w_.reset();
    setDamageCardOpener({});
    env_.reset();
  }

  void entriesFollowTheWindowWidth() {
    // 1199 and 800 px show all ten entries; at 1200 px the five from More functions to Character
    // Stats drop out.
    FloatingAction* menu = open({1199, 900});
    QVERIFY(menu);
    QCOMPARE(menu->entryCount(), 10);
    QCOMPARE(labels(menu),
             (QStringList{"Character Damage Card", "Reset Buffs", "Panel Analysis", "Paste Build", "More functions",
                          "DMG Panel", "Options Panel", "Basic Panel", "Character Stats", "Import from uid"}));
    w_->resize({1200, 900});
    QCOMPARE(labels(menu),
             (QStringList{"Character Damage Card", "Reset Buffs", "Panel Analysis", "Paste Build", "Import from uid"}));
    w_->resize({800, 900});
    QCOMPARE(menu->entryCount(), 10);

    // The button floats in the page's bottom-right corner and opens the entries above it.
    QVERIFY(menu->isVisible());
    QVERIFY(!menu->isOpen());
    menu->click();
    QVERIFY(menu->isOpen());
    // Index 9 is the last of the ten entries; opening upward puts even its bottom above the
    // button's top.
    QAbstractButton* last = menu->entryButton(9);
    QVERIFY(last && last->isVisible());
    QVERIFY(last->geometry().bottom() < menu->geometry().top());
    QTest::keyClick(menu->overlay(), Qt::Key_Escape);
    QVERIFY(!menu->isOpen());
  }

  void scrollEntriesAnimateOver400ms() {
    FloatingAction* menu = open({800, 900});
    QVERIFY(menu);
    QScrollBar* bar = w_->frame->scrollArea()->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    // Starting at the bottom gives the scroll back to the top its full range.
    bar->setValue(bar->maximum());
    const int bottom = bar->value();
    {
      // The clock advances animations only through step(), so the timings below are exact.
      test::AnimationClock clock;
      trigger(menu, "Character Stats");
      QPropertyAnimation* anim = w_->frame->scrollAnimation();
      QVERIFY(anim);
      QCOMPARE(anim->duration(), 400);
      QCOMPARE(anim->easingCurve().type(), QEasingCurve::BezierSpline);
      QCOMPARE(anim->endValue().toInt(), 0);
      // Halfway through, the view stands between its two ends; it reaches the top at
      // 400 ms, not before.
      clock.step(200);
      QVERIFY(bar->value() > 0 && bar->value() < bottom);
      // At 370 ms the view is still short of the top; the last 30 ms bring it to 0 and stop the
      // animation.
      clock.step(170);
      QVERIFY(bar->value() > 0);
      clock.step(30);
      QCOMPARE(bar->value(), 0);
      QCOMPARE(anim->state(), QAbstractAnimation::Stopped);
    }

    // A panel's entry brings its top to the top of the view.
    trigger(menu, "DMG Panel");
    QWidget* skill = w_->frame->panel(PanelSlot::skillDamage);
    // A panel near the end of the page can only scroll as far as the bar's maximum, hence the
    // clamp.
    const int target = std::min(bar->maximum(), skill->mapTo(w_->frame->scrollArea()->widget(), QPoint()).y());
    QTRY_COMPARE_WITH_TIMEOUT(bar->value(), target, 2000);
    // A zero target would pass without any scrolling.
    QVERIFY(target > 0);
  }

  void pasteAppliesAWholeRecordOrChangesNothing() {
    FloatingAction* menu = open({1280, 900});
    QVERIFY(menu);
    // Starting from the current export keeps every other field valid while a few are replaced.
    json record = exportdata();
    record["character"] = "10000052";
    record["level"] = 60;
    record["weapon"] = "13415";
    record["artifactAselect"] = "tsuba";
    record["bennetqOn"] = true;
    Clipboard::setText(QString::fromStdString(record.dump()));
    trigger(menu, "Paste Build");
    auto& gs = GlobalState::instance();
    QCOMPARE(gs.currentCharacter(), std::string("10000052"));
    QCOMPARE(vals().currentcharacter, std::string("10000052"));
    QCOMPARE(gs.level(), 60);
    QCOMPARE(gs.weaponSelect(), std::string("13415"));
    QCOMPARE(gs.artifactSetA(), std::string("tsuba"));
    QVERIFY(vals().bennetqOn);
    QVERIFY(MessageBarHost::shown());
    QCOMPARE(MessageBarHost::shown()->text(), QString("The build was applied"));
    QCOMPARE(MessageBarHost::shown()->kind(), MessageKind::confirm);

    // A snapshot of the whole state, compared after each rejected paste.
    const std::string before = exportText();
    // Text that is not JSON must give an error bar and leave the state as it was.
    Clipboard::setText("hello");
    trigger(menu, "Paste Build");
    MessageBar* bar = MessageBarHost::shown();
    QVERIFY(bar);
    QVERIFY2(bar->text().startsWith("Error: "), qPrintable(bar->text()));
    QCOMPARE(bar->kind(), MessageKind::error);
    QCOMPARE(bar->closeButton()->text(), QString("×"));
    QCOMPARE(exportText(), before);
    // Retried because the bar need not vanish at once after its close button is clicked.
    bar->closeButton()->click();
    QTRY_VERIFY(!MessageBarHost::shown());

    // A record that fails part-way changes nothing either.
    json bad = exportdata();
    bad["character"] = "10000037";
    // The character field alone would apply, but weaponref does not; an unchanged export shows the
    // character was not kept either.
    bad["weaponref"] = "five";
    Clipboard::setText(QString::fromStdString(bad.dump()));
    trigger(menu, "Paste Build");
    QVERIFY(MessageBarHost::shown());
    QCOMPARE(exportText(), before);
  }

  void resetBuffsSwitchesThePartyOffOnce() {
    FloatingAction* menu = open({1280, 900});
    QVERIFY(menu);
    // Every party switch is turned on and manualatk is set, to see that only the switches are
    // reset.
    for (bool Values::*m : partySwitches()) vals().*m = true;
    vals().manualatk = 123;
    int notifications = 0;
    // Counts change notifications: resetting all the switches must notify exactly once.
    GlobalState::instance().addListener([&] { ++notifications; });
    trigger(menu, "Reset Buffs");
    QCOMPARE(notifications, 1);
    for (bool Values::*m : partySwitches()) QVERIFY(!(vals().*m));
    QCOMPARE(vals().manualatk, Int(123));
  }

  void analysisDialogDrawsTheModel() {
    FloatingAction* menu = open({1280, 900});
    QVERIFY(menu);
    vals().currentcharacter = "10000033";
    trigger(menu, "Panel Analysis");
    AnalysisDialog* dialog = menu->analysisDialog();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    // Modal in effect: a cover keeps the window beneath from the pointer.
    QCOMPARE(DismissCover::dialogOver(dialog->parentWidget()), static_cast<QDialog*>(dialog));
    QCOMPARE(dialog->windowTitle(), QString("Panel Analysis"));
    const auto views = dialog->optionViews();
    QCOMPARE(views.size(), std::size_t(2));
    QCOMPARE(views[0]->targetLine(), QString("Analysis Target:Havoc:Obliteration Melee Damage"));
    QCOMPARE(views[0]->rowTexts(5).size(), 4);
    QCOMPARE(views[0]->rowTexts(5).at(0), QString("EM+100"));
    QVERIFY(views[0]->rowTexts(3).at(1).startsWith("DMG+"));
    // The second block's box is 500 × 300; on a screen too low for both, they scale alike.
    QCOMPARE(QSizeF(views[1]->option().width, views[1]->option().height), QSizeF(500, 300));
    QCOMPARE(views[1]->scale(), views[0]->scale());
    // The hint is the box scaled and rounded up; for example, a scale of 0.9 gives 450 × 270.
    QCOMPARE(views[1]->sizeHint(), QSize(static_cast<int>(std::ceil(500 * views[1]->scale())),
                                         static_cast<int>(std::ceil(300 * views[1]->scale()))));
    QSignalSpy finished(dialog, &QDialog::finished);
    // A click on an option ends the dialog exactly once, with the result user1.
    QTest::mouseClick(views[1], Qt::LeftButton);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(dialog->result(), QString("user1"));

    // No analysis for the custom character; an unknown id shows the title alone.
    vals().currentcharacter = "diy";
    trigger(menu, "Panel Analysis");
    QCOMPARE(menu->analysisDialog()->optionViews().size(), std::size_t(1));
    QCOMPARE(menu->analysisDialog()->optionViews()[0]->targetLine(),
             QString("There is no panel analysis for current character"));
    // The single view for the custom character has a fixed 300 × 300 hint.
    QCOMPARE(menu->analysisDialog()->optionViews()[0]->sizeHint(), QSize(300, 300));
    vals().currentcharacter = "10009999";
    trigger(menu, "Panel Analysis");
    QVERIFY(menu->analysisDialog()->optionViews().empty());
    menu->analysisDialog()->close();
  }

  // With fresh preferences (the start-up theme), each row's second pair shows where it is
  // drawn: its ink stands out from the white dialog.
  void analysisSecondPairsShowInTheStartTheme() {
    // A theme switcher restored from the current preferences is installed for this case, and the
    // guard uninstalls it on any exit.
    ThemeSwitcher fresh(&Preferences::instance());
    fresh.restore();
    ThemeSwitcher::setInstance(&fresh);
    const auto restore = qScopeGuard([] { ThemeSwitcher::setInstance(nullptr); });
    FloatingAction* menu = open({1280, 900});
    QVERIFY(menu);
    QVERIFY(ThemeSwitcher::instance().colors().isFallback);
    vals().currentcharacter = "10000033";
    trigger(menu, "Panel Analysis");
    AnalysisDialog* dialog = menu->analysisDialog();
    QTRY_VERIFY(dialog && dialog->isVisible());
    int pairs = 0;
    for (AnalysisOptionView* view : dialog->optionViews()) {
      const QImage shot = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
      for (const QRectF& pair : view->secondPairRects()) {
        if (pair.isNull()) continue;
        // Clipped to the grab so the pixel reads stay inside the image.
        const QRect r = pair.toAlignedRect() & shot.rect();
        int ink = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
          for (int x = r.left(); x <= r.right(); ++x) ink += contrastRatio(QColor(shot.pixel(x, y)), Qt::white) >= 3.0;
        // More than a twentieth of a pair's pixels must contrast at least 3:1 with white; a 100 ×
        // 20 pair needs over 100 ink pixels.
        QVERIFY2(ink * 20 > r.width() * r.height(), qPrintable(QString("pair %1: %2 ink pixels").arg(pairs).arg(ink)));
        ++pairs;
      }
    }
    // At least four pairs must be checked, so the case cannot pass empty.
    QVERIFY(pairs >= 4);
    dialog->close();
  }

  // Every character's analysis, in each language, at the scales the dialog takes (down to
  // 0.7 on a low screen): each row is drawn whole inside its option, none cut at an end.
  void analysisRowsFitTheirOptions() {
    FloatingAction* menu = open({1280, 720});
    QVERIFY(menu);
    std::vector<std::string> ids;
    // Collects each character id once, in first-seen order, across all blocks.
    for (const lines::AnalysisBlock& block : lines::analysisBlocks())
      for (std::string_view id : block.ids)
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.emplace_back(id);
    // The guard puts the locale back to en however the case ends.
    const auto restore = qScopeGuard([] { Translator::instance().setLocale("en", nullptr); });
    int rows = 0;
    for (const char* lang : {"en", "zh_CN", "ja"}) {
      Translator::instance().setLocale(lang, nullptr);
      for (const std::string& id : ids) {
        selectCharacter(id, userActionHooks());
        // showAnalysis returns the dialog directly, without going through the menu entry.
        AnalysisDialog* dialog = menu->showAnalysis();
        for (AnalysisOptionView* view : dialog->optionViews()) {
          // The box as the dialog draws it (narrower than the model's in a small window),
          // then narrower still.
          const QSizeF box = QSizeF(view->option().width, view->option().height) * view->scale();
          for (const double scale : {1.0, 0.85, 0.7}) {
            // Each pass caps the view at the dialog's box times 1.0, 0.85 and 0.7, then sizes the
            // view to its hint.
            view->setMaxSize(box * scale);
            view->resize(view->sizeHint());
            // Grabbing paints the view, so drawnRowRect reports the layout of an actual paint.
            view->grab();
            const QRectF option(QPointF(), QSizeF(view->option().width, view->option().height) * view->scale());
            for (int row = 0; row < static_cast<int>(view->option().rows.size()); ++row, ++rows) {
              const QRectF drawn = view->drawnRowRect(row);
              const QByteArray what = QByteArray(lang) + " " + id.c_str() + " at " + QByteArray::number(scale) + ": " +
                                      view->rowTexts(row).join(' ').toUtf8() + " drawn at " +
                                      QByteArray::number(drawn.left()) + ".." + QByteArray::number(drawn.right());
              // Each row must be non-empty and lie inside the option box at the current scale.
              QVERIFY2(!drawn.isEmpty() && option.contains(drawn), what);
            }
          }
        }
        dialog->close();
      }
    }
    QVERIFY(rows > 0);
  }

  // A message bar of the main window leaves the floating button and the footer's buttons
  // free: a click on them still reaches them.
  void messageBarsLeaveTheButtonsFree() {
    // The frame fills its window through a layout, as in the program's main window.
    auto holder = std::make_unique<QWidget>();
    auto* column = new QVBoxLayout(holder.get());
    column->setContentsMargins(0, 0, 0, 0);
    auto* frame = new MainFrame([] {}, holder.get());
    column->addWidget(frame);
    holder->resize(1280, 900);
    holder->show();
    QVERIFY(QTest::qWaitForWindowExposed(holder.get()));
    QTRY_VERIFY(frame->isLoaded());
    QCoreApplication::processEvents();
    auto* menu = qobject_cast<FloatingAction*>(frame->panel(PanelSlot::floatingAction));
    QVERIFY(menu);
    QWidget* window = holder.get();
    MessageBar* bar = showMessage(menu, "Copied to your clipboard !", MessageKind::confirm);
    QTRY_VERIFY(bar->isVisible());
    QCoreApplication::processEvents();
    // The bar's area in window coordinates, which every control is tested against.
    const QRect shown(bar->mapTo(window, QPoint(0, 0)), bar->size());
    int seen = 0;
    // The part of a control on screen: scroll areas clip what they hold.
    const auto onScreen = [window](QWidget* w, const QRect& rect) {
      QRect r(w->mapTo(window, rect.topLeft()), rect.size());
      for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        r &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
      return r;
    };
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
      // The bar's own buttons, such as its close button, may overlap it.
      if (!b->isVisibleTo(window) || bar->isAncestorOf(b)) continue;
      const QRect r = onScreen(b, b->rect());
      if (r.isEmpty()) continue;
      ++seen;
      QVERIFY2(!r.intersects(shown), qPrintable(b->objectName() + " " + b->text()));
    }
    // The damage cards' tile heads, painted by their lists.
    for (RowList* list : window->findChildren<RowList*>()) {
      if (!list->isVisibleTo(window)) continue;
      for (const std::string& key : list->tileKeys()) {
        const QRect r = onScreen(list, list->tileHeadRect(key));
        if (r.isEmpty()) continue;
        ++seen;
        QVERIFY2(!r.intersects(shown), key.c_str());
      }
    }
    // More than four visible controls must have been checked.
    QVERIFY(seen > 4);
    const QPoint fab = menu->mapTo(window, menu->rect().center());
    // The widget at the button's centre must be the menu itself, with nothing above it.
    QCOMPARE(window->childAt(fab), static_cast<QWidget*>(menu));
    MessageBarHost::of(window)->hideCurrent();
  }

  void analysisOptionScalesDownToFit() {
    // 560 × 500 with a 280 px cap scales by 0.5 to 280 × 250; a 2000 px cap gives 1.0, never more.
    lines::AnalysisOption option;
    option.width = 560;
    option.height = 500;
    AnalysisOptionView view(option, {});
    QCOMPARE(view.sizeHint(), QSize(560, 500));
    view.setMaxWidth(280);
    QCOMPARE(view.scale(), 0.5);
    QCOMPARE(view.sizeHint(), QSize(280, 250));
    view.setMaxWidth(2000);  // never up
    QCOMPARE(view.scale(), 1.0);
  }

  // A pair row too wide for its option even at a readable size takes a line per pair, at
  // the largest size that holds each; the rows below move down to make room.
  void analysisPairsFlowOntoLinesOfTheirOwn() {
    const auto cell = [](const char* label, const char* gain) {
      return lines::AnalysisCell{{{{label, false}}}, 0.0, {{{gain, false}}}};
    };
    lines::AnalysisOption option;
    option.width = 300;
    option.height = 300;
    option.avatar = false;
    // Two long pairs in a 300 px wide option force the first row to put its second pair on a line
    // of its own.
    option.rows = {{{cell("Energy Recharge+10%", "DMG+0.0%"), cell("Energy Recharge+6.5%", "DMG+0.0%")}},
                   {{cell("Damage Bonus+10%", "DMG+10.0%")}}};
    AnalysisOptionView view(option, {});
    view.resize(view.sizeHint());
    view.grab();
    const QRectF wide = view.drawnRowRect(0), second = view.secondPairRects()[0], next = view.drawnRowRect(1);
    QVERIFY(QRectF(view.rect()).contains(wide));
    // The second pair sits below the first yet ends with the row, and the next row starts under
    // it.
    QVERIFY(second.top() > wide.top() && second.bottom() == wide.bottom());
    QVERIFY(next.top() >= wide.bottom());
    // rowRect agrees with the rect drawn after painting.
    QCOMPARE(view.rowRect(0), wide);
  }

  void damageCardEntryCallsTheRegisteredOpener() {
    FloatingAction* menu = open({1280, 900});
    QVERIFY(menu);
    setDamageCardOpener({});
    trigger(menu, "Character Damage Card");  // nothing registered: nothing happens
    QWidget* from = nullptr;
    setDamageCardOpener([&](QWidget* w) { from = w; });
    trigger(menu, "Character Damage Card");
    // The registered opener receives the menu as the widget the card opens from.
    QCOMPARE(from, static_cast<QWidget*>(menu));
  }
};

QTEST_MAIN(FloatingActionTest)
#include "floating_action_test.moc"
