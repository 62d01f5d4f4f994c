// The whole main frame at the window sizes of common laptop and desktop screens: every
// control of the first column comes into view, the enemy cards hold their rows, and the
// panel analysis keeps to the screen it opens on.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QWheelEvent>
#include <QtTest>

#include <functional>
#include <memory>

#include "calc/load_sequence.h"
#include "components/analysis_dialog.h"
#include "components/attribute_panel.h"
#include "components/character_panel.h"
#include "components/damage_card_dialog.h"
#include "components/floating_action.h"
#include "platform/message_bar.h"
#include "shell/panels.h"
#include "shell_fixture.h"
#include "support/offscreen_screens.h"
#include "widgets/analysis_option_view.h"
#include "widgets/fit_label.h"
#include "widgets/stop_slider.h"

using namespace talmora;
using test::FrameWindow;

namespace {

// Window sizes of the most common screens, the window filling each.
const QSize kSizes[] = {{1280, 720}, {1280, 800}, {1366, 768}, {1600, 1000}, {1920, 1080}};

QByteArray sizeName(QSize s) { return QByteArray::number(s.width()) + "x" + QByteArray::number(s.height()); }

// The part of `w` that the widgets around it in its window leave visible, in its own pixels.
QRect visiblePart(const QWidget* w) {
  QRect r = w->rect();
  for (const QWidget* p = w; !p->isWindow(); p = p->parentWidget()) {
    const QWidget* up = p->parentWidget();
    r &= QRect(w->mapFrom(up, QPoint()), up->size());
  }
  return r;
}

// Scrolls every view around `w`, innermost first, so that it shows `w`.
void scrollTo(QWidget* w) {
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
    if (auto* area = qobject_cast<QScrollArea*>(p)) area->ensureWidgetVisible(w, 0, 0);
  }
  QCoreApplication::processEvents();
}

void scrollAllHome(QWidget* in) {
  for (QScrollArea* area : in->findChildren<QScrollArea*>()) area->verticalScrollBar()->setValue(0);
  QCoreApplication::processEvents();
}

// One notch of the wheel towards the user over the middle of `target`, delivered to it.
void notchDown(QWidget* target) {
  const QPointF at = QRectF(target->rect()).center();
  QWheelEvent e(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                false);
  QApplication::sendEvent(target, &e);
  QCoreApplication::processEvents();
}

// `inner` lies inside the card face of `card` (the card less its margin of 10).
bool insideFace(const QWidget* card, const QWidget* inner) {
  return card->rect().adjusted(10, 10, -10, -10).contains(QRect(inner->mapTo(card, QPoint()), inner->size()));
}

// Tells `shown` of each widget that the window system shows.
class ShowWatch : public QObject {
public:
  explicit ShowWatch(std::function<void(QWidget*)> shown) : shown_(std::move(shown)) { qApp->installEventFilter(this); }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType()) shown_(static_cast<QWidget*>(watched));
    return false;
  }

private:
  std::function<void(QWidget*)> shown_;
};

}  // namespace

class LaptopScreenTest : public QObject {
  Q_OBJECT
  std::unique_ptr<test::ShellEnv> env_;
  std::unique_ptr<FrameWindow> w_;

  bool open(QSize size) {
    w_ = std::make_unique<FrameWindow>(size);
    if (!QTest::qWaitForWindowExposed(&w_->window)) return false;
    if (!QTest::qWaitFor([&] { return w_->frame->isLoaded(); }, test::kEventWaitMs)) return false;
    QCoreApplication::processEvents();
    return true;
  }

private slots:
  void initTestCase() { installPanels(); }

  void init() {
    env_ = std::make_unique<test::ShellEnv>();
    Translator::instance().setLocale("en", nullptr);
    initData();
    QCoreApplication::processEvents();
  }

  void cleanup() {
    w_.reset();
    Translator::instance().setLocale("en", nullptr);
    env_.reset();
  }

