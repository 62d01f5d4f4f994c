#pragma once

#include <QColor>
#include <QObject>
#include <QPalette>

#include <array>
#include <chrono>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "colour/colour.h"

class QVariantAnimation;

namespace talmora {

class Preferences;

// A colour with its ten shades 50, 100, 200, ..., 900; the main shade is 500.
struct ColorShades {
  std::array<QRgb, 10> shades;

  QColor main() const { return shade(500); }
  // 50, 100, ..., 900; any other value gives the main shade.
  QColor shade(int level) const;
};

namespace shades {
const ColorShades& green();
const ColorShades& brown();
const ColorShades& lightBlue();
const ColorShades& red();
const ColorShades& blue();
const ColorShades& purple();
const ColorShades& lightGreen();
const ColorShades& grey();
const ColorShades& yellow();
const ColorShades& indigo();
const ColorShades& pink();
const ColorShades& blueGrey();
const ColorShades& teal();
const ColorShades& amber();
const ColorShades& deepPurple();
const ColorShades& orange();
const ColorShades& cyan();
// An accent hue ("greenAccent", "tealAccent", "lightBlueAccent", "blueAccent", ...) at
// shade 100, 200, 400 or 700; invalid for an unknown name or shade.
QColor accent(std::string_view name, int shade);
// By colour name ("green", "lightBlue", ...); nullptr for an unknown name.
const ColorShades* byName(std::string_view name);
}  // namespace shades

// An accent colour with its four shades A100, A200, A400 and A700.
struct AccentShades {
  std::array<QRgb, 4> shades;
  // "A100", "A200", "A400", "A700"; nothing for any other name.
  std::optional<QColor> shade(std::string_view name) const;
};

namespace accents {
const AccentShades& deepPurple();
const AccentShades& blue();
const AccentShades& green();
const AccentShades& teal();
const AccentShades& lightBlue();
}  // namespace accents

// A colour by swatch and shade name: ("amber", "100"), ("green", "500"),
// ("deepPurpleAccent", "A200"); nothing for an unknown swatch or shade.
std::optional<QColor> swatchColor(std::string_view swatch, std::string_view shade);

// The least contrast a text keeps against its ground, and a large text.
using colour::kLargeTextContrast;
using colour::kTextContrast;

// The contrast ratio (1 to 21) of `text` drawn on `ground`; a translucent text counts as
// laid over the ground.
double contrastRatio(const QColor& text, const QColor& ground);
// `text` where it reaches `least` on `ground`; else the closest colour that does: a
// translucent text made more opaque, then darker on a light ground or lighter on a dark one.
QColor readableOn(const QColor& text, const QColor& ground, double least = kTextContrast);
// White where white text reads on `ground`, else black.
QColor textOn(const QColor& ground);
// `colour` laid over an opaque `ground`.
QColor laidOver(const QColor& colour, const QColor& ground);

// The colour roles of a theme. The on-colours read on the grounds they are drawn on: on
// primary is white where white reads on the primary colour, else black; on error (texts
// on the white ground, and the damage card's ground under white texts) is the deepest it
// needs to be.
struct ThemeColors {
  QColor primary, onPrimary;
  QColor secondary, onSecondary;
  QColor error, onError;
  QColor background, onBackground;
  QColor surface, onSurface;
  bool isFallback = false;

  // The plain light theme used when no element theme applies.
  static ThemeColors fallback();
  // An element's theme built from its swatch.
  static ThemeColors fromShades(const ColorShades& s);
  QPalette palette() const;
  // The primary colour as a text on the background (links, badges): deepened where the
  // primary colour itself would not read.
  QColor primaryText() const;
  // The ground of the character panel's tinted buttons: the primary colour at 27 % over
  // the secondary colour.
  QColor tintedGround() const;

  bool operator==(const ThemeColors&) const = default;
};

// The damage card's colours: its ground is the theme's on-error colour, its boxes are
// raised (the ground) or flat (white at 20 % over it). Labels are white at 80 %, small
// print at 50 %, each more opaque where that would not read.
struct CardColours {
  QColor ground, flatGround, tagGround;
  QColor text, label, faint;              // on the ground
  QColor flatText, flatLabel, flatFaint;  // in a flat box
  QColor tagText;                         // on a tag's white box
};
CardColours cardColours(const ThemeColors& t);

// A text colour of a theme on the ground it is drawn on.
struct TextRole {
  const char* name;
  QColor text;
  QColor ground;
};
// Every pair of text and ground that the program draws with the theme's colours.
std::vector<TextRole> textRoles(const ThemeColors& t);

// Theme ids run 1..8 in element order: anemo, geo, cryo, pyro, hydro, electro, dendro,
// physical. Any other id (0 for the custom element) has no theme of its own.
const ColorShades* shadesForThemeId(int id);
std::optional<ThemeColors> themeForId(int id);

// The colours a share t (0..1) of the way from `from` to `to`, channel by channel.
ThemeColors blendColors(const ThemeColors& from, const ThemeColors& to, double t);

// Holds the current theme id; the chosen id is kept in the preferences. A change can blend
// the shown colours from the old theme to the new one over a set time.
class ThemeSwitcher : public QObject {
  Q_OBJECT
public:
  static constexpr int kDefaultThemeId = 0;

  explicit ThemeSwitcher(Preferences* prefs = nullptr, QObject* parent = nullptr);

  static ThemeSwitcher& instance();
  // Not owned; nullptr restores the default one.
  static void setInstance(ThemeSwitcher* switcher);

  // Switches to the stored id, when one is stored and readable; else the default stays.
  void restore();
  // Switches and stores the id; an id without a theme gives the fallback theme.
  void setThemeId(int id);

  // How long the shown colours take to blend into a new theme's; 0 (the default) shows
  // them at once.
  void setTransition(std::chrono::milliseconds duration) { transition_ = duration; }
  std::chrono::milliseconds transition() const { return transition_; }
  // The running or last blend; nullptr before the first.
  QVariantAnimation* blendAnimation() const { return blend_; }

  int themeId() const { return id_; }
  // The theme's colours, the new ones from the moment of a change.
  const ThemeColors& colors() const { return colors_; }
  // The colours on screen: colors() once a blend is over, the blend's colours while it runs.
  const ThemeColors& shownColors() const { return shown_; }
  // How far the shown colours are from the ones a blend started from to colors(): 1 once
  // it is over (or with none), below while it runs.
  double blendShare() const { return share_; }
  // While a blend runs, the colours a shown colour blends from and to: those of the roles
  // that show it, or the colour itself at both ends when none does; nothing when those
  // roles blend between different colours. Nothing once it is over.
  std::optional<std::pair<QColor, QColor>> blendEnds(const QColor& shown) const;

signals:
  // Only when the id or the colours change, once per change.
  void themeChanged(int id);
  // Each step of a blend, or once for a change shown at once: the surfaces that take the
  // theme's colours repaint in shownColors().
  void shownColorsChanged();

private:
  Preferences& prefs() const;
  void apply(int id);
  void showBlend(double t);

  Preferences* prefs_;
  int id_ = kDefaultThemeId;
  ThemeColors colors_ = ThemeColors::fallback();
  ThemeColors shown_ = ThemeColors::fallback();
  ThemeColors from_ = ThemeColors::fallback();
  double share_ = 1;
  std::chrono::milliseconds transition_{0};
  QVariantAnimation* blend_ = nullptr;
};

}  // namespace talmora
