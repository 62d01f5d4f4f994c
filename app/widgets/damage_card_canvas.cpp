/*
 * Paints a fixed-size character card from a DamageCardModel and a Look, either on screen at a
 * display scale or into an image at a given pixel ratio; both go through paintCard and work in
 * card units. paintCard points the file-level noted vector at drawnTexts_ and keeps the painter's
 * starting transform in origin, so each drawText during the paint records its ink rectangle in
 * card coordinates whatever scaling or translation is active. noted is cleared afterwards, so text
 * drawn outside a paint records nothing. paintBoxes lays out the boxes at fixed positions using
 * shared helpers for shadows, fitted text, pictures, tags and even vertical spacing, and leaves
 * damageScale_ and footerLines_ set for the last paint.
 */
#include "widgets/damage_card_canvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <vector>

#include "platform/theme.h"
#include "platform/translator.h"
#include "widgets/image_view.h"
#include "widgets/paint/row_text.h"

namespace talmora {

namespace {

using lines::CardPlainRow;
using lines::CardRow;
using lines::DamageRow;
using lines::GapRow;

QColor white(double opacity) { return QColor(255, 255, 255, qRound(255 * opacity)); }

QFont cardFont(int px, bool bold) {
  QFont f;
  f.setPixelSize(px);
  f.setBold(bold);
  return f;
}

// A text style: size, weight, colour and line height.
struct Style {
  int size;
  bool bold;
  QColor colour;
  double lineHeight = 1.1;

