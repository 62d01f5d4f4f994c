// The damage panel's widgets on rows worked out by the line evaluator: value texts,
// bar lengths and their animation, the stacking of the three bands, the tile's head.

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

#include "calc/variables.h"
#include "lines/line_eval.h"
#include "lines/line_table.h"
#include "platform/theme.h"
#include "platform/translator.h"
#include "support/scoped_platform.h"
#include "widgets/animated_bar.h"
#include "widgets/damage_bar_row.h"
#include "widgets/expansion_tile.h"
#include "widgets/reaction_bar_row.h"
#include "widgets/row_canvas.h"
#include "widgets/paint/row_text.h"
#include "widgets/value_bar_row.h"

using namespace talmora;
using namespace talmora::lines;

namespace {

// A given-values row (kind T) as the panel's evaluator makes it.
DamageRow givenRow(double nc, double exp, double crit, Swatch swatch, std::int64_t dmgScale = 10) {
  const PanelContext ctx{vals(), 1, "15502", dmgScale};
  return evaluateDamage(T(key("Vacuum Blade") + ":(80%)", nc, exp, crit, swatch), ctx);
}

// A shown host holding one widget.
struct Host {
  QWidget w;
  QVBoxLayout* lay = new QVBoxLayout(&w);
  explicit Host(QWidget* child) {
    child->setParent(&w);
    lay->addWidget(child);
    lay->addStretch(1);
    w.resize(400, 200);
    w.show();
  }
};

// Counts the layout requests a widget receives.
struct LayoutRequests : QObject {
  int count = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::LayoutRequest) ++count;
    return false;
  }
};

// A line of plain row labels side by side, as a column of labels would show the texts.
QWidget* labelLine(const QStringList& texts, const QList<QColor>& colours, QWidget* parent) {
  auto* w = new QWidget(parent);
  auto* lay = new QHBoxLayout(w);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  for (int i = 0; i < texts.size(); ++i) {
    QLabel* l = makeRowLabel(w, RowText::plain);
    l->setText(texts[i]);
    setTextColor(l, colours.value(i));
    lay->addWidget(l);
  }
  lay->addStretch(1);
  return w;
}

}  // namespace

class SkillDamageWidgetsTest : public QObject {
  Q_OBJECT
private slots:
  void init() {
    resetValues();
    Translator::instance().setLocale("en", nullptr);
  }

  void valueTextsAndColours() {
    auto* row = new DamageBarRow(givenRow(12, 0, 1234.56, Swatch::red));
    Host host(row);
    QCOMPARE(row->title(), QString("Vacuum Blade:(80%)"));
    QCOMPARE(row->captionText(0), QString("Non-Crit:"));
    QCOMPARE(row->captionText(1), QString("Expectation:"));
    QCOMPARE(row->captionText(2), QString("Crit:"));
    QCOMPARE(row->valueText(0), QString("12.0"));
    QCOMPARE(row->valueText(1), QString("0.0"));
    QCOMPARE(row->valueText(2), QString("1234.6"));
    QCOMPARE(row->valueColor(0), shades::red().shade(500));
    QCOMPARE(row->valueColor(1), shades::red().shade(700));
    QCOMPARE(row->valueColor(2), shades::red().shade(900));
    // A value of 0 draws no bar; the bars use the unrounded values.
    QCOMPARE(row->barLength(1), 0.0);
    QCOMPARE(row->barLength(2), 1234.56 / 50);
  }

  void barLengthFollowsTheScale() {
    auto* row = new DamageBarRow(givenRow(1000, 1000, 1000, Swatch::blue, 10));
    Host host(row);
    for (int mode = 0; mode < 3; ++mode) QCOMPARE(row->barLength(mode), 20.0);
    QCOMPARE(row->bars()->width(), 20);
    row->setRow(givenRow(1000, 1000, 1000, Swatch::blue, 20));
    QTRY_VERIFY(!row->bars()->isAnimating());
    for (int mode = 0; mode < 3; ++mode) QCOMPARE(row->barLength(mode), 40.0);
    QCOMPARE(row->bars()->width(), 40);
    QCOMPARE(row->valueText(0), QString("1000.0"));  // the texts do not scale
  }

