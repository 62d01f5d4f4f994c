// Message bars of every kind in the main window and in the damage card's dialog, at the
// window sizes of common laptops: a bar lies over no text, figure or control, nor over
// the drawer once it opens, and the saved card is the same with a bar on screen.

#include <QImage>
#include <QtTest>

#include <memory>

#include "components/damage_card_dialog.h"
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
    DamageCardDialog* dialog = nullptr;
    openDamageCard(frame, [&](DamageCardDialog* d) {
      d->fitTo(size);
      dialog = d;
    });
    QTRY_VERIFY_WITH_TIMEOUT(dialog, 8000);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QTRY_VERIFY(MessageBarHost::shown() && MessageBarHost::shown()->window() == dialog);
    QCoreApplication::processEvents();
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
