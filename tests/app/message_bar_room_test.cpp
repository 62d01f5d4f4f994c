// Message bars of every kind in the main window and in every dialog, at the sizes of
// common laptop screens: a bar lies over no text, figure or control, nor over the drawer
// once it opens; in a dialog it moves no control, coming, growing to two lines or going,
// and the dialog stays inside its screen; a bar keeps the control that raised it in view;
// and the saved card is the same with a bar on screen.

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "components/analysis_dialog.h"
#include "components/character_card.h"
#include "components/damage_card_dialog.h"
#include "components/floating_action.h"
#include "components/footer_panel.h"
#include "components/side_panel.h"
#include "components/substat_dialog.h"
#include "components/uid_import_dialog.h"
#include "image_diff.h"
#include "platform/clipboard.h"
#include "platform/link_launch.h"
#include "platform/message_bar.h"
#include "platform/url_opener.h"
#include "services/uid_import.h"
#include "shell/panels.h"
#include "shell_fixture.h"
#include "support/offscreen_screens.h"
#include "widgets/countdown_button.h"
#include "widgets/damage_card_canvas.h"

using namespace talmora;
using talmora::test::screenOf;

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
  if (!QTest::qWaitFor([&] { return dialog != nullptr; }, talmora::test::kEventWaitMs) ||
      !QTest::qWaitForWindowExposed(dialog) ||
      !QTest::qWaitFor([&] { return MessageBarHost::shown() && MessageBarHost::shown()->window() == dialog; }))
    return nullptr;
  talmora::test::finishQueuedWork();
  return dialog;
}

QByteArray where(QSize size, const QString& text) {
  return QByteArray::number(size.width()) + "x" + QByteArray::number(size.height()) + " \"" + text.toUtf8() + "\"";
}

// Where each control of `in` that shows stands on the screen, and the window `in` lies in.
using Places = std::map<QPointer<QWidget>, QRect>;
Places placesOnScreen(QWidget* in) {
  Places out;
  for (const auto& [w, r] : controlsInView(in)) {
    auto* control = const_cast<QWidget*>(w);
    out[control] = QRect(control->mapToGlobal(QPoint(0, 0)), control->size());
  }
  out[in->window()] = in->window()->frameGeometry();
  return out;
}

QString describe(const QWidget* w) {
  const auto* b = qobject_cast<const QAbstractButton*>(w);
  const QString text = b && !b->text().isEmpty() ? b->text() : w->objectName();
  return QStringLiteral("%1 \"%2\"").arg(w->metaObject()->className(), text);
}

QString rectText(const QRect& r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What stands elsewhere on the screen than in `before`; and a window out of `screen`.
QStringList displaced(const Places& before, const QScreen* screen, const QString& when) {
  QStringList out;
  for (const auto& [w, r] : before) {
    if (!w) {
      out << when + ": a control went";
      continue;
    }
    const QRect now = w->isWindow() ? w->frameGeometry() : QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    if (now != r) out << QStringLiteral("%1: %2 from %3 to %4").arg(when, describe(w), rectText(r), rectText(now));
    if (qobject_cast<const QDialog*>(w.data()) && !screen->availableGeometry().contains(now))
      out << QStringLiteral("%1: %2 at %3 leaves the screen %4")
                 .arg(when, describe(w), rectText(now), rectText(screen->availableGeometry()));
  }
  return out;
}

// The bar shows `whole` inside its window, all of it or as much as its room holds with
// the whole on hover; a message meant to take two lines does at the bar's width.
QStringList readsWhole(MessageBar* bar, const QString& whole, bool twoLines) {
  QStringList out;
  auto* label = bar->findChild<QLabel*>();
  if (!label) return {"the bar has no text"};
  if (bar->text() != whole) out << QStringLiteral("the bar says \"%1\"").arg(bar->text());
  // The text may break onto its lines where it had a space.
  const auto unbroken = [](QString t) { return t.remove(QRegularExpression(QStringLiteral("\\s"))); };
  if (unbroken(label->text()) != unbroken(whole) && label->toolTip() != whole)
    out << QStringLiteral("the bar shows \"%1\", whole on hover \"%2\"").arg(label->text(), label->toolTip());
  const QRect room = label->contentsRect();
  const QFontMetrics fm(label->font());
  const auto height = [&](const QString& t) {
    return fm.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap | Qt::TextWrapAnywhere, t).height();
  };
  if (height(label->text()) > room.height())
    out << QStringLiteral("the bar's text needs %1 px of its %2").arg(height(label->text())).arg(room.height());
  if (twoLines && height(whole) < 2 * fm.lineSpacing())
    out << QStringLiteral("\"%1\" takes one line at %2 px").arg(whole).arg(room.width());
  if (!bar->window()->rect().contains(QRect(bar->mapTo(bar->window(), QPoint(0, 0)), bar->size())))
    out << "the bar runs out of its window";
  return out;
}

