// The skill damage panel on the shipped catalogue: what it shows against the panel
// model, updates in place on state changes, tile state, scales, character switches,
// the height rule and the interface language.

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "calc/buildcalc.h"
#include "calc/global_state.h"
#include "calc/load_sequence.h"
#include "calc/variables.h"
#include "catalogue/logging.h"
#include "catalogue/managers.h"
#include "components/skill_damage.h"
#include "lines/skill_damage.h"
#include "platform/theme.h"
#include "platform/translator.h"
#include "services/state_bridge.h"
#include "support/scoped_platform.h"
#include "widgets/animated_bar.h"
#include "widgets/damage_bar_row.h"
#include "widgets/expansion_tile.h"
#include "widgets/paint/held_update.h"
#include "widgets/reaction_bar_row.h"
#include "widgets/paint/row_text.h"

using namespace talmora;
using namespace talmora::lines;

namespace {

// "title | nc | exp | c" of a model row, as the widgets should read in English.
QString rowText(const DamageRow& r) {
  return QString::fromStdString(r.label.text() + " | " + r.texts[0] + " | " + r.texts[1] + " | " + r.texts[2]);
}
QString rowText(const DamageBarRow* w) {
  return w->title() + " | " + w->valueText(0) + " | " + w->valueText(1) + " | " + w->valueText(2);
}

template <class Row>
void collect(const std::vector<RowModel>& rows, std::vector<Row>& out) {
  for (const RowModel& r : rows)
    if (const auto* d = std::get_if<Row>(&r)) out.push_back(*d);
}

// Every row of that kind in a panel, tiles' heads and children and columns included.
template <class Row>
std::vector<Row> rowsOf(const PanelModel& p) {
  std::vector<Row> out;
  for (const ItemModel& item : p.items) {
    if (const auto* d = std::get_if<Row>(&item)) out.push_back(*d);
    if (const auto* t = std::get_if<TileModel>(&item)) {
      collect(t->head, out);
      collect(t->children, out);
    }
    if (const auto* c = std::get_if<ColumnModel>(&item)) collect(c->rows, out);
  }
  return out;
}

std::vector<DamageRow> damageRows(const PanelModel& p) { return rowsOf<DamageRow>(p); }

// The rows that show with the tiles as they start: plain rows, tiles' heads and the
// children of open tiles, in order.
std::vector<DamageRow> shownRows(const PanelModel& p) {
  std::vector<DamageRow> out;
  for (const ItemModel& item : p.items) {
    if (const auto* d = std::get_if<DamageRow>(&item)) out.push_back(*d);
    if (const auto* t = std::get_if<TileModel>(&item)) {
      collect(t->head, out);
      if (t->initiallyOpen) collect(t->children, out);
    }
    if (const auto* c = std::get_if<ColumnModel>(&item)) collect(c->rows, out);
  }
  return out;
}

QStringList sorted(QStringList l) {
  l.sort();
  return l;
}

// True for a widget that the card keeps hidden for later: it, or a widget around it
// other than a closed tile's body, has been hidden.
bool spare(QWidget* w, QWidget* card) {
  for (; w && w != card; w = w->parentWidget())
    if (w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide) &&
        w->objectName() != QLatin1String("tileBody"))
      return true;
  return false;
}

// The damage rows of a card, in the order they stand on screen.
QList<DamageBarRow*> rowsOnScreen(QWidget* card, bool visibleOnly) {
  QList<DamageBarRow*> rows = card->findChildren<DamageBarRow*>();
  rows.removeIf([card](DamageBarRow* r) { return spare(r, card); });
  if (visibleOnly) rows.removeIf([](DamageBarRow* r) { return !r->isVisible(); });
  std::stable_sort(rows.begin(), rows.end(), [card](QWidget* a, QWidget* b) {
    return a->mapTo(card, QPoint()).y() < b->mapTo(card, QPoint()).y();
  });
  return rows;
}

