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

// One child of the option's column: its height and how it paints itself at a top edge.
struct Child {
  double height;
  std::function<void(QPainter&, double top)> paint;
};

}  // namespace

AnalysisOptionView::AnalysisOptionView(lines::AnalysisOption option, AnalysisOptionLook look, QWidget* parent)
    : Tappable(parent), option_(std::move(option)), look_(std::move(look)) {
  setObjectName("analysisOption");
  setAccessibleName(targetLine());
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void AnalysisOptionView::setMaxWidth(int width) {
  const double s = std::min(1.0, std::max(0.1, width / option_.width));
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

void AnalysisOptionView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  if (isHovered() || isPressed()) p.fillRect(rect(), QColor(0, 0, 0, isPressed() ? 24 : 10));
  p.scale(scale_, scale_);
  const double w = option_.width;
  const QColor black(Qt::black);

  std::vector<Child> children;
  if (option_.avatar) {
    children.push_back({kAvatar + 2 * kCardMargin, [this, w](QPainter& q, double top) {
                          const QRectF card((w - kAvatar) / 2 - kCardMargin, top, kAvatar + 2 * kCardMargin,
                                            kAvatar + 2 * kCardMargin);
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
                          const QRectF target(box.center().x() - s.width() / 2, box.center().y() - s.height() / 2,
                                              s.width(), s.height());
                          QPainterPath clip;
                          clip.addRoundedRect(box, 10, 10);
                          q.save();
                          q.setClipPath(clip);
                          q.drawPixmap(target, look_.avatar, QRectF(look_.avatar.rect()));
                          q.restore();
                        }});
  }
  const auto textChild = [&](const QString& text, int px) {
    const QFont f = pixelFont(font(), px);
    const QRectF bound =
        QFontMetricsF(f).boundingRect(QRectF(0, 0, w, 10000), Qt::AlignHCenter | Qt::TextWordWrap, text);
    children.push_back({bound.height(), [f, text, w, black](QPainter& q, double top) {
                          q.setFont(f);
                          q.setPen(black);
                          q.drawText(QRectF(0, top, w, 10000), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                                     text);
                        }});
  };
  textChild(targetLine(), kTargetSize);
  if (option_.analysis) {
    textChild(translate("DMG EXP plus when getting following bonus"), kSubtitleSize);
    const QFont f = pixelFont(font(), kRowSize);
    const QFontMetricsF fm(f);
    secondPairs_.assign(option_.rows.size(), QRectF());
    for (int i = 0; i < static_cast<int>(option_.rows.size()); ++i) {
      const QStringList texts = rowTexts(i);
      children.push_back({fm.height(), [this, i, f, fm, texts, w, black](QPainter& q, double top) {
                            double total = kItemGap * (texts.size() - 1);
                            for (const QString& t : texts) total += fm.horizontalAdvance(t);
                            double x = (w - total) / 2;
                            q.setFont(f);
                            for (int k = 0; k < texts.size(); ++k) {
                              // The pair's second half, the smaller step, in the theme's colour.
                              q.setPen(k >= 2 ? look_.pairColor : black);
                              q.drawText(QPointF(x, top + fm.ascent()), texts[k]);
                              if (k >= 2) {
                                const QRectF drawn(x * scale_, top * scale_, fm.horizontalAdvance(texts[k]) * scale_,
                                                   fm.height() * scale_);
                                QRectF& pair = secondPairs_[static_cast<std::size_t>(i)];
                                pair = pair.isNull() ? drawn : pair.united(drawn);
                              }
                              x += fm.horizontalAdvance(texts[k]) + kItemGap;
                            }
                          }});
    }
  }

  // Spread evenly: equal free space above, between and below the children.
  double used = 0;
  for (const Child& c : children) used += c.height;
  const double gap = std::max(0.0, (option_.height - used) / static_cast<double>(children.size() + 1));
  double top = gap;
  for (const Child& c : children) {
    c.paint(p, top);
    top += c.height + gap;
  }
}

}  // namespace talmora
