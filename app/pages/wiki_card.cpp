/*
 * Builds a card widget from three stacked parts: a GradientBox body holding the image, the name
 * and description labels and, for a talent with levels, a LevelRow; under it, for such talents
 * only, a multiplier box whose rows setLevel creates as needed and then reuses; and a label box
 * that sits outside any layout, placed over the top-left corner and raised on each resize.
 * setTexts only swaps text. setLevel moves the slider and shows one row per given entry. The row
 * accessors read only the rows setLevel last showed.
 */
#include "pages/wiki_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "pages/wiki_frame.h"
#include "pages/wiki_style.h"
#include "platform/theme.h"
#include "widgets/display_helpers.h"
#include "widgets/image_view.h"
#include "widgets/stop_slider.h"

namespace talmora {

// pageColor_ is kept because setLevel later derives the stripe and box colours from it.
WikiCard::WikiCard(const CardSpec& spec, const QColor& pageColor, const QColor& elementColor, QWidget* parent)
    : QWidget(parent), pageColor_(pageColor) {
  setObjectName("wikiCard");
  auto* col = new QVBoxLayout(this);
  // The 14-pixel top margin leaves room for the label box, which is moved to (4, 2) by hand and
  // reaches down over the body's top edge.
  col->setContentsMargins(10, 14, 10, 6);
  col->setSpacing(0);
  body_ = new GradientBox(pageColor, this);
  auto* row = new QHBoxLayout(body_);
  row->setContentsMargins(10, 22, 10, 10);
  row->setSpacing(10);
  ImageOptions img;
  img.width = 80;
  img.remote = true;
  auto* image = getImageComponent(spec.imagePath, img, body_);
  row->addWidget(image, 0, Qt::AlignTop);
  auto* text = new QVBoxLayout();
  text->setSpacing(4);
  name_ = new QLabel(spec.name, body_);
  name_->setObjectName("cardName");
  QFont nf = name_->font();
  nf.setPixelSize(18);
  nf.setBold(true);
  name_->setFont(nf);
  name_->setStyleSheet("color: white;");
  name_->setWordWrap(true);
  description_ = new QLabel(spec.description, body_);
  description_->setObjectName("cardDescription");
  description_->setWordWrap(true);
  description_->setStyleSheet("color: white;");
  description_->setVisible(!spec.description.isEmpty());  // an empty description takes no room
  // Caps the description at ten lines of its current font.
  description_->setMaximumHeight(description_->fontMetrics().lineSpacing() * 10);
  text->addWidget(name_);
  text->addWidget(description_);
  if (wiki::talentHasLevels(spec.maxLevel)) {
    levelRow_ = new LevelRow(body_);
    levelRow_->layout()->setContentsMargins(0, 0, 0, 0);
    // Levels run from 1 to maxLevel, starting at 1; with maxLevel 1 the range is empty, so
    // LevelRow hides its slider.
    levelRow_->setRange(1, int(spec.maxLevel), 1);
    // A move is only forwarded; the card's rows and label change only through setLevel.
    connect(levelRow_, &LevelRow::moved, this, &WikiCard::levelChanged);
    text->addWidget(levelRow_);
  }
  text->addStretch(1);
  row->addLayout(text, 1);
  col->addWidget(body_);

  // Without a level row, box_ and boxRows_ stay null, which is why setLevel returns early for such
  // cards.
  if (levelRow_) {
    box_ = new QWidget(this);
    box_->setObjectName("multiplierBox");
    box_->setAutoFillBackground(true);
    QPalette p = box_->palette();
    p.setColor(QPalette::Window, boxColor());
    box_->setPalette(p);
    boxRows_ = new QVBoxLayout(box_);
    boxRows_->setContentsMargins(0, 6, 0, 6);
    boxRows_->setSpacing(0);
    col->addWidget(box_);
  }

  // The label box is in no layout, so its size comes from adjustSize, and setTexts must call it
  // again whenever the text changes.
  labelBox_ = new QLabel(spec.label, this);
  labelBox_->setObjectName("cardLabel");
  labelBox_->setStyleSheet(QStringLiteral("background: %1; color: %2; padding: 3px 8px; border-radius: 4px;")
                               .arg(elementColor.name(), readableOn(Qt::white, elementColor).name()));
  labelBox_->adjustSize();
  labelBox_->move(4, 2);
  // Raised here and again in resizeEvent so it stays above the body it overlaps.
  labelBox_->raise();
}

void WikiCard::setTexts(const CardSpec& spec) {
  labelBox_->setText(spec.label);
  labelBox_->adjustSize();
  name_->setText(spec.name);
  description_->setText(spec.description);
  description_->setVisible(!spec.description.isEmpty());
}

void WikiCard::setLevel(int level, const std::vector<wiki::MultiplierRow>& rows) {
  if (!levelRow_) return;
  levelRow_->setText(qstr(wiki::levelLabel(std::to_string(level))));
  levelRow_->slider()->setValue(level);
  const QColor stripe = pageColor_.lighter(140);
  // Row widgets only grow. For example, three rows and then two leaves rows_ at 3, with the third
  // hidden and shownRows_ at 2.
  while (rows_.size() < rows.size()) {
    RowWidgets w{};
    w.line = new QWidget(box_);
    w.line->setAutoFillBackground(true);
    auto* h = new QHBoxLayout(w.line);
    h->setContentsMargins(6, 3, 6, 3);
    w.label = new QLabel(w.line);
    w.value = new QLabel(w.line);
    w.value->setStyleSheet(
        QStringLiteral("background: white; color: %1; padding: 2px 8px; border-radius: 10px;").arg(pageColor_.name()));
    h->addWidget(w.label);
    h->addWidget(w.value);
    h->addStretch(1);
    // New rows take the current minimum width, so a width set before they exist still applies to
    // them.
    w.line->setMinimumWidth(rowMinWidth_);
    boxRows_->addWidget(w.line);
    rows_.push_back(w);
  }
  shownRows_ = int(rows.size());
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    RowWidgets& w = rows_[i];
    const bool shown = i < rows.size();
    w.line->setVisible(shown);
    if (!shown) continue;
    w.label->setText(qstr(rows[i].label));
    w.value->setText(qstr(rows[i].value));
    // An empty value hides its white pill.
    w.value->setVisible(!rows[i].value.empty());
    // A striped row's label reads on the stripe, the others on the box.
    if (w.label->styleSheet().isEmpty() || w.striped != rows[i].striped)
      w.label->setStyleSheet(QStringLiteral("color: %1; padding: 2px 6px;")
                                 .arg(readableOn(Qt::white, rows[i].striped ? stripe : boxColor()).name()));
    // Recorded after the check, so the label's style sheet is rebuilt only on first use or when
    // the row's striping flips.
    w.striped = rows[i].striped;
    QPalette p = w.line->palette();
    // Rows that are not striped are transparent, so the box colour shows through.
    p.setColor(QPalette::Window, rows[i].striped ? stripe : QColor(Qt::transparent));
    w.line->setPalette(p);
  }
  if (box_) box_->setVisible(true);
}

// The box is a paler step of the page colour than the stripe: lighter(170) against lighter(140).
QColor WikiCard::boxColor() const { return pageColor_.lighter(170); }

void WikiCard::setRowMinWidth(int width) {
  rowMinWidth_ = width;
  for (RowWidgets& w : rows_) w.line->setMinimumWidth(width);
}

// Any index past the rows shown last gives an empty string or false.
QString WikiCard::rowLabel(int i) const { return i < shownRows_ ? rows_[std::size_t(i)].label->text() : QString(); }
QString WikiCard::rowValue(int i) const { return i < shownRows_ ? rows_[std::size_t(i)].value->text() : QString(); }
bool WikiCard::rowStriped(int i) const { return i < shownRows_ && rows_[std::size_t(i)].striped; }

void WikiCard::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  labelBox_->raise();
}

}  // namespace talmora