// Every reaction entry of a panel as "title | first value".
QStringList reactionTexts(const PanelModel& p) {
  QStringList out;
  for (const ReactionRow& r : rowsOf<ReactionRow>(p))
    if (!r.values.empty()) out << QString::fromStdString(r.label.text() + " | " + r.values[0].text);
  return sorted(out);
}

QString reactionText(const ReactionBarRow* r) { return r->title() + " | " + r->valueText(0); }

// Notes what reaction entries show when any part of them is painted.
class ReactionPaints : public QObject {
public:
  QStringList seen;
  explicit ReactionPaints(QWidget* card) {
    for (ReactionBarRow* r : card->findChildren<ReactionBarRow*>()) {
      rows_[r] = r;
      r->installEventFilter(this);
      for (QWidget* part : r->findChildren<QWidget*>()) {
        rows_[part] = r;
        part->installEventFilter(this);
      }
    }
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) seen << reactionText(rows_.at(watched));
    return false;
  }

private:
  std::map<QObject*, ReactionBarRow*> rows_;
};

const TileModel* firstTile(const PanelModel& p, bool open) {
  for (const ItemModel& item : p.items)
    if (const auto* t = std::get_if<TileModel>(&item); t && t->initiallyOpen == open && !t->children.empty()) return t;
  return nullptr;
}

// Runs the queued refresh that follows a notification.
void settle() {
  QSignalSpy spy(&StateBridge::instance(), &StateBridge::stateChanged);
  if (StateBridge::instance().pending()) QVERIFY(spy.wait(2000));
}

// A window of that width holding the panel, told the layout as the main frame would.
struct Window {
  QWidget w;
  SkillDamage* panel;
  explicit Window(int width = 1000, double columnHeight = 700) {
    auto* lay = new QHBoxLayout(&w);
    lay->setContentsMargins(0, 0, 0, 0);
    panel = new SkillDamage(columnHeight, &w);
    panel->setPanelLayout({columnHeight, isWideWindow(width)});  // as the main frame tells it
    lay->addWidget(panel, 0, Qt::AlignTop);
    w.resize(width, 900);
    w.show();
    (void)QTest::qWaitForWindowExposed(&w);
  }
};

}  // namespace

class SkillDamagePanelTest : public QObject {
  Q_OBJECT
private slots:
  void initTestCase() {
    logging::logger().setSink([](const std::string&) {});
  }

  void init() {
    prefs_ = std::make_unique<test::ScopedPreferences>();
    Translator::instance().setLocale("en", nullptr);
    GlobalState::instance().reset();
    GlobalState::instance().setEngine(buildcalc);  // as the application installs it
    resetValues();
    StateBridge::instance().attach();
    initData();
    QCoreApplication::processEvents();
  }

  void cleanup() {
    QCoreApplication::processEvents();
    prefs_.reset();
  }

