// The skill damage panel on the shipped catalogue: what it shows against the panel
// model, updates in place on state changes, tile state, scales, character switches,
// the height rule and the interface language.

#include <QHBoxLayout>
#include <QPaintEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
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
#include "widgets/paint/held_update.h"
#include "widgets/paint/row_text.h"
#include "widgets/row_list.h"
#include "support/animation_clock.h"
#include "support/at_rest.h"

using namespace talmora;
using namespace talmora::lines;

namespace {

// "title | nc | exp | c" of a model row, as the lists should read in English.
QString rowText(const DamageRow& r) {
  // Joins the label and the three texts, in model order, with " | ", so model rows and widget rows
  // compare as plain strings.
  return QString::fromStdString(r.label.text() + " | " + r.texts[0] + " | " + r.texts[1] + " | " + r.texts[2]);
}
// Reads the same four texts from a list row: column 0 is the title and value(0) to value(2) are
// the three values. The result compares directly with the model version.
QString rowText(const RowList* l, int row) {
  return l->text(row, 0) + " | " + l->text(row, RowList::value(0)) + " | " + l->text(row, RowList::value(1)) + " | " +
         l->text(row, RowList::value(2));
}

template <class Row>
void collect(const std::vector<RowModel>& rows, std::vector<Row>& out) {
  // Appends only the rows holding the requested alternative of the row variant, keeping their
  // order.
  for (const RowModel& r : rows)
    if (const auto* d = std::get_if<Row>(&r)) out.push_back(*d);
}

// Every row of that kind in a panel, tiles' heads and children and columns included, in order.
template <class Row>
std::vector<Row> rowsOf(const PanelModel& p) {
  std::vector<Row> out;
  // Plain items, tile heads, tile children and column rows are taken in item order, matching a
  // list's top-to-bottom order for that kind.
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
      // Children are included only for tiles that start open; a closed tile contributes just its
      // head.
      if (t->initiallyOpen) collect(t->children, out);
    }
    if (const auto* c = std::get_if<ColumnModel>(&item)) collect(c->rows, out);
  }
  return out;
}

QStringList texts(const std::vector<DamageRow>& rows) {
  QStringList out;
  for (const DamageRow& r : rows) out << rowText(r);
  return out;
}

// The rows of a kind in a list, top to bottom: all of them or those shown.
std::vector<int> listRows(const RowList* l, RowList::Kind kind, bool shownOnly) {
  std::vector<int> out;
  for (int row = 0; row < l->rowCount(); ++row)
    if (l->rowKind(row) == kind && (!shownOnly || l->rowShown(row))) out.push_back(row);
  return out;
}

QStringList damageTexts(const RowList* l, bool shownOnly) {
  QStringList out;
  for (int row : listRows(l, RowList::Kind::damage, shownOnly)) out << rowText(l, row);
  return out;
}

// A reaction entry as "title | first value".
QString reactionText(const RowList* l, int row) { return l->text(row, 0) + " | " + l->text(row, 2); }

// Every reaction entry with a value, in order.
QStringList reactionTexts(const PanelModel& p) {
  QStringList out;
  for (const ReactionRow& r : rowsOf<ReactionRow>(p))
    if (!r.values.empty()) out << QString::fromStdString(r.label.text() + " | " + r.values[0].text);
  return out;
}
QStringList reactionTexts(const RowList* l) {
  QStringList out;
  for (int row : listRows(l, RowList::Kind::reaction, false))
    if (l->textCount(row) > 2) out << reactionText(l, row);
  return out;
}

// Notes what reaction entries a list shows where it paints.
class ReactionPaints : public QObject {
public:
  QStringList seen;
  explicit ReactionPaints(RowList* list) : list_(list) { list->installEventFilter(this); }
  // On each paint, records every shown reaction row with a value whose rectangle meets the painted
  // area. It returns false so the list still paints, and the records show what the user could see
  // at that moment.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    const QRect painted = static_cast<QPaintEvent*>(event)->rect();
    for (int row : listRows(list_, RowList::Kind::reaction, true))
      if (list_->rowRect(row).intersects(painted) && list_->textCount(row) > 2) seen << reactionText(list_, row);
    return false;
  }

private:
  RowList* list_;
};

const TileModel* firstTile(const PanelModel& p, bool open) {
  for (const ItemModel& item : p.items)
    if (const auto* t = std::get_if<TileModel>(&item); t && t->initiallyOpen == open && !t->children.empty()) return t;
  return nullptr;
}

