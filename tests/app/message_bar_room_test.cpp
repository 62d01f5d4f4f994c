// Message bars of every kind in the main window and in the damage card's dialog, at the
// window sizes of common laptops: a bar lies over no text, figure or control, nor over
// the drawer once it opens, moves no control (nor does the sub-stat dialog's refusal),
// and the saved card is the same with a bar on screen.

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QScrollArea>
#include <QtTest>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "components/damage_card_dialog.h"
#include "components/substat_dialog.h"
#include "components/floating_action.h"
#include "image_diff.h"
#include "platform/clipboard.h"
#include "platform/message_bar.h"
#include "shell/panels.h"
#include "shell_fixture.h"
#include "widgets/damage_card_canvas.h"

using namespace talmora;

namespace {

QRect rectIn(const QWidget* w, QWidget* window) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); }

// The part of `w` its window shows: the scroll areas and frames around it clip it.
QRect shownPart(const QWidget* w, QWidget* window) {
  QRect r = rectIn(w, window);
  for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) r &= rectIn(p, window);
  return r & window->rect();
}

bool hasShownChild(const QWidget* w) {
  for (const QObject* o : w->children()) {
    const auto* c = qobject_cast<const QWidget*>(o);
    if (c && !c->isWindow() && c->isVisible()) return true;
  }
  return false;
}

// Where `w` draws something (a text, a figure, an edge) on its most common colour, in its
// window's coordinates; empty when it draws one flat colour.
QRect inkOf(QWidget* w, QWidget* window) {
  const QImage picture = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QHash<QRgb, int> counts;
  for (int y = 0; y < picture.height(); y += 2)
    for (int x = 0; x < picture.width(); x += 2) ++counts[picture.pixel(x, y)];
  QRgb ground = 0;
  int most = -1;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (it.value() > most) std::tie(ground, most) = std::pair(it.key(), it.value());
  QRect ink;
  const qreal ratio = picture.devicePixelRatio();
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (picture.pixel(x, y) != ground) ink |= QRect(QPoint(x, y) / ratio, QSize(1, 1));
  return ink.isEmpty() ? QRect() : ink.translated(w->mapTo(window, QPoint(0, 0)));
}

// What the bar on screen in `window` lies over: each widget that draws on its own (none of
// its children shows) where it draws within the window's view; empty when nothing.
QStringList underBar(QWidget* window) {
  MessageBar* bar = MessageBarHost::shown();
  if (!bar || bar->window() != window || !bar->isVisible()) return {"no bar on screen"};
  const QRect shown = rectIn(bar, window);
  QStringList out;
  if (!window->rect().contains(shown)) out << "the bar runs out of its window";
  // Under the bar the window shows a plain ground: no card, edge, text or picture.
  bar->hide();
  const QImage under = window->grab(shown).toImage().convertToFormat(QImage::Format_RGB32);
  bar->show();
  const QRgb ground = under.pixel(0, 0);
  for (int y = 0; y < under.height() && out.isEmpty(); ++y)
    for (int x = 0; x < under.width() && out.isEmpty(); ++x)
      if (under.pixel(x, y) != ground) out << QStringLiteral("the window draws under the bar at %1,%2").arg(x).arg(y);
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w == bar || bar->isAncestorOf(w) || !w->isVisible() || hasShownChild(w)) continue;
    const QRect part = shownPart(w, window);
    if (!part.intersects(shown)) continue;
    const QRect ink = inkOf(w, window) & part;
    if (ink.intersects(shown))
      out << QStringLiteral("%1 \"%2\" drawn at %3,%4 %5x%6")
                 .arg(w->metaObject()->className(), w->objectName())
                 .arg(ink.x())
                 .arg(ink.y())
                 .arg(ink.width())
                 .arg(ink.height());
  }
  return out;
}

// Where each control of `in` that shows in its window stands, in the window's coordinates:
// buttons, check boxes, sliders, fields and whatever shows the hand cursor.
std::map<const QWidget*, QRect> controlsInView(QWidget* in) {
  QWidget* window = in->window();
  std::map<const QWidget*, QRect> out;
  for (QWidget* w : in->findChildren<QWidget*>()) {
    if (!w->isVisible() || w->isWindow() || MessageBarHost::shown() == w ||
        qobject_cast<MessageBar*>(w->parentWidget()))
      continue;
    const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractSlider*>(w) ||
                         qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                         (w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::PointingHandCursor);
    if (control && !shownPart(w, window).isEmpty()) out[w] = rectIn(w, window);
  }
  return out;
}

// The controls shown in `before` that stand elsewhere in their window now.
QStringList movedControls(const std::map<const QWidget*, QRect>& before) {
  QStringList out;
  for (const auto& [w, r] : before) {
    const QRect now = rectIn(w, w->window());
    if (now != r)
      out << QStringLiteral("%1 \"%2\" from %3,%4 %5x%6 to %7,%8 %9x%10")
                 .arg(w->metaObject()->className(), w->objectName())
                 .arg(r.x())
                 .arg(r.y())
                 .arg(r.width())
                 .arg(r.height())
                 .arg(now.x())
                 .arg(now.y())
                 .arg(now.width())
                 .arg(now.height());
  }
  return out;
}

