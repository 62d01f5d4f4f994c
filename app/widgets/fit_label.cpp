#include "widgets/fit_label.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <tuple>
#include <utility>

#include "widgets/paint/recent_cache.h"

namespace talmora {

namespace {

constexpr int kSmallestPx = 9;
constexpr int kElidedChars = 4;  // the least an elided text keeps room for

int pixelSizeOf(const QFont& f) { return f.pixelSize() > 0 ? f.pixelSize() : QFontInfo(f).pixelSize(); }

}  // namespace

FitLabel::FitLabel(Fit fit, QWidget* parent) : TextLabel(parent), fit_(fit) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

const FitLabel::Widths& FitLabel::widths() const {
  const QString t = text();
  if (widths_.natural >= 0 && widths_.text == t && widths_.font == font()) return widths_;
  widths_.text = t;
  widths_.font = font();
  // Shared by every fit label: a panel shown again for a character shown before finds
  // its texts' widths.
  struct Key {
    QString text;
    QFont font;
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
  widths_.natural = fontMetrics().horizontalAdvance(t);
  QFont f = font();
  f.setPixelSize(kSmallestPx);
  widths_.smallest = QFontMetrics(f).horizontalAdvance(t);
  shared.add(std::move(key), {widths_.natural, widths_.smallest});
  return widths_;
}

bool FitLabel::fits() const { return naturalWidth() <= contentsRect().width(); }

const FitLabel::Shown& FitLabel::shown() const {
  const int room = contentsRect().width();
  const QString t = text();
  if (shown_.room == room && shown_.text == t && shown_.font == font()) return shown_;
  shown_.text = t;
  shown_.font = font();
  shown_.room = room;
  const int px = pixelSizeOf(font());
  if (fits()) {
    shown_.px = px;
    shown_.shown = t;
    return shown_;
  }
  int scaled = px;
  if (fit_ == Fit::scale && naturalWidth() > 0) {
    scaled = std::clamp(px * room / naturalWidth(), kSmallestPx, px);
    QFont f = font();
    for (; scaled > kSmallestPx; --scaled) {
      f.setPixelSize(scaled);
      if (QFontMetrics(f).horizontalAdvance(t) <= room) break;
    }
  }
  QFont f = font();
  f.setPixelSize(scaled);
  shown_.px = scaled;
  shown_.shown = QFontMetrics(f).elidedText(t, Qt::ElideRight, room);
  return shown_;
}

int FitLabel::shownPixelSize() const { return shown().px; }

QString FitLabel::shownText() const { return shown().shown; }

QSize FitLabel::minimumSizeHint() const {
  const QSize natural = sizeHint();
  const QMargins m = contentsMargins();
  int least = 0;
  if (fit_ == Fit::scale) {
    least = widths().smallest;
  } else {
    least = fontMetrics().averageCharWidth() * kElidedChars;
  }
  return QSize(std::min(natural.width(), least + m.left() + m.right()), natural.height());
}

bool FitLabel::event(QEvent* event) {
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
  p.drawText(contentsRect(), int(alignment()), s.shown);
}

}  // namespace talmora