  void showsTheStartBuildsLines() {
    Window win;
    const SkillDamageModel model = buildSkillDamageModel();
    QCOMPARE(vals().currentcharacter, std::string("10000037"));
    QCOMPARE(model.panels.size(), std::size_t(4));
    const std::vector<std::pair<PanelKind, QString>> titles = {{PanelKind::normal, "Normal ATK DMG Panel"},
                                                               {PanelKind::skill, "Elemental Skill Panel"},
                                                               {PanelKind::burst, "Elemental Burst Panel"},
                                                               {PanelKind::reactions, "Elemental Reactions Panel"}};
    int lastY = -1;
    for (const auto& [kind, title] : titles) {
      QCOMPARE(win.panel->cardTitle(kind), title);
      QWidget* card = win.panel->card(kind);
      QVERIFY(card->isVisible());
      QVERIFY(card->y() > lastY);  // the cards stand in model order
      lastY = card->y();

      const PanelModel* p = model.panel(kind);
      QStringList want, got;
      for (const DamageRow& r : damageRows(*p)) want << rowText(r);
      for (DamageBarRow* w : rowsOnScreen(card, false)) got << rowText(w);
      QCOMPARE(sorted(got), sorted(want));
      // What shows with the tiles as they start, in order.
      QStringList wantShown, gotShown;
      for (const DamageRow& r : shownRows(*p)) wantShown << rowText(r);
      for (DamageBarRow* w : rowsOnScreen(card, true)) gotShown << rowText(w);
      QCOMPARE(gotShown, wantShown);
    }
    QVERIFY(damageRows(*model.panel(PanelKind::normal)).size() > 3);

    // The reactions card: its entries with their "DMG:" rows.
    const auto reactions = win.panel->card(PanelKind::reactions)->findChildren<ReactionBarRow*>();
    QVERIFY(reactions.size() >= 9);
    const auto superconduct = std::find_if(reactions.begin(), reactions.end(),
                                           [](ReactionBarRow* r) { return r->title().startsWith("Superconduct:("); });
    QVERIFY(superconduct != reactions.end());
    QCOMPARE((*superconduct)->keyText(0), QString("DMG:"));
    QVERIFY((*superconduct)->valueText(0).contains('.'));
  }

  void updatesInPlaceAndKeepsOpenTiles() {
    Window win;
    const SkillDamageModel before = buildSkillDamageModel();
    const TileModel* t = firstTile(*before.panel(PanelKind::normal), false);
    QVERIFY(t);
    ExpansionTile* tile = win.panel->tile(t->key);
    QVERIFY(tile);
    QVERIFY(!tile->isOpen());
    QTest::mouseClick(tile->head(), Qt::LeftButton, {}, QPoint(tile->head()->width() - 8, 8));
    QVERIFY(tile->isOpen());
    QPointer<DamageBarRow> child = tile->body()->findChild<DamageBarRow*>();
    QVERIFY(child);
    QVERIFY(child->isVisible());
    const QString oldText = child->valueText(0);
    const int made = win.panel->madeWidgets();

    GlobalState::instance().setLevel(90);
    settle();

    const SkillDamageModel after = buildSkillDamageModel();
    const TileModel* t2 = firstTile(*after.panel(PanelKind::normal), false);
    QCOMPARE(t2->key, t->key);
    QCOMPARE(win.panel->tile(t->key), tile);  // the same widgets, updated
    QCOMPARE(win.panel->madeWidgets(), made);
    QVERIFY(tile->isOpen());
    QVERIFY(child);
    QVERIFY(child->isVisible());
    QVERIFY(child->valueText(0) != oldText);
    QStringList want, got;
    for (const DamageRow& r : damageRows(*after.panel(PanelKind::normal))) want << rowText(r);
    for (DamageBarRow* w : rowsOnScreen(win.panel->card(PanelKind::normal), false)) got << rowText(w);
    QCOMPARE(sorted(got), sorted(want));

    // Closing it is remembered as well.
    tile->setOpen(false);
    GlobalState::instance().setLevel(80);
    settle();
    QVERIFY(!tile->isOpen());
  }

  // Reaction entries below the view show a change once they come up, from their first
  // paint on, and once the program rests when they stay below.
  void entriesBelowTheViewCatchUp() {
    Window win(1600);  // wide: a column 700 high, the reaction entries reach below it
    QWidget* card = win.panel->card(PanelKind::reactions);
    auto* scroll = win.panel->findChild<QScrollArea*>(QStringLiteral("skillDamageScroll"));
    QVERIFY(scroll);
    const auto shown = [card] {
      QStringList out;
      for (ReactionBarRow* r : card->findChildren<ReactionBarRow*>())
        if (!spare(r, card)) out << reactionText(r);
      return sorted(out);
    };
    const auto want = [] { return reactionTexts(*buildSkillDamageModel().panel(PanelKind::reactions)); };
    QCOMPARE(shown(), want());

    const QStringList before = want();
    GlobalState::instance().setLevel(90);
    settle();
    QVERIFY(want() != before);
    QVERIFY(heldUpdateCount() > 0);
    ReactionPaints paints(card);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents();
    const QStringList after = want();
    QCOMPARE(shown(), after);
    QVERIFY(!paints.seen.isEmpty());
    for (const QString& text : paints.seen) QVERIFY2(after.contains(text), qPrintable(text));

    scroll->verticalScrollBar()->setValue(0);
    GlobalState::instance().setLevel(70);
    settle();
    QVERIFY(heldUpdateCount() > 0);
    QTRY_COMPARE(shown(), want());
    QCOMPARE(heldUpdateCount(), 0);
  }

