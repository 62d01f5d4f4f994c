// The damage panel's widgets on rows worked out by the line evaluator: value texts,
// bar lengths and their animation, the stacking of the three bands, the tile's head.

#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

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
