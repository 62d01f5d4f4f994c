// Scroll bars copied from the cache look exactly as drawn, in every state, and a
// changed state never shows a stale picture.

#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QVariantAnimation>
#include <QtTest>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <memory>

#include "platform/preferences.h"
#include "platform/scroll_bar_style.h"
#include "platform/theme.h"

using namespace talmora;

namespace {

// Grabs the bar as it renders on screen and converts it to ARGB32, so pictures from different bars
// compare pixel by pixel in one format with their alpha included.
QImage picture(QScrollBar& bar) { return bar.grab().toImage().convertToFormat(QImage::Format_ARGB32); }

// Two like vertical bars: one through the cache, one drawn by the base style itself.
struct CachedAndDrawn {
  // Members are destroyed in reverse order of declaration, so both bars go before the two styles
  // they point to.
  std::unique_ptr<QStyle> fusion{QStyleFactory::create(QStringLiteral("Fusion"))};
  ScrollBarCacheStyle cachedStyle;
  QScrollBar cached{Qt::Vertical};
  QScrollBar drawn{Qt::Vertical};
  CachedAndDrawn() {
    // The cache gets its own Fusion instance, separate from the one the plain bar uses.
    cachedStyle.setBaseStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    cached.setStyle(&cachedStyle);
    drawn.setStyle(fusion.get());
    for (QScrollBar* b : {&cached, &drawn}) {
      // Both bars get the same size, range and page step, so their sliders sit at the same place
      // and have the same length.
      b->resize(14, 500);
      b->setRange(0, 900);
      b->setPageStep(100);
    }
  }
};

// Bars with a half-transparent groove under the base style's slider.
class SeeThroughBars : public QProxyStyle {
public:
  SeeThroughBars() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override {
    // Only scroll bar options are changed; every other control passes straight to the base style.
    if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option); bar && control == CC_ScrollBar) {
      // The fill's alpha is 90 of 255, so the groove stays half transparent wherever the slider
      // does not cover it.
      painter->fillRect(option->rect, QColor(200, 30, 60, 90));
      QStyleOptionSlider slider(*bar);
      // Limiting the copy to the slider stops the base style's groove and arrows from painting
      // over the translucent fill.
      slider.subControls = SC_ScrollBarSlider;
      QProxyStyle::drawComplexControl(control, &slider, painter, widget);
      return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
  }
};

// Each call builds a new style, so sameAsDrawn can give the plain bar and the cache's base two
// separate objects of the same kind.
std::unique_ptr<QStyle> baseStyle(bool seeThrough) {
  if (seeThrough) return std::make_unique<SeeThroughBars>();
  return std::unique_ptr<QStyle>(QStyleFactory::create(QStringLiteral("Fusion")));
}

}  // namespace

class ScrollBarStyleTest : public QObject {
  Q_OBJECT
private slots:
  void sameAsDrawn_data() {
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("seeThrough");  // kept with its alpha, not copied as opaque
    QTest::newRow("sideways row") << int(Qt::Horizontal) << QSize(320, 14) << 200 << true << false;
    QTest::newRow("column") << int(Qt::Vertical) << QSize(14, 800) << 1500 << true << false;
    QTest::newRow("column of uneven height") << int(Qt::Vertical) << QSize(14, 203) << 900 << true << false;
    // Maximum 0 leaves nothing to scroll, so all four values in the loop below are 0 and every
    // grab shows one picture.
    QTest::newRow("nothing to scroll") << int(Qt::Vertical) << QSize(14, 300) << 0 << true << false;
    QTest::newRow("disabled") << int(Qt::Horizontal) << QSize(200, 14) << 50 << false << false;
    QTest::newRow("see-through column") << int(Qt::Vertical) << QSize(14, 300) << 900 << true << true;
    QTest::newRow("see-through row") << int(Qt::Horizontal) << QSize(320, 14) << 200 << true << true;
  }
  void sameAsDrawn() {
    QFETCH(int, orientation);
    QFETCH(QSize, size);
    QFETCH(int, maximum);
    QFETCH(bool, enabled);
    QFETCH(bool, seeThrough);
    const std::unique_ptr<QStyle> plain = baseStyle(seeThrough);
    ScrollBarCacheStyle cached;
    // release hands the raw pointer to setBaseStyle; the plain bar keeps its own object through
    // plain.
    cached.setBaseStyle(baseStyle(seeThrough).release());
    QScrollBar drawn(static_cast<Qt::Orientation>(orientation));
    QScrollBar copied(static_cast<Qt::Orientation>(orientation));
    drawn.setStyle(plain.get());
    copied.setStyle(&cached);
    for (QScrollBar* bar : {&drawn, &copied}) {
      bar->resize(size);
      bar->setRange(0, maximum);
      bar->setPageStep(100);
      bar->setEnabled(enabled);
    }
    // Each position twice: drawn into the cache, then copied from it.
    for (int value : {0, maximum / 2, maximum, maximum / 2}) {
      drawn.setValue(value);
      copied.setValue(value);
      const QImage expected = picture(drawn);
      // The first grab at a position may draw and store the picture, and the second must match it
      // unchanged.
      QCOMPARE(picture(copied), expected);
      QCOMPARE(picture(copied), expected);
    }
  }

