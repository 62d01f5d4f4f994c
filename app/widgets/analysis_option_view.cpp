#include "widgets/analysis_option_view.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/translator.h"
#include "widgets/image_view.h"
#include "widgets/paint/row_text.h"

namespace talmora {

namespace {

constexpr double kAvatar = 100;    // the picture's box
constexpr double kCardMargin = 4;  // around the picture card
constexpr double kItemGap = 10;    // between the texts of a row
constexpr int kTargetSize = 20;
constexpr int kSubtitleSize = 10;
constexpr int kRowSize = 15;

QFont pixelFont(const QFont& base, int px) {
  QFont f = base;
  f.setPixelSize(px);
  return f;
}

// How one child of the option's column paints itself at a top edge.
using PaintChild = std::function<void(QPainter&, double top)>;

}  // namespace

AnalysisOptionView::AnalysisOptionView(lines::AnalysisOption option, AnalysisOptionLook look, QWidget* parent)
    : Tappable(parent), option_(std::move(option)), look_(std::move(look)) {
  setObjectName("analysisOption");
  setAccessibleName(targetLine());
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void AnalysisOptionView::setMaxWidth(int width) { setMaxSize(QSizeF(width, option_.height)); }

void AnalysisOptionView::setMaxSize(QSizeF size) {
  const double s = std::min(1.0, std::max(0.1, std::min(size.width() / option_.width, size.height() / option_.height)));
  if (s == scale_) return;
  scale_ = s;
  updateGeometry();
  update();
}

QSize AnalysisOptionView::sizeHint() const {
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
    out << translatedLabel(c.label) << translatedLabel(c.text);
  }
  return out;
}

double AnalysisOptionView::rowWidth(int row) const {
  const QFontMetricsF fm(pixelFont(font(), kRowSize));
  const QStringList texts = rowTexts(row);
  double total = kItemGap * static_cast<double>(texts.size() - 1);
  for (const QString& t : texts) total += fm.horizontalAdvance(t);
  return total;
}

std::vector<double> AnalysisOptionView::childHeights() const {
  const auto textHeight = [this](const QString& text, int px) {
    return QFontMetricsF(pixelFont(font(), px))
        .boundingRect(QRectF(0, 0, option_.width, 10000), Qt::AlignHCenter | Qt::TextWordWrap, text)
        .height();
  };
  std::vector<double> heights;
  if (option_.avatar) heights.push_back(kAvatar + 2 * kCardMargin);
  heights.push_back(textHeight(targetLine(), kTargetSize));
  if (option_.analysis) {
    heights.push_back(textHeight(translate("DMG EXP plus when getting following bonus"), kSubtitleSize));
    const double row = QFontMetricsF(pixelFont(font(), kRowSize)).height();
    heights.insert(heights.end(), option_.rows.size(), row);
  }
  return heights;
}

std::vector<double> AnalysisOptionView::childTops(const std::vector<double>& heights) const {
  // Spread evenly: equal free space above, between and below the children.
  double used = 0;
  for (const double h : heights) used += h;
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
  const std::size_t i = heights.size() - option_.rows.size() + static_cast<std::size_t>(row);
  const double width = rowWidth(row);
  const QRectF box((option_.width - width) / 2, childTops(heights)[i], width, heights[i]);
  return QRectF(box.topLeft() * scale_, box.size() * scale_);
}

void AnalysisOptionView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  if (isHovered() || isPressed()) p.fillRect(rect(), QColor(0, 0, 0, isPressed() ? 24 : 10));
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
    const QFont f = pixelFont(font(), kRowSize);
    const QFontMetricsF fm(f);
    secondPairs_.assign(option_.rows.size(), QRectF());
    for (int i = 0; i < static_cast<int>(option_.rows.size()); ++i) {
      const QStringList texts = rowTexts(i);
      children.push_back([this, i, f, fm, texts, w, black](QPainter& q, double top) {
        double total = kItemGap * (texts.size() - 1);
        for (const QString& t : texts) total += fm.horizontalAdvance(t);
        double x = (w - total) / 2;
        q.setFont(f);
        for (int k = 0; k < texts.size(); ++k) {
          // The pair's second half, the smaller step, in the theme's colour.
          q.setPen(k >= 2 ? look_.pairColor : black);
          q.drawText(QPointF(x, top + fm.ascent()), texts[k]);
          if (k >= 2) {
            const QRectF drawn(x * scale_, top * scale_, fm.horizontalAdvance(texts[k]) * scale_, fm.height() * scale_);
            QRectF& pair = secondPairs_[static_cast<std::size_t>(i)];
            pair = pair.isNull() ? drawn : pair.united(drawn);
          }
          x += fm.horizontalAdvance(texts[k]) + kItemGap;
        }
      });
    }
  }

  const std::vector<double> tops = childTops(childHeights());
  for (std::size_t k = 0; k < children.size(); ++k) children[k](p, tops[k]);
}

}  // namespace talmora
