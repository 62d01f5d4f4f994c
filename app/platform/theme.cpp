/*
 * Builds the app's colour themes from swatch shades and accents, and derives from them text
 * colours that reach kTextContrast and the damage card's colours. It also runs the theme switch.
 * ThemeSwitcher::apply resolves an id to colours, then either shows them at once or starts an
 * animation whose steps call showBlend, which stores the blended colours in shown_ and the
 * progress in share_. blendEnds reads shown_, from_ and colors_, so a painter can map a colour on
 * screen back to the two theme colours it moves between. The instance slot falls back to a
 * switcher that lives for the whole run.
 */
#include "platform/theme.h"

#include <QVariantAnimation>

#include <algorithm>
#include <string>

#include "colour/colour.h"
#include "platform/preferences.h"

namespace talmora {

// Index 0 holds shade 50 and index n holds shade n×100, so 300 reads shades[3]; a level such as
// 250 or 1000 falls to shades[5], the main shade.
QColor ColorShades::shade(int level) const {
  if (level == 50) return QColor::fromRgb(shades[0]);
  if (level >= 100 && level <= 900 && level % 100 == 0) return QColor::fromRgb(shades[level / 100]);
  return QColor::fromRgb(shades[5]);
}

namespace shades {

// Each expansion is an accessor that copies the swatch's shades from the colour library on its
// first call and keeps them in a function-local static.
#define TALMORA_SHADES(name)                                                 \
  const ColorShades& name() {                                                \
    static const ColorShades s{*colour::swatchShades(colour::Swatch::name)}; \
    return s;                                                                \
  }

TALMORA_SHADES(green)
TALMORA_SHADES(brown)
TALMORA_SHADES(lightBlue)
TALMORA_SHADES(red)
TALMORA_SHADES(blue)
TALMORA_SHADES(purple)
TALMORA_SHADES(lightGreen)
TALMORA_SHADES(grey)
TALMORA_SHADES(yellow)
TALMORA_SHADES(indigo)
TALMORA_SHADES(amber)
TALMORA_SHADES(pink)
TALMORA_SHADES(blueGrey)
TALMORA_SHADES(teal)
TALMORA_SHADES(deepPurple)
TALMORA_SHADES(orange)
TALMORA_SHADES(cyan)

#undef TALMORA_SHADES

const ColorShades* byName(std::string_view name) {
  // Built once: one slot per swatch up to rgb, filled where the library has shades for it and left
  // zeroed otherwise.
  static const auto all = [] {
    std::array<ColorShades, static_cast<std::size_t>(colour::Swatch::rgb) + 1> a{};
    for (std::size_t i = 0; i < a.size(); ++i)
      if (const auto* s = colour::swatchShades(static_cast<colour::Swatch>(i))) a[i] = ColorShades{*s};
    return a;
  }();
  const colour::Swatch s = colour::shadedSwatch(name);
  return s == colour::Swatch::none ? nullptr : &all[static_cast<std::size_t>(s)];
}

}  // namespace shades

// A name's position in kNames is its index in shades, so "A400" reads shades[2].
std::optional<QColor> AccentShades::shade(std::string_view name) const {
  static constexpr std::array<std::string_view, 4> kNames{"A100", "A200", "A400", "A700"};
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return QColor::fromRgb(shades[i]);
  return std::nullopt;
}

namespace accents {
const AccentShades& deepPurple() {
  static const AccentShades s{{0xFFB388FF, 0xFF7C4DFF, 0xFF651FFF, 0xFF6200EA}};
  return s;
}
const AccentShades& blue() {
  static const AccentShades s{{0xFF82B1FF, 0xFF448AFF, 0xFF2979FF, 0xFF2962FF}};
  return s;
}
const AccentShades& green() {
  static const AccentShades s{{0xFFB9F6CA, 0xFF69F0AE, 0xFF00E676, 0xFF00C853}};
  return s;
}
const AccentShades& teal() {
  static const AccentShades s{{0xFFA7FFEB, 0xFF64FFDA, 0xFF1DE9B6, 0xFF00BFA5}};
  return s;
}
const AccentShades& lightBlue() {
  static const AccentShades s{{0xFF80D8FF, 0xFF40C4FF, 0xFF00B0FF, 0xFF0091EA}};
  return s;
}
}  // namespace accents

// Accent swatches are matched first, by their full names; any other name goes through byName and
// takes a decimal shade.
std::optional<QColor> swatchColor(std::string_view swatch, std::string_view shade) {
  if (swatch == "deepPurpleAccent") return accents::deepPurple().shade(shade);
  if (swatch == "blueAccent") return accents::blue().shade(shade);
  if (swatch == "greenAccent") return accents::green().shade(shade);
  if (swatch == "tealAccent") return accents::teal().shade(shade);
  if (swatch == "lightBlueAccent") return accents::lightBlue().shade(shade);
  const ColorShades* s = shades::byName(swatch);
  if (!s) return std::nullopt;
  int level = 0;
  // Only decimal digits are accepted, so "500" gives 500 while "A100" or "5a" gives nothing.
  for (char c : shade) {
    if (c < '0' || c > '9') return std::nullopt;
    level = level * 10 + (c - '0');
  }
  // Checks the same set of levels that ColorShades::shade accepts, so that a bad shade gives
  // nothing here instead of the main shade.
  if (level != 50 && (level < 100 || level > 900 || level % 100 != 0)) return std::nullopt;
  return s->shade(level);
}

// Builds "A" followed by the number, so accent("tealAccent", 400) looks up "A400"; a failed lookup
// gives a default-constructed, invalid QColor.
QColor shades::accent(std::string_view name, int shade) {
  std::string key = "A";
  key += std::to_string(shade);
  return swatchColor(name, key).value_or(QColor());
}

namespace {

// The damage card's labels (white at 80 %) and flat boxes (white at 20 %) over its ground,
// the on-error colour.
const QColor kCardLabel(255, 255, 255, 204);
const QColor kCardFlat(255, 255, 255, 51);

// The first of the swatch's shades from 700 to 900 on which the card's labels read and
// which reads on white itself.
QColor cardGround(const ColorShades& s) {
  // The shades are tried from lightest to deepest, and each must pass two tests: the 80 % white
  // labels must read on it, and it must read on white.
  for (int level : {700, 800, 900}) {
    const QColor c = s.shade(level);
    if (contrastRatio(kCardLabel, c) >= kTextContrast && contrastRatio(c, Qt::white) >= kTextContrast) return c;
  }
  // Shade 900 is returned when none of the three shades passes both tests.
  return s.shade(900);
}

}  // namespace

QColor textOn(const QColor& ground) {
  // Only white is tested; black is chosen whenever white falls short, without its own ratio being
  // checked.
  return contrastRatio(Qt::white, ground) >= kTextContrast ? QColor(Qt::white) : QColor(Qt::black);
}

QColor laidOver(const QColor& colour, const QColor& ground) {
  return QColor::fromRgba(colour::laidOver(colour.rgba(), ground.rgba()));
}

double contrastRatio(const QColor& text, const QColor& ground) {
  return colour::contrastRatio(text.rgba(), ground.rgba());
}

QColor readableOn(const QColor& text, const QColor& ground, double least) {
  return QColor::fromRgba(colour::readableOn(text.rgba(), ground.rgba(), least));
}

ThemeColors ThemeColors::fallback() {
  ThemeColors t;
  t.primary = shades::blue().main();
  t.onPrimary = textOn(t.primary);
  t.secondary = shades::blue().main();
  t.onSecondary = textOn(t.secondary);
  t.error = shades::red().shade(700);
  // Drawn on white and under white texts, as the element themes' is.
  t.onError = cardGround(shades::blue());
  t.background = Qt::white;
  t.onBackground = Qt::black;
  t.surface = Qt::white;
  t.onSurface = Qt::black;
  t.isFallback = true;
  return t;
}

// The secondary colour is the light shade 100, so its text is fixed to black, and onBackground is
// the lightest shade, 50.
ThemeColors ThemeColors::fromShades(const ColorShades& s) {
  ThemeColors t;
  t.primary = s.main();
  t.onPrimary = textOn(t.primary);
  t.secondary = s.shade(100);
  t.onSecondary = Qt::black;
  // Every element theme takes yellow's main shade as its error colour, whatever its own swatch.
  t.error = shades::yellow().main();
  t.onError = cardGround(s);
  t.background = Qt::white;
  t.onBackground = s.shade(50);
  t.surface = Qt::white;
  t.onSurface = Qt::black;
  return t;
}

CardColours cardColours(const ThemeColors& t) {
  CardColours c;
  c.ground = t.onError;
  // Each ground is built on the one before it: the flat box is white at 20 % over the card ground,
  // and the tag box is white at 80 % over the flat box.
  c.flatGround = laidOver(kCardFlat, c.ground);
  c.tagGround = laidOver(kCardLabel, c.flatGround);
  const QColor faint(255, 255, 255, 128);
  // Each text colour goes through readableOn at the default kTextContrast, so a translucent label
  // can come back more opaque, or shifted, on a ground where it would not read.
  c.text = readableOn(Qt::white, c.ground);
  c.label = readableOn(kCardLabel, c.ground);
  c.faint = readableOn(faint, c.ground);
  c.flatText = readableOn(Qt::white, c.flatGround);
  c.flatLabel = readableOn(kCardLabel, c.flatGround);
  c.flatFaint = readableOn(faint, c.flatGround);
  // The tag's text is the card ground colour itself, drawn on the near-white tag box.
  c.tagText = readableOn(t.onError, c.tagGround);
  return c;
}

// Each entry pairs a text colour with its ground, derived the way cardColours and the ThemeColors
// helpers derive them, so each pair can be checked with contrastRatio.
std::vector<TextRole> textRoles(const ThemeColors& t) {
  const CardColours card = cardColours(t);
  return {
      {"on primary (buttons, confirmation bars, floating button)", t.onPrimary, t.primary},
      {"on secondary (app bar)", t.onSecondary, t.secondary},
      {"on surface", t.onSurface, t.surface},
      {"on error on the background (analysis pairs, UID hint)", t.onError, t.background},
      {"primary text on the background (links, badges)", t.primaryText(), t.background},
      {"tinted button", textOn(t.tintedGround()), t.tintedGround()},
      {"card text", card.text, card.ground},
      {"card label", card.label, card.ground},
      {"card small print", card.faint, card.ground},
      {"card text in a flat box", card.flatText, card.flatGround},
      {"card label in a flat box", card.flatLabel, card.flatGround},
      {"card small print in a flat box", card.flatFaint, card.flatGround},
      {"card tag", card.tagText, card.tagGround},
  };
}

QColor ThemeColors::primaryText() const { return readableOn(primary, background); }

// Alpha 70 of 255 is about 27 %; laidOver composites it onto the secondary colour, giving an
// opaque colour.
QColor ThemeColors::tintedGround() const {
  QColor c = primary;
  c.setAlpha(70);
  return laidOver(c, secondary);
}

// Window, WindowText and Button are the roles that the scroll bar cache keys on; roles not set
// here keep the values of a default-constructed QPalette.
QPalette ThemeColors::palette() const {
  QPalette p;
  p.setColor(QPalette::Window, background);
  p.setColor(QPalette::WindowText, onSurface);
  p.setColor(QPalette::Base, surface);
  p.setColor(QPalette::AlternateBase, secondary);
  p.setColor(QPalette::Text, onSurface);
  p.setColor(QPalette::Button, surface);
  p.setColor(QPalette::ButtonText, onSurface);
  p.setColor(QPalette::Highlight, primary);
  p.setColor(QPalette::HighlightedText, onPrimary);
  p.setColor(QPalette::Link, primaryText());
  p.setColor(QPalette::ToolTipBase, surface);
  p.setColor(QPalette::ToolTipText, onSurface);
  return p;
}

const ColorShades* shadesForThemeId(int id) {
  switch (id) {
    case 1: return &shades::green();
    case 2: return &shades::brown();
    case 3: return &shades::lightBlue();
    case 4: return &shades::red();
    case 5: return &shades::blue();
    case 6: return &shades::purple();
    case 7: return &shades::lightGreen();
    case 8: return &shades::grey();
    default: return nullptr;
  }
}

std::optional<ThemeColors> themeForId(int id) {
  if (const ColorShades* s = shadesForThemeId(id)) return ThemeColors::fromShades(*s);
  return std::nullopt;
}

namespace {

// A function-local static, so the slot exists before any switcher is built, whatever the order of
// static initialisation.
ThemeSwitcher*& slot() {
  static ThemeSwitcher* switcher = nullptr;
  return switcher;
}

}  // namespace

ThemeSwitcher::ThemeSwitcher(Preferences* prefs, QObject* parent) : QObject(parent), prefs_(prefs) {}

// When no switcher is set, or setInstance(nullptr) has cleared it, the slot points to one switcher
// made on first need and never deleted; later resets reuse that same switcher.
ThemeSwitcher& ThemeSwitcher::instance() {
  auto& s = slot();
  if (!s) {
    static ThemeSwitcher* fallback = new ThemeSwitcher();  // lives for the whole run
    s = fallback;
  }
  return *s;
}

void ThemeSwitcher::setInstance(ThemeSwitcher* switcher) { slot() = switcher; }

// A switcher without its own preferences uses the shared Preferences instance.
Preferences& ThemeSwitcher::prefs() const { return prefs_ ? *prefs_ : Preferences::instance(); }

void ThemeSwitcher::restore() {
  // When nothing is stored, the current theme stays as it is.
  if (const auto id = prefs().selectedThemeId()) apply(*id);
}

void ThemeSwitcher::setThemeId(int id) {
  apply(id);
  // Each write rewrites the preferences file: none when it already holds the id.
  if (prefs().selectedThemeId() != id) prefs().setSelectedThemeId(id);
}

// Each channel is x + (y − x)·t rounded, so red going from 0 to 255 at t = 0.5 gives 128;
// isFallback is taken from `to`.
ThemeColors blendColors(const ThemeColors& from, const ThemeColors& to, double t) {
  const auto mix = [t](const QColor& a, const QColor& b) {
    const auto channel = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()),
                  channel(a.alpha(), b.alpha()));
  };
  ThemeColors c = to;
  c.primary = mix(from.primary, to.primary);
  c.onPrimary = mix(from.onPrimary, to.onPrimary);
  c.secondary = mix(from.secondary, to.secondary);
  c.onSecondary = mix(from.onSecondary, to.onSecondary);
  c.error = mix(from.error, to.error);
  c.onError = mix(from.onError, to.onError);
  c.background = mix(from.background, to.background);
  c.onBackground = mix(from.onBackground, to.onBackground);
  c.surface = mix(from.surface, to.surface);
  c.onSurface = mix(from.onSurface, to.onSurface);
  return c;
}