// The bar on screen in the window of `in` once it says what `says` wants; null when none comes.
MessageBar* barSaying(QWidget* in, const std::function<bool(const QString&)>& says) {
  QWidget* window = in->window();
  const auto shown = [&] {
    MessageBar* bar = MessageBarHost::shown();
    return bar && bar->window() == window && bar->isVisible() && says(bar->text()) ? bar : nullptr;
  };
  if (!QTest::qWaitFor([&] { return shown() != nullptr; }, talmora::test::kEventWaitMs)) return nullptr;
  talmora::test::finishQueuedWork();
  return shown();
}

// A press and release of the left button at `spot` on the screen, on whatever widget of
// `window` stands there; false when none does.
bool clickAt(QWidget* window, QPoint spot) {
  QWidget* target = window->childAt(window->mapFromGlobal(spot));
  if (!target) return false;
  QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFromGlobal(spot));
  return true;
}

// The main window filling `screen`, loaded; null when it does not load.
MainFrame* showFilling(MainWindow& w, QScreen* screen) {
  w.move(screen->availableGeometry().topLeft());
  return talmora::test::showLoaded(w, screen->geometry().size());
}

// One message of a dialog: what raises it, the text it shows (a start of it will do) and
// whether it takes two lines.
struct Message {
  QString what;
  std::function<void()> raise;
  QString text;
  bool twoLines = false;
  bool startsOnly = false;
};