  // Bars are kept by the colours they are drawn with. A colour of any other role never
  // shows on a bar of the base style, in any state: a new theme's accents find the
  // pictures already made, and a new bar colour never shows a stale one.
  void keptByTheColoursTheyUse() {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const QStyle::State states[] = {QStyle::State_Enabled, QStyle::State_Enabled | QStyle::State_MouseOver,
                                    QStyle::State_Enabled | QStyle::State_Sunken | QStyle::State_MouseOver,
                                    QStyle::State_None,
                                    QStyle::State_Enabled | QStyle::State_HasFocus | QStyle::State_Active};
    const QStyle::SubControl active[] = {QStyle::SC_None, QStyle::SC_ScrollBarSlider, QStyle::SC_ScrollBarAddLine,
                                         QStyle::SC_ScrollBarSubPage};
    // Draws Fusion straight from a hand-built option, without any widget: a range of 0 to 200, a
    // page of 100 and the slider at 50.
    const auto draw = [&](const QPalette& palette, QPalette::ColorGroup group, Qt::Orientation o, QStyle::State state,
                          QStyle::SubControl sub) {
      QStyleOptionSlider opt;
      opt.palette = palette;
      // The style reads the current colour group, so changing group g can only show when g is the
      // current group.
      opt.palette.setCurrentColorGroup(group);
      opt.orientation = o;
      // The orientation is also passed in the state flags, which is where the style reads it.
      opt.state = state | (o == Qt::Horizontal ? QStyle::State_Horizontal : QStyle::State_None);
      opt.subControls = QStyle::SC_All;
      opt.activeSubControls = sub;
      opt.maximum = 200;
      opt.pageStep = 100;
      opt.sliderPosition = opt.sliderValue = 50;
      opt.rect = o == Qt::Horizontal ? QRect(0, 0, 320, 14) : QRect(0, 0, 14, 400);
      QImage image(opt.rect.size(), QImage::Format_ARGB32_Premultiplied);
      // Starting from transparent pixels lets any painted pixel show in the comparison, even a
      // translucent one.
      image.fill(Qt::transparent);
      QPainter p(&image);
      fusion->drawComplexControl(QStyle::CC_ScrollBar, &opt, &p);
      return image;
    };
    const auto& kept = ScrollBarCacheStyle::kBarRoles;
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
      const auto r = static_cast<QPalette::ColorRole>(role);
      // Roles in kBarRoles are expected to change the picture, so only the other roles must leave
      // it the same.
      if (r == QPalette::NoRole || std::find(std::begin(kept), std::end(kept), r) != std::end(kept)) continue;
      for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        QPalette changed;
        // Only role r in group g differs from the default palette. The colour is translucent and
        // unlike the defaults, so any use of it would show.
        changed.setColor(g, r, QColor(201, 13, 77, 160));
        for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
          for (QStyle::State state : states) {
            for (QStyle::SubControl sub : active) {
              if (draw(QPalette(), g, o, state, sub) != draw(changed, g, o, state, sub))
                QFAIL(qPrintable(QStringLiteral("role %1 shows on a bar").arg(role)));
            }
          }
        }
      }
    }

    // Through the cache: a new accent keeps the picture, a new bar colour makes a new one.
    CachedAndDrawn pair;
    QScrollBar& bar = pair.cached;
    QScrollBar& drawn = pair.drawn;
    const QColor accents[] = {QColor(33, 150, 243), QColor(244, 67, 54)};
    const QColor windows[] = {QColor(239, 239, 239), QColor(90, 200, 120)};
    // With the window colour in the outer loop, each window is drawn with one accent and then with
    // another. A picture stored for the old window colour would then differ from the plain bar's.
    for (const QColor& window : windows) {
      for (const QColor& accent : accents) {
        QPalette p;
        p.setColor(QPalette::Highlight, accent);
        p.setColor(QPalette::Window, window);
        bar.setPalette(p);
        drawn.setPalette(p);
        QCOMPARE(picture(bar), picture(drawn));
      }
    }
  }

  // While the theme blends, a bar in its colours goes from its look in the colours the
  // blend starts from towards its look in the new ones, and ends exactly on the latter:
  // no picture of a colour the blend passed through stays.
  void blendsWithTheTheme() {
    QTemporaryDir dir;
    // The preferences file lives in a temporary directory that is removed when dir goes out of
    // scope.
    Preferences prefs(dir.filePath("prefs.ini"));
    ThemeSwitcher theme(&prefs);
    // The switcher is registered as the shared instance, and it is unregistered at the end before
    // theme is destroyed.
    ThemeSwitcher::setInstance(&theme);
    theme.setThemeId(4);
    theme.setTransition(std::chrono::milliseconds(200));
    CachedAndDrawn pair;
    QScrollBar& bar = pair.cached;
    QScrollBar& drawn = pair.drawn;
    const auto shown = [&](QScrollBar& b) {
      QPalette p;
      // The Window colour follows the switcher's shown secondary colour, so each call paints with
      // the colour the blend has reached.
      p.setColor(QPalette::Window, theme.shownColors().secondary);
      b.setPalette(p);
      return picture(b);
    };
    const QImage from = shown(drawn);
    QCOMPARE(shown(bar), from);
    theme.setThemeId(3);
    QVariantAnimation* blend = theme.blendAnimation();
    // Pausing the blend keeps it at the time set by hand, so each picture matches one point of the
    // 200 ms transition.
    blend->pause();
    blend->setCurrentTime(200);
    const QImage to = shown(drawn);
    // If both themes drew the same picture, the checks in between would prove nothing.
    QVERIFY(to != from);
    // Adds up the absolute red, green and blue differences of all pixels and ignores alpha.
    const auto distance = [](const QImage& a, const QImage& b) {
      qint64 d = 0;
      for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
          const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
          d += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
      }
      return d;
    };
    for (int t : {40, 100, 160}) {
      blend->setCurrentTime(t);
      const QImage mid = shown(bar);
      // A mid-blend picture equal to either end would mean a stored picture was shown again.
      QVERIFY(mid != from && mid != to);
      // At 40 the picture must be nearer the start, and at 160 nearer the end. The midpoint 100 is
      // skipped because either side may win there.
      if (t != 100) QCOMPARE(distance(mid, from) < distance(mid, to), t < 100);
      for (int y = 0; y < mid.height(); ++y) {
        for (int x = 0; x < mid.width(); ++x) {
          const QRgb a = from.pixel(x, y), b = to.pixel(x, y), m = mid.pixel(x, y);
          // In a QRgb, shifts 0, 8 and 16 give the blue, green and red bytes; each must lie
          // between its values at the start and at the end.
          for (int shift : {0, 8, 16}) {
            const int ca = (a >> shift) & 0xff, cb = (b >> shift) & 0xff, cm = (m >> shift) & 0xff;
            QVERIFY2(cm >= std::min(ca, cb) && cm <= std::max(ca, cb),
                     qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
          }
        }
      }
    }
    blend->setCurrentTime(200);
    // The blend must report exactly 1.0 here, and the cached bar must match the target picture
    // with no stored picture left from the blend.
    QCOMPARE(theme.blendShare(), 1.0);
    QCOMPARE(shown(bar), to);
    ThemeSwitcher::setInstance(nullptr);
  }
};

QTEST_MAIN(ScrollBarStyleTest)
#include "scroll_bar_style_test.moc"
