// The attribute column on the shipped catalogue: cards drawn from their models,
// updates in place with animated segments, weapon names in the interface language,
// and the enemy controls writing only what the user moves.

#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QSlider>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "calc/buildcalc.h"
#include "calc/global_state.h"
#include "calc/load_sequence.h"
#include "calc/switches.h"
#include "calc/variables.h"
#include "catalogue/logging.h"
#include "components/attribute_panel.h"
#include "components/usual_buff.h"
#include "lines/stat_card.h"
#include "platform/theme.h"
#include "platform/translator.h"
#include "services/state_bridge.h"
#include "support/scoped_platform.h"
#include "widgets/drop_down.h"
#include "widgets/expansion_tile.h"
#include "widgets/fit_label.h"
#include "widgets/h_scroll_row.h"
#include "widgets/paint/held_update.h"
#include "widgets/paint/layout_hold.h"
#include "widgets/paint/row_text.h"
#include "widgets/paint/text_fit.h"
#include "widgets/stat_card.h"

using namespace talmora;

namespace {

void settle() {
  QSignalSpy spy(&StateBridge::instance(), &StateBridge::stateChanged);
  if (StateBridge::instance().pending()) QVERIFY(spy.wait(2000));
}

struct Window {
  QWidget w;
  AttributePanel* panel;
  Window() {
    auto* lay = new QHBoxLayout(&w);
    lay->setContentsMargins(0, 0, 0, 0);
    panel = new AttributePanel(&w);
    lay->addWidget(panel);
    w.resize(900, 1000);
    w.show();
    (void)QTest::qWaitForWindowExposed(&w);
  }
  StatCardView* card(const char* key) const {
    const std::vector<lines::StatCardModel> models = lines::buildStatCards();
    for (std::size_t i = 0; i < models.size(); ++i) {
      if (models[i].key == key) return panel->cards()[i];
    }
    return nullptr;
  }
};

// A wheel turn over the middle of `target`, delivered to it.
void turnWheelOver(QWidget* target, int notches) {
  const QPointF at = QRectF(target->rect()).center();
  QWheelEvent e(at, target->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &e);
}

// The drop-down beside the row text `text`.
DropDown* dropDownLabelled(QWidget* in, const QString& text) {
  for (DropDown* d : in->findChildren<DropDown*>()) {
    const auto* label = d->parentWidget()->findChild<QLabel*>();
    if (label && label->text() == text) return d;
  }
  return nullptr;
}

// The legend row of a section whose label starts with `prefix`.
StatLegendRow* rowStarting(StatCardView* card, const std::string& section, const QString& prefix) {
  for (StatLegendRow* r : card->legendRows(section)) {
    if (r->label().startsWith(prefix)) return r;
  }
  return nullptr;
}

// The Rust at refinement 1: its passive shows as "Rapid Firing" 40 in the normal section.
void equipTheRust() {
  GlobalState& gs = GlobalState::instance();
  gs.setWeaponSelect("15405");
  weaponstatcontrol();
  gs.setWeaponRef(1);
  settle();
}

// A section of one legend row and one bar segment `width` long.
lines::StatSectionModel oneBarSection(const std::string& key, double width) {
  lines::StatSectionModel s;
  s.key = key;
  s.linesBuilt = true;
  lines::StatLegendModel row;
  row.value = "1";
  s.legend.push_back(row);
  lines::StatSegmentModel segment;
  segment.width = width;
  s.segments.push_back(segment);
  return s;
}

lines::StatCardModel cardOf(std::vector<lines::StatSectionModel> sections) {
  lines::StatCardModel m;
  m.key = "test";
  m.title = "title";
  m.sections = std::move(sections);
  return m;
}

// The room in `label`, as painted, left and right of its darkest pixels (its text).
std::pair<int, int> inkRoom(QWidget* label) {
  const QImage image = label->grab().toImage();
  int first = image.width(), last = -1;
  for (int x = 0; x < image.width(); ++x) {
    for (int y = 0; y < image.height(); ++y) {
      if (QColor(image.pixel(x, y)).lightness() < 128) {
        first = std::min(first, x);
        last = x;
        break;
      }
    }
  }
  return {first, image.width() - 1 - last};
}

// Whether a fitting label's text, as drawn (smaller or wrapped), stays inside its box.
bool drawnWhole(const FitLabel* label) {
  if (label->shownText() != label->text()) return false;
  QFont f = label->font();
  f.setPixelSize(label->shownPixelSize());
  const QRect box = label->contentsRect();
  if (label->shownLines() == 1) return QFontMetrics(f).horizontalAdvance(label->text()) <= box.width();
  const QRect wrapped = QFontMetrics(f).boundingRect(QRect(0, 0, box.width(), 10000), Qt::TextWordWrap, label->text());
  return wrapped.width() <= box.width() && wrapped.height() <= box.height();
}

// The attribute column's width in the main window at 1280x720, 1366x768, 1600x1000 and
// 1920x1080.
constexpr int kColumn1280 = 317, kColumn1366 = 338, kColumn1600 = 400, kColumn1920 = 480;

// A stat card alone in a 400 wide window.
struct CardHost {
  QWidget host;
  StatCardView* view = new StatCardView([](const lines::LabelText&) { return QStringLiteral("label"); });
  CardHost() {
    auto* layout = new QVBoxLayout(&host);
    layout->addWidget(view);
    host.resize(400, 600);
    host.show();
    (void)QTest::qWaitForWindowExposed(&host);
  }
};

// Every shown headline of the stat cards: its card, section box and label (null where
// the section has no box or label).
struct Headline {
  StatCardView* card;
  std::string key;
  QWidget* box;
  FitLabel* text;
};
std::vector<Headline> headlinesOf(const std::vector<StatCardView*>& cards) {
  std::vector<Headline> out;
  const std::vector<lines::StatCardModel> models = lines::buildStatCards();
  for (std::size_t i = 0; i < models.size(); ++i) {
    for (const lines::StatSectionModel& s : models[i].sections) {
      if (!s.headline) continue;
      auto* box = cards[i]->findChild<QWidget*>(QString::fromStdString("statSection_" + s.key));
      out.push_back({cards[i], s.key, box, box ? box->findChild<FitLabel*>() : nullptr});
    }
  }
  return out;
}

}  // namespace