// Raises each message in turn, one replacing the other, then closes the last by its "×":
// nothing of `in` stands elsewhere on the screen while any of them shows or once they
// have gone, its window stays inside `screen`, and each bar reads whole. `settled` tells
// when what a message started has ended (a request's button back at rest).
QStringList throughMessages(QWidget* in, QScreen* screen, const std::vector<Message>& messages,
                            const std::function<bool()>& settled = {}) {
  QStringList out;
  MessageBarHost* host = MessageBarHost::of(in);
  const Places before = placesOnScreen(in);
  out << displaced(before, screen, "before");
  for (const Message& m : messages) {
    QSignalSpy shown(host, &MessageBarHost::currentChanged);
    m.raise();
    const auto says = [&m](const QString& t) { return m.startsOnly ? t.startsWith(m.text) : t == m.text; };
    const bool came =
        QTest::qWaitFor([&] { return !shown.isEmpty() && host->current() && says(host->current()->text()); },
                        talmora::test::kEventWaitMs);
    if (settled && !QTest::qWaitFor(settled, talmora::test::kEventWaitMs))
      out << m.what + ": what it started did not end";
    talmora::test::finishQueuedWork();
    MessageBar* bar = host->current();
    if (!came || !bar) {
      out << QStringLiteral("%1: no bar saying \"%2\" (%3)").arg(m.what, m.text, bar ? bar->text() : "none");
      continue;
    }
    for (const QString& f : readsWhole(bar, bar->text(), m.twoLines)) out << m.what + ": " + f;
    out << displaced(before, screen, m.what);
  }
  if (MessageBar* bar = host->current()) bar->closeButton()->click();
  talmora::test::finishQueuedWork();
  out << displaced(before, screen, "once the bar has gone");
  return out;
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

  void init() {
    Translator::instance().setLocale("en", nullptr);
    UrlOpener::setHandler({});
    UidImport::instance().reset();
  }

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
      talmora::test::finishQueuedWork();
      const auto before = controlsInView(in);
      QVERIFY(!before.empty());
      message();
      talmora::test::finishQueuedWork();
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
      talmora::test::finishQueuedWork();
      const QStringList under = underBar(&w);
      QVERIFY2(under.isEmpty(), where(size, b.text) + ": " + under.join("; ").toUtf8());
    }
    // A paste that is not a build, as the user does it; the bar then stays off the drawer.
    Clipboard::setText("hello");
    menu->trigger(menu->indexOf("Paste Build"));
    QTRY_VERIFY(MessageBarHost::shown() && MessageBarHost::shown()->text().startsWith("Error: "));
    talmora::test::finishQueuedWork();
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
      talmora::test::finishQueuedWork();
      const QStringList under = underBar(dialog);
      QVERIFY2(under.isEmpty(), where(size, text) + ": " + under.join("; ").toUtf8());
    }
    // The card's picture is the same with the bar as without it, but for the rounding of
    // a few edges once the card has been drawn on screen at another scale.
    constexpr int kRounding = 8;
    QVERIFY(::test::largestDifference(dialog->canvas()->picture(), picture) <= kRounding);
    MessageBarHost::of(dialog)->hideCurrent();
    talmora::test::finishQueuedWork();
    QVERIFY(::test::largestDifference(dialog->canvas()->picture(), picture) <= kRounding);
    DamageCardDialog plain(&w);
    QVERIFY(::test::largestDifference(plain.canvas()->picture(), picture) <= kRounding);
    dialog->close();
  }

  void dialogMessagesMoveNothing_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QSize>("size");
    for (const char* language : {"en", "zh_CN", "ja"})
      for (const QSize size : {QSize(1280, 720), QSize(1366, 768)})
        QTest::addRow("%s %d x %d", language, size.width(), size.height()) << QString(language) << size;
  }

  // Every dialog that shows a message, opened as the user opens it in a window that fills
  // its screen, with each of its messages of one line and of two: no control stands
  // elsewhere on the screen while a bar shows, as it grows to two lines or once it has
  // gone, and the dialog stays inside the screen. Two clicks at one spot press one button.
  void dialogMessagesMoveNothing() {
    QFETCH(QString, language);
    QFETCH(QSize, size);
    QScreen* screen = screenOf(size);
    QVERIFY(screen);
    talmora::test::ShellEnv env;
    // A home folder whose Downloads' path takes two lines on the card's bar; another where
    // no folder can be made.
    QTemporaryDir homes;
    const QString home = homes.filePath("home-of-a-user-whose-name-makes-a-long-path-to-the-downloads-folder");
    const QString noFolder = homes.filePath("no-folder");
    QVERIFY(QDir().mkpath(home) && QDir().mkpath(noFolder));
    for (const char* name : {"Downloads", "Pictures"}) {
      QFile f(QDir(noFolder).filePath(name));
      QVERIFY(f.open(QIODevice::WriteOnly));
    }
    qputenv("HOME", home.toUtf8());
    auto& settings = AppSettings::instance();
    settings.setOverride(AppSettings::kRatingService, "https://127.0.0.1:9");  // nothing listens there
    settings.setOverride(AppSettings::kContentToken, QString(64, 'a'));
    settings.setOverride(AppSettings::kShowcaseService, env.server.baseUrl());
    env.server.route("POST", "/api/dbuilds/", talmora::test::ScriptedReply::json(R"({"data":{"id":42}})"));
    talmora::test::ScriptedReply showcase = talmora::test::ScriptedReply::json(R"({"playerInfo":{}})");
    env.server.setResponder(
        [&](const talmora::test::RecordedRequest& r) -> std::optional<talmora::test::ScriptedReply> {
          if (r.path.startsWith("/api/uid/")) return showcase;
          return std::nullopt;
        });
    int opened = 0;
    UrlOpener::setHandler([&](const QUrl&) {
      ++opened;
      return false;  // no browser
    });
    Translator::instance().setLocale(language, nullptr);
    MainWindow w;
    MainFrame* frame = showFilling(w, screen);
    QVERIFY(frame);
    QCOMPARE(w.screen(), screen);
    auto* footer = qobject_cast<FooterPanel*>(frame->panel(PanelSlot::footerPanel));
    QVERIFY(footer);
    const QByteArray at =
        language.toUtf8() + " " + QByteArray::number(size.width()) + "x" + QByteArray::number(size.height()) + ": ";
    const auto spotOf = [](QWidget* w) { return w->mapToGlobal(w->rect().center()); };
    const auto clicking = [](QWidget* window, QPoint spot) {
      return [window, spot] { QVERIFY(clickAt(window, spot)); };
    };
    const QString copied = translate("Copied to your clipboard !");
    const QString noBrowser = translate("No browser could open this address:") + QLatin1Char(' ');
    QStringList faults;  // of every dialog, each named
    const auto of = [&faults](const QString& dialog, const QStringList& found) {
      for (const QString& f : found) faults << dialog + ": " + f;
    };

    // Share Build's link: "Copy Link" twice at one spot, "Open Link" with no browser to
    // open it, "Copy Link" again.
    footer->shareButton()->click();
    QTRY_VERIFY(footer->shareLinkDialog() && footer->shareLinkDialog()->isVisible());
    ShareLinkDialog* share = footer->shareLinkDialog();
    QVERIFY(QTest::qWaitForWindowExposed(share));
    QTRY_VERIFY(!MessageBarHost::shown());  // the request's "Loading....."
    {
      QSignalSpy copies(share->copyButton(), &QAbstractButton::clicked);
      QSignalSpy opens(share->openButton(), &QAbstractButton::clicked);
      const QPoint copy = spotOf(share->copyButton());
      const QPoint open = spotOf(share->openButton());
      QStringList found = throughMessages(share, screen,
                                          {{"Copy Link", clicking(share, copy), copied},
                                           {"Copy Link again", clicking(share, copy), copied},
                                           {"Open Link", clicking(share, open), noBrowser + share->link(), true},
                                           {"Copy Link after", clicking(share, copy), copied}});
      if (copies.count() != 3 || opens.count() != 1 || opened != 1)
        found << QStringLiteral(
                     "three clicks on Copy Link and one on Open Link pressed Copy Link %1 times, Open Link "
                     "%2 times, and opened %3 links")
                     .arg(copies.count())
                     .arg(opens.count())
                     .arg(opened);
      of("Share Link", found);
    }
    share->close();

    // The UID import: a profile that shares nothing (two lines), a refusal, then a
    // character applied twice at one spot.
    footer->importButton()->click();
    UidImportDialog* uid = shownUidImportDialog();
    QVERIFY(uid);
    QVERIFY(QTest::qWaitForWindowExposed(uid));
    QTest::keyClicks(uid->uidField(), "700123456");
    const auto idle = [uid] { return uid->importButton()->state() == ButtonState::Idle; };
    const QString sharesNothing = translate(
        "No characters are shown: this profile does not share its characters. Make the character details public in "
        "the game");
    {
      // The first answer shows the hint under the cards: from then on only the bars come and go.
      uid->importButton()->click();
      QVERIFY(barSaying(uid, [&](const QString& t) { return t == sharesNothing; }));
      QTRY_VERIFY(idle());
      MessageBarHost::of(uid)->current()->closeButton()->click();
      const QPoint import = spotOf(uid->importButton());
      of("UID import", throughMessages(uid, screen,
                                       {{"import", clicking(uid, import), sharesNothing, true},
                                        {"import refused",
                                         [&, import] {
                                           showcase = talmora::test::ScriptedReply::json("{}", 500);
                                           clicking(uid, import)();
                                         },
                                         translate("Failed to get 500")}},
                                       idle));
    }
    {
      showcase = talmora::test::ScriptedReply::json(
          R"({"avatarInfoList": [{"avatarId": 10000002, "propMap": {"4001": {"val": "81"}},
              "talentIdList": [1, 2, 3], "skillLevelMap": {"10024": 9, "10018": 8, "10019": 7, "10013": 6},
              "equipList": [{"itemId": 11509, "weapon": {"level": 81, "affixMap": {"111509": 2}}}]}]})");
      uid->importButton()->click();
      QTRY_VERIFY(uid->cards().size() == 1 && idle());
      QTRY_VERIFY(!MessageBarHost::shown());
      // The first character applied switches every panel to it (the bar lasts a few
      // seconds): the bars are read on the ones applied after.
      const QString applied = translate("The build was applied");
      QTest::mouseClick(uid->cards().first(), Qt::LeftButton);
      QVERIFY(barSaying(uid, [&](const QString& t) { return t == applied; }));
      MessageBarHost::of(uid)->current()->closeButton()->click();
      talmora::test::finishQueuedWork();
      const QPoint card = spotOf(uid->cards().first());
      of("UID import", throughMessages(uid, screen,
                                       {{"a character applied", clicking(uid, card), applied},
                                        {"applied again", clicking(uid, card), applied}}));
    }
    uid->close();
    QTRY_VERIFY(!shownUidImportDialog());

    // The damage card, opened with the rating's failure: its controls stand where they do
    // once that bar has gone; then "Save Card" twice at one spot, saved to a path of two
    // lines, and a save with no folder to save to.
    DamageCardDialog* card = nullptr;
    openDamageCard(frame, [&](DamageCardDialog* d) { card = d; });
    QTRY_VERIFY_WITH_TIMEOUT(card != nullptr, talmora::test::kEventWaitMs);
    QVERIFY(QTest::qWaitForWindowExposed(card));
    QVERIFY(barSaying(card, [](const QString&) { return true; }));
    {
      const Places withFailure = placesOnScreen(card);
      MessageBarHost::of(card)->current()->closeButton()->click();
      talmora::test::finishQueuedWork();
      QStringList found = displaced(withFailure, screen, "the rating's failure gone");
      QSignalSpy saves(card->saveButton(), &QAbstractButton::clicked);
      const QPoint save = spotOf(card->saveButton());
      const QString saved = translate("Saved") + QStringLiteral(" to ") + home;
      found << throughMessages(card, screen,
                               {{"Save Card", clicking(card, save), saved, true, true},
                                {"Save Card again", clicking(card, save), saved, true, true},
                                {"Save Card with no folder",
                                 [&, save] {
                                   qputenv("HOME", noFolder.toUtf8());
                                   clicking(card, save)();
                                 },
                                 translate("Error: "), false, true}});
      if (saves.count() != 3) found << QStringLiteral("three clicks pressed Save Card %1 times").arg(saves.count());
      of("damage card", found);
    }
    card->close();
    qputenv("HOME", home.toUtf8());

    // Dialogs over the window take its messages: a link with no browser, then a copy.
    const QString link = QStringLiteral("https://talmora.example/build.html?id=") + QString(160, QLatin1Char('7'));
    const std::vector<Message> windowMessages{
        {"a link with no browser", [&] { openLinkOrReport(frame, link); }, noBrowser + link, true},
        {"copied", [&] { showMessage(frame, copied, MessageKind::confirm); }, copied}};
    auto* menu = qobject_cast<FloatingAction*>(frame->panel(PanelSlot::floatingAction));
    QVERIFY(menu);
    AnalysisDialog* analysis = menu->showAnalysis();
    QVERIFY(QTest::qWaitForWindowExposed(analysis));
    of("panel analysis", throughMessages(analysis, screen, windowMessages));
    analysis->close();

    frame->openDrawer();
    QTRY_VERIFY(w.findChild<SidePanel*>() && w.findChild<SidePanel*>()->isVisible());
    w.findChild<SidePanel*>()->showNotificationPopup();
    QWidget* notices = nullptr;
    QTRY_VERIFY((notices = [] {
      for (QWidget* t : QApplication::topLevelWidgets())
        if (t->objectName() == "notificationsDialog" && t->isVisible()) return t;
      return static_cast<QWidget*>(nullptr);
    }()));
    QVERIFY(QTest::qWaitForWindowExposed(notices));
    of("notifications", throughMessages(notices, screen, windowMessages));
    notices->close();
    frame->closeDrawer();

    // The sub-stat dialog refusing a fifth sub-stat, then taking it once one is off.
    auto* substats = new SubstatDialog(frame->panel(PanelSlot::artifactPanel), ArtifactType::circlet);
    substats->open();
    for (ArtifactAttr attr :
         {ArtifactAttr::atkPercent, ArtifactAttr::crPercent, ArtifactAttr::cdPercent, ArtifactAttr::em})
      if (!substats->line(attr).check->isChecked()) substats->line(attr).check->click();
    talmora::test::finishQueuedWork();
    const Places before = placesOnScreen(substats);
    substats->line(ArtifactAttr::erPercent).check->click();
    talmora::test::finishQueuedWork();
    QVERIFY(!substats->notice().isEmpty());
    QStringList found = displaced(before, screen, "the fifth sub-stat refused");
    substats->line(ArtifactAttr::atkPercent).check->click();
    substats->line(ArtifactAttr::erPercent).check->click();
    talmora::test::finishQueuedWork();
    QVERIFY(substats->notice().isEmpty());
    found << displaced(before, screen, "the fifth sub-stat taken");
    if (!QRect(QPoint(0, 0), w.size()).contains(substats->card()->geometry())) found << "the card leaves the window";
    of("sub-stats", found);
    substats->closeDialog();
    for (const QString& f : faults) qInfo().noquote() << at + f;
    QVERIFY2(faults.isEmpty(), at + faults.join("; ").toUtf8());
  }

  void barKeepsItsRaiserInView_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("byKeys");
    for (const QSize size : {QSize(1280, 720), QSize(1366, 768)}) {
      QTest::addRow("%d x %d, clicked", size.width(), size.height()) << size << false;
      QTest::addRow("%d x %d, Space", size.width(), size.height()) << size << true;
    }
  }

  // The footer's "Paste Build" at the page's end, with a text that is no build on the
  // clipboard: its error bar takes its strip of the view, and the button stays wholly in view.
  void barKeepsItsRaiserInView() {
    QFETCH(QSize, size);
    QFETCH(bool, byKeys);
    QScreen* screen = screenOf(size);
    QVERIFY(screen);
    talmora::test::ShellEnv env;
    MainWindow w;
    MainFrame* frame = showFilling(w, screen);
    QVERIFY(frame);
    auto* footer = qobject_cast<FooterPanel*>(frame->panel(PanelSlot::footerPanel));
    QVERIFY(footer);
    QPushButton* paste = footer->pasteButton();
    QScrollBar* scroll = frame->scrollArea()->verticalScrollBar();
    // Panels below the view catch up once scrolled to: the end is where it stays.
    QTRY_VERIFY((scroll->setValue(scroll->maximum()), QCoreApplication::processEvents(),
                 scroll->value() == scroll->maximum() && scroll->maximum() > 0));
    const auto inView = [&] {
      const MessageBar* bar = MessageBarHost::shown();
      return shownPart(paste, &w) == rectIn(paste, &w) && !(bar && rectIn(bar, &w).intersects(rectIn(paste, &w)));
    };
    QVERIFY(inView());
    Clipboard::setText("hello");
    if (byKeys) {
      paste->setFocus(Qt::TabFocusReason);
      QTest::keyClick(paste, Qt::Key_Space);
    } else {
      QTest::mouseClick(paste, Qt::LeftButton);
    }
    QVERIFY(barSaying(&w, [](const QString& t) { return t.startsWith(translate("Error: ")); }));
    QTRY_VERIFY2(inView(), where(size, "Paste Build") + " at " + QByteArray::number(rectIn(paste, &w).y()) +
                               " in a window of " + QByteArray::number(w.height()));
  }
};

// The screens of the test, side by side.
int main(int argc, char** argv) {
  const talmora::test::OffscreenScreens screens({{1280, 720}, {1366, 768}});
  if (!screens.ok()) return 1;
  for (const char* v : {"XDG_CONFIG_HOME", "XDG_DOWNLOAD_DIR", "XDG_PICTURES_DIR"}) qunsetenv(v);
  QApplication app(argc, argv);
  MessageBarRoomTest test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}

#include "message_bar_room_test.moc"