  QFont font() const { return cardFont(size, bold); }
  // Line height is the pixel size times lineHeight: 35 px at 1.1 gives 38.5.
  double height() const { return size * lineHeight; }
  double width(const QString& text) const { return QFontMetricsF(font()).horizontalAdvance(text); }
};

// Where the paint in progress notes its texts, and the painter's transform at its start.
std::vector<DamageCardCanvas::DrawnText>* noted = nullptr;
QTransform origin;

// Draws one line of text with its top-left corner at `at`.
void drawText(QPainter& p, QPointF at, const QString& text, const Style& s) {
  const QFont f = s.font();
  const QFontMetricsF m(f);
  p.setFont(f);
  p.setPen(s.colour);
  // The font's ascent plus descent is centred in the line height, and the baseline falls one
  // ascent below that centred box's top.
  const double baseline = at.y() + (s.height() - (m.ascent() + m.descent())) / 2 + m.ascent();
  p.drawText(QPointF(at.x(), baseline), text);
  if (noted) {
    const QRectF ink = m.tightBoundingRect(text).translated(at.x(), baseline);
    // p.transform() * origin.inverted() undoes the transform the paint began with, so a rectangle
    // noted at display scale 0.5 or pixel ratio 2 is still in card units.
    noted->push_back({text, (p.transform() * origin.inverted()).mapRect(ink)});
  }
}

enum class Align { left, centre, right };

// Draws a text in a box `width` wide at `top`, scaled down (never up) to fit.
void drawFitted(QPainter& p, double left, double top, double width, const QString& text, const Style& s,
                Align align = Align::left) {
  const double w = s.width(text);
  // Only shrinks: a 200-wide text in a 150-wide box gets k = 0.75, while a 100-wide text keeps k =
  // 1 and, centred, starts 25 in.
  const double k = w > width && w > 0 ? width / w : 1.0;
  double x = left;
  if (align == Align::centre) x = left + (width - w * k) / 2;
  if (align == Align::right) x = left + width - w * k;
  p.save();
  // The shrunk line is centred vertically in the unscaled line height; drawText then draws at the
  // origin of the scaled frame.
  p.translate(x, top + s.height() * (1 - k) / 2);
  p.scale(k, k);
  drawText(p, {0, 0}, text, s);
  p.restore();
}

void drawRight(QPainter& p, double right, double top, const QString& text, const Style& s) {
  drawText(p, {right - s.width(text), top}, text, s);
}

void raisedBox(QPainter& p, const QRectF& r, const QColor& fill) {
  p.save();
  p.setPen(Qt::NoPen);
  // Two soft shadows (blur 10, spread 1): dark to the lower right, light to the upper left.
  const std::array<std::pair<QPointF, QColor>, 2> shadows{{{{4, 4}, QColor(0, 0, 0, 77)}, {{-4, -4}, white(0.15)}}};
  for (const auto& [offset, colour] : shadows) {
    // Each shadow is five rounded rects at a fifth of its alpha, from grow 10 (i = 5) down to 2.8
    // (i = 1); they overlap, so the shadow is densest near the box.
    for (int i = 5; i >= 1; --i) {
      QColor c = colour;
      c.setAlphaF(colour.alphaF() / 5.0);
      p.setBrush(c);
      const double grow = 1 + i * 1.8;
      p.drawRoundedRect(r.translated(offset).adjusted(-grow, -grow, grow, grow), 10 + grow, 10 + grow);
    }
  }
  p.setBrush(fill);
  p.drawRoundedRect(r, 10, 10);
  p.restore();
}

void flatBox(QPainter& p, const QRectF& r) {
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(white(0.2));
  p.drawRoundedRect(r, 10, 10);
  p.restore();
}

// A horizontal rule `height` high with a one-pixel line in its middle.
void divider(QPainter& p, double left, double top, double width, double height, const QColor& colour) {
  p.fillRect(QRectF(left, top + height / 2 - 0.5, width, 1), colour);
}

// Draws an asset picture into a box: cover crops to fill, contain fits inside and never
// scales up. A missing picture leaves a name tile when a name is given; true when it does.
bool drawPicture(QPainter& p, const QRectF& box, const QString& path, bool cover, const QString& name,
                 const QColor& tile) {
  // An empty path skips loading and counts as a missing picture.
  const QPixmap pm = path.isEmpty() ? QPixmap() : loadAssetPixmap(path);
  if (pm.isNull()) {
    if (name.isEmpty()) return false;
    paintNameTile(p, box, false, name, tile);
    // Only the name tile returns true; a drawn picture, or nothing at all, returns false.
    return true;
  }
  p.save();
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  QPainterPath clip;
  clip.addRoundedRect(box, 10, 10);
  p.setClipPath(clip);
  QSizeF size = pm.deviceIndependentSize();
  if (cover) {
    // Cover: a 200x100 picture in a 400x400 box becomes 800x400, centred, with its sides cut off
    // by the rounded clip.
    size.scale(box.size(), Qt::KeepAspectRatioByExpanding);
  } else if (size.width() > box.width() || size.height() > box.height()) {
    size.scale(box.size(), Qt::KeepAspectRatio);
  }
  const QRectF target(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2, size.width(),
                      size.height());
  p.drawPixmap(target, pm, QRectF(QPointF(0, 0), pm.size()));
  p.restore();
  return false;
}

// A tag: the text 12 bold, on white 80 % with corners of 2.
QSizeF tagSize(const QString& text) {
  const Style s{12, true, Qt::black};
  // Two pixels of padding on each side; drawTag draws the text at that same 2,2 offset.
  return {s.width(text) + 4, s.height() + 4};
}

void drawTag(QPainter& p, QPointF at, const QString& text, const QColor& ink) {
  const QSizeF size = tagSize(text);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(white(0.8));
  p.drawRoundedRect(QRectF(at, size), 2, 2);
  p.restore();
  drawText(p, at + QPointF(2, 2), text, Style{12, true, ink});
}

// Rows spread over a height: the first at the top, the last at the bottom.
std::vector<double> spread(const std::vector<double>& heights, double top, double total) {
  double sum = 0;
  for (double h : heights) sum += h;
  // The gap is clamped at 0, so rows that do not fit run past the bottom instead of overlapping; a
  // single row sits at the top.
  const double gap = heights.size() > 1 ? std::max(0.0, (total - sum) / static_cast<double>(heights.size() - 1)) : 0;
  std::vector<double> tops;
  double y = top;
  for (double h : heights) {
    tops.push_back(y);
    y += h + gap;
  }
  return tops;
}

// ---- Damage sections --------------------------------------------------------------------

// The section's styles; the colours are the flat box's.
Style titleStyle(const QColor& c = Qt::white) { return {35, true, c}; }
Style valueLabelStyle(const QColor& c = Qt::white) { return {35, true, c}; }
Style valueStyle(const QColor& c = Qt::white) { return {50, true, c}; }
// Measuring copies of the styles; colour does not change widths, so sectionSize uses these while
// paintSection draws with the card's colours.
const Style kTitle = titleStyle();
const Style kValueLabel = valueLabelStyle();
const Style kValue = valueStyle();

struct ValueItem {
  QString label;
  QString value;
  double width() const { return kValueLabel.width(label) + kValue.width(value); }
};

std::array<ValueItem, 3> valueItems(const DamageRow& row) {
  const std::array<const char*, 3> names{"Non-Crit", "Expectation", "Crit"};
  std::array<ValueItem, 3> items;
  for (std::size_t i = 0; i < 3; ++i)
    items[i] = {translate(names[i]) + QStringLiteral(":"), QString::fromStdString(row.texts[i])};
  return items;
}

// The natural size of the section's column.
QSizeF sectionSize(const std::vector<CardRow>& rows) {
  double w = 0, h = 0;
  for (const CardRow& r : rows) {
    if (const auto* d = std::get_if<DamageRow>(&r)) {
      double values = 20;  // two gaps of 10
      for (const ValueItem& item : valueItems(*d)) values += item.width();
      // A damage row is as wide as its widest part: the title, the three label/value pairs with
      // their gaps, or any of the three bars.
      w = std::max({w, kTitle.width(translatedLabel(d->label)), values, d->widths[0], d->widths[1], d->widths[2]});
      // Height: the title, a 10-high bar strip, then the value line.
      h += kTitle.height() + 10 + kValue.height();
    } else if (const auto* b = std::get_if<CardPlainRow>(&r)) {
      w = std::max({w, kTitle.width(translatedLabel(b->label)), b->width});
      h += kTitle.height() + b->height;
    } else if (const auto* g = std::get_if<GapRow>(&r)) {
      h += g->height;
    }
  }
  return {w, h};
}

void paintSection(QPainter& p, const std::vector<CardRow>& rows, double width, const CardColours& c) {
  const Style title = titleStyle(c.flatText);
  const Style label = valueLabelStyle(c.flatLabel);
  const Style value = valueStyle(c.flatText);
  double y = 0;
  for (const CardRow& r : rows) {
    if (const auto* d = std::get_if<DamageRow>(&r)) {
      drawText(p, {0, y}, translatedLabel(d->label), title);
      y += title.height();
      for (int i = 2; i >= 0; --i) {  // crit, expectation, non-crit: each over the one before
        const QColor bar = paletteColor(d->colours[static_cast<std::size_t>(i)]);
        if (bar.isValid()) p.fillRect(QRectF(0, y, d->widths[static_cast<std::size_t>(i)], 10), bar);
      }
      y += 10;
      const std::array<ValueItem, 3> items = valueItems(*d);
      double used = 0;
      for (const ValueItem& item : items) used += item.width();
      // Spreads the pairs over the section width; for a row whose values set that width, width =
      // used + 20 and the gap is exactly 10.
      const double gap = std::max(10.0, (width - used) / 2);
      double x = 0;
      for (const ValueItem& item : items) {
        // Label and value share the value's line; the smaller label sits on its baseline.
        drawText(p, {x, y + value.height() - label.height() - 4}, item.label, label);
        x += label.width(item.label);
        drawText(p, {x, y}, item.value, value);
        x += value.width(item.value) + gap;
      }
      y += value.height();
    } else if (const auto* b = std::get_if<CardPlainRow>(&r)) {
      drawText(p, {0, y}, translatedLabel(b->label), title);
      y += title.height();
      const QColor bar = paletteColor(b->colour);
      if (bar.isValid()) p.fillRect(QRectF(0, y, b->width, b->height), bar);
      // A bar with an invalid palette colour is not drawn, but its height is still advanced.
      y += b->height;
    } else if (const auto* g = std::get_if<GapRow>(&r)) {
      y += g->height;
    }
  }
}

// Simple line icons of the footer, drawn in a square of `size`.
void searchIcon(QPainter& p, QPointF at, double size, const QColor& colour) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(colour, size / 10));
  p.setBrush(Qt::NoBrush);
  // A lens: a ring of radius 0.3 * size centred at 0.4 * size, with a handle from its lower right
  // out to 0.9 * size.
  const double r = size * 0.3;
  const QPointF c = at + QPointF(size * 0.4, size * 0.4);
  p.drawEllipse(c, r, r);
  p.drawLine(c + QPointF(r * 0.7, r * 0.7), at + QPointF(size * 0.9, size * 0.9));
  p.restore();
}

