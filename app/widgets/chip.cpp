#include "widgets/chip.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <cmath>

#include "platform/theme.h"
#include "widgets/paint/view_anchor.h"

namespace talmora {

namespace {

constexpr int kPadX = 12;
constexpr int kPadY = 6;
constexpr int kMinHeight = 32;
constexpr int kMark = 18;  // check mark and its gap
const QColor kDefaultUnselected(0xE0, 0xE0, 0xE0);
const QColor kDefaultSelected(0xBD, 0xBD, 0xBD);
const QColor kInk(0, 0, 0, 222);  // the label and mark where they read on the fill
constexpr int kTextFlags = Qt::TextWordWrap | Qt::AlignVCenter | Qt::AlignLeft;

}  // namespace

Chip::Chip(QWidget* parent) : QAbstractButton(parent) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Fixed);
  sp.setHeightForWidth(true);
  setSizePolicy(sp);
  connect(this, &QAbstractButton::clicked, this, [this] {
    // What the tap changes above the chip must not move it from under the pointer.
    holdInView(this);
    emit tapped();
  });
}

void Chip::setLook(const Look& look) {
  if (look == look_) return;
  const bool resized = look.text != look_.text || look.style != look_.style;
  look_ = look;
  setText(look.text);
  // Each call tells assistive tools of a new name, changed or not.
  if (accessibleName() != look.text) setAccessibleName(look.text);
  if (resized) {
    forgetSizes();
    updateGeometry();
  }
  update();
}

QColor Chip::fill() const {
  if (look_.selected) return look_.selectedFill.isValid() ? look_.selectedFill : kDefaultSelected;
  return look_.unselectedFill.isValid() ? look_.unselectedFill : kDefaultUnselected;
}

int Chip::markWidth() const { return look_.style == Style::filter ? kMark : 0; }

void Chip::forgetSizes() {
  hint_ = QSize();
  hfwWidth_ = -1;
}

QSize Chip::sizeHint() const {
  if (hint_.isValid()) return hint_;
  const QFontMetrics fm(font());
  natural_.set(look_.text, font(), const_cast<Chip*>(this));
  // The advance rounded as QFontMetrics rounds it.
  const int advance =
      natural_.shaped() ? static_cast<int>(std::floor(natural_.advance() + 0.5)) : fm.horizontalAdvance(look_.text);
  int textWidth = advance + 1;
  if (natural_.shaped()) {
    // A last glyph that reaches past its advance sends the last word to a line of its
    // own at the advance alone: the text then takes the width of its ink.
    const int ink = static_cast<int>(std::ceil(natural_.width()));
    if (ink > textWidth) {
      ShapedText oneLine;
      oneLine.set(look_.text, font(), const_cast<Chip*>(this), textWidth);
      if (oneLine.height() > natural_.height() + 0.5) textWidth = ink;
    }
  }
  const int w = textWidth + 2 * kPadX + markWidth();
  hint_ = QSize(w, std::max(kMinHeight, fm.height() + 2 * kPadY));
  return hint_;
}

QSize Chip::minimumSizeHint() const {
  const QFontMetrics fm(font());
  return {2 * kPadX + markWidth() + fm.averageCharWidth() * 4, kMinHeight};
}

int Chip::heightForWidth(int width) const {
  if (width == hfwWidth_) return hfwHeight_;
  const int textWidth = std::max(1, width - 2 * kPadX - markWidth());
  int textHeight = 0;
  wrapped_.set(look_.text, font(), const_cast<Chip*>(this), textWidth);
  if (wrapped_.shaped()) {
    // The whole pixels that the lines cover, centred in a tall box, as the painter measures them.
    constexpr qreal kTall = 100000;
    const qreal top = (kTall - wrapped_.height()) / 2;
    textHeight = static_cast<int>(std::ceil(top + wrapped_.height()) - std::floor(top));
  } else {
    textHeight = QFontMetrics(font()).boundingRect(QRect(0, 0, textWidth, 100000), kTextFlags, look_.text).height();
  }
  hfwWidth_ = width;
  hfwHeight_ = std::max(kMinHeight, textHeight + 2 * kPadY);
  return hfwHeight_;
}

QRect Chip::textRect(const QRect& r) const {
  // The mark's room stands before the text while it shows, and is shared by both sides
  // while it does not.
  const int before = look_.selected ? markWidth() : markWidth() / 2;
  return r.adjusted(kPadX + before, kPadY, -kPadX - (markWidth() - before), -kPadY);
}

void Chip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const double radius = std::min(16.0, box.height() / 2);
  p.setPen(hasFocus() ? QPen(QColor(0, 0, 0, 90), 1) : Qt::NoPen);
  QColor f = fill();
  if (isDown()) f = f.darker(110);
  p.setBrush(f);
  p.drawRoundedRect(box, radius, radius);
  // The fill comes from the data: the label takes the colour that reads on it.
  const QColor ink = readableOn(kInk, laidOver(f, palette().color(QPalette::Window)));
  if (markWidth() > 0 && look_.selected) {
    QPainterPath mark;
    const double cy = height() / 2.0;
    mark.moveTo(kPadX - 2, cy);
    mark.lineTo(kPadX + 3, cy + 5);
    mark.lineTo(kPadX + 12, cy - 5);
    p.setPen(QPen(ink, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mark);
  }
  p.setPen(ink);
  const QRect text = textRect(rect());
  wrapped_.set(look_.text, font(), this, std::max(0, text.width()));
  wrapped_.draw(p, text, kTextFlags);
}

bool Chip::event(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) forgetSizes();
  if (event->type() == QEvent::ToolTip) {
    if (look_.tooltip.isEmpty()) {
      QToolTip::hideText();
      event->ignore();
      return true;
    }
    // Above the chip.
    const QFontMetrics fm(QToolTip::font());
    const QPoint at = mapToGlobal(QPoint(0, -fm.height() - 16));
    QToolTip::showText(at, look_.tooltip, this, rect());
    return true;
  }
  return QAbstractButton::event(event);
}

}  // namespace talmora