  void damageBarsFollowTheScaleReactionBarsDoNot() {
    Window win;
    QCOMPARE(GlobalState::instance().dmgScale(), std::int64_t(10));
    DamageBarRow* row = rowsOnScreen(win.panel->card(PanelKind::normal), true).value(0);
    QVERIFY(row);
    const DamageRow first = shownRows(*buildSkillDamageModel().panel(PanelKind::normal)).at(0);
    QCOMPARE(rowText(row), rowText(first));
    const double w10 = row->barTarget(2);
    QVERIFY(w10 > 0);
    QCOMPARE(w10, first.values[2] / 50);
    const QString text = row->valueText(2);
    QList<ReactionBarRow*> reactions = win.panel->card(PanelKind::reactions)->findChildren<ReactionBarRow*>();
    QVERIFY(!reactions.isEmpty());
    std::vector<double> reactionWidths;
    for (ReactionBarRow* r : reactions) reactionWidths.push_back(r->bar(0)->target(0));

    GlobalState::instance().setDmgScale(20);
    settle();
    QCOMPARE(rowsOnScreen(win.panel->card(PanelKind::normal), true).value(0), row);
    QCOMPARE(row->barTarget(2), first.values[2] / 50 * 20 / 10);
    QCOMPARE(row->barLength(2), w10);  // starts from the old width
    QTRY_VERIFY_WITH_TIMEOUT(row->barLength(2) > w10, 1000);
    QVERIFY(row->barLength(2) < 2 * w10);
    QTRY_VERIFY_WITH_TIMEOUT(!row->bars()->isAnimating(), 1000);
    QCOMPARE(row->barLength(2), 2 * w10);
    QCOMPARE(row->valueText(2), text);

    QCOMPARE(win.panel->card(PanelKind::reactions)->findChildren<ReactionBarRow*>(), reactions);
    for (int i = 0; i < reactions.size(); ++i) {
      QCOMPARE(reactions[i]->bar(0)->target(0), reactionWidths[static_cast<std::size_t>(i)]);
      QVERIFY(!reactions[i]->bar(0)->isAnimating());
    }
  }

  void switchingCharacterShowsItsLines() {
    Window win;
    const SkillDamageModel ganyu = buildSkillDamageModel();
    const TileModel* oldTile = firstTile(*ganyu.panel(PanelKind::normal), false);
    QVERIFY(oldTile);
    const std::string oldKey = oldTile->key;
    QVERIFY(win.panel->tile(oldKey));
    const int made = win.panel->madeWidgets();

    const char* id = "10000049";
    CharacterManager::loadFromRemote(CharacterManager::getCharacter(id));
    vals().currentcharacter = id;
    GlobalState::instance().setCurrentCharacter(id);
    settle();

    const SkillDamageModel next = buildSkillDamageModel();
    QVERIFY(!win.panel->tile(oldKey));
    QVERIFY(win.panel->madeWidgets() > made);
    for (const PanelModel& p : next.panels) {
      QStringList want, got;
      for (const DamageRow& r : damageRows(p)) want << rowText(r);
      for (DamageBarRow* w : rowsOnScreen(win.panel->card(p.kind), false)) got << rowText(w);
      QCOMPARE(sorted(got), sorted(want));
      for (const ItemModel& item : p.items)
        if (const auto* t = std::get_if<TileModel>(&item)) QVERIFY(win.panel->tile(t->key));
    }
    QVERIFY(damageRows(*next.panel(PanelKind::normal)).size() > 0);

    // A character without a skill panel drops that card.
    vals().currentcharacter = "10000086";
    win.panel->refresh();
    QVERIFY(!win.panel->card(PanelKind::skill));
    QVERIFY(win.panel->card(PanelKind::burst));
    QVERIFY(win.panel->card(PanelKind::burst)->y() > win.panel->card(PanelKind::normal)->y());
  }

