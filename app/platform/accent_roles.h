#pragma once

#include <QObject>
#include <QPalette>
#include <QPointer>

#include <array>

class QWidget;

namespace talmora {

// The palette roles a theme changes: highlight, alternate base and link.
inline constexpr std::array<QPalette::ColorRole, 3> kAccentRoles{QPalette::Highlight, QPalette::AlternateBase,
                                                                 QPalette::Link};

// Whether a widget draws an accent role: through the style (inputs, item views, buttons,
// tab bars, sliders, focus frames; not a tool button that never takes focus) or as
// selected or rich text. A class of ours that derives from one of these but paints itself
// says so with Q_CLASSINFO("accentRoles", "none").
bool drawsAccentRoles(const QWidget* w);

// Whether `w`, which draws the accent roles, shows them in its present state: a text field
// shows them only with focus or selected text, a drop-down with focus or its list open.
bool showsAccentsNow(const QWidget* w);

// The palette without the accent roles: what every widget of a window inherits.
QPalette withoutAccentRoles(const QPalette& palette);

// Carries a palette's accent roles to the widgets of one window that draw them, instead of
// to every widget of the window: a new theme then restyles and repaints a few widgets,
// not all of them. Hidden widgets, and widgets made or moved in later, take the current
// roles when they show; a text field or drop-down that does not show them now takes them
// before it next paints or opens its list.
class AccentRoles : public QObject {
  Q_OBJECT
public:
  explicit AccentRoles(QWidget* window);
  ~AccentRoles() override;

  // Gives the accent roles of `theme` to every shown widget of the window that draws them.
  void apply(const QPalette& theme);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // To `w` when it draws them, else to the shown ones under it; windows and style-sheet
  // widgets, whose palettes the window does not reach, are left out.
  void applyUnder(QWidget* w);
  // Sets the roles on `w`, unless it holds them already.
  void give(QWidget* w);

  QPointer<QWidget> window_;
  QPalette theme_;
  bool applied_ = false;
};

}  // namespace talmora