void webIcon(QPainter& p, QPointF at, double size, const QColor& colour) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(colour, size / 12));
  p.setBrush(Qt::NoBrush);
  const QRectF box(at + QPointF(size * 0.1, size * 0.1), QSizeF(size * 0.8, size * 0.8));
  // A globe: an outer circle, a narrower meridian ellipse and an equator line.
  p.drawEllipse(box);
  p.drawEllipse(box.adjusted(size * 0.2, 0, -size * 0.2, 0));
  p.drawLine(QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()));
  p.restore();
}

}  // namespace

DamageCardCanvas::Look damageCardLook(ElementType element, const QString& website, const QString& footer) {
  // An element whose theme id finds no theme uses ThemeColors::fallback().
  const ThemeColors colours = themeForId(info(element).themeId).value_or(ThemeColors::fallback());
  return {cardColours(colours), website, footer};
}

DamageCardCanvas::DamageCardCanvas(QWidget* parent) : QWidget(parent) {
  setFixedSize(kWidth, kHeight);
  // Every paint fills the whole card with its ground colour, so Qt need not clear the widget
  // first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void DamageCardCanvas::setDisplayScale(double scale) {
  // Clamped to 0.1..1, so the card on screen is never larger than its natural size; at 0.5 the
  // widget is half as wide and half as high.
  displayScale_ = std::clamp(scale, 0.1, 1.0);
  setFixedSize(qRound(kWidth * displayScale_), qRound(kHeight * displayScale_));
  update();
}