class AttributePanelTest : public QObject {
  Q_OBJECT
private slots:
  void initTestCase() {
    logging::logger().setSink([](const std::string&) {});
  }
  void init() {
    prefs_ = std::make_unique<test::ScopedPreferences>();
    Translator::instance().setLocale("en", nullptr);
    GlobalState::instance().reset();
    GlobalState::instance().setEngine(buildcalc);
    resetValues();
    StateBridge::instance().attach();
    initData();
    QCoreApplication::processEvents();
  }
  void cleanup() {
    QCoreApplication::processEvents();
    prefs_.reset();
  }

  void cardsShowTheirModels() {
    Window win;
    const std::vector<lines::StatCardModel> models = lines::buildStatCards();
    QCOMPARE(win.panel->cards().size(), models.size());
    for (std::size_t i = 0; i < models.size(); ++i) {
      StatCardView* card = win.panel->cards()[i];
      QCOMPARE(card->title(), QString::fromStdString(models[i].title));
      for (const lines::StatSectionModel& s : models[i].sections) {
        if (s.headline) QCOMPARE(card->headline(s.key), QString::fromStdString(s.headline->text()));
        const auto rows = card->legendRows(s.key);
        QCOMPARE(rows.size(), s.legend.size());
        for (std::size_t r = 0; r < rows.size(); ++r) {
          QCOMPARE(rows[r]->value(), QString::fromStdString(s.legend[r].value));
        }
        for (const lines::StatSegmentModel& seg : s.segments) {
          const StatSegment* bar = card->segment(s.key, seg.key);
          QVERIFY(bar);
          QCOMPARE(bar->target(), seg.width);
        }
      }
    }
    // The options slot stays the column's last child.
    auto* options = new QWidget;
    win.panel->setOptionsPanel(options);
    QCOMPARE(win.panel->optionsPanel(), options);
  }

  // The options below the cards grow and shrink: the screen shows the column as it
  // draws afresh each time, nothing stale above or below them.
  void columnFootChangesLeaveNothingStale() {
    Window win;
    win.w.resize(900, 3000);
    auto* options = new QWidget;
    options->setAutoFillBackground(true);
    QPalette pal = options->palette();
    pal.setColor(QPalette::Window, QColor(20, 120, 220));
    options->setPalette(pal);
    options->setFixedHeight(40);
    win.panel->setOptionsPanel(options);
    settle();
    const auto shownAsDrawn = [&] {
      settle();
      QApplication::processEvents();
      const QImage shown = win.w.screen()->grabWindow(win.w.winId()).toImage();
      return shown == win.w.grab().toImage().convertToFormat(shown.format());
    };
    QVERIFY(shownAsDrawn());
    for (int height : {600, 10, 300}) {
      options->setFixedHeight(height);
      QVERIFY2(shownAsDrawn(), qPrintable(QString::number(height)));
    }
    // Cards that change move the options.
    equipTheRust();
    QVERIFY(shownAsDrawn());
  }