  void barAnimatesFromItsOldLength() {
    auto* row = new DamageBarRow(givenRow(1000, 1500, 2000, Swatch::purple));
    Host host(row);
    QCOMPARE(row->barLength(0), 20.0);
    row->setRow(givenRow(5000, 7500, 10000, Swatch::purple));
    QCOMPARE(row->barTarget(0), 100.0);
    QCOMPARE(row->barLength(0), 20.0);  // starts where it stood
    // On its way: past the start, short of the end.
    QTRY_VERIFY_WITH_TIMEOUT(row->barLength(0) > 20.0, 1000);
    const double mid = row->barLength(0);
    QVERIFY2(mid < 100.0, qPrintable(QString::number(mid)));
    QTRY_VERIFY_WITH_TIMEOUT(!row->bars()->isAnimating(), 1000);
    QCOMPARE(row->barLength(0), 100.0);
    QCOMPARE(row->barLength(2), 200.0);
    QCOMPARE(row->bars()->width(), 200);

    // Shrinking animates too, and a jump without animation lands at once.
    row->setRow(givenRow(500, 500, 500, Swatch::purple));
    QTRY_VERIFY_WITH_TIMEOUT(row->barLength(2) < 200.0, 1000);
    QVERIFY(row->barLength(2) > 10.0);
    row->setRow(givenRow(250, 250, 250, Swatch::purple), false);
    QVERIFY(!row->bars()->isAnimating());
    QCOMPARE(row->barLength(2), 5.0);
  }

  void bandsStackNonCritOverExpectationOverCrit() {
    auto* row = new DamageBarRow(givenRow(1000, 2000, 3000, Swatch::green));
    Host host(row);
    QTest::qWait(20);
    const QImage img = row->bars()->grab().toImage();
    QCOMPARE(img.width(), 60);
    auto at = [&](int x) { return QColor(img.pixel(x, 10)); };
    QCOMPARE(at(10), shades::green().shade(500));  // non-crit on top
    QCOMPARE(at(30), shades::green().shade(700));  // then the expectation's gain
    QCOMPARE(at(50), shades::green().shade(900));  // then the crit's gain
  }

  void elementWithoutColourDrawsNoBar() {
    const DamageRow model = givenRow(1000, 1000, 1000, Swatch::none);
    auto* row = new DamageBarRow(model);
    Host host(row);
    QVERIFY(!row->valueColor(0).isValid());
    QCOMPARE(row->barLength(0), 20.0);
    QImage img(row->bars()->size(), QImage::Format_ARGB32);
    img.fill(Qt::white);
    row->bars()->render(&img, QPoint(), QRegion(), QWidget::RenderFlags());
    QCOMPARE(QColor(img.pixel(5, 10)), QColor(Qt::white));
  }

  void reactionRowShowsEachValue() {
    ReactionRow r;
    r.label.parts = {{"Swirl", true}, {":(100.0%)", false}};
    r.valueGap = 5;
    for (const char* k : {"DMG on Cryo", "DMG on Pyro"}) {
      ReactionValue v;
      v.key.parts = {{k, true}, {":", false}};
      v.value = 1500;
      v.text = "1500.0";
      v.colour = {Swatch::lightBlue, 400};
      v.width = 30;
      r.values.push_back(v);
    }
    auto* row = new ReactionBarRow(r);
    Host host(row);
    QCOMPARE(row->title(), QString("Swirl:(100.0%)"));
    QCOMPARE(row->valueCount(), 2);
    QCOMPARE(row->keyText(1), QString("DMG on Pyro:"));
    QCOMPARE(row->valueText(1), QString("1500.0"));
    QCOMPARE(row->bar(0)->length(0), 30.0);
    r.values[0].width = 60;
    r.values[0].text = "3000.0";
    row->setRow(r);
    QCOMPARE(row->valueText(0), QString("3000.0"));
    QTRY_COMPARE(row->bar(0)->length(0), 60.0);
  }

