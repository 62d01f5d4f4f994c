/*
 * Works out how a FitLabel's text shows in the width it is given, and paints it that way. widths()
 * measures the text at the label's font and at kSmallestTextPx. layOut() picks the size, elision
 * or wrapping for a width. shown() keeps the last result for the painted width, and asked_ keeps
 * it for the last width a layout asked about. Each cache compares text and font, so a change to
 * either brings a new measurement without any explicit invalidation.
 */
#include "widgets/fit_label.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "widgets/paint/recent_cache.h"
#include "widgets/paint/text_fit.h"

namespace talmora {

namespace {

// A box height no text reaches, so boundingRect wraps by width alone.
constexpr int kTallest = 1 << 20;
constexpr int kElidedChars = 4;  // the least an elided text keeps room for

// A font set in points reports a pixel size of -1; QFontInfo then gives the size it resolves to.
int pixelSizeOf(const QFont& f) { return f.pixelSize() > 0 ? f.pixelSize() : QFontInfo(f).pixelSize(); }

}  // namespace

FitLabel::FitLabel(Fit fit, QWidget* parent) : TextLabel(parent), fit_(fit) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // Only a wrapping label grows taller as it narrows; the others keep a fixed one-line height.
  policy.setHeightForWidth(fit == Fit::wrap);
  setSizePolicy(policy);
}

const FitLabel::Widths& FitLabel::widths() const {
  const QString t = text();
  // A natural width of -1 marks a label that has never been measured.
  if (widths_.natural >= 0 && widths_.text == t && widths_.font == font()) return widths_;
  widths_.text = t;
  widths_.font = font();
  // Shared by every fit label: a panel shown again for a character shown before finds
  // its texts' widths.
  struct Key {
    QString text;
    QFont font;
    // The logical DPI is part of the key because the widget's font metrics follow the density of
    // its screen.
    int dpi;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const { return qHashMulti(0, k.text, k.font, k.dpi); }
  };
  static RecentCache<Key, std::pair<int, int>, KeyHash> shared(1024);
  Key key{t, font(), logicalDpiY()};
  if (const std::pair<int, int>* kept = shared.find(key)) {
    std::tie(widths_.natural, widths_.smallest) = *kept;
    return widths_;
  }
  // A miss measures both widths and stores them for the next label with the same text, font and
  // DPI.
  widths_.natural = fontMetrics().horizontalAdvance(t);
  QFont f = font();
  f.setPixelSize(kSmallestTextPx);
  widths_.smallest = QFontMetrics(f).horizontalAdvance(t);
  shared.add(std::move(key), {widths_.natural, widths_.smallest});
  return widths_;
}

bool FitLabel::fits() const { return naturalWidth() <= contentsRect().width(); }

FitLabel::Shown FitLabel::layOut(const QString& t, int room) const {
  Shown out;
  out.text = t;
  out.font = font();
  out.room = room;
  const int px = pixelSizeOf(font());
  out.px = px;
  out.shown = t;
  // A text that fits, or any text of an elide label, stays at the label's font; elidedText is
  // called only when the text overflows.
  if (naturalWidth() <= room || fit_ == Fit::elide) {
    if (naturalWidth() > room) out.shown = QFontMetrics(font()).elidedText(t, Qt::ElideRight, room);
    return out;
  }
  // One font copy serves all three lambdas. Each sets its pixel size before measuring, so the
  // order in which fitText calls them does not matter.
  QFont f = font();
  // Rounded up: a text whose advance passes the room by a fraction is elided.
  const auto widthAt = [&](int p) {
    // At the label's own size, the cached width is reused instead of measuring again.
    if (p == px) return naturalWidth();
    f.setPixelSize(p);
    return static_cast<int>(std::ceil(QFontMetricsF(f).horizontalAdvance(t)));
  };
  // The text wrapped into the room at a size: its box and lines.
  const auto wrapped = [&](int p, int flags) {
    f.setPixelSize(p);
    const QFontMetrics fm(f);
    const QRect box = fm.boundingRect(QRect(0, 0, room, kTallest), flags, t);
    // Lines are the box height divided by the line spacing, rounded to the nearest: with 17 px
    // spacing a 51 px box gives (51 + 8) / 17 = 3.
    return std::pair{box, std::max(1, (box.height() + fm.lineSpacing() / 2) / fm.lineSpacing())};
  };
  // None when a word is wider than the room.
  const auto linesAt = [&](int p) {
    const auto [box, lines] = wrapped(p, Qt::TextWordWrap);
    return box.width() <= room ? lines : 0;
  };
  // A scale label passes no line count, so fitText chooses only from widths.
  const TextFit fit = fit_ == Fit::wrap ? fitText(px, room, widthAt, linesAt) : fitText(px, room, widthAt);
  out.px = fit.px;
  if (fit.flows) {
    // A word wider than the room at every readable size: the smallest size, broken anywhere.
    out.anywhere = fit.lines == 0;
    const auto [box, lines] = wrapped(fit.px, out.anywhere ? Qt::TextWrapAnywhere : Qt::TextWordWrap);
    out.height = box.height();
    out.lines = lines;
    return out;
  }
  // When not flowing, the text is drawn at the chosen size, elided if it still overflows there;
  // elidedText returns the whole text when it fits.
  f.setPixelSize(fit.px);
  out.shown = QFontMetrics(f).elidedText(t, Qt::ElideRight, room);
  return out;
}