  // A refinement change keeps every widget and moves the segments from where they stood.
  void refinementChangeAnimatesInPlace() {
    GlobalState& gs = GlobalState::instance();
    equipTheRust();
    Window win;
    StatCardView* card = win.card("damageBonus");
    QVERIFY(card);
    StatLegendRow* row = rowStarting(card, "normal", "Rapid Firing");
    QVERIFY(row);
    QCOMPARE(row->value(), QString("40"));
    StatSegment* bar = card->segment("normal", 3);
    QVERIFY(bar);
    QCOMPARE(bar->target(), 80.0);
    const int made = card->madeWidgets();

    gs.setWeaponRef(5);
    settle();
    QCOMPARE(rowStarting(card, "normal", "Rapid Firing"), row);
    QCOMPARE(row->value(), QString("80"));
    QCOMPARE(card->segment("normal", 3), bar);
    QCOMPARE(bar->target(), 160.0);
    QVERIFY(bar->isAnimating());
    QTRY_COMPARE(bar->length(), 160.0);
    QCOMPARE(card->madeWidgets(), made);
  }

  // A section that goes waits hidden and comes back when its key does, in place of a new
  // one: nothing is made again, its bars show at once and its strip starts at the left,
  // as a new section's would, while a kept section still animates.
  void sectionThatComesBackShowsAsNew() {
    const auto section = oneBarSection;
    const auto card = cardOf;
    CardHost h;
    StatCardView* view = h.view;

    view->apply(card({section("a", 40), section("pyro", 2000)}), false);
    auto* pyro = view->findChild<QWidget*>(QStringLiteral("statSection_pyro"));
    QVERIFY(pyro && pyro->isVisible());
    QScrollBar* sideways = pyro->findChild<HScrollRow*>()->horizontalScrollBar();
    QTRY_VERIFY(sideways->maximum() > 0);
    sideways->setValue(sideways->maximum());

    view->apply(card({section("a", 40), section("hydro", 70)}), true);
    QVERIFY(pyro->isHidden());
    QVERIFY(!view->segment("pyro", 0));
    const int made = view->madeWidgets();

    view->apply(card({section("a", 50), section("pyro", 1900)}), true);
    QCOMPARE(view->findChild<QWidget*>(QStringLiteral("statSection_pyro")), pyro);
    QVERIFY(pyro->isVisible());
    QCOMPARE(view->madeWidgets(), made);
    QVERIFY(view->findChild<QWidget*>(QStringLiteral("statSection_hydro"))->isHidden());
    StatSegment* bar = view->segment("pyro", 0);
    QVERIFY(bar);
    QVERIFY(!bar->isAnimating());
    QCOMPARE(bar->length(), 1900.0);
    QCOMPARE(sideways->value(), 0);
    QVERIFY(view->segment("a", 0)->isAnimating());
    QVERIFY(pyro->y() > view->findChild<QWidget*>(QStringLiteral("statSection_a"))->y());
  }

  // A sideways strip follows its lines as they grow and shrink: the scroll bar shows only
  // while they pass the card's width, and the section grows by the bar's height meanwhile.
  void sidewaysStripFollowsItsLines() {
    CardHost h;
    h.view->apply(cardOf({oneBarSection("pyro", 100)}), false);
    QWidget* pyro = h.view->findChild<QWidget*>(QStringLiteral("statSection_pyro"));
    QVERIFY(pyro);
    auto* strip = pyro->findChild<HScrollRow*>();
    QScrollBar* sideways = strip->horizontalScrollBar();
    QTRY_COMPARE(sideways->maximum(), 0);
    const int narrow = pyro->height();

    h.view->apply(cardOf({oneBarSection("pyro", 2000)}), true);  // grows over the animation
    QTRY_COMPARE(pyro->findChild<StatSectionLines*>()->width(), 2000);
    QTRY_COMPARE(sideways->maximum(), 2000 - strip->viewport()->width());
    QTRY_COMPARE(pyro->height(), narrow + sideways->sizeHint().height());

    h.view->apply(cardOf({oneBarSection("pyro", 100)}), false);
    QTRY_COMPARE(sideways->maximum(), 0);
    QTRY_COMPARE(pyro->height(), narrow);
  }