void ThemeSwitcher::apply(int id) {
  ThemeColors colors = themeForId(id).value_or(ThemeColors::fallback());
  // Returns only when both the id and the colours match, so ids 0 and 9, which both give the
  // fallback colours, still emit themeChanged.
  if (id == id_ && colors == colors_) return;  // nothing to restyle
  id_ = id;
  colors_ = std::move(colors);
  // The blend starts from what is on screen, which is itself a mix partway through a blend, so a
  // switch made during a blend carries on from the shown colours instead of jumping.
  from_ = shown_;
  emit themeChanged(id);
  // With no transition, a running blend is stopped so that its later steps cannot overwrite the
  // new colours, and showBlend(1) shows colors_ at once.
  if (transition_.count() <= 0) {
    if (blend_) blend_->stop();
    showBlend(1);
    return;
  }
  // The animation is made once and reused; its values from 0 to 1 drive showBlend.
  if (!blend_) {
    blend_ = new QVariantAnimation(this);
    blend_->setStartValue(0.0);
    blend_->setEndValue(1.0);
    connect(blend_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { showBlend(v.toDouble()); });
  }
  blend_->stop();
  blend_->setDuration(static_cast<int>(transition_.count()));
  // share_ drops below 1 at once, so blendEnds reports the blend even before the first animation
  // step arrives.
  share_ = 0;
  blend_->start();
}