  // Every control of the first column can be scrolled into view whole. With nothing
  // scrolled the levels card follows the name box closely enough that the Constellation
  // slider is in view; a window with room to spare keeps the splash picture's band of 200
  // between them.
  void firstColumnControlsComeIntoView() {
    QVERIFY(open(kSizes[0]));
    auto* panel = qobject_cast<CharacterBasic*>(w_->frame->panel(PanelSlot::characterBasic));
    QVERIFY(panel);
    auto* nameBox = panel->findChild<QWidget*>("nameBox");
    auto* sliderBox = panel->findChild<QWidget*>("sliderBox");
    QVERIFY(nameBox && sliderBox);
    QList<QWidget*> controls{panel->wikiButton()};
    for (int row = 0; row < CharacterBasic::rowCount; ++row)
      controls << panel->slider(static_cast<CharacterBasic::Row>(row));
    for (const QSize size : kSizes) {
      w_->resize(size);
      QCoreApplication::processEvents();
      scrollAllHome(w_->frame);
      const QByteArray at = sizeName(size);
      StopSlider* cons = panel->slider(CharacterBasic::cons);
      QVERIFY2(visiblePart(cons) == cons->rect(), at);
      const int gap = sliderBox->mapTo(panel, QPoint()).y() - nameBox->mapTo(panel, QPoint(0, nameBox->height())).y();
      if (size == QSize(1920, 1080)) QVERIFY2(gap >= 200, at + " gap " + QByteArray::number(gap));
      for (QWidget* control : controls) {
        scrollTo(control);
        QVERIFY2(visiblePart(control) == control->rect(), at + " " + control->objectName().toUtf8());
      }
    }
  }

  // The enemy cards show their rows' texts whole and keep the sliders, the enemy type box
  // and their labels inside the card face, at every size and in every language.
  void enemyCardsHoldTheirRows() {
    QVERIFY(open(kSizes[0]));
    auto* panel = w_->frame->findChild<AttributePanel*>();
    QVERIFY(panel);
    auto* resistance = panel->findChild<QWidget*>("enemyResistanceCard");
    auto* defence = panel->findChild<QWidget*>("enemyDefenceCard");
    QVERIFY(resistance && defence);
    QList<FitLabel*> texts = defence->findChildren<FitLabel*>();
    QCOMPARE(texts.size(), 2);  // level, defence
    for (const char* lang : {"en", "zh", "ja"}) {
      Translator::instance().setLocale(lang, nullptr);
      QCoreApplication::processEvents();
      QLabel* typeLabel = nullptr;
      for (QLabel* l : resistance->findChildren<QLabel*>()) {
        if (l->text().startsWith(translate("Enemytype"))) typeLabel = l;
      }
      QVERIFY(typeLabel);
      for (const QSize size : kSizes) {
        w_->resize(size);
        QCoreApplication::processEvents();
        const QByteArray at =
            QByteArray(lang) + " " + sizeName(size) + " card " + QByteArray::number(defence->width()) + ": ";
        for (FitLabel* text : texts) {
          QVERIFY2(text->shownText() == text->text(), at + text->text().toUtf8());
          QVERIFY2(insideFace(defence, text), at + text->text().toUtf8());
        }
        QVERIFY2(insideFace(defence, panel->levelSlider()), at + "level slider");
        QVERIFY2(insideFace(defence, panel->defenceSlider()), at + "defence slider");
        QVERIFY2(insideFace(resistance, panel->enemyTypeBox()), at + "enemy type box");
        QVERIFY2(insideFace(resistance, typeLabel), at + typeLabel->text().toUtf8());
        QVERIFY2(typeLabel->fontMetrics().horizontalAdvance(typeLabel->text()) <= typeLabel->contentsRect().width(),
                 at + typeLabel->text().toUtf8());
      }
    }
  }

