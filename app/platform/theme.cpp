#include "platform/theme.h"

#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/preferences.h"

namespace talmora {

QColor ColorShades::shade(int level) const {
  if (level == 50) return QColor::fromRgb(shades[0]);
  if (level >= 100 && level <= 900 && level % 100 == 0) return QColor::fromRgb(shades[level / 100]);
  return QColor::fromRgb(shades[5]);
}

namespace shades {

#define TALMORA_SHADES(name, ...)              \
  const ColorShades& name() {                  \
    static const ColorShades s{{__VA_ARGS__}}; \
    return s;                                  \
  }

TALMORA_SHADES(green, 0xFFE8F5E9, 0xFFC8E6C9, 0xFFA5D6A7, 0xFF81C784, 0xFF66BB6A, 0xFF4CAF50, 0xFF43A047, 0xFF388E3C,
               0xFF2E7D32, 0xFF1B5E20)
TALMORA_SHADES(brown, 0xFFEFEBE9, 0xFFD7CCC8, 0xFFBCAAA4, 0xFFA1887F, 0xFF8D6E63, 0xFF795548, 0xFF6D4C41, 0xFF5D4037,
               0xFF4E342E, 0xFF3E2723)
TALMORA_SHADES(lightBlue, 0xFFE1F5FE, 0xFFB3E5FC, 0xFF81D4FA, 0xFF4FC3F7, 0xFF29B6F6, 0xFF03A9F4, 0xFF039BE5,
               0xFF0288D1, 0xFF0277BD, 0xFF01579B)
TALMORA_SHADES(red, 0xFFFFEBEE, 0xFFFFCDD2, 0xFFEF9A9A, 0xFFE57373, 0xFFEF5350, 0xFFF44336, 0xFFE53935, 0xFFD32F2F,
               0xFFC62828, 0xFFB71C1C)
TALMORA_SHADES(blue, 0xFFE3F2FD, 0xFFBBDEFB, 0xFF90CAF9, 0xFF64B5F6, 0xFF42A5F5, 0xFF2196F3, 0xFF1E88E5, 0xFF1976D2,
               0xFF1565C0, 0xFF0D47A1)
TALMORA_SHADES(purple, 0xFFF3E5F5, 0xFFE1BEE7, 0xFFCE93D8, 0xFFBA68C8, 0xFFAB47BC, 0xFF9C27B0, 0xFF8E24AA, 0xFF7B1FA2,
               0xFF6A1B9A, 0xFF4A148C)
TALMORA_SHADES(lightGreen, 0xFFF1F8E9, 0xFFDCEDC8, 0xFFC5E1A5, 0xFFAED581, 0xFF9CCC65, 0xFF8BC34A, 0xFF7CB342,
               0xFF689F38, 0xFF558B2F, 0xFF33691E)
TALMORA_SHADES(grey, 0xFFFAFAFA, 0xFFF5F5F5, 0xFFEEEEEE, 0xFFE0E0E0, 0xFFBDBDBD, 0xFF9E9E9E, 0xFF757575, 0xFF616161,
               0xFF424242, 0xFF212121)
TALMORA_SHADES(yellow, 0xFFFFFDE7, 0xFFFFF9C4, 0xFFFFF59D, 0xFFFFF176, 0xFFFFEE58, 0xFFFFEB3B, 0xFFFDD835, 0xFFFBC02D,
               0xFFF9A825, 0xFFF57F17)

TALMORA_SHADES(indigo, 0xFFE8EAF6, 0xFFC5CAE9, 0xFF9FA8DA, 0xFF7986CB, 0xFF5C6BC0, 0xFF3F51B5, 0xFF3949AB, 0xFF303F9F,
               0xFF283593, 0xFF1A237E)
TALMORA_SHADES(amber, 0xFFFFF8E1, 0xFFFFECB3, 0xFFFFE082, 0xFFFFD54F, 0xFFFFCA28, 0xFFFFC107, 0xFFFFB300, 0xFFFFA000,
               0xFFFF8F00, 0xFFFF6F00)

TALMORA_SHADES(pink, 0xFFFCE4EC, 0xFFF8BBD0, 0xFFF48FB1, 0xFFF06292, 0xFFEC407A, 0xFFE91E63, 0xFFD81B60, 0xFFC2185B,
               0xFFAD1457, 0xFF880E4F)
TALMORA_SHADES(blueGrey, 0xFFECEFF1, 0xFFCFD8DC, 0xFFB0BEC5, 0xFF90A4AE, 0xFF78909C, 0xFF607D8B, 0xFF546E7A, 0xFF455A64,
               0xFF37474F, 0xFF263238)
TALMORA_SHADES(teal, 0xFFE0F2F1, 0xFFB2DFDB, 0xFF80CBC4, 0xFF4DB6AC, 0xFF26A69A, 0xFF009688, 0xFF00897B, 0xFF00796B,
               0xFF00695C, 0xFF004D40)
TALMORA_SHADES(deepPurple, 0xFFEDE7F6, 0xFFD1C4E9, 0xFFB39DDB, 0xFF9575CD, 0xFF7E57C2, 0xFF673AB7, 0xFF5E35B1,
               0xFF512DA8, 0xFF4527A0, 0xFF311B92)
TALMORA_SHADES(orange, 0xFFFFF3E0, 0xFFFFE0B2, 0xFFFFCC80, 0xFFFFB74D, 0xFFFFA726, 0xFFFF9800, 0xFFFB8C00, 0xFFF57C00,
               0xFFEF6C00, 0xFFE65100)
TALMORA_SHADES(cyan, 0xFFE0F7FA, 0xFFB2EBF2, 0xFF80DEEA, 0xFF4DD0E1, 0xFF26C6DA, 0xFF00BCD4, 0xFF00ACC1, 0xFF0097A7,
               0xFF00838F, 0xFF006064)

#undef TALMORA_SHADES

const ColorShades* byName(std::string_view name) {
  if (name == "green") return &green();
  if (name == "brown") return &brown();
  if (name == "lightBlue") return &lightBlue();
  if (name == "red") return &red();
  if (name == "blue") return &blue();
  if (name == "purple") return &purple();
  if (name == "lightGreen") return &lightGreen();
  if (name == "grey") return &grey();
  if (name == "yellow") return &yellow();
  if (name == "indigo") return &indigo();
  if (name == "pink") return &pink();
  if (name == "blueGrey") return &blueGrey();
  if (name == "teal") return &teal();
  if (name == "amber") return &amber();
  if (name == "deepPurple") return &deepPurple();
  if (name == "orange") return &orange();
  if (name == "cyan") return &cyan();
  return nullptr;
}

}  // namespace shades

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

std::optional<QColor> swatchColor(std::string_view swatch, std::string_view shade) {
  if (swatch == "deepPurpleAccent") return accents::deepPurple().shade(shade);
  if (swatch == "blueAccent") return accents::blue().shade(shade);
  if (swatch == "greenAccent") return accents::green().shade(shade);
  if (swatch == "tealAccent") return accents::teal().shade(shade);
  if (swatch == "lightBlueAccent") return accents::lightBlue().shade(shade);
  const ColorShades* s = shades::byName(swatch);
  if (!s) return std::nullopt;
  int level = 0;
  for (char c : shade) {
    if (c < '0' || c > '9') return std::nullopt;
    level = level * 10 + (c - '0');
  }
  if (level != 50 && (level < 100 || level > 900 || level % 100 != 0)) return std::nullopt;
  return s->shade(level);
}

QColor shades::accent(std::string_view name, int shade) {
  std::string key = "A";
  key += std::to_string(shade);
  return swatchColor(name, key).value_or(QColor());
}

namespace {

double channel(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

double luminance(const QColor& c) {
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

QColor mixed(const QColor& a, const QColor& b, double k) {
  return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * k),
                          static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * k),
                          static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * k));
}