// The first damage row among a tile's children.
int firstChild(const RowList* l, const std::string& key) {
  for (int row = 0; row < l->rowCount(); ++row)
    if (l->rowTile(row) == key && !l->rowInHead(row) && l->rowKind(row) == RowList::Kind::damage) return row;
  return -1;
}

// Runs the queued refresh that follows a notification.
void settle() {
  QSignalSpy spy(&StateBridge::instance(), &StateBridge::stateChanged);
  // Waits only when the bridge has a refresh pending, so with nothing pending settle returns at
  // once. A refresh that does not arrive within 2000 ms fails the test.
  if (StateBridge::instance().pending()) QVERIFY(spy.wait(2000));
}

void switchTo(const std::string& id) {
  // The character's data is loaded first, then the id goes to both the values and the global
  // state. settle runs the resulting refresh, and processEvents lets the layouts follow.
  CharacterManager::loadFromRemote(CharacterManager::getCharacter(id));
  vals().currentcharacter = id;
  GlobalState::instance().setCurrentCharacter(id);
  settle();
  QCoreApplication::processEvents();
}

// A window of that width holding the panel, told the layout as the main frame would.
struct Window {
  QWidget w;
  SkillDamage* panel;
  explicit Window(int width = 1000, double columnHeight = 700) {
    auto* lay = new QHBoxLayout(&w);
    lay->setContentsMargins(0, 0, 0, 0);
    panel = new SkillDamage(columnHeight, &w);
    // With no main frame present, the column height and whether the width counts as wide are
    // passed explicitly.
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
    // A sink that drops every line keeps logging quiet for the whole run.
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
    // Events are processed before the preferences are released, so queued work still runs while
    // they exist.
    prefs_.reset();
  }

  void showsTheStartBuildsLines() {
    Window win;
    const SkillDamageModel model = buildSkillDamageModel();
    // The start build is character 10000037, and its model has four panels.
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
      RowList* list = win.panel->list(kind);
      QVERIFY(list);
      QVERIFY(card->isAncestorOf(list));
      QVERIFY(list->isVisible());

      const PanelModel* p = model.panel(kind);
      QCOMPARE(damageTexts(list, false), texts(damageRows(*p)));
      // What shows with the tiles as they start, in order, one below the other.
      QCOMPARE(damageTexts(list, true), texts(shownRows(*p)));
      // Shown rows must stand strictly below one another: each top exceeds the previous shown
      // row's bottom, so no two overlap.
      int bottom = -1;
      for (int row = 0; row < list->rowCount(); ++row) {
        if (!list->rowShown(row)) continue;
        QVERIFY(list->rowRect(row).top() > bottom);
        bottom = list->rowRect(row).bottom();
      }
    }
    QVERIFY(damageRows(*model.panel(PanelKind::normal)).size() > 3);