  // A legend line wider than its card, in an inset stat block and in a plain section
  // (damage bonus, reactions): every label and figure can be brought into the card,
  // none is left past its edge.
  void legendsWiderThanTheCardStayReachable() {
    for (const bool inset : {true, false}) {
      const QByteArray what = inset ? "stat block" : "plain section";
      lines::StatSectionModel s;
      s.key = "wide";
      s.linesBuilt = true;
      s.inset = inset;
      for (int i = 0; i < 12; ++i) {
        lines::StatLegendModel row;
        row.key = i;
        row.value = std::to_string(100000 + i);
        s.legend.push_back(row);
      }
      CardHost h;
      h.host.resize(300, 600);
      h.view->apply(cardOf({s}), false);
      QCoreApplication::processEvents();
      auto* lines = h.view->findChild<StatSectionLines*>();
      QVERIFY2(lines && lines->isVisible(), what);
      auto* strip = qobject_cast<HScrollRow*>(lines->parentWidget());
      const int room = strip ? strip->width() : lines->width();
      const int reach = strip ? strip->horizontalScrollBar()->maximum() : 0;
      QVERIFY2(room < 300, what);
      const auto texts = lines->legendTexts();
      QCOMPARE(texts.size(), std::size_t{24});
      QVERIFY2(texts.back().second.right() >= room, what);  // the line is wider than the card
      for (const auto& [text, box] : texts) {
        QVERIFY2(box.left() >= 0 && box.right() < room + reach, what + " " + text.toUtf8());
      }
    }
  }

  // A card below the view takes a change when the program rests, and then shows it in
  // place; one scrolled up to takes it before it is painted.
  void cardsBelowTheViewCatchUp() {
    Window win;
    win.panel->setPanelLayout({400, true});  // a column 400 high: the damage bonus card lies below
    StatCardView* card = win.card("damageBonus");
    QTRY_VERIFY(liesBelowView(card));
    equipTheRust();
    QVERIFY(!rowStarting(card, "normal", "Rapid Firing"));
    QTRY_VERIFY(rowStarting(card, "normal", "Rapid Firing"));
    StatSegment* bar = card->segment("normal", 3);
    QVERIFY(bar);
    QCOMPARE(bar->target(), 80.0);
    QVERIFY(!bar->isAnimating());

    GlobalState::instance().setWeaponRef(5);
    settle();
    QCOMPARE(rowStarting(card, "normal", "Rapid Firing")->value(), QString("40"));
    auto* scroll = win.panel->findChild<QScrollArea*>(QStringLiteral("attributeScroll"));
    scroll->ensureWidgetVisible(card);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(heldUpdateCount(), 0);
    QCOMPARE(rowStarting(card, "normal", "Rapid Firing")->value(), QString("80"));
    QCOMPARE(bar->target(), 160.0);
  }

  // A section's bar line paints each segment in its colour, left to right, each as wide
  // as its length; a striped line under it shows both stripe colours.
  void sectionLinesPaintTheirSegments() {
    GlobalState::instance().setCurrentCharacter("10000054");  // a negative crit source: striped
    settle();
    Window win;
    int checked = 0;
    for (const char* cardKey : {"basic", "crit"}) {
      StatCardView* card = win.card(cardKey);
      QVERIFY(card);
      const lines::StatCardModel* model = nullptr;
      const std::vector<lines::StatCardModel> models = lines::buildStatCards();
      for (const lines::StatCardModel& m : models) {
        if (m.key == cardKey) model = &m;
      }
      QVERIFY(model);
      for (const lines::StatSectionModel& s : model->sections) {
        if (s.segments.empty()) continue;
        for (const lines::StatSegmentModel& seg : s.segments)
          QTRY_VERIFY(!card->segment(s.key, seg.key)->isAnimating());
        auto* box = card->findChild<QWidget*>(QString::fromStdString("statSection_" + s.key));
        QVERIFY(box);
        auto* view = box->findChild<StatSectionLines*>();
        QVERIFY(view);
        const QImage image = view->grab().toImage();
        const int striped = s.stripedWidth ? StatSectionLines::kBarHeight : 0;
        const int barMiddle = view->height() - striped - StatSectionLines::kBarHeight / 2;
        int x = 0;
        for (const lines::StatSegmentModel& seg : s.segments) {
          const int w = static_cast<int>(std::ceil(seg.width));
          if (w >= 3) {  // its first and last whole pixels
            QCOMPARE(image.pixelColor(x, barMiddle), paletteColor(seg.colour));
            QCOMPARE(image.pixelColor(x + w - 2, barMiddle), paletteColor(seg.colour));
            ++checked;
          }
          x += w;
        }
        QCOMPARE(card->stripedBar(s.key).has_value(), s.stripedWidth.has_value());
        if (!s.stripedWidth) continue;
        QSet<QRgb> stripes;
        for (int sx = 0; sx < *card->stripedBar(s.key); ++sx) stripes.insert(image.pixel(sx, view->height() - 10));
        QVERIFY(stripes.contains(QColor(Qt::white).rgb()));
        QVERIFY(stripes.contains(shades::blue().shade(300).rgb()));
        ++checked;
      }
    }
    QVERIFY(checked > 3);
  }