std::optional<std::pair<QColor, QColor>> ThemeSwitcher::blendEnds(const QColor& shown) const {
  if (share_ >= 1) return std::nullopt;
  // Pointers to the ten colour members, so that one loop can compare each role of shown_ with the
  // given colour.
  static constexpr QColor ThemeColors::*kRoles[] = {
      &ThemeColors::primary, &ThemeColors::onPrimary, &ThemeColors::secondary,  &ThemeColors::onSecondary,
      &ThemeColors::error,   &ThemeColors::onError,   &ThemeColors::background, &ThemeColors::onBackground,
      &ThemeColors::surface, &ThemeColors::onSurface};
  std::optional<std::pair<QColor, QColor>> ends;
  for (QColor ThemeColors::*role : kRoles) {
    // Several roles can show the same colour; they are merged only when all of them move between
    // the same pair, so two roles that are white on screen but head to different colours give
    // nothing.
    if (shown_.*role != shown) continue;
    const std::pair<QColor, QColor> these{from_.*role, colors_.*role};
    if (ends && *ends != these) return std::nullopt;
    ends = these;
  }
  // A colour that no role shows is not blending, so it is the same at both ends.
  if (!ends) ends.emplace(shown, shown);
  return ends;
}

void ThemeSwitcher::showBlend(double t) {
  // Clamped so that an animation value past 1 still reads as a finished blend.
  share_ = std::min(t, 1.0);
  // At t ≥ 1 the target colours are used exactly, rather than a rounded blend of them.
  ThemeColors shown = t >= 1 ? colors_ : blendColors(from_, colors_, t);
  // No signal is emitted when a step rounds to the colours already shown.
  if (shown == shown_) return;
  shown_ = std::move(shown);
  emit shownColorsChanged();
}

}  // namespace talmora