// The damage card's labels (white at 80 %) and flat boxes (white at 20 %) over its ground,
// the on-error colour.
const QColor kCardLabel(255, 255, 255, 204);
const QColor kCardFlat(255, 255, 255, 51);

// The first of the swatch's shades from 700 to 900 on which the card's labels read and
// which reads on white itself.
QColor cardGround(const ColorShades& s) {
  for (int level : {700, 800, 900}) {
    const QColor c = s.shade(level);
    if (contrastRatio(kCardLabel, c) >= kTextContrast && contrastRatio(c, Qt::white) >= kTextContrast) return c;
  }
  return s.shade(900);
}

}  // namespace

QColor textOn(const QColor& ground) {
  return contrastRatio(Qt::white, ground) >= kTextContrast ? QColor(Qt::white) : QColor(Qt::black);
}

QColor laidOver(const QColor& colour, const QColor& ground) {
  if (colour.alpha() == 255) return colour;
  return mixed(ground, QColor(colour.red(), colour.green(), colour.blue()), colour.alphaF());
}

double contrastRatio(const QColor& text, const QColor& ground) {
  const double a = luminance(laidOver(text, ground)) + 0.05;
  const double b = luminance(ground) + 0.05;
  return std::max(a, b) / std::min(a, b);
}

QColor readableOn(const QColor& text, const QColor& ground) {
  QColor c = text;
  while (contrastRatio(c, ground) < kTextContrast && c.alpha() < 255) c.setAlpha(std::min(255, c.alpha() + 13));
  if (contrastRatio(c, ground) >= kTextContrast) return c;
  // Towards black on a light ground, towards white on a dark one; one of them always reads.
  const QColor end = contrastRatio(Qt::black, ground) >= contrastRatio(Qt::white, ground) ? Qt::black : Qt::white;
  for (int step = 1; step <= 20; ++step) {
    const QColor m = mixed(c, end, step / 20.0);
    if (contrastRatio(m, ground) >= kTextContrast) return m;
  }
  return end;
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

ThemeColors ThemeColors::fromShades(const ColorShades& s) {
  ThemeColors t;
  t.primary = s.main();
  t.onPrimary = textOn(t.primary);
  t.secondary = s.shade(100);
  t.onSecondary = Qt::black;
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
  c.flatGround = laidOver(kCardFlat, c.ground);
  c.tagGround = laidOver(kCardLabel, c.flatGround);
  const QColor faint(255, 255, 255, 128);
  c.text = readableOn(Qt::white, c.ground);
  c.label = readableOn(kCardLabel, c.ground);
  c.faint = readableOn(faint, c.ground);
  c.flatText = readableOn(Qt::white, c.flatGround);
  c.flatLabel = readableOn(kCardLabel, c.flatGround);
  c.flatFaint = readableOn(faint, c.flatGround);
  c.tagText = readableOn(t.onError, c.tagGround);
  return c;
}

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

QColor ThemeColors::tintedGround() const {
  QColor c = primary;
  c.setAlpha(70);
  return laidOver(c, secondary);
}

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

ThemeSwitcher*& slot() {
  static ThemeSwitcher* switcher = nullptr;
  return switcher;
}

}  // namespace