  // A painted legend text turns into a selectable label where it is first pressed: the
  // same press and drag select it, and the label follows later values.
  void legendTextsSelectOnPress() {
    GlobalState& gs = GlobalState::instance();
    equipTheRust();
    Window win;
    StatCardView* card = win.card("damageBonus");
    QVERIFY(card);
    auto* box = card->findChild<QWidget*>(QStringLiteral("statSection_normal"));
    QVERIFY(box);
    auto* view = box->findChild<StatSectionLines*>();
    QVERIFY(view);
    int key = -1;
    for (const lines::StatCardModel& m : lines::buildStatCards()) {
      if (m.key != "damageBonus") continue;
      for (const lines::StatSectionModel& s : m.sections) {
        if (s.key != "normal") continue;
        for (const lines::StatLegendModel& r : s.legend)
          if (r.label.text().rfind("Rapid Firing", 0) == 0) key = r.key;
      }
    }
    QVERIFY(key >= 0);
    const QRect text = view->textBox(key, true);
    QVERIFY(!text.isEmpty());
    QVERIFY(!view->pressedLabel(key, true));
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(text.left() + 1, text.center().y()));
    QMouseEvent move(QEvent::MouseMove, QPointF(text.right(), text.center().y()),
                     view->mapToGlobal(QPointF(text.right(), text.center().y())), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(text.right(), text.center().y()));
    QLabel* label = view->pressedLabel(key, true);
    QVERIFY(label);
    QCOMPARE(label->text(), QString("40"));
    QVERIFY(!label->selectedText().isEmpty());
    QVERIFY(!view->pressedLabel(key, false));  // the row's other text stays painted