  // Widgets left over by a switch wait for the next one: once both characters have
  // shown, switching back and forth shows each one's lines and tiles (open as the user
  // left them) without making widgets again.
  void switchingBackAndForthReusesTheWidgets() {
    Window win;
    const std::string first = vals().currentcharacter;
    const SkillDamageModel start = buildSkillDamageModel();
    const TileModel* t = firstTile(*start.panel(PanelKind::normal), false);
    QVERIFY(t);
    const std::string opened = t->key;
    win.panel->tile(opened)->setOpen(true);
    const auto showsTheModel = [&win, &opened] {
      const SkillDamageModel model = buildSkillDamageModel();
      for (const PanelModel& p : model.panels) {
        QStringList wantShown, gotShown;
        for (const ItemModel& item : p.items) {
          if (const auto* d = std::get_if<DamageRow>(&item)) wantShown << rowText(*d);
          if (const auto* c = std::get_if<ColumnModel>(&item))
            for (const RowModel& r : c->rows)
              if (const auto* d = std::get_if<DamageRow>(&r)) wantShown << rowText(*d);
          const auto* tm = std::get_if<TileModel>(&item);
          if (!tm) continue;
          ExpansionTile* tile = win.panel->tile(tm->key);
          QVERIFY(tile);
          QVERIFY(tile->isVisible());
          QCOMPARE(tile->property("tileKey").toString(), QString::fromStdString(tm->key));
          QCOMPARE(tile->isOpen(), tm->key == opened || tm->initiallyOpen);
          for (const RowModel& r : tm->head)
            if (const auto* d = std::get_if<DamageRow>(&r)) wantShown << rowText(*d);
          if (tile->isOpen())
            for (const RowModel& r : tm->children)
              if (const auto* d = std::get_if<DamageRow>(&r)) wantShown << rowText(*d);
        }
        for (DamageBarRow* w : rowsOnScreen(win.panel->card(p.kind), true)) gotShown << rowText(w);
        QCOMPARE(gotShown, wantShown);
      }
    };
    const auto switchTo = [](const std::string& id) {
      CharacterManager::loadFromRemote(CharacterManager::getCharacter(id));
      vals().currentcharacter = id;
      GlobalState::instance().setCurrentCharacter(id);
      settle();
      QCoreApplication::processEvents();  // new widgets show
    };
    const std::string other = "10000049";
    int made = 0;
    for (int round = 0; round < 3; ++round) {
      switchTo(other);
      showsTheModel();
      if (QTest::currentTestFailed()) return;
      QVERIFY(!win.panel->tile(opened));
      switchTo(first);
      showsTheModel();
      if (QTest::currentTestFailed()) return;
      QVERIFY(win.panel->tile(opened)->isOpen());
      if (round == 0) made = win.panel->madeWidgets();
    }
    QCOMPARE(win.panel->madeWidgets(), made);

    // Waiting widgets follow the language too.
    Translator::instance().setLocale("zh_CN", nullptr);
    switchTo(other);
    const QString nonCrit = Translator::instance().translate("Non-Crit") + ":";
    for (const PanelModel& p : buildSkillDamageModel().panels) {
      QStringList titles;
      for (const DamageRow& r : damageRows(p)) titles << translatedLabel(r.label);
      for (DamageBarRow* w : rowsOnScreen(win.panel->card(p.kind), true)) {
        QCOMPARE(w->captionText(0), nonCrit);
        QVERIFY2(titles.contains(w->title()), qPrintable(w->title()));
      }
    }
    Translator::instance().setLocale("en", nullptr);
  }