  void tileOpensFromItsHead() {
    auto* tile = new ExpansionTile();
    auto* head = new DamageBarRow(givenRow(10, 10, 10, Swatch::red), RowText::plain, tile->head());
    tile->headLayout()->addWidget(head);
    auto* child = new QLabel("child", tile->body());
    tile->bodyLayout()->addWidget(child);
    Host host(tile);
    QSignalSpy toggled(tile, &ExpansionTile::toggled);
    QVERIFY(!tile->isOpen());
    QVERIFY(!child->isVisible());
    // A click on the head's text reaches the tile.
    QTest::mouseClick(head->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(tile->isOpen());
    QVERIFY(child->isVisible());
    QCOMPARE(toggled.count(), 1);
    tile->head()->setFocus();
    QTest::keyClick(tile->head(), Qt::Key_Space);
    QVERIFY(!tile->isOpen());
    QVERIFY(!child->isVisible());
    QCOMPARE(toggled.count(), 2);
  }

  // The painted texts stand where a column of labels put them, in their fonts and
  // colours, pixel for pixel.
  void paintsTextsAsLabelsShowThem() {
    const DamageRow model = givenRow(12, 345.6, 1234.56, Swatch::red);
    auto* row = new DamageBarRow(model, RowText::plain);
    Host host(row);
    QWidget reference;
    reference.setPalette(row->content()->palette());
    auto* lay = new QVBoxLayout(&reference);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(labelLine({row->title()}, {paletteColor(model.labelColour)}, &reference));
    QStringList texts;
    QList<QColor> colours;
    for (int mode = 0; mode < 3; ++mode) {
      texts << row->captionText(mode) << row->valueText(mode);
      colours << QColor(Qt::black) << row->valueColor(mode);
    }
    lay->addWidget(labelLine(texts, colours, &reference));
    lay->addStretch(1);
    QCOMPARE(row->content()->sizeHint().height(), reference.sizeHint().height() + AnimatedBarStack::kHeight);
    reference.resize(row->content()->width(), reference.sizeHint().height());
    reference.show();
    QVERIFY(QTest::qWaitForWindowExposed(&reference));
    QImage want(reference.size(), QImage::Format_ARGB32), got(reference.size(), QImage::Format_ARGB32);
    want.fill(Qt::white);
    got.fill(Qt::white);
    reference.render(&want, QPoint(), QRegion(), QWidget::DrawChildren);
    row->content()->render(&got, QPoint(), QRegion(reference.rect()), QWidget::DrawChildren);
    QCOMPARE(got, want);
  }

  // A new value repaints the row: the layout around it is asked again only when the row
  // gets wider than its cell and shows its scroll bar.
  void valueChangesRepaintWithoutRelayout() {
    auto* row = new DamageBarRow(givenRow(1000, 1000, 1000, Swatch::red));
    Host host(row);
    LayoutRequests requests;
    host.w.installEventFilter(&requests);
    QTest::qWait(20);
    requests.count = 0;
    const int height = row->height();
    for (double v : {1234.5, 2345.6, 345.6, 99.9, 5678.9}) {
      row->setRow(givenRow(v, v, v, Swatch::red), false);
      QCOMPARE(row->valueText(0), QString::number(v, 'f', 1));
      QCoreApplication::processEvents();
    }
    QCOMPARE(requests.count, 0);
    QCOMPARE(row->height(), height);
    QCOMPARE(row->horizontalScrollBar()->maximum(), 0);

    // Wider than the 400 wide host: a scroll bar, and the row grows by its height.
    row->setRow(givenRow(1e5, 1e5, 1e5, Swatch::red), false);
    QTRY_VERIFY(row->horizontalScrollBar()->maximum() > 0);
    QCOMPARE(row->horizontalScrollBar()->maximum(), row->content()->width() - row->viewport()->width());
    QTRY_COMPARE(row->height(), height + row->horizontalScrollBar()->sizeHint().height());
  }

  // A bar that grows on while its row is hidden widens the row when it shows again.
  void rowTakesBarsThatMovedWhileHidden() {
    auto* row = new DamageBarRow(givenRow(1000, 1000, 1000, Swatch::red));
    Host host(row);
    row->setRow(givenRow(1000, 1000, 30000, Swatch::red));
    QVERIFY(row->bars()->isAnimating());
    row->hide();
    QTRY_VERIFY(!row->bars()->isAnimating());
    QCOMPARE(row->bars()->width(), 600);
    row->show();
    QCOMPARE(row->content()->sizeHint().width(), 600);
    QTRY_COMPARE(row->horizontalScrollBar()->maximum(), 600 - row->viewport()->width());
  }

  // A press on a selectable text makes it selectable in place; the drag selects it.
  // Plain rows and the space between texts leave the press to the widgets around.
  void selectableTextsSelectWhereThePressIs() {
    struct Case {
      RowText text;
      bool selects;
    };
    for (const Case& c : {Case{RowText::selectable, true}, Case{RowText::plain, false}}) {
      auto* row = new DamageBarRow(givenRow(1234.5, 2345.6, 3456.7, Swatch::blue), c.text);
      Host host(row);
      QWidget* body = row->content();
      QVERIFY(body->findChildren<QLabel*>().isEmpty());
      // The first value: after the first caption on the second line.
      const int x = QFontMetrics(body->font()).horizontalAdvance(row->captionText(0)) + 3;
      const QPoint from(x, 30), to(x + 40, 30);
      QTest::mousePress(body, Qt::LeftButton, {}, from);
      QMouseEvent move(QEvent::MouseMove, to, body->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(body, &move);
      QTest::mouseRelease(body, Qt::LeftButton, {}, to);
      const QList<QLabel*> labels = body->findChildren<QLabel*>();
      if (!c.selects) {
        QVERIFY(labels.isEmpty());
        continue;
      }
      QCOMPARE(labels.size(), 1);
      QLabel* value = labels.front();
      QCOMPARE(value->text(), row->valueText(0));
      QVERIFY(value->textInteractionFlags() & Qt::TextSelectableByMouse);
      QVERIFY(value->hasSelectedText());
      QVERIFY(row->valueText(0).startsWith(value->selectedText()));
      QCOMPARE(value->palette().color(QPalette::WindowText), row->valueColor(0));
      // The label follows the row's later values.
      row->setRow(givenRow(9.5, 2345.6, 3456.7, Swatch::blue), false);
      QCOMPARE(value->text(), QString("9.5"));
      std::unique_ptr<QLabel> same(makeRowLabel(nullptr, RowText::plain));
      same->setText("9.5");
      QCOMPARE(value->size(), same->sizeHint());
    }
  }

  // A row narrower than its texts: the value line scales down, or flows onto more rows
  // when that would make it too small, and the title is elided (its whole text a
  // tooltip), so the three values stand whole in view at every width; the bars keep
  // their scale and a bar longer than the row scrolls.
  void narrowRowKeepsItsValuesInView() {
    DamageRow model = givenRow(123456.78, 234567.89, 3456789.12, Swatch::red);
    model.label.parts.front().text = "Frostflake Arrow Bloom DMG after a Full Charge";
    auto* row = new DamageBarRow(model);
    Host host(row);
    const QString title = row->title();
    RowCanvas* canvas = row->canvas();
    const auto viewWidth = [&] { return row->viewport()->width(); };
    host.w.resize(700, 200);
    QTRY_VERIFY(viewWidth() > 600);
    // Whole texts at their size while they fit.
    const int naturalTitle = canvas->textRect(0).width();
    const int naturalValues = row->valueRect(2).right() + 1;
    QCOMPARE(canvas->shownText(0), title);
    QCOMPARE(canvas->textPixelSize(2), 15);
    for (const int width : {700, 400, 330, 290, 200, 150}) {
      const QByteArray what = QByteArray::number(width);
      host.w.resize(width, 200);
      QTRY_VERIFY2(viewWidth() < width && viewWidth() > width - 30, what);
      const QRect view = row->viewport()->rect();
      for (int mode = 0; mode < 3; ++mode) {
        QVERIFY2(view.contains(row->valueRect(mode)), what + " mode " + QByteArray::number(mode));
        QCOMPARE(row->valueText(mode), QString::fromStdString(model.texts[static_cast<std::size_t>(mode)]));
      }
      // Scaled down, or flowed onto more rows (the crit pair below the non-crit one).
      const bool fitted = canvas->textPixelSize(2) < 15 || row->valueRect(2).y() > row->valueRect(0).y();
      QVERIFY2(fitted == (naturalValues > view.width()), what);
      QVERIFY2((canvas->shownText(0) != title) == (naturalTitle > view.width()), what);
      QVERIFY2(canvas->textRect(0).right() < view.width(), what);
      QCOMPARE(row->title(), title);
      // The bars keep their scale: the crit bar is longer than the row, which scrolls.
      QCOMPARE(row->barLength(2), 3456789.12 / 50);
      QVERIFY2(row->horizontalScrollBar()->maximum() > 0, what);
      QCOMPARE(row->horizontalScrollBar()->value(), 0);
    }
    QVERIFY(canvas->shownText(0).endsWith(QChar(0x2026)));
    QVERIFY(row->valueRect(2).y() > row->valueRect(0).y());
    // The elided title tells its whole text as a tooltip.
    const QPoint at = canvas->textRect(0).center();
    QHelpEvent help(QEvent::ToolTip, at, canvas->mapToGlobal(at));
    QApplication::sendEvent(canvas, &help);
    QTRY_COMPARE(QToolTip::text(), title);
  }

  // A row scrolled sideways that is given another row starts at its left edge; new
  // values of the same row keep the scroll.
  void rowShowingAnotherRowStartsAtItsLeftEdge() {
    auto* row = new DamageBarRow(givenRow(50000, 60000, 90000, Swatch::red));
    Host host(row);
    QScrollBar* bar = row->horizontalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    const int scrolled = bar->value();
    row->setRow(givenRow(50000, 61000, 92000, Swatch::red), false);
    QCOMPARE(bar->value(), scrolled);
    DamageRow other = givenRow(40000, 60000, 90000, Swatch::red);
    other.label.parts.front().text = "Vaulting Fist DMG";
    row->setRow(other, false);
    QCOMPARE(bar->value(), 0);
  }

  void valueRowShowsItsTitleAndBar() {
    BarRow r;
    r.label.parts = {{"ATK", true}, {": 1234", false}};
    r.width = 42;
    r.colour = {Swatch::orange, 500};
    auto* row = new ValueBarRow(r);
    Host host(row);
    QCOMPARE(row->title(), QString("ATK: 1234"));
    QCOMPARE(row->bar()->length(0), 42.0);
    QCOMPARE(row->bar()->color(0), shades::orange().shade(500));
    r.label.parts[1].text = ": 2345";
    r.width = 84;
    row->setRow(r);
    QCOMPARE(row->title(), QString("ATK: 2345"));
    QCOMPARE(row->bar()->target(0), 84.0);
  }

  void labelsFollowTheLanguage() {
    test::ScopedPreferences prefs;
    auto* row = new DamageBarRow(givenRow(10, 10, 10, Swatch::red));
    Host host(row);
    Translator::instance().setLocale("zh_CN", nullptr);
    row->retranslate();
    QVERIFY(row->captionText(0) != QString("Non-Crit:"));
    QVERIFY(row->captionText(0).endsWith(':'));
    QVERIFY(!row->title().startsWith("Vacuum Blade"));
    Translator::instance().setLocale("en", nullptr);
    row->retranslate();
    QCOMPARE(row->captionText(0), QString("Non-Crit:"));
  }
};

QTEST_MAIN(SkillDamageWidgetsTest)
#include "skill_damage_widgets_test.moc"