QImage DamageCardCanvas::picture(double pixelRatio) {
  // A ratio of 0 or below counts as 1; the image holds ratio times the card's pixels but, with its
  // device pixel ratio set, is painted in card units.
  const double ratio = pixelRatio > 0 ? pixelRatio : 1.0;
  QImage image(QSize(qRound(kWidth * ratio), qRound(kHeight * ratio)), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  QPainter p(&image);
  paintCard(p);
  return image;
}

void DamageCardCanvas::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Scaling the painter keeps paintCard in card units at any display scale.
  p.scale(displayScale_, displayScale_);
  paintCard(p);
}

void DamageCardCanvas::setModel(lines::DamageCardModel model, Look look) {
  model_ = std::move(model);
  look_ = std::move(look);
  update();
}

void DamageCardCanvas::paintCard(QPainter& p) {
  drawnTexts_.clear();
  // Set only for this paint and cleared after it, so drawText notes texts only while the card is
  // being painted.
  noted = &drawnTexts_;
  origin = p.transform();
  paintBoxes(p);
  noted = nullptr;
}

void DamageCardCanvas::paintBoxes(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const lines::DamageCardModel& m = model_;
  const CardColours& c = look_.colours;
  // An invalid ground colour falls back to dark grey; the same fill serves the boxes and the name
  // tiles.
  const QColor fill = c.ground.isValid() ? c.ground : QColor(Qt::darkGray);
  p.fillRect(QRectF(0, 0, kWidth, kHeight), fill);
  const auto q = [](const std::string& s) { return QString::fromStdString(s); };
  const auto tr = [](std::string_view key) {
    return translate(QString::fromUtf8(key.data(), static_cast<int>(key.size())));
  };

  // 1-3: the character, its constellation and level.
  const QRectF portrait(10, 10, 400, 400);
  raisedBox(p, portrait, fill);
  drawPicture(p, portrait, q(m.characterImage), true, q(m.characterName), fill);
  drawText(p, {20, 10}, q(m.constellation), Style{50, true, c.text});
  drawText(p, {28, 60}, q(m.level), Style{15, true, c.text});

  // 4-8: the weapon, its refinement and level, the two sets. A missing picture leaves its
  // name on a tile of the card's colour, where white reads.
  const QRectF weapon(10, 420, 260, 270);
  flatBox(p, weapon);
  // The refinement and level read on the tile where it stands in for the picture.
  const QColor overWeapon =
      drawPicture(p, weapon, q(m.weaponImage), false, q(m.weaponName), fill) ? c.text : c.flatText;
  drawText(p, {200, 610}, q(m.refinement), Style{50, true, overWeapon});
  drawText(p, {208, 657}, q(m.weaponLevel), Style{15, true, overWeapon});
  const std::array<std::pair<std::string, std::string_view>, 2> sets{
      {{m.setIconA, m.setNameA}, {m.setIconB, m.setNameB}}};
  for (std::size_t i = 0; i < sets.size(); ++i) {
    const QRectF box(280, i == 0 ? 420 : 560, 130, 130);
    flatBox(p, box);
    // A set with an empty name gets no tile name, so a missing icon leaves its box blank.
    drawPicture(p, box, q(sets[i].first), false, sets[i].second.empty() ? QString() : tr(sets[i].second), fill);
  }

  // 9-10: the talent boxes and their letters.
  const std::array<double, 3> talentLefts{10, 146, 283};
  const std::array<const char*, 3> letters{"A", "E", "Q"};
  for (std::size_t i = 0; i < 3; ++i) raisedBox(p, QRectF(talentLefts[i], 700, 126, 90), fill);
  const std::array<double, 3> letterLefts{20, 156, 292};
  for (std::size_t i = 0; i < 3; ++i)
    drawText(p, {letterLefts[i], 700}, QString::fromLatin1(letters[i]), Style{90, true, white(0.4)});

  // 11: the seven stat rows.
  const QRectF stats(420, 10, 300, 400);
  raisedBox(p, stats, fill);
  {
    const QRectF in = stats.adjusted(10, 10, -10, -10);
    // Seven 45-high rows spread over the 380-high inset: (380 - 315) / 6 ≈ 10.8 between rows.
    const std::vector<double> tops = spread(std::vector<double>(7, 45.0), in.top(), in.height());
    const Style label{30, true, c.label};
    const Style value{25, true, c.text, 1.0};
    const Style second{15, false, c.faint, 1.0};
    for (std::size_t i = 0; i < m.stats.size(); ++i) {
      const lines::CardStatRow& row = m.stats[i];
      const double top = tops[i];
      const QString text = tr(row.label);
      // The first three labels are drawn at full size; later ones are fitted into 170.
      if (i < 3) {
        drawText(p, {in.left(), top + (45 - label.height()) / 2}, text, label);
      } else {
        drawFitted(p, in.left(), top + (45 - label.height()) / 2, 170, text, label);
      }
      const bool twoLines = !row.second.empty();
      // The value, with its second line when present, is centred as a block in the 45-high row.
      const double valueTop = top + (45 - value.height() - (twoLines ? second.height() : 0)) / 2;
      drawRight(p, in.right(), valueTop, q(row.value), value);
      if (twoLines) drawRight(p, in.right(), valueTop + value.height(), q(row.second), second);
    }
  }

  // 12-16: the five artifact boxes.
  const std::array<QPointF, 5> slotCorners{QPointF(730, 10), QPointF(910, 10), QPointF(730, 146), QPointF(910, 146),
                                           QPointF(730, 282)};
  for (std::size_t i = 0; i < m.artifacts.size(); ++i) {
    const lines::CardArtifactBox& a = m.artifacts[i];
    const QRectF box(slotCorners[i], QSizeF(170, 126));
    raisedBox(p, box, fill);
    drawPicture(p, box, q(std::string(a.icon)), false, {}, {});
    const QRectF in = box.adjusted(10, 10, -10, -10);
    const Style mainLabel{18, true, c.label};
    const Style subLabel{16, true, c.label};
    const Style value{15, true, c.text, 1.0};
    // Rows of each box: the main stat, a 2-high divider, then one per sub stat, spread over the
    // 106-high inset.
    std::vector<double> heights{mainLabel.height(), 2};
    for (std::size_t s = 0; s < a.subs.size(); ++s) heights.push_back(subLabel.height());
    const std::vector<double> tops = spread(heights, in.top(), in.height());
    // Labels are fitted into 90, leaving the rest of the line to the right-aligned value.
    drawFitted(p, in.left(), tops[0], 90, tr(a.main.label), mainLabel);
    drawRight(p, in.right(), tops[0] + (mainLabel.height() - value.height()) / 2, q(a.main.value), value);
    divider(p, in.left(), tops[1], in.width(), 2, white(0.4));
    for (std::size_t s = 0; s < a.subs.size(); ++s) {
      const double top = tops[s + 2];
      drawFitted(p, in.left(), top, 90, tr(a.subs[s].label), subLabel);
      drawRight(p, in.right(), top + (subLabel.height() - value.height()) / 2, q(a.subs[s].value), value);
    }
  }

  // 17: the rank box.
  const QRectF rank(910, 282, 170, 126);
  raisedBox(p, rank, fill);
  {
    const QRectF in = rank.adjusted(10, 10, -10, -10);
    const Style title{18, true, c.label};
    const Style grade{44, true, c.text};
    const Style total{14, true, c.text};
    const Style slotPts{9, false, c.faint};
    const Style note{8, false, c.faint};
    // Six rows from title to note, spread over the inset's 106 px.
    const std::vector<double> tops = spread(
        {title.height(), 2, grade.height(), total.height(), slotPts.height(), note.height()}, in.top(), in.height());
    drawFitted(p, in.left(), tops[0], in.width(), translate("Rank"), title);
    divider(p, in.left(), tops[1], in.width(), 2, white(0.4));
    drawFitted(p, in.left(), tops[2], in.width(), q(m.rank), grade, Align::centre);
    drawFitted(p, in.left(), tops[3], in.width(), q(m.allPt), total, Align::centre);
    drawFitted(p, in.left(), tops[4], in.width(), q(m.slotPts), slotPts, Align::centre);
    drawFitted(p, in.left(), tops[5], in.width(), translate("*Rank system is just for fun"), note, Align::centre);
  }

  // 18-19: the buff box (enemy, chips, note), the no-buff message in it.
  const QRectF buffs(420, 420, 660, 130);
  flatBox(p, buffs);
  if (m.noBuffMessage) {
    const Style message{30, true, c.flatFaint};
    // The message is centred over the box's whole width; the tags and note below are drawn either
    // way.
    drawFitted(p, 420, 480, 660, translate("No buffs have been selected"), message, Align::centre);
  }
  {
    double y = buffs.top() + 10;
    const double left = buffs.left() + 10;
    const QString enemy = translate("Enemytype") + QStringLiteral(": ") + tr(m.enemyName);
    const QString level = translate("EnemyLv") + QStringLiteral(": ") + q(m.enemyLevel);
    drawTag(p, {left, y}, enemy, c.tagText);
    // The level tag follows the enemy tag 5 px to its right.
    drawTag(p, {left + tagSize(enemy).width() + 5, y}, level, c.tagText);
    y += tagSize(enemy).height();
    divider(p, left, y, 640, 6, white(0.4));
    y += 6;
    double x = left;
    double lineTop = y;
    for (const lines::CardChip& chip : m.chips) {
      QString text = translatedLabel(chip.text);
      if (chip.translateWhole) text = translate(text);
      const QSizeF size = tagSize(text);
      // A chip that would pass left + 640 wraps to a new line, unless it is the first on its line,
      // which is drawn even when too wide.
      if (x > left && x + size.width() > left + 640) {
        x = left;
        // Lines step down by the wrapping chip's height plus 2.
        lineTop += size.height() + 2;
      }
      drawTag(p, {x, lineTop}, text, c.tagText);
      x += size.width() + 2;
    }
    // The note sits a fixed 75 below the divider, not below the last line of chips.
    if (!m.note.empty()) drawText(p, {left, y + 75}, translate("Note:") + q(m.note), Style{12, true, c.flatLabel});
  }

  // 20: the damage sections, scaled down to fit and centred.
  const QRectF damage(420, 560, 660, 130);
  flatBox(p, damage);
  {
    // The inset is 640 by 118.
    const QRectF in = damage.adjusted(10, 10, -10, -2);
    const QSizeF size = sectionSize(m.damage);
    damageScale_ = 1.0;
    if (size.width() > 0 && size.height() > 0)
      damageScale_ = std::min({1.0, in.width() / size.width(), in.height() / size.height()});
    p.save();
    // Centring uses the scaled size, so the shrunk section sits in the middle of the inset.
    p.translate(in.left() + (in.width() - size.width() * damageScale_) / 2,
                in.top() + (in.height() - size.height() * damageScale_) / 2);
    p.scale(damageScale_, damageScale_);
    paintSection(p, m.damage, size.width(), c);
    p.restore();
  }

  // 21: the footer; its lines end before the logos, scaled down to fit.
  const QRectF footer(420, 700, 660, 90);
  raisedBox(p, footer, fill);
  const QString showcaseLogo = QStringLiteral("images/showcase_logo.png");
  {
    const Style line1{12, false, c.label};
    const Style line2{25, true, c.label};
    const Style line3{12, true, c.label};
    const double left = footer.left() + 10;
    // Before the showcase logo where it shows, else before the card's logo square.
    const double right = loadAssetPixmap(showcaseLogo).isNull() ? 1000 : 710;
    const double total = line1.height() + line2.height() + line3.height();
    // The three lines are centred as a block: 13.2 + 27.5 + 13.2 = 53.9 high, so the first starts
    // at 700 + 10 + (78 - 53.9) / 2 ≈ 722.
    double y = footer.top() + 10 + (footer.height() - 12 - total) / 2;
    footerLines_.clear();
    const auto line = [&](double indent, const QString& text, const Style& s) {
      const double room = right - left - indent;
      drawFitted(p, left + indent, y, room, text, s);
      // footerLines_ keeps each line's box in card units, as wide as the text or the room,
      // whichever is less.
      footerLines_.push_back(QRectF(left + indent, y, std::min(room, s.width(text)), s.height()));
    };
    line(0, look_.footer, line1);
    y += line1.height();
    // The indents of 27 and 20 clear the 25 and 18 px icons drawn at the line's left.
    searchIcon(p, {left, y + (line2.height() - 25) / 2}, 25, c.label);
    line(27,
         QStringLiteral("\"") + translate("title") + QStringLiteral(" ") + translate("Talmora") + QStringLiteral("\""),
         line2);
    y += line2.height();
    webIcon(p, {left, y + (line3.height() - 18) / 2}, 18, c.label);
    line(20, translate(look_.website), line3);
  }

  // 22-23: the logos.
  drawPicture(p, QRectF(720, 710, 300, 70), showcaseLogo, false, {}, {});
  {
    const QRectF logo(1010, 735, 30, 30);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(white(0.5));
    p.drawRoundedRect(logo, 10, 10);
    // The logo picture is drawn at half opacity over the half-white square.
    p.setOpacity(0.5);
    drawPicture(p, logo, QStringLiteral("images/card_logo.png"), false, {}, {});
    p.restore();
  }

  // 24-26: the talent levels.
  const Style level{50, true, c.text};
  // The outer levels end at 115 and 387; the middle one is centred in 60 px from 191.
  drawRight(p, 115, 735, q(m.talentLevels[0]), level);
  drawFitted(p, 191, 735, 60, q(m.talentLevels[1]), level, Align::centre);
  drawRight(p, 387, 735, q(m.talentLevels[2]), level);
}

}  // namespace talmora
