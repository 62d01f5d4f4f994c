#include "widgets/paint/text_label.h"

#include <QHash>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>

#include <cmath>

#include "widgets/paint/card_frame.h"
#include "widgets/paint/recent_cache.h"

namespace talmora {

namespace {

// No desktop window has a safe area: left on, every read of the contents margins walks up
// to the window to find none, and a label's measure reads them on every size hint.
void ignoreSafeArea(QLabel* label) { label->setAttribute(Qt::WA_ContentsMarginsRespectsSafeArea, false); }

}  // namespace

TextLabel::TextLabel(QWidget* parent) : QLabel(parent) { ignoreSafeArea(this); }

TextLabel::TextLabel(const QString& text, QWidget* parent) : QLabel(text, parent) { ignoreSafeArea(this); }

bool TextLabel::plainText() const {
  const QString& t = text();
  if (t.isEmpty() || !pixmap().isNull() || movie() || layoutDirection() != Qt::LeftToRight || t.isRightToLeft())
    return false;
  if (textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable))
    return false;
  if (textFormat() == Qt::RichText || textFormat() == Qt::MarkdownText) return false;
  if (textFormat() == Qt::AutoText && Qt::mightBeRichText(t)) return false;
  return !(buddy() && t.contains(QLatin1Char('&')));
}

TextLabel::Measure TextLabel::measure() const {
  return Measure{text(), font(), contentsMargins(), margin(), indent(), int(alignment()), wordWrap()};
}

int TextLabel::heightForWidth(int width) const {
  Measure m = measure();
  for (const Height& h : heights_) {
    if (h.width == width && h.measure == m) return h.height;
  }
  Height& h = heights_[nextHeight_];
  nextHeight_ = (nextHeight_ + 1) % int(heights_.size());
  h.height = plainText() ? sharedHeight(m, width) : QLabel::heightForWidth(width);
  h.width = width;
  h.measure = std::move(m);
  return h.height;
}

int TextLabel::sharedHeight(const Measure& m, int width) const {
  // Besides the measure, the frame, the size limits and the density count.
  struct Key {
    Measure measure;
    int frame, width;
    QSize minimum;
    int maximumWidth, dpiX, dpiY;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return qHashMulti(0, k.measure.text, k.measure.font, k.width, k.measure.alignment, k.measure.wrap,
                        k.measure.contents.left(), k.measure.contents.right(), k.minimum.width());
    }
  };
  static RecentCache<Key, int, KeyHash> shared(4096);
  Key key{m, frameWidth(), width, minimumSize(), maximumWidth(), logicalDpiX(), logicalDpiY()};
  if (const int* kept = shared.find(key)) return *kept;
  const int height = QLabel::heightForWidth(width);
  shared.add(std::move(key), height);
  return height;
}

std::optional<QSize> TextLabel::lineHint() const {
  // A style's polish may change the font: QLabel measures after it too.
  const_cast<TextLabel*>(this)->ensurePolished();
  if ((wordWrap() && !wrapWhenNarrow_) || frameWidth() != 0 || !plainText()) return std::nullopt;
  Measure m = measure();
  // Kept, as QLabel keeps its hints, until the text or its box changes (a new minimum
  // size alone does not count).
  if (lineHint_.isValid() && m == hintMeasure_) return lineHint_;
  shape_.set(text(), font(), const_cast<TextLabel*>(this));
  if (!shape_.shaped()) return std::nullopt;
  // As QLabel sizes a label of one line: the text's box in whole pixels, the margins and
  // the indent on the sides it is aligned to.
  int hextra = 2 * margin();
  int vextra = hextra;
  const Qt::Alignment align = QStyle::visualAlignment(Qt::LeftToRight, alignment());
  if (indent() > 0) {
    if (align & (Qt::AlignLeft | Qt::AlignRight)) hextra += indent();
    if (align & (Qt::AlignTop | Qt::AlignBottom)) vextra += indent();
  }
  const QMargins c = contentsMargins();
  const QSize box(static_cast<int>(std::ceil(shape_.width())), static_cast<int>(std::ceil(shape_.height())));
  lineHint_ = (box + QSize(hextra + c.left() + c.right(), vextra + c.top() + c.bottom())).expandedTo(minimumSize());
  hintMeasure_ = std::move(m);
  return lineHint_;
}

QSize TextLabel::sizeHint() const {
  if (const auto hint = lineHint()) return *hint;
  return QLabel::sizeHint();
}

void TextLabel::setWrapWhenNarrow(bool on) {
  wrapWhenNarrow_ = on;
  setWordWrap(on);
  updateGeometry();
}

QSize TextLabel::minimumSizeHint() const {
  if (wrapWhenNarrow_) return QLabel::minimumSizeHint();
  if (const auto hint = lineHint()) return *hint;
  return QLabel::minimumSizeHint();
}

void TextLabel::paintEvent(QPaintEvent* event) {
  if (!plainText()) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  if (!drawsNoFrame(*this)) drawFrame(&painter);
  // The rectangle and flags QLabel draws its text with.
  QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  const Qt::Alignment align = QStyle::visualAlignment(Qt::LeftToRight, alignment());
  int m = indent();
  if (m < 0 && frameWidth()) m = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin();
  if (m > 0) {
    if (align & Qt::AlignLeft) r.setLeft(r.left() + m);
    if (align & Qt::AlignRight) r.setRight(r.right() - m);
    if (align & Qt::AlignTop) r.setTop(r.top() + m);
    if (align & Qt::AlignBottom) r.setBottom(r.bottom() - m);
  }
  const int flags = int(align) | (wordWrap() ? Qt::TextWordWrap : 0);
  // The widget's palette comes in the colour group of its state (disabled, inactive).
  painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
  shape_.set(text(), font(), this, wordWrap() ? r.width() : -1);
  shape_.draw(painter, r, flags);
}

}  // namespace talmora