    gs.setWeaponRef(5);
    settle();
    QCOMPARE(view->pressedLabel(key, true), label);
    QCOMPARE(label->text(), QString("80"));
    QCOMPARE(label->geometry(), view->textBox(key, true));
  }

  void languageSwitchRelabelsWeaponNames() {
    GlobalState& gs = GlobalState::instance();
    gs.setWeaponSelect("14513");
    weaponstatcontrol();
    gs.updateBuff();
    settle();
    Window win;
    StatCardView* basic = win.card("basic");
    const auto nameRow = [&] {
      const auto rows = basic->legendRows("atk");
      return rows.empty() ? nullptr : rows.back();
    };
    QVERIFY(nameRow());
    const QString english = nameRow()->label();
    QVERIFY(!english.isEmpty());
    Translator::instance().setLocale("zh_CN", nullptr);
    QCoreApplication::processEvents();
    QCOMPARE(english, QString("Cashflow Supervision"));
    QCOMPARE(nameRow()->label(), QString("金流监督"));
    QVERIFY(!nameRow()->label().isEmpty());
  }

  void enemyControlsWriteOnlyUserMoves() {
    GlobalState& gs = GlobalState::instance();
    gs.setEnemyLevel(150);  // outside the slider, as a build record may hold
    settle();
    Window win;
    QCOMPARE(win.panel->levelSlider()->value(), 100);
    QVERIFY(win.panel->levelText().endsWith(": 150"));
    QCOMPARE(gs.enemyLevel(), 150);  // the refresh wrote nothing back

    win.panel->levelSlider()->setValue(55);  // a user move
    QCOMPARE(gs.enemyLevel(), 55);
    settle();
    QVERIFY(win.panel->levelText().endsWith(": 55"));

    win.panel->enemyTypeBox()->setCurrentIndex(4);
    QCOMPARE(gs.enemyType(), 1);  // only an activation writes
    QCOMPARE(win.panel->enemyTypeBox()->count(), 186);
    emit win.panel->enemyTypeBox()->activated(4);
    QCOMPARE(gs.enemyType(), 5);
    settle();
    QCOMPARE(win.panel->resistanceText(1), QString("999"));
    QCOMPARE(win.panel->resistanceText(0), QString("10"));

    gs.setEnemyType(999);
    settle();
    QCOMPARE(win.panel->enemyTypeBox()->currentIndex(), -1);
  }

  // In a column of 380 and narrower, the enemy level and defence rows show their texts
  // whole (scaled down where needed) and their sliders inside the card.
  void enemyRowsFitANarrowColumn() {
    GlobalState::instance().setEnemyLevel(100);
    settle();
    Window win;
    auto* card = win.panel->findChild<QWidget*>(QStringLiteral("enemyDefenceCard"));
    QVERIFY(card);
    for (const int width : {380, 330}) {
      win.w.resize(width, 1000);
      QTRY_COMPARE(win.w.width(), width);
      QCoreApplication::processEvents();
      const QRect inCard = card->rect();
      for (QSlider* s : {win.panel->levelSlider(), win.panel->defenceSlider()}) {
        auto* text = qobject_cast<FitLabel*>(
            s->parentWidget()->findChildren<FitLabel*>().value(s == win.panel->levelSlider() ? 0 : 1));
        QVERIFY(text);
        const QByteArray what = QByteArray::number(width) + " " + text->text().toUtf8();
        QVERIFY2(text->shownText() == text->text(), what);
        QVERIFY2(inCard.contains(QRect(text->mapTo(card, QPoint()), text->size())), what);
        QVERIFY2(inCard.contains(QRect(s->mapTo(card, QPoint()), s->size())), what);
      }
    }
    QVERIFY(win.panel->defenceText().startsWith(QStringLiteral("EnemyDefenceDebuff%: ")));
  }

  // The resistance row shows every label and value whole inside its card, scaled down
  // together where the card is narrower than the row, in the widths the column takes at
  // the usual window sizes and with values of every width a build brings (a debuff below
  // zero, an immune enemy's 999).
  void resistanceRowFitsTheCard_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<int>("values");  // 0: the enemy's own; 1: debuffs below zero; 2: every third 999
    for (const char* lang : {"en", "zh_CN", "ja"})
      for (const int width : {kColumn1280, kColumn1366, kColumn1600, kColumn1920})
        for (const int values : {0, 1, 2})
          QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3").arg(lang).arg(width).arg(values)))
              << width << QString(lang) << values;
  }
  void resistanceRowFitsTheCard() {
    QFETCH(int, width);
    QFETCH(QString, lang);
    QFETCH(int, values);
    Translator::instance().setLocale(lang, nullptr);
    GlobalState& gs = GlobalState::instance();
    const ElementType elements[] = {ElementType::wind,  ElementType::rock,    ElementType::ice,
                                    ElementType::fire,  ElementType::water,   ElementType::electric,
                                    ElementType::grass, ElementType::physical};
    for (std::size_t i = 0; i < std::size(elements); ++i) {
      if (values == 1) gs.setEnemyResistance(elements[i], i % 2 ? -15 : -115);
      if (values == 2) gs.setEnemyResistance(elements[i], i % 3 ? 10 : 999);
    }
    settle();
    Window win;
    win.w.resize(width, 1000);
    QTRY_COMPARE(win.w.width(), width);
    QCoreApplication::processEvents();
    auto* card = win.panel->findChild<QWidget*>(QStringLiteral("enemyResistanceCard"));
    QVERIFY(card);
    const QRect inCard = card->rect().adjusted(10, 10, -10, -10);
    int shown = 0;
    std::map<int, int> valueRows;  // top -> values on that row
    for (QLabel* l : card->findChildren<QLabel*>()) {
      if (!l->isVisible() || l->text().isEmpty()) continue;
      const QByteArray what = lang.toUtf8() + " " + QByteArray::number(width) + " " + l->text().toUtf8() + " " +
                              QByteArray::number(l->width()) + " of " + QByteArray::number(l->sizeHint().width()) +
                              " at " + QByteArray::number(l->font().pixelSize()) + " px";
      QVERIFY2(l->width() >= l->sizeHint().width(), what);
      QVERIFY2(inCard.contains(QRect(l->mapTo(card, QPoint()), l->size())), what);
      // Every text keeps to the readable size: a row too narrow for eight takes two of four.
      QVERIFY2(l->font().pixelSize() >= kReadableTextPx, what);
      bool number = false;
      l->text().toInt(&number);
      if (number) ++valueRows[l->mapTo(card, QPoint()).y()];
      ++shown;
    }
    QVERIFY(shown >= 16);
    const bool oneRow = valueRows.size() == 1 && valueRows.begin()->second == 8;
    const bool twoRows = valueRows.size() == 2 && valueRows.begin()->second == 4;
    QVERIFY2(oneRow || twoRows, qPrintable(QString::number(valueRows.size()) + " rows"));
    Translator::instance().setLocale("en", nullptr);
  }

  // Where even four cells cannot keep their labels readable, the labels go below the
  // readable size, and their drawn pixels still reach the contrast of texts.
  void resistanceLabelsBelowTheFloorRead() {
    Window win;
    win.w.resize(190, 1000);
    QTRY_COMPARE(win.w.width(), 190);
    QCoreApplication::processEvents();
    auto* card = win.panel->findChild<QWidget*>(QStringLiteral("enemyResistanceCard"));
    QVERIFY(card);
    const QImage picture = card->grab().toImage();
    int small = 0;
    for (QLabel* l : card->findChildren<QLabel*>()) {
      bool number = false;
      l->text().toInt(&number);
      if (!l->isVisible() || number || l->font().pixelSize() >= kReadableTextPx) continue;
      const QRect r(l->mapTo(card, QPoint()) * picture.devicePixelRatio(), l->size() * picture.devicePixelRatio());
      std::map<QRgb, int> counts;
      for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) ++counts[picture.pixel(x, y)];
      const QColor ground(std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                            return a.second < b.second;
                          })->first);
      double strongest = 0;
      for (const auto& [rgb, n] : counts) strongest = std::max(strongest, contrastRatio(QColor(rgb), ground));
      QVERIFY2(strongest >= kTextContrast,
               qPrintable(l->text() + QStringLiteral(" at %1 px: %2").arg(l->font().pixelSize()).arg(strongest)));
      ++small;
    }
    QCOMPARE(small, 8);
  }

  // Every headline shows its whole text inside its card: wide, at its own 15 px; in a
  // narrow column, scaled down to the card's width where it would not fit, or wrapped.
  void headlinesFitTheirCards() {
    Window win;
    for (const int width : {900, 300, 250}) {
      win.w.resize(width, 1000);
      QTRY_COMPARE(win.w.width(), width);
      QCoreApplication::processEvents();
      int scaled = 0;
      for (const auto& [card, key, box, text] : headlinesOf(win.panel->cards())) {
        const QRect visible = card->rect().adjusted(10, 10, -10, -10);
        const QByteArray what = QByteArray::number(width) + " " + card->headline(key).toUtf8();
        QVERIFY2(box && text && text->text() == card->headline(key), what);
        // The text as drawn: a fitting label may draw it smaller than its font.
        QVERIFY2(text->shownText() == text->text(), what);
        QFont f = text->font();
        f.setPixelSize(text->shownPixelSize());
        QVERIFY2(drawnWhole(text), what);
        QVERIFY2(visible.contains(QRect(text->mapTo(card, QPoint()), text->size())), what);
        if (width == 900) QVERIFY2(f.pixelSize() == 15, what);
        scaled += f.pixelSize() < 15;
        // Centred like the others: as much room left of the drawn text as right of it.
        const auto [left, right] = inkRoom(text);
        QVERIFY2(std::abs(left - right) <= 2, what + " " + QByteArray::number(left) + "/" + QByteArray::number(right));
      }
      if (width == 250) QVERIFY(scaled > 0);
    }
  }

  // Kokomi's healing section, which the default build lacks, in the widths the column
  // takes at the usual window sizes: every headline shows whole, at a readable size, on
  // one line or wrapped, inside its card, and the section's lines start below it and end
  // inside the section's box. The column as it follows its content, or in its own scroll
  // area of a fixed height (a wide window); Kokomi chosen before the column is made, or
  // while it shows a character without the section (as the drawer switches them).
  void headlinesOfAHealerFitTheColumn_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<bool>("fixed");      // in its own scroll area of a fixed height
    QTest::addColumn<QString>("before");  // the character shown before Kokomi ("" none)
    const std::pair<bool, const char*> ways[] = {{false, ""}, {true, ""}, {true, "10000037"}};
    // The column's width in the main window at 1280x720, 1366x768, 1600x1000, 1920x1080.
    for (const char* lang : {"en", "zh_CN", "ja"})
      for (const int width : {kColumn1280, kColumn1366, kColumn1600, kColumn1920})
        for (const auto& [fixed, before] : ways)
          QTest::newRow(
              qPrintable(QStringLiteral("%1 %2%3 %4").arg(lang).arg(width).arg(fixed ? " fixed" : "").arg(before)))
              << width << QString(lang) << fixed << QString(before);
  }
  void headlinesOfAHealerFitTheColumn() {
    QFETCH(int, width);
    QFETCH(QString, lang);
    QFETCH(bool, fixed);
    QFETCH(QString, before);
    Translator::instance().setLocale(lang, nullptr);
    GlobalState::instance().setCurrentCharacter(before.isEmpty() ? "10000054" : before.toStdString());
    settle();
    Window win;
    if (fixed) win.panel->setPanelLayout(PanelLayout{600, true});
    win.w.resize(width, 1000);
    QTRY_COMPARE(win.w.width(), width);
    QCoreApplication::processEvents();
    if (!before.isEmpty()) {
      GlobalState::instance().setCurrentCharacter("10000054");
      settle();
      QCoreApplication::processEvents();
    }
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::processEvents();
      runHeldUpdates();
      settleLayouts();
    }
    QCoreApplication::processEvents();
    bool healing = false;
    for (const auto& [card, key, box, text] : headlinesOf(win.panel->cards())) {
      const QRect visible = card->rect().adjusted(10, 10, -10, -10);
      const QByteArray what = lang.toUtf8() + " " + QByteArray::number(width) + " " + card->headline(key).toUtf8();
      QVERIFY2(box && text && text->text() == card->headline(key), what);
      healing |= key == "healing";
      QVERIFY2(drawnWhole(text), what);
      QVERIFY2(text->shownPixelSize() >= 11, what);
      QVERIFY2(visible.contains(QRect(text->mapTo(card, QPoint()), text->size())), what);
      for (QWidget* below : box->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (below == text || !below->isVisible()) continue;
        QVERIFY2(below->y() >= text->geometry().bottom(), what);
        QVERIFY2(box->rect().contains(below->geometry()), what + " lines cut by the section's box");
      }
    }
    QVERIFY(healing);
    Translator::instance().setLocale("en", nullptr);
  }

  // Over a control the user has not focused, the wheel scrolls the column and the value
  // stays; once the control has focus, a notch moves it one step and writes the state.
  void wheelEditsOnlyFocusedControls() {
    GlobalState& gs = GlobalState::instance();
    gs.setEnemyLevel(80);
    settle();
    Window win;
    win.panel->setPanelLayout(PanelLayout{600, true});
    auto* usual = new UsualBuff();
    win.panel->setOptionsPanel(usual);
    usual->tile()->setOpen(true);
    win.w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&win.w));
    auto* scroll = win.panel->findChild<QScrollArea*>(QStringLiteral("attributeScroll"));
    QVERIFY(scroll);
    QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
    DropDown* kujoLevel = dropDownLabelled(usual, QStringLiteral("Kujo Skill lv:"));
    QVERIFY(kujoLevel);

    struct Case {
      const char* name;
      QWidget* control;
      std::function<double()> stored;
      double afterNotchDown;  // the stored value after one notch down on the focused control
    };
    const double kujoBefore = static_cast<double>(vals().kujoelv);
    const Case cases[] = {
        {"enemy level", win.panel->levelSlider(), [&] { return static_cast<double>(gs.enemyLevel()); }, 79},
        {"enemy type", win.panel->enemyTypeBox(), [&] { return static_cast<double>(gs.enemyType()); }, 2},
        {"tile drop-down", kujoLevel, [] { return static_cast<double>(vals().kujoelv); }, kujoBefore + 1},
    };
    for (const Case& c : cases) {
      const QByteArray what(c.name);
      QScrollBar* bar = scroll->verticalScrollBar();
      scroll->ensureWidgetVisible(c.control, 0, 100);
      // Turn towards the side the column can still move to.
      const int notches = bar->value() < bar->maximum() ? -1 : 1;
      const int scrolled = bar->value();
      const double stored = c.stored();
      turnWheelOver(c.control, notches);
      QVERIFY2(bar->value() != scrolled, what);
      QVERIFY2(!c.control->hasFocus(), what);
      QVERIFY2(c.control->focusPolicy() == Qt::StrongFocus, what);  // no turn gives it focus
      QVERIFY2(c.stored() == stored, what);
      settle();
      QVERIFY2(c.stored() == stored, what);

      c.control->setFocus(Qt::MouseFocusReason);
      QVERIFY2(c.control->hasFocus(), what);
      scroll->ensureWidgetVisible(c.control, 0, 100);
      const int still = bar->value();
      turnWheelOver(c.control, -1);
      QVERIFY2(c.stored() == c.afterNotchDown, what + " stored " + QByteArray::number(c.stored()));
      QCOMPARE(bar->value(), still);
      settle();
    }
    QCOMPARE(kujoLevel->currentNumber(), static_cast<qint64>(kujoBefore) + 1);
  }

private:
  std::unique_ptr<test::ScopedPreferences> prefs_;
};

QTEST_MAIN(AttributePanelTest)
#include "attribute_panel_test.moc"
