/*
 * Lays out and paints one analysis option in its own units, then scales the result to the view.
 * childHeights gives each child's height in a fixed order, and childTops spreads those children
 * evenly over the option's height. paintEvent builds one painting function per child in the same
 * order and calls each at its top. rowShape fits each row's texts to the width and caches the
 * result until the font or the row count changes. Every paint records where the row texts landed
 * in view pixels, for drawnRowRect and secondPairRects.
 */
#include "widgets/analysis_option_view.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "platform/translator.h"
#include "widgets/image_view.h"
#include "widgets/paint/row_text.h"
#include "widgets/paint/text_fit.h"

namespace talmora {

namespace {

constexpr double kAvatar = 100;    // the picture's box
constexpr double kCardMargin = 4;  // around the picture card
constexpr double kItemGap = 10;    // between the texts of a row
// kRowSize is only the size that fitText starts from for the rows.
constexpr int kTargetSize = 20;
constexpr int kSubtitleSize = 10;
constexpr int kRowSize = 15;

QFont pixelFont(const QFont& base, int px) {
  // Works on a copy, so the widget's own font keeps its size.
  QFont f = base;
  f.setPixelSize(px);
  return f;
}

// The box around rects, from the `from`th on.
QRectF unionOf(const std::vector<QRectF>& rects, std::size_t from = 0) {
  QRectF out;
  // No rects, or from past the end, gives a null rect; a one-pair row with from = 2 gives one.
  for (std::size_t k = from; k < rects.size(); ++k) out = out.isNull() ? rects[k] : out.united(rects[k]);
  return out;
}

// How one child of the option's column paints itself at a top edge.
using PaintChild = std::function<void(QPainter&, double top)>;

}  // namespace

AnalysisOptionView::AnalysisOptionView(lines::AnalysisOption option, AnalysisOptionLook look, QWidget* parent)
    : Tappable(parent), option_(std::move(option)), look_(std::move(look)) {
  setObjectName("analysisOption");
  setAccessibleName(targetLine());
  // Fixed, so layouts take the scaled sizeHint as it is.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void AnalysisOptionView::setMaxWidth(int width) { setMaxSize(QSizeF(width, option_.height)); }

void AnalysisOptionView::setMaxSize(QSizeF size) {
  // The smaller ratio, kept between 0.1 and 1: a 300×400 box in 150×1000 gives 0.5.
  const double s = std::min(1.0, std::max(0.1, std::min(size.width() / option_.width, size.height() / option_.height)));
  // An unchanged scale needs no relayout or repaint.
  if (s == scale_) return;
  scale_ = s;
  updateGeometry();
  update();
}

QSize AnalysisOptionView::sizeHint() const {
  // Rounded up so the scaled box is never cut: 300 × 0.333 is 99.9, giving 100.
  return QSize(static_cast<int>(std::ceil(option_.width * scale_)),
               static_cast<int>(std::ceil(option_.height * scale_)));
}

QString AnalysisOptionView::targetLine() const {
  if (!option_.analysis) return translate("There is no panel analysis for current charater");
  return translate("Analysis Target:") + translatedLabel(option_.target);
}

QStringList AnalysisOptionView::rowTexts(int row) const {
  QStringList out;
  if (row < 0 || row >= static_cast<int>(option_.rows.size())) return out;
  for (const lines::AnalysisCell& c : option_.rows[static_cast<std::size_t>(row)].cells) {
    // Each cell gives its label, then its text, so the texts come in pairs and index 2 onward is
    // the second pair.
    out << translatedLabel(c.label) << translatedLabel(c.text);
  }
  return out;
}

const AnalysisOptionView::RowShape& AnalysisOptionView::rowShape(int row) const {
  // The whole cache is dropped when the row count or the font changes. A px of 0 marks a row not
  // yet shaped; row must be in range.
  if (shapes_.size() != option_.rows.size() || shapedFont_ != font()) {
    shapes_.assign(option_.rows.size(), RowShape());
    shapedFont_ = font();
  }
  RowShape& shape = shapes_[static_cast<std::size_t>(row)];
  if (shape.px > 0) return shape;
  const QStringList texts = rowTexts(row);
  const double room = option_.width;
  // The texts at a size, side by side and centred; where `breaks`, a piece (a label and
  // its gain, or each text alone) that would pass the width starts a line of its own.
  // Returns the lines taken, 0 when a piece alone passes the width.
  double widest = 0;
  // Example with breaks, room 300, gap 10, pieces 120, 150, 100: 120+10+150 = 280 fits, 280+10+100
  // = 390 does not, so the lines are 280 and 100, centred at x = 10 and x = 100.
  const auto place = [&](int px, bool breaks, int perPiece) {
    const QFontMetricsF fm(pixelFont(font(), px));
    shape = RowShape{px, {}, 0};
    widest = 0;
    std::vector<std::pair<qsizetype, double>> lines;  // each line's first text and width
    bool fits = true;
    for (qsizetype k = 0; k < texts.size(); k += perPiece) {
      double piece = 0;
      for (qsizetype j = k; j < std::min(k + perPiece, texts.size()); ++j)
        piece += fm.horizontalAdvance(texts[j]) + (j > k ? kItemGap : 0);
      fits &= piece <= room;
      // Without breaks every piece joins the first line, which is how the width trial measures the
      // row on one line.
      if (lines.empty() || (breaks && lines.back().second + kItemGap + piece > room))
        lines.emplace_back(k, piece);
      else
        lines.back().second += kItemGap + piece;
    }
    for (std::size_t n = 0; n < lines.size(); ++n) {
      const qsizetype end = n + 1 < lines.size() ? lines[n + 1].first : texts.size();
      widest = std::max(widest, lines[n].second);
      double x = (room - lines[n].second) / 2;
      for (qsizetype k = lines[n].first; k < end; ++k) {
        const double w = fm.horizontalAdvance(texts[k]);
        // Each line sits one lineSpacing below the last; each box is the font's height tall.
        shape.boxes.emplace_back(x, static_cast<double>(n) * fm.lineSpacing(), w, fm.height());
        x += w + kItemGap;
      }
    }
    // Two lines at height 18 and spacing 20 give 18 + 20 = 38.
    shape.height = lines.empty() ? 0 : fm.height() + static_cast<double>(lines.size() - 1) * fm.lineSpacing();
    return fits ? static_cast<int>(lines.size()) : 0;
  };
  // fitText gets the start size, the width, the one-line width at a size and the lines taken at a
  // size; its chosen px, flows and lines are read below.
  const TextFit fit = fitText(
      kRowSize, static_cast<int>(room),
      [&](int px) {
        place(px, false, 2);
        return static_cast<int>(std::ceil(widest));
      },
      [&](int px) { return place(px, true, 2); });
  // No readable size holds a pair on a line: the texts flow one by one at the smallest size.
  place(fit.px, fit.flows, fit.lines == 0 ? 1 : 2);
  return shape;
}

std::vector<double> AnalysisOptionView::childHeights() const {
  const auto textHeight = [this](const QString& text, int px) {
    // A box 10000 tall acts as unbounded, so only the width wraps.
    return QFontMetricsF(pixelFont(font(), px))
        .boundingRect(QRectF(0, 0, option_.width, 10000), Qt::AlignHCenter | Qt::TextWordWrap, text)
        .height();
  };
  std::vector<double> heights;
  // This order must match the children built in paintEvent and keep the rows last; rowRect and the
  // paint loop index by it.
  if (option_.avatar) heights.push_back(kAvatar + 2 * kCardMargin);
  heights.push_back(textHeight(targetLine(), kTargetSize));
  if (option_.analysis) {
    heights.push_back(textHeight(translate("DMG EXP plus when getting following bonus"), kSubtitleSize));
    for (int row = 0; row < static_cast<int>(option_.rows.size()); ++row) heights.push_back(rowShape(row).height);
  }
  return heights;
}

std::vector<double> AnalysisOptionView::childTops(const std::vector<double>& heights) const {
  // Spread evenly: equal free space above, between and below the children.
  double used = 0;
  for (const double h : heights) used += h;
  // Heights 108, 30 and 12 in a box 400 tall leave 250 over four gaps, 62.5 each: tops 62.5, 233
  // and 325.5. Too-tall children get a gap of 0 and stack from the top.
  const double gap = std::max(0.0, (option_.height - used) / static_cast<double>(heights.size() + 1));
  std::vector<double> tops;
  double top = gap;
  for (const double h : heights) {
    tops.push_back(top);
    top += h + gap;
  }
  return tops;
}

QRectF AnalysisOptionView::rowRect(int row) const {
  if (!option_.analysis || row < 0 || row >= static_cast<int>(option_.rows.size())) return {};
  const std::vector<double> heights = childHeights();
  // The rows are the last entries of heights, so the index counts back from the end.
  const std::size_t i = heights.size() - option_.rows.size() + static_cast<std::size_t>(row);
  const QRectF box = unionOf(rowShape(row).boxes).translated(0, childTops(heights)[i]);
  // Computed from the layout without painting, unlike drawnRowRect, and scaled into view pixels.
  return QRectF(box.topLeft() * scale_, box.size() * scale_);
}

std::vector<QRectF> AnalysisOptionView::secondPairRects() const {
  std::vector<QRectF> out;
  for (const std::vector<QRectF>& texts : drawn_) out.push_back(unionOf(texts, 2));
  return out;
}

QRectF AnalysisOptionView::drawnRowRect(int row) const {
  if (row < 0 || row >= static_cast<int>(drawn_.size())) return {};
  return unionOf(drawn_[static_cast<std::size_t>(row)]);
}

void AnalysisOptionView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // Drawn before scaling so the tint covers the whole widget; pressed is darker than hovered.
  if (isHovered() || isPressed()) p.fillRect(rect(), QColor(0, 0, 0, isPressed() ? 24 : 10));
  // From here on, everything is drawn in the option's own units.
  p.scale(scale_, scale_);
  const double w = option_.width;
  const QColor black(Qt::black);

  std::vector<PaintChild> children;
  if (option_.avatar) {
    children.push_back([this, w](QPainter& q, double top) {
      const QRectF card((w - kAvatar) / 2 - kCardMargin, top, kAvatar + 2 * kCardMargin, kAvatar + 2 * kCardMargin);
      // A card of elevation 3: a soft shadow under a white face.
      q.setPen(Qt::NoPen);
      for (int i = 3; i >= 1; --i) {
        q.setBrush(QColor(0, 0, 0, 14));
        // Three faint layers, each wider and lower than the last, build the shadow.
        q.drawRoundedRect(card.adjusted(-i * 0.5, i * 0.3, i * 0.5, i * 0.9), 10, 10);
      }
      q.setBrush(Qt::white);
      q.drawRoundedRect(card, 10, 10);
      const QRectF box(card.x() + kCardMargin, top + kCardMargin, kAvatar, kAvatar);
      if (look_.avatar.isNull()) {
        paintNameTile(q, box, false, look_.avatarName, look_.avatarColor);
        return;
      }
      // The picture fitted inside the box without cropping, corners rounded.
      const QSizeF s = QSizeF(look_.avatar.size()).scaled(box.size(), Qt::KeepAspectRatio);
      const QRectF target(box.center().x() - s.width() / 2, box.center().y() - s.height() / 2, s.width(), s.height());
      QPainterPath clip;
      clip.addRoundedRect(box, 10, 10);
      q.save();
      q.setClipPath(clip);
      q.drawPixmap(target, look_.avatar, QRectF(look_.avatar.rect()));
      q.restore();
    });
  }
  const auto textChild = [&](const QString& text, int px) {
    const QFont f = pixelFont(font(), px);
    children.push_back([f, text, w, black](QPainter& q, double top) {
      q.setFont(f);
      q.setPen(black);
      q.drawText(QRectF(0, top, w, 10000), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
    });
  };
  textChild(targetLine(), kTargetSize);
  if (option_.analysis) {
    textChild(translate("DMG EXP plus when getting following bonus"), kSubtitleSize);
    // Cleared here and filled as the rows paint, so it only describes the last paint.
    drawn_.assign(option_.rows.size(), {});
    for (int i = 0; i < static_cast<int>(option_.rows.size()); ++i) {
      children.push_back([this, i, black](QPainter& q, double top) {
        const RowShape& shape = rowShape(i);
        const QFont f = pixelFont(font(), shape.px);
        // The point form of drawText takes a baseline, so the text is drawn at top plus ascent.
        const double ascent = QFontMetricsF(f).ascent();
        const QStringList texts = rowTexts(i);
        q.setFont(f);
        for (int k = 0; k < texts.size(); ++k) {
          // The pair's second half, the smaller step, in the theme's colour.
          q.setPen(k >= 2 ? look_.pairColor : black);
          const QRectF box = shape.boxes[static_cast<std::size_t>(k)].translated(0, top);
          q.drawText(QPointF(box.left(), box.top() + ascent), texts[k]);
          // Mapped through the painter's scale into view pixels.
          drawn_[static_cast<std::size_t>(i)].push_back(q.transform().mapRect(box));
        }
      });
    }
  }

  const std::vector<double> tops = childTops(childHeights());
  // children and tops share one order, so one index pairs them.
  for (std::size_t k = 0; k < children.size(); ++k) children[k](p, tops[k]);
}

}  // namespace talmora