  // Rows scrolled sideways, then another character: each row it shows starts at its
  // left edge, also a row of the same name that both characters have (an aimed shot).
  void rowsAfterASwitchStartAtTheirLeftEdge() {
    // A build that hits hard: bars longer than the rows.
    vals().manualatkOn = true;
    vals().manualatk = 9999;
    vals().manualCDpercentOn = true;
    vals().manualCDpercent = 999;
    GlobalState::instance().updateBuff();
    settle();
    Window win;
    const auto shown = [&win] { return rowsOnScreen(win.panel->card(PanelKind::normal), true); };
    QVERIFY(!shown().isEmpty());
    for (DamageBarRow* r : shown()) {
      QScrollBar* bar = r->horizontalScrollBar();
      QTRY_VERIFY(bar->maximum() > 0);
      bar->setValue(bar->maximum());
    }
    const char* id = "10000049";
    CharacterManager::loadFromRemote(CharacterManager::getCharacter(id));
    vals().currentcharacter = id;
    GlobalState::instance().setCurrentCharacter(id);
    settle();
    QCoreApplication::processEvents();
    for (DamageBarRow* r : shown()) QVERIFY2(r->horizontalScrollBar()->value() == 0, qPrintable(r->title()));
  }

  void heightFollowsContentUpTo1200() {
    for (const auto& [width, follows] : {std::pair{1200, true}, std::pair{1201, false}}) {
      Window win(width, 640);
      QTRY_COMPARE(win.panel->followsContent(), follows);
      if (!follows)
        QCOMPARE(win.panel->height(), 640);
      else
        QVERIFY(win.panel->height() >= win.panel->findChild<QWidget*>("skillDamageColumn")->sizeHint().height());
    }
  }

  void textsFollowTheLanguage() {
    Window win;
    Translator::instance().setLocale("zh_CN", nullptr);
    const QString zhTitle = Translator::instance().translate("Normal ATK DMG Panel");
    QVERIFY(zhTitle != "Normal ATK DMG Panel");
    QCOMPARE(win.panel->cardTitle(PanelKind::normal), zhTitle);
    DamageBarRow* row = win.panel->findChild<DamageBarRow*>();
    QCOMPARE(row->captionText(0), Translator::instance().translate("Non-Crit") + ":");
    Translator::instance().setLocale("en", nullptr);
    QCOMPARE(win.panel->cardTitle(PanelKind::normal), QString("Normal ATK DMG Panel"));
    QCOMPARE(row->captionText(0), QString("Non-Crit:"));
  }

  void drawsColouredBarsOnItsCards() {
    Window win(1000, 700);
    win.w.resize(460, 1400);
    const SkillDamageModel model = buildSkillDamageModel();
    if (const TileModel* t = firstTile(*model.panel(PanelKind::normal), false)) win.panel->tile(t->key)->setOpen(true);
    QTest::qWait(50);
    const QImage shot = win.w.grab().toImage();
    shot.save(QCoreApplication::applicationDirPath() + "/skill_damage_panel.png");
    // The start build's cryo bands in their three shades, the cards and the ground.
    QHash<QRgb, int> colours;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) colours[shot.pixel(x, y) | 0xff000000u]++;
    for (int shade : {500, 700, 900})
      QVERIFY2(colours.value(shades::lightBlue().shade(shade).rgb()) > 100, qPrintable(QString::number(shade)));
    QVERIFY(colours.value(shades::red().shade(50).rgb()) > 100);
  }

private:
  std::unique_ptr<test::ScopedPreferences> prefs_;
};

QTEST_MAIN(SkillDamagePanelTest)
#include "skill_damage_panel_test.moc"
