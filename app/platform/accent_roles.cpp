#include "platform/accent_roles.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDial>
#include <QEvent>
#include <QFocusFrame>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMetaClassInfo>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRubberBand>
#include <QSlider>
#include <QTabBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>

namespace talmora {

namespace {

// `withFocus`: a text field or a drop-down, which the style draws in the accents only with
// focus (its frame), with selected text (a field) or with its list open (a drop-down).
enum class Draws { never, always, labelText, toolButton, withFocus };

Draws drawsByClass(const QMetaObject* m) {
  static QHash<const QMetaObject*, Draws> known;
  if (const auto it = known.constFind(m); it != known.cend()) return *it;
  Draws d = Draws::never;
  static const std::array<const QMetaObject*, 14> kStyled{&QAbstractSpinBox::staticMetaObject,
                                                          &QTextEdit::staticMetaObject,
                                                          &QPlainTextEdit::staticMetaObject,
                                                          &QAbstractItemView::staticMetaObject,
                                                          &QTabBar::staticMetaObject,
                                                          &QSlider::staticMetaObject,
                                                          &QDial::staticMetaObject,
                                                          &QProgressBar::staticMetaObject,
                                                          &QAbstractButton::staticMetaObject,
                                                          &QGroupBox::staticMetaObject,
                                                          &QMenu::staticMetaObject,
                                                          &QMenuBar::staticMetaObject,
                                                          &QFocusFrame::staticMetaObject,
                                                          &QRubberBand::staticMetaObject};
  const int info = m->indexOfClassInfo("accentRoles");
  if (info >= 0 && qstrcmp(m->classInfo(info).value(), "none") == 0) {
    d = Draws::never;
  } else if (m->inherits(&QLabel::staticMetaObject)) {
    d = Draws::labelText;
  } else if (m->inherits(&QToolButton::staticMetaObject)) {
    d = Draws::toolButton;
  } else if (m->inherits(&QLineEdit::staticMetaObject) || m->inherits(&QComboBox::staticMetaObject)) {
    d = Draws::withFocus;
  } else {
    for (const QMetaObject* s : kStyled)
      if (m->inherits(s)) d = Draws::always;
  }
  known.insert(m, d);
  return d;
}

}  // namespace

bool drawsAccentRoles(const QWidget* w) {
  switch (drawsByClass(w->metaObject())) {
    case Draws::never: return false;
    case Draws::always:
    case Draws::withFocus: return true;
    case Draws::toolButton:
      // The style draws the highlight only as a keyboard focus frame.
      return w->focusPolicy() != Qt::NoFocus;
    case Draws::labelText: break;
  }
  // A label shows the highlight on selected text and the link colour in rich text.
  const auto* label = static_cast<const QLabel*>(w);
  if (label->textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable))
    return true;
  switch (label->textFormat()) {
    case Qt::PlainText: return false;
    case Qt::AutoText: return Qt::mightBeRichText(label->text());
    default: return true;
  }
}

bool showsAccentsNow(const QWidget* w) {
  if (drawsByClass(w->metaObject()) != Draws::withFocus || w->hasFocus()) return true;
  if (const auto* field = qobject_cast<const QLineEdit*>(w)) return field->hasSelectedText();
  const auto* box = static_cast<const QComboBox*>(w);
  if (box->isEditable()) return true;
  // Its list, once made, is a window among its children (view() would make one).
  for (const QObject* o : box->children()) {
    const auto* list = o->isWidgetType() ? static_cast<const QWidget*>(o) : nullptr;
    if (list && list->isWindow() && list->isVisible()) return true;
  }
  return false;
}

QPalette withoutAccentRoles(const QPalette& palette) {
  QPalette p;
  for (int r = 0; r < QPalette::NColorRoles; ++r) {
    const auto role = QPalette::ColorRole(r);
    if (std::find(kAccentRoles.begin(), kAccentRoles.end(), role) != kAccentRoles.end()) continue;
    for (int g = 0; g < QPalette::NColorGroups; ++g) {
      const auto group = QPalette::ColorGroup(g);
      if (!palette.isBrushSet(group, role)) continue;
      p.setBrush(group, role, palette.brush(group, role));
    }
  }
  return p;
}

AccentRoles::AccentRoles(QWidget* window) : QObject(window), window_(window) { qApp->installEventFilter(this); }

AccentRoles::~AccentRoles() { qApp->removeEventFilter(this); }

void AccentRoles::apply(const QPalette& theme) {
  theme_ = theme;
  applied_ = true;
  if (window_ && window_->isVisible()) applyUnder(window_);
}

void AccentRoles::applyUnder(QWidget* w) {
  if (drawsAccentRoles(w)) {
    if (showsAccentsNow(w)) give(w);  // else before its next paint
    return;                           // those under it inherit them
  }
  for (QObject* o : w->children()) {
    if (!o->isWidgetType()) continue;
    auto* child = static_cast<QWidget*>(o);
    // A hidden widget takes them when it shows.
    if (child->isWindow() || !child->isVisible() || child->testAttribute(Qt::WA_StyleSheet)) continue;
    applyUnder(child);
  }
}

void AccentRoles::give(QWidget* w) {
  QPalette p = w->palette();
  bool current = true;
  for (QPalette::ColorRole role : kAccentRoles) {
    for (int g = 0; g < QPalette::NColorGroups; ++g) {
      const auto group = QPalette::ColorGroup(g);
      const QBrush& b = theme_.brush(group, role);
      if (p.isBrushSet(group, role) && p.brush(group, role) == b) continue;
      p.setBrush(group, role, b);
      current = false;
    }
  }
  if (!current) w->setPalette(p);
}

bool AccentRoles::eventFilter(QObject* watched, QEvent* event) {
  // Every widget shows before it paints: new ones, moved ones, and those hidden at the
  // last change take the accents then. A field or drop-down, which shows them only with
  // focus, a selection or its list open, takes them before it paints (it paints anew when
  // focus or a selection comes) and when its list shows.
  const QEvent::Type t = event->type();
  if ((t != QEvent::Show && t != QEvent::Paint) || !applied_ || !window_ || !watched->isWidgetType()) return false;
  auto* w = static_cast<QWidget*>(watched);
  // Paints come by the hundred: only a field's or a drop-down's is looked at further.
  if (t == QEvent::Paint && drawsByClass(w->metaObject()) != Draws::withFocus) return false;
  // A drop-down's list opening: the drop-down takes them first, and its list with it.
  if (t == QEvent::Show && w->isWindow() && w->parentWidget() &&
      drawsByClass(w->parentWidget()->metaObject()) == Draws::withFocus)
    w = w->parentWidget();
  if (w->isWindow() || w->testAttribute(Qt::WA_StyleSheet) || !drawsAccentRoles(w)) return false;
  for (const QWidget* up = w->parentWidget(); up && !up->testAttribute(Qt::WA_StyleSheet); up = up->parentWidget()) {
    if (up->isWindow()) {
      if (up == window_) give(w);
      break;
    }
    // Inside a widget that holds them (a spin box's field), it inherits them: set on its
    // own, they would stay when the holder takes new ones.
    if (drawsAccentRoles(up)) break;
  }
  return false;
}

}  // namespace talmora
