/*
 * Defines WikiChip, a checkable pill button that paints itself for one wiki::Chip: an outlined
 * star for rarity, an asset icon for element and weapon type, or the translated name when the icon
 * does not load. Its fill depends on the chip's kind and on whether it is checked. WikiChipRow
 * lays the chips out in one row inside a scroll area that scrolls only sideways. It re-emits each
 * chip's click as chipToggled with that chip, and setChosen brings the checked states back in line
 * with a GridFilter.
 */
#include "pages/wiki_chip_row.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

#include "pages/wiki_style.h"
#include "platform/theme.h"
#include "platform/translator.h"
#include "platform/wheel_policy.h"
#include "widgets/image_view.h"

namespace talmora {

namespace {

constexpr int kChipHeight = 32;

// For element and weapon chips, chip.value is an index into allValues of that enum. Rarity has no
// icon and gives an empty view.
std::string_view chipIcon(const wiki::Chip& c) {
  switch (c.kind) {
    case wiki::ChipKind::element: return info(allValues<ElementType>()[std::size_t(c.value)]).icon;
    case wiki::ChipKind::weaponType: return info(allValues<WeaponType>()[std::size_t(c.value)]).icon;
    case wiki::ChipKind::rarity: break;
  }
  return {};
}

// Rarity gives empty text, because paintEvent draws a star instead.
QString chipText(const wiki::Chip& c) {
  switch (c.kind) {
    case wiki::ChipKind::element:
      return translate(qstr(info(allValues<ElementType>()[std::size_t(c.value)]).elementKey));
    case wiki::ChipKind::weaponType: return translate(qstr(info(allValues<WeaponType>()[std::size_t(c.value)]).key));
    case wiki::ChipKind::rarity: break;
  }
  return {};
}

}  // namespace

WikiChip::WikiChip(const wiki::Chip& chip, QWidget* parent) : QAbstractButton(parent), chip_(chip) {
  setCheckable(true);
  setCursor(Qt::PointingHandCursor);
  const std::string_view icon = chipIcon(chip);
  if (!icon.empty()) icon_ = loadAssetPixmap(qstr(icon));
  // icon_ is null when there is no icon name or the asset fails to load; only then is text kept to
  // paint.
  if (icon_.isNull()) text_ = chipText(chip);
  // A rarity chip with value 5 is announced as "5★".
  setAccessibleName(chip.kind == wiki::ChipKind::rarity ? QString::number(chip.value) + "★" : chipText(chip));
}

QSize WikiChip::sizeHint() const {
  // Star and icon chips are a fixed 52 wide. Text chips are the text's width plus 28, giving 14 on
  // each side.
  if (chip_.kind == wiki::ChipKind::rarity || !icon_.isNull()) return QSize(52, kChipHeight);
  return QSize(fontMetrics().horizontalAdvance(text_) + 28, kChipHeight);
}

QColor WikiChip::fill() const {
  const bool on = isChecked();
  QColor c;
  switch (chip_.kind) {
    case wiki::ChipKind::rarity:
      // Rarity uses its full colour at alpha 0.5 when checked and its pale colour at 0.1 when not,
      // with gray when no colour exists.
      c = on ? rarityQColor(chip_.value).value_or(Qt::gray) : rarityPaleColor(chip_.value).value_or(Qt::gray);
      c.setAlphaF(on ? 0.5 : 0.1);
      break;
    case wiki::ChipKind::element: {
      const ElementType e = allValues<ElementType>()[std::size_t(chip_.value)];
      // A checked element chip is its opaque colour, and an unchecked one is shade 100 at half
      // alpha.
      c = on ? elementColor(e) : elementShade(e, 100);
      if (!on) c.setAlphaF(0.5);
      break;
    }
    case wiki::ChipKind::weaponType:
      c = QColor(0x9E, 0x9E, 0x9E);
      c.setAlphaF(on ? 0.5 : 0.1);
      break;
  }
  return c;
}

void WikiChip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The 1-pixel inset keeps the 1-pixel outline inside the widget, and a radius of half the height
  // rounds the ends into a pill.
  const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
  QPainterPath path;
  path.addRoundedRect(r, r.height() / 2, r.height() / 2);
  p.fillPath(path, fill());
  p.setPen(QPen(isChecked() ? QColor(0, 0, 0, 90) : QColor(0, 0, 0, 30), 1));
  p.drawPath(path);
  if (chip_.kind == wiki::ChipKind::rarity) {
    // An outlined star in the rarity's colour.
    const QPointF c = r.center();
    const double ro = 9, ri = 4;
    QPolygonF star;
    // Ten points alternate between radius 9 and radius 4, stepping 36° from straight up, which
    // gives five tips.
    for (int i = 0; i < 10; ++i) {
      const double a = -M_PI / 2 + i * M_PI / 5;
      const double rad = i % 2 ? ri : ro;
      star << QPointF(c.x() + rad * std::cos(a), c.y() + rad * std::sin(a));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(rarityQColor(chip_.value).value_or(Qt::gray), 1.6));
    p.drawPolygon(star);
    return;
  }
  if (!icon_.isNull()) {
    const QRectF box(r.center().x() - 11, r.center().y() - 11, 22, 22);
    p.drawPixmap(box, icon_, icon_.rect());
    return;
  }
  // On the page's ground under a translucent fill.
  p.setPen(readableOn(QColor(0x21, 0x21, 0x21), laidOver(fill(), palette().color(QPalette::Window))));
  p.drawText(r, Qt::AlignCenter, text_);
}

WikiChipRow::WikiChipRow(const std::vector<wiki::Chip>& chips, QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  // The content keeps its natural width, so a row wider than the viewport scrolls instead of
  // squeezing.
  setWidgetResizable(false);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  takeOnlySidewaysWheel(this);
  auto* content = new QWidget(this);
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(6, 4, 6, 4);
  row->setSpacing(6);
  for (const wiki::Chip& c : chips) {
    auto* chip = new WikiChip(c, content);
    // The chip is captured by value and emitted as is; the signal carries no checked state.
    connect(chip, &QAbstractButton::clicked, this, [this, c] { emit chipToggled(c); });
    row->addWidget(chip);
    chips_.push_back(chip);
  }
  // Sized before setWidget so that sizeHint can read the content's width.
  content->adjustSize();
  setWidget(content);
  setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  // A row with no chips collapses to zero height.
  if (chips.empty()) setFixedHeight(0);
}

void WikiChipRow::setChosen(const wiki::GridFilter& filter) {
  // setChecked does not emit clicked, so this sends no chipToggled.
  for (WikiChip* c : chips_) c->setChecked(filter.isChosen(c->chip()));
}

void WikiChipRow::setAlignedLeft(bool left) {
  setAlignment((left ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter);
}

QSize WikiChipRow::sizeHint() const {
  // Height is the chip, plus 8 for the top and bottom margins, plus the scroll bar's height,
  // reserved even when the bar is hidden. A 12-pixel bar gives 52.
  const int h = chips_.empty() ? 0 : kChipHeight + 8 + horizontalScrollBar()->sizeHint().height();
  return QSize(widget() ? widget()->width() : 0, h);
}

}  // namespace talmora