    // The reactions card: its entries with their "DMG:" rows.
    const RowList* reactions = win.panel->list(PanelKind::reactions);
    const std::vector<int> rows = listRows(reactions, RowList::Kind::reaction, false);
    // There are at least nine reaction rows, and the list's entries with values equal the model's,
    // in order.
    QVERIFY(rows.size() >= 9);
    QCOMPARE(reactionTexts(reactions), reactionTexts(*model.panel(PanelKind::reactions)));
    // Superconduct is found by its title prefix; its value column must hold a decimal number.
    const auto superconduct = std::find_if(rows.begin(), rows.end(), [reactions](int row) {
      return reactions->text(row, 0).startsWith("Superconduct:(");
    });
    QVERIFY(superconduct != rows.end());
    QCOMPARE(reactions->text(*superconduct, 1), QString("DMG:"));
    QVERIFY(reactions->text(*superconduct, 2).contains('.'));
  }

  void updatesInPlaceAndKeepsOpenTiles() {
    Window win;
    const SkillDamageModel before = buildSkillDamageModel();
    const TileModel* t = firstTile(*before.panel(PanelKind::normal), false);
    QVERIFY(t);
    const std::string key = t->key;
    RowList* list = win.panel->tileList(key);
    QVERIFY(list);
    QCOMPARE(list, win.panel->list(PanelKind::normal));
    QVERIFY(!list->isTileOpen(key));
    const int child = firstChild(list, key);
    QVERIFY(child >= 0);
    QVERIFY(!list->rowShown(child));
    // A click at the head's far end opens it.
    const QRect head = list->tileHeadRect(key);
    // Eight pixels in from the right and top edges keeps the click inside the head rectangle.
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(head.right() - 8, head.top() + 8));
    QVERIFY(list->isTileOpen(key));
    QVERIFY(list->rowShown(child));
    const QString oldText = list->text(child, RowList::value(0));
    // The widget count is taken so the update can be shown to reuse the existing widgets.
    const int made = win.panel->madeWidgets();

    // Level 90 changes the values. After settling, the child keeps its row index and its open
    // tile, but its first value text differs.
    GlobalState::instance().setLevel(90);
    settle();

    const SkillDamageModel after = buildSkillDamageModel();
    const TileModel* t2 = firstTile(*after.panel(PanelKind::normal), false);
    QCOMPARE(t2->key, key);
    QCOMPARE(win.panel->tileList(key), list);  // the same list, updated
    QCOMPARE(win.panel->madeWidgets(), made);
    QVERIFY(list->isTileOpen(key));
    QCOMPARE(firstChild(list, key), child);
    QVERIFY(list->rowShown(child));
    QVERIFY(list->text(child, RowList::value(0)) != oldText);
    QCOMPARE(damageTexts(list, false), texts(damageRows(*after.panel(PanelKind::normal))));

    // Closing it is remembered as well.
    list->setTileOpen(key, false);
    GlobalState::instance().setLevel(80);
    settle();
    QVERIFY(!list->isTileOpen(key));
    QVERIFY(!list->rowShown(child));
  }

  // A card partly in view shows a change at once. The list of a card wholly below the
  // view holds it until the card comes up (and shows it from its first paint on), or
  // until the program rests while it stays below.
  void entriesBelowTheViewCatchUp() {
    // Width 1600 counts as wide. The 300 column height puts the reactions card below the viewport,
    // while the normal list is cut by the viewport's bottom edge.
    Window win(1600, 300);  // wide: a column 300 high, the reactions card below it
    auto* scroll = win.panel->findChild<QScrollArea*>(QStringLiteral("skillDamageScroll"));
    QVERIFY(scroll);
    QWidget* view = scroll->viewport();
    QWidget* card = win.panel->card(PanelKind::reactions);
    RowList* reactions = win.panel->list(PanelKind::reactions);
    RowList* normal = win.panel->list(PanelKind::normal);
    QVERIFY(card && reactions && normal);
    // below: the card's top is at or past the viewport's bottom. inView: the widget overlaps the
    // viewport vertically. cutByTheBottom: it starts inside the viewport and ends past its bottom.
    const auto below = [view, card] { return card->mapTo(view, QPoint()).y() >= view->height(); };
    const auto inView = [view](QWidget* w) {
      const int top = w->mapTo(view, QPoint()).y();
      return top < view->height() && top + w->height() > 0;
    };
    const auto cutByTheBottom = [view](QWidget* w) {
      const int top = w->mapTo(view, QPoint()).y();
      return top < view->height() && top + w->height() > view->height();
    };
    const auto shown = [reactions] { return reactionTexts(reactions); };
    // Both lambdas rebuild the model on each call, so they reflect the state at that moment.
    const auto want = [] { return reactionTexts(*buildSkillDamageModel().panel(PanelKind::reactions)); };
    const auto wantNormal = [] { return texts(damageRows(*buildSkillDamageModel().panel(PanelKind::normal))); };
    QCOMPARE(shown(), want());
    QVERIFY(below());
    QVERIFY(cutByTheBottom(normal));

    const QStringList before = want();
    GlobalState::instance().setLevel(90);
    settle();
    QVERIFY(want() != before);
    QCOMPARE(damageTexts(normal, false), wantNormal());
    // The reactions list holds its update: the held count is positive and it still shows the old
    // texts, while the partly visible normal list already matches.
    QVERIFY(heldUpdateCount() > 0);
    QCOMPARE(shown(), before);
    ReactionPaints paints(reactions);
    // Scrolling to the maximum brings the card into view. Posted events are flushed three times so
    // the scroll and the held update are delivered before the check.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents();
    QVERIFY(inView(reactions));
    const QStringList after = want();
    QCOMPARE(shown(), after);
    // Every text seen at paint time must already be a new value, so no stale entry was ever
    // painted.
    QVERIFY(!paints.seen.isEmpty());
    for (const QString& text : paints.seen) QVERIFY2(after.contains(text), qPrintable(text));

    // In view, a change shows at once.
    GlobalState::instance().setLevel(80);
    settle();
    QCOMPARE(shown(), want());

    // Back at the top the card is below again. The next change is held at first, then catches up
    // on its own while the card stays below, leaving no held updates.
    scroll->verticalScrollBar()->setValue(0);
    QCoreApplication::processEvents();
    QVERIFY(below());
    const QStringList stale = shown();
    GlobalState::instance().setLevel(70);
    settle();
    QVERIFY(want() != stale);
    QVERIFY(heldUpdateCount() > 0);
    QCOMPARE(shown(), stale);
    QTRY_COMPARE(shown(), want());
    QCOMPARE(heldUpdateCount(), 0);
    QVERIFY(below());
  }

  void damageBarsFollowTheScaleReactionBarsDoNot() {
    Window win;
    QCOMPARE(GlobalState::instance().dmgScale(), std::int64_t(10));
    RowList* list = win.panel->list(PanelKind::normal);
    const std::vector<int> shownDamage = listRows(list, RowList::Kind::damage, true);
    QVERIFY(!shownDamage.empty());
    const int row = shownDamage.front();
    const DamageRow first = shownRows(*buildSkillDamageModel().panel(PanelKind::normal)).at(0);
    QCOMPARE(rowText(list, row), rowText(first));
    // layerOfMode(2) selects the crit bar layer. At scale 10 its target is the model's third value
    // divided by 50, e.g. 5000 gives 100.
    const int crit = RowList::layerOfMode(2);
    const double w10 = list->barTarget(row, 0, crit);
    QVERIFY(w10 > 0);
    QCOMPARE(w10, first.values[2] / 50);
    QCOMPARE(list->barLength(row, 0, crit), w10);
    RowList* reactions = win.panel->list(PanelKind::reactions);
    const std::vector<int> reactionRows = listRows(reactions, RowList::Kind::reaction, false);
    QVERIFY(!reactionRows.empty());
    std::vector<double> reactionWidths;
    for (int r : reactionRows)
      for (int i = 0; i < reactions->stackCount(r); ++i) reactionWidths.push_back(reactions->barTarget(r, i, 0));

    // The animation clock is stepped by hand, so the bar length can be checked halfway and at the
    // end.
    test::AnimationClock clock;
    GlobalState::instance().setDmgScale(20);
    settle();
    QCOMPARE(win.panel->list(PanelKind::normal), list);
    QCOMPARE(rowText(list, row), rowText(first));  // the texts do not scale
    // The target scales with dmgScale over 10: at 20 it is value / 50 * 20 / 10, so 100 becomes
    // 200. The length starts from the old width and reaches the target after kBarMs.
    QCOMPARE(list->barTarget(row, 0, crit), first.values[2] / 50 * 20 / 10);
    QCOMPARE(list->barLength(row, 0, crit), w10);  // starts from the old width
    clock.step(RowList::kBarMs / 2);
    QVERIFY(list->barLength(row, 0, crit) > w10);
    QVERIFY(list->barLength(row, 0, crit) < 2 * w10);
    clock.step(RowList::kBarMs / 2);
    QVERIFY(!list->isAnimating());
    QCOMPARE(list->barLength(row, 0, crit), 2 * w10);

    QCOMPARE(win.panel->list(PanelKind::reactions), reactions);
    QVERIFY(!reactions->isAnimating());
    // Reaction targets and lengths are compared stack by stack with the values captured before,
    // and n confirms that the number of stacks did not change.
    std::size_t n = 0;
    for (int r : reactionRows)
      for (int i = 0; i < reactions->stackCount(r); ++i, ++n) {
        QCOMPARE(reactions->barTarget(r, i, 0), reactionWidths.at(n));
        QCOMPARE(reactions->barLength(r, i, 0), reactionWidths.at(n));
      }
    QCOMPARE(n, reactionWidths.size());
  }

  void switchingCharacterShowsItsLines() {
    Window win;
    const SkillDamageModel ganyu = buildSkillDamageModel();
    const TileModel* oldTile = firstTile(*ganyu.panel(PanelKind::normal), false);
    QVERIFY(oldTile);
    const std::string oldKey = oldTile->key;
    QVERIFY(win.panel->tileList(oldKey));

    switchTo("10000049");

    const SkillDamageModel next = buildSkillDamageModel();
    // The previous character's tiles are gone, and every tile in the new model maps to its panel's
    // list.
    QVERIFY(!win.panel->tileList(oldKey));
    for (const PanelModel& p : next.panels) {
      RowList* list = win.panel->list(p.kind);
      QVERIFY(list);
      QCOMPARE(damageTexts(list, false), texts(damageRows(p)));
      for (const ItemModel& item : p.items)
        if (const auto* t = std::get_if<TileModel>(&item)) {
          QCOMPARE(win.panel->tileList(t->key), list);
          QVERIFY(list->hasTile(t->key));
        }
    }
    QVERIFY(damageRows(*next.panel(PanelKind::normal)).size() > 0);

    // A character without a skill panel drops that card.
    vals().currentcharacter = "10000086";
    win.panel->refresh();
    QVERIFY(!win.panel->card(PanelKind::skill));
    QVERIFY(!win.panel->list(PanelKind::skill));
    QVERIFY(win.panel->card(PanelKind::burst));
    // With the skill card dropped, the burst card still stands below the normal card.
    QVERIFY(win.panel->card(PanelKind::burst)->y() > win.panel->card(PanelKind::normal)->y());

    // Back to a character with one: the card shows again in its place, with her lines.
    vals().currentcharacter = "10000049";
    win.panel->refresh();
    QCoreApplication::processEvents();
    QWidget* skill = win.panel->card(PanelKind::skill);
    QVERIFY(skill);
    QTRY_VERIFY(skill->isVisible());
    QCOMPARE(win.panel->cardTitle(PanelKind::skill), QString("Elemental Skill Panel"));
    QTRY_VERIFY(skill->y() > win.panel->card(PanelKind::normal)->y());
    QVERIFY(win.panel->card(PanelKind::burst)->y() > skill->y());
    QCOMPARE(damageTexts(win.panel->list(PanelKind::skill), false),
             texts(damageRows(*buildSkillDamageModel().panel(PanelKind::skill))));
  }

  // Once both characters have shown, switching back and forth shows each one's lines
  // and tiles (open as the user left them) without making widgets again.
  void switchingBackAndForthReusesTheWidgets() {
    Window win;
    const std::string first = vals().currentcharacter;
    const SkillDamageModel start = buildSkillDamageModel();
    const TileModel* t = firstTile(*start.panel(PanelKind::normal), false);
    QVERIFY(t);
    const std::string opened = t->key;
    win.panel->tileList(opened)->setTileOpen(opened, true);
    // Builds each panel's expected shown texts in item order: plain and column rows, tile heads,
    // and the children of open tiles. A tile must be open exactly when it is the one opened by
    // hand or it starts open. Tile keys are compared as sorted sets.
    const auto showsTheModel = [&win, &opened] {
      const SkillDamageModel model = buildSkillDamageModel();
      for (const PanelModel& p : model.panels) {
        RowList* list = win.panel->list(p.kind);
        QVERIFY(list);
        QVERIFY(list->isVisible());
        QStringList wantShown;
        std::vector<std::string> keys;
        for (const ItemModel& item : p.items) {
          if (const auto* d = std::get_if<DamageRow>(&item)) wantShown << rowText(*d);
          if (const auto* c = std::get_if<ColumnModel>(&item))
            for (const RowModel& r : c->rows)
              if (const auto* d = std::get_if<DamageRow>(&r)) wantShown << rowText(*d);
          const auto* tm = std::get_if<TileModel>(&item);
          if (!tm) continue;
          keys.push_back(tm->key);
          QCOMPARE(win.panel->tileList(tm->key), list);
          const bool open = list->isTileOpen(tm->key);
          QCOMPARE(open, tm->key == opened || tm->initiallyOpen);
          for (const RowModel& r : tm->head)
            if (const auto* d = std::get_if<DamageRow>(&r)) wantShown << rowText(*d);
          if (open)
            for (const RowModel& r : tm->children)
              if (const auto* d = std::get_if<DamageRow>(&r)) wantShown << rowText(*d);
        }
        std::vector<std::string> shownKeys = list->tileKeys();
        std::sort(keys.begin(), keys.end());
        std::sort(shownKeys.begin(), shownKeys.end());
        QVERIFY(shownKeys == keys);
        QCOMPARE(damageTexts(list, true), wantShown);
      }
    };
    const std::string other = "10000049";
    int made = 0;
    for (int round = 0; round < 3; ++round) {
      switchTo(other);
      showsTheModel();
      // A failing QVERIFY inside the lambda returns only from the lambda, so the test checks for a
      // failure here and stops.
      if (QTest::currentTestFailed()) return;
      QVERIFY(!win.panel->tileList(opened));
      switchTo(first);
      showsTheModel();
      if (QTest::currentTestFailed()) return;
      QVERIFY(win.panel->tileList(opened)->isTileOpen(opened));
      // The count is taken after the first round, once both characters have been shown; the later
      // rounds must not raise it.
      if (round == 0) made = win.panel->madeWidgets();
    }
    QCOMPARE(win.panel->madeWidgets(), made);

    // The lists follow the language after a switch too.
    Translator::instance().setLocale("zh_CN", nullptr);
    switchTo(other);
    // Under zh_CN, every shown damage row's first caption is the translated "Non-Crit" plus a
    // colon, and its title is one of the model's translated labels.
    const QString nonCrit = Translator::instance().translate("Non-Crit") + ":";
    for (const PanelModel& p : buildSkillDamageModel().panels) {
      QStringList titles;
      for (const DamageRow& r : damageRows(p)) titles << translatedLabel(r.label);
      const RowList* list = win.panel->list(p.kind);
      for (int row : listRows(list, RowList::Kind::damage, true)) {
        QCOMPARE(list->text(row, RowList::caption(0)), nonCrit);
        QVERIFY2(titles.contains(list->text(row, 0)), qPrintable(list->text(row, 0)));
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
    // updateBuff and settle bring the manual values into the model before the window is built.
    GlobalState::instance().updateBuff();
    settle();
    Window win;
    RowList* list = win.panel->list(PanelKind::normal);
    const std::vector<int> rows = listRows(list, RowList::Kind::damage, true);
    QVERIFY(!rows.empty());
    for (int row : rows) {
      // The scroll maximum is polled because it becomes positive only once the row is laid out
      // with its long bars.
      QTRY_VERIFY(list->scrollMaximum(row) > 0);
      list->setScrollValue(row, list->scrollMaximum(row));
      QVERIFY(list->scrollValue(row) > 0);
    }
    switchTo("10000049");
    // The list is fetched again after the switch instead of reusing the earlier pointer.
    list = win.panel->list(PanelKind::normal);
    for (int row : listRows(list, RowList::Kind::damage, true))
      QVERIFY2(list->scrollValue(row) == 0, qPrintable(list->text(row, 0)));
  }

  void heightFollowsContentUpTo1200() {
    // Widths 1200 and 1201 lie on either side of the limit. Up to 1200 the panel follows its
    // content; above it, the panel keeps the 640 column height.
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
    // The Chinese title must differ from the English one, so the comparison that follows tests a
    // real translation.
    QVERIFY(zhTitle != "Normal ATK DMG Panel");
    QCOMPARE(win.panel->cardTitle(PanelKind::normal), zhTitle);
    const RowList* list = win.panel->list(PanelKind::normal);
    const std::vector<int> rows = listRows(list, RowList::Kind::damage, false);
    QVERIFY(!rows.empty());
    const int row = rows.front();
    QCOMPARE(list->text(row, RowList::caption(0)), Translator::instance().translate("Non-Crit") + ":");
    Translator::instance().setLocale("en", nullptr);
    QCOMPARE(win.panel->cardTitle(PanelKind::normal), QString("Normal ATK DMG Panel"));
    QCOMPARE(list->text(row, RowList::caption(0)), QString("Non-Crit:"));
  }

  void drawsColouredBarsOnItsCards() {
    Window win(1000, 700);
    win.w.resize(460, 1400);
    const SkillDamageModel model = buildSkillDamageModel();
    if (const TileModel* t = firstTile(*model.panel(PanelKind::normal), false))
      win.panel->tileList(t->key)->setTileOpen(t->key, true);
    test::finishQueuedWork();
    const QImage shot = win.w.grab().toImage();
    shot.save(QCoreApplication::applicationDirPath() + "/skill_damage_panel.png");
    // The start build's cryo bands in their three shades, the cards and the ground.
    QHash<QRgb, int> colours;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) colours[shot.pixel(x, y) | 0xff000000u]++;
    // Each of the three light-blue shades, and red shade 50, must cover more than 100 pixels.
    for (int shade : {500, 700, 900})
      QVERIFY2(colours.value(shades::lightBlue().shade(shade).rgb()) > 100, qPrintable(QString::number(shade)));
    QVERIFY(colours.value(shades::red().shade(50).rgb()) > 100);
  }

private:
  std::unique_ptr<test::ScopedPreferences> prefs_;
};

QTEST_MAIN(SkillDamagePanelTest)
#include "skill_damage_panel_test.moc"