  // Tartaglia's two options open on a laptop screen, a desktop one and a small one: the
  // dialog stays on the screen, and the wheel over the options brings each of their rows
  // into view whole.
  void panelAnalysisKeepsToTheScreen() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    QCOMPARE(screens.size(), 3);
    vals().currentcharacter = "10000033";
    for (QScreen* screen : screens) {
      const QRect free = screen->availableGeometry();
      QVERIFY(open(free.size()));
      w_->window.move(free.topLeft());
      QTRY_COMPARE(w_->window.screen(), screen);
      auto* menu = qobject_cast<FloatingAction*>(w_->frame->panel(PanelSlot::floatingAction));
      QVERIFY(menu);
      AnalysisDialog* dialog = menu->showAnalysis();
      QTRY_VERIFY(dialog->isVisible());
      QCoreApplication::processEvents();
      const QByteArray at = sizeName(free.size()) + " dialog " + sizeName(dialog->size());
      QVERIFY2(free.contains(dialog->geometry()), at);
      const auto views = dialog->optionViews();
      QCOMPARE(views.size(), std::size_t(2));
      for (AnalysisOptionView* view : views) {
        for (int row = 0; row < static_cast<int>(view->option().rows.size()); ++row) {
          const QRect drawn = view->rowRect(row).toAlignedRect();
          const QByteArray what = at + " row " + view->rowTexts(row).join(' ').toUtf8();
          QVERIFY2(!drawn.isEmpty(), what);
          // Turns the wheel over the options' column until the row shows whole, as far as it goes.
          QWidget* column = view->parentWidget()->parentWidget();  // the scroll area's viewport
          for (int turn = 0; turn < 40 && !visiblePart(view).contains(drawn); ++turn) notchDown(column);
          QVERIFY2(visiblePart(view).contains(drawn), what);
          QVERIFY2(free.contains(QRect(view->mapToGlobal(drawn.topLeft()), drawn.size())), what);
        }
      }
      dialog->close();
    }
  }

  // The card opened on each screen with no rating server (its failure bar shows as it
  // opens): the dialog lies whole in the screen's free area, frame included, and nothing
  // resizes it once it is shown, while a window manager may be placing it.
  void cardWithItsFailureBarKeepsToTheScreen() {
    AppSettings::instance().setOverride(AppSettings::kRatingService, "https://127.0.0.1:9");
    for (QScreen* screen : QGuiApplication::screens()) {
      const QRect free = screen->availableGeometry();
      QVERIFY(open(free.size()));
      w_->window.move(free.topLeft());
      QTRY_COMPARE(w_->window.screen(), screen);
      QSize shownAs;
      ShowWatch watch([&](QWidget* w) {
        if (qobject_cast<DamageCardDialog*>(w)) shownAs = w->size();
      });
      DamageCardDialog* dialog = nullptr;
      openDamageCard(w_->frame, [&](DamageCardDialog* d) { dialog = d; });
      QTRY_VERIFY_WITH_TIMEOUT(dialog, 8000);
      QVERIFY(QTest::qWaitForWindowExposed(dialog));
      QTRY_VERIFY(MessageBarHost::shown() && MessageBarHost::shown()->window() == dialog);
      QCoreApplication::processEvents();
      const QByteArray at = sizeName(free.size()) + " dialog " + sizeName(dialog->size());
      QVERIFY2(free.contains(dialog->frameGeometry()), at);
      QVERIFY2(dialog->size() == shownAs, at + ", shown as " + sizeName(shownAs));
      dialog->close();
    }
  }
};

// Screens side by side: a laptop's 1280 × 720, a desktop's 1920 × 1080 and a small 1024 × 600
// one, too low for both options even scaled down.
int main(int argc, char** argv) {
  const talmora::test::OffscreenScreens screens({{1280, 720}, {1920, 1080}, {1024, 600}});
  if (!screens.ok()) return 1;
  QApplication app(argc, argv);
  LaptopScreenTest test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}

#include "laptop_screen_test.moc"