const FitLabel::Shown& FitLabel::shown() const {
  const int room = contentsRect().width();
  const QString t = text();
  if (shown_.room == room && shown_.text == t && shown_.font == font()) return shown_;
  shown_ = layOut(t, room);
  return shown_;
}

int FitLabel::shownLines() const { return shown().lines; }

int FitLabel::heightForWidth(int width) const {
  if (fit_ != Fit::wrap) return TextLabel::heightForWidth(width);
  const QMargins m = contentsMargins();
  const int room = std::max(width - m.left() - m.right(), 0);
  const QString t = text();
  // Kept apart from shown_, so a layout probing other widths does not throw away the result for
  // the width being painted.
  if (!(asked_.room == room && asked_.text == t && asked_.font == font())) asked_ = layOut(t, room);
  const int line = sizeHint().height();
  // One line keeps the size hint's height. More lines take their wrapped height plus the top and
  // bottom margins, never less than one line.
  return asked_.lines > 1 ? std::max(line, asked_.height + m.top() + m.bottom()) : line;
}

int FitLabel::shownPixelSize() const { return shown().px; }

QString FitLabel::shownText() const { return shown().shown; }

QSize FitLabel::minimumSizeHint() const {
  const QSize natural = sizeHint();
  const QMargins m = contentsMargins();
  int least = 0;
  if (fit_ == Fit::scale) {
    least = widths().smallest;
  } else {  // elided, or wrapped
    // Room for kElidedChars average characters: at 7 px each, 28 px plus the margins. It is capped
    // at the natural width, so the minimum never passes the hint.
    least = fontMetrics().averageCharWidth() * kElidedChars;
  }
  return QSize(std::min(natural.width(), least + m.left() + m.right()), natural.height());
}

bool FitLabel::event(QEvent* event) {
  // Only applies when no tooltip was set. The whole text pops up when what is shown differs from
  // it (elided); otherwise any open tooltip is hidden. The event is taken either way.
  if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
    const auto* help = static_cast<QHelpEvent*>(event);
    if (shownText() != text())
      QToolTip::showText(help->globalPos(), text(), this);
    else
      QToolTip::hideText();
    return true;
  }
  return TextLabel::event(event);
}

void FitLabel::paintEvent(QPaintEvent* event) {
  // A text that fits is left to TextLabel's own painting.
  if (fits()) {
    TextLabel::paintEvent(event);
    return;
  }
  const Shown& s = shown();
  QPainter p(this);
  QFont f = font();
  f.setPixelSize(s.px);
  p.setFont(f);
  p.setPen(palette().color(foregroundRole()));
  int flags = int(alignment());
  // Wrap flags are added only while the text flows, so a single line is never broken.
  if (s.lines > 1) flags |= s.anywhere ? Qt::TextWrapAnywhere : Qt::TextWordWrap;
  p.drawText(contentsRect(), flags, s.shown);
}

}  // namespace talmora