ThemeSwitcher::ThemeSwitcher(Preferences* prefs, QObject* parent) : QObject(parent), prefs_(prefs) {}

ThemeSwitcher& ThemeSwitcher::instance() {
  auto& s = slot();
  if (!s) {
    static ThemeSwitcher* fallback = new ThemeSwitcher();  // lives for the whole run
    s = fallback;
  }
  return *s;
}

void ThemeSwitcher::setInstance(ThemeSwitcher* switcher) { slot() = switcher; }

Preferences& ThemeSwitcher::prefs() const { return prefs_ ? *prefs_ : Preferences::instance(); }

void ThemeSwitcher::restore() {
  if (const auto id = prefs().selectedThemeId()) apply(*id);
}

void ThemeSwitcher::setThemeId(int id) {
  apply(id);
  // Each write rewrites the preferences file: none when it already holds the id.
  if (prefs().selectedThemeId() != id) prefs().setSelectedThemeId(id);
}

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
  if (id == id_ && colors == colors_) return;  // nothing to restyle
  id_ = id;
  colors_ = std::move(colors);
  from_ = shown_;
  emit themeChanged(id);
  if (transition_.count() <= 0) {
    if (blend_) blend_->stop();
    showBlend(1);
    return;
  }
  if (!blend_) {
    blend_ = new QVariantAnimation(this);
    blend_->setStartValue(0.0);
    blend_->setEndValue(1.0);
    connect(blend_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { showBlend(v.toDouble()); });
  }
  blend_->stop();
  blend_->setDuration(static_cast<int>(transition_.count()));
  share_ = 0;
  blend_->start();
}

std::optional<std::pair<QColor, QColor>> ThemeSwitcher::blendEnds(const QColor& shown) const {
  if (share_ >= 1) return std::nullopt;
  static constexpr QColor ThemeColors::*kRoles[] = {
      &ThemeColors::primary, &ThemeColors::onPrimary, &ThemeColors::secondary,  &ThemeColors::onSecondary,
      &ThemeColors::error,   &ThemeColors::onError,   &ThemeColors::background, &ThemeColors::onBackground,
      &ThemeColors::surface, &ThemeColors::onSurface};
  std::optional<std::pair<QColor, QColor>> ends;
  for (QColor ThemeColors::*role : kRoles) {
    if (shown_.*role != shown) continue;
    const std::pair<QColor, QColor> these{from_.*role, colors_.*role};
    if (ends && *ends != these) return std::nullopt;
    ends = these;
  }
  if (!ends) ends.emplace(shown, shown);
  return ends;
}

void ThemeSwitcher::showBlend(double t) {
  share_ = std::min(t, 1.0);
  ThemeColors shown = t >= 1 ? colors_ : blendColors(from_, colors_, t);
  if (shown == shown_) return;
  shown_ = std::move(shown);
  emit shownColorsChanged();
}

}  // namespace talmora