// The card, sized for a screen of `size`, opened by `frame` with no rating server
// reachable, once its failure bar shows; null when it does not come.
DamageCardDialog* cardWithItsFailure(MainFrame* frame, QSize size) {
  DamageCardDialog* dialog = nullptr;
  openDamageCard(frame, [&](DamageCardDialog* d) {
    d->fitTo(size);
    dialog = d;
  });
  if (!QTest::qWaitFor([&] { return dialog != nullptr; }, 8000) || !QTest::qWaitForWindowExposed(dialog) ||
      !QTest::qWaitFor([&] { return MessageBarHost::shown() && MessageBarHost::shown()->window() == dialog; }))
    return nullptr;
  QCoreApplication::processEvents();
  return dialog;
}

QByteArray where(QSize size, const QString& text) {
  return QByteArray::number(size.width()) + "x" + QByteArray::number(size.height()) + " \"" + text.toUtf8() + "\"";
}

}  // namespace

class MessageBarRoomTest : public QObject {
  Q_OBJECT

  // The window sizes of common laptop screens, the window filling each.
  static void sizes() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("1280 x 720") << QSize(1280, 720);
    QTest::newRow("1366 x 768") << QSize(1366, 768);
  }

private slots:
  void initTestCase() { installPanels(); }

  void mainWindowBars_data() { sizes(); }
  void cardDialogBars_data() { sizes(); }
  void messagesMoveNoControl_data() { sizes(); }

  // Every message of the main window, the sub-stat dialog and the card dialog, coming and
  // going: no control shown before it stands elsewhere after. The main window's view gives
  // up its bottom strip to a bar (its edge and the floating button on it rise), so there
  // the controls of the page in the view count.
  void messagesMoveNoControl() {
    QFETCH(QSize, size);
    talmora::test::ShellEnv env;
    AppSettings::instance().setOverride(AppSettings::kRatingService, "https://127.0.0.1:9");
    MainWindow w;
    MainFrame* frame = talmora::test::showLoaded(w, size);
    QVERIFY(frame);
    const auto check = [&](QWidget* in, const QString& what, const std::function<void()>& message) {
      QCoreApplication::processEvents();
      const auto before = controlsInView(in);
      QVERIFY(!before.empty());
      message();
      for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
      const QStringList moved = movedControls(before);
      QVERIFY2(moved.isEmpty(), where(size, what) + ": " + moved.join("; ").toUtf8());
    };

    // The card opens with the rating's failure, sized for a screen of the window's size:
    // its controls stand where they do in a card without a bar. Then each bar of the card,
    // coming and going.
    DamageCardDialog* dialog = cardWithItsFailure(frame, size);
    QVERIFY(dialog);
    {
      DamageCardDialog plain(&w);
      plain.fitTo(size);
      plain.show();
      QVERIFY(QTest::qWaitForWindowExposed(&plain));
      const auto without = controlsInView(&plain);
      const auto with = controlsInView(dialog);
      QCOMPARE(with.size(), without.size());
      for (const auto& [c, r] : without) {
        const QWidget* same = dialog->findChild<QWidget*>(c->objectName());
        QVERIFY2(same && with.count(same) && with.at(same) == r, where(size, c->objectName()) + " with the bar");
      }
    }
    for (const auto& [text, kind] : std::vector<std::pair<QString, MessageKind>>{
             {"Saved to /home/user/Downloads/1000003720261217063000.png", MessageKind::confirm},
             {"Error: The Downloads folder could not be found", MessageKind::error}}) {
      check(dialog, text, [&, text = text, kind = kind] { MessageBarHost::of(dialog)->show(text, kind); });
      check(dialog, text + " gone", [&] { MessageBarHost::of(dialog)->hideCurrent(); });
    }
    dialog->close();

    QWidget* page = frame->scrollArea()->widget();
    QWidget* footer = frame->panel(PanelSlot::footerPanel);
    for (const auto& [from, text] :
         std::vector<std::pair<QWidget*, QString>>{{footer, "Failed to post 500"},
                                                   {w.homePage(), "Error: No connection to the server"},
                                                   {frame, "No browser could open this address: https://a"}}) {
      check(page, text, [&, from = from, text = text] { showMessage(from, text, MessageKind::error); });
      check(page, text + " gone", [&] { MessageBarHost::of(&w)->hideCurrent(); });
    }
    check(page, "hidden mode", [&] { frame->onSwipe(true); });
    MessageBarHost::of(&w)->hideCurrent();

    // The sub-stat dialog refusing a fifth sub-stat, then taking it once one is off.
    auto* substats = new SubstatDialog(frame->panel(PanelSlot::artifactPanel), ArtifactType::circlet);
    substats->open();
    for (ArtifactAttr attr :
         {ArtifactAttr::atkPercent, ArtifactAttr::crPercent, ArtifactAttr::cdPercent, ArtifactAttr::em})
      substats->line(attr).check->click();
    check(substats, "fifth sub-stat", [&] { substats->line(ArtifactAttr::erPercent).check->click(); });
    QVERIFY(!substats->notice().isEmpty());
    check(substats, "fifth sub-stat taken", [&] {
      substats->line(ArtifactAttr::atkPercent).check->click();
      substats->line(ArtifactAttr::erPercent).check->click();
    });
    QVERIFY(substats->notice().isEmpty());
    substats->closeDialog();
  }

  // Each kind of bar the main window shows: where it is raised, and its text.
  void mainWindowBars() {
    QFETCH(QSize, size);
    talmora::test::ShellEnv env;
    MainWindow w;
    MainFrame* frame = talmora::test::showLoaded(w, size);
    QVERIFY(frame);
    auto* menu = qobject_cast<FloatingAction*>(frame->panel(PanelSlot::floatingAction));
    QWidget* footer = frame->panel(PanelSlot::footerPanel);
    QVERIFY(menu && footer);
    const struct {
      QWidget* from;
      QString text;
    } bars[] = {
        {footer, "Failed to post 500"},                            // sharing the build
        {w.homePage(), "Error: No connection to the server"},      // importing by UID
        {frame, "No browser could open this address: https://a"},  // an outside link
    };
    for (const auto& b : bars) {
      showMessage(b.from, b.text, MessageKind::error);
      QCoreApplication::processEvents();
      const QStringList under = underBar(&w);
      QVERIFY2(under.isEmpty(), where(size, b.text) + ": " + under.join("; ").toUtf8());
    }
    // A paste that is not a build, as the user does it; the bar then stays off the drawer.
    Clipboard::setText("hello");
    menu->trigger(menu->indexOf("Paste Build"));
    QTRY_VERIFY(MessageBarHost::shown() && MessageBarHost::shown()->text().startsWith("Error: "));
    QCoreApplication::processEvents();
    const QString paste = MessageBarHost::shown()->text();
    QStringList under = underBar(&w);
    QVERIFY2(under.isEmpty(), where(size, paste) + ": " + under.join("; ").toUtf8());
    frame->openDrawer();
    QTRY_VERIFY(!frame->drawerSlide() || frame->drawerSlide()->state() != QAbstractAnimation::Running);
    QWidget* sheet = frame->findChild<QWidget*>("drawerSheet");
    QWidget* drawer = sheet ? sheet->parentWidget() : nullptr;
    QVERIFY(drawer && drawer->isVisible());
    MessageBar* bar = MessageBarHost::shown();
    QVERIFY(bar && bar->isVisible());
    QVERIFY2(!rectIn(bar, &w).intersects(shownPart(drawer, &w)), where(size, paste) + " over the drawer");
    frame->closeDrawer();
    MessageBarHost::of(&w)->hideCurrent();
  }

  // The card opened with no rating server reachable, then each other bar its dialog shows.
  void cardDialogBars() {
    QFETCH(QSize, size);
    talmora::test::ShellEnv env;
    // Nothing listens there: the request fails to connect.
    AppSettings::instance().setOverride(AppSettings::kRatingService, "https://127.0.0.1:9");
    MainWindow w;
    MainFrame* frame = talmora::test::showLoaded(w, size);
    QVERIFY(frame);
    DamageCardDialog* dialog = cardWithItsFailure(frame, size);
    QVERIFY(dialog);
    QVERIFY(dialog->height() <= size.height());
    const QImage picture = dialog->canvas()->picture();
    for (const QString& text : {MessageBarHost::shown()->text(), QString("The rating service answered 500"),
                                QString("Error: The Downloads folder could not be found")}) {
      MessageBarHost::of(dialog)->show(text, MessageKind::error);
      QCoreApplication::processEvents();
      const QStringList under = underBar(dialog);
      QVERIFY2(under.isEmpty(), where(size, text) + ": " + under.join("; ").toUtf8());
    }
    // The card's picture is the same with the bar as without it, but for the rounding of
    // a few edges once the card has been drawn on screen at another scale.
    constexpr int kRounding = 8;
    QVERIFY(::test::largestDifference(dialog->canvas()->picture(), picture) <= kRounding);
    MessageBarHost::of(dialog)->hideCurrent();
    QCoreApplication::processEvents();
    QVERIFY(::test::largestDifference(dialog->canvas()->picture(), picture) <= kRounding);
    DamageCardDialog plain(&w);
    QVERIFY(::test::largestDifference(plain.canvas()->picture(), picture) <= kRounding);
    dialog->close();
  }
};

QTEST_MAIN(MessageBarRoomTest)

#include "message_bar_room_test.moc"
