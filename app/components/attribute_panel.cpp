#include "components/attribute_panel.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <cmath>

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "calc/global_state.h"
#include "calc/variables.h"
#include "lines/enemy_panel.h"
#include "platform/theme.h"
#include "platform/translator.h"
#include "platform/wheel_policy.h"
#include "record/user_actions.h"
#include "services/catalogue_access.h"
#include "services/state_bridge.h"
#include "widgets/paint/row_text.h"
#include "widgets/fit_label.h"
#include "widgets/paint/height_cache_layout.h"
#include "widgets/paint/held_update.h"
#include "widgets/scroll_area.h"
#include "widgets/stat_card.h"
#include "widgets/paint/text_fit.h"
#include "widgets/paint/text_label.h"
#include "widgets/paint/text_style.h"

namespace talmora {

namespace {

QLabel* text(QWidget* parent, int px, bool selectable = true) {
  auto* l = new TextLabel(parent);
  QFont f = l->font();
  f.setPixelSize(px);
  l->setFont(f);
  l->setTextFormat(Qt::PlainText);
  if (selectable) makeSelectable(l);
  return l;
}

// A label in the interface language with catalogue names in it.
QString shownLabel(const lines::LabelText& label) {
  QString out;
  for (const lines::LabelPart& p : label.parts) {
    const QString text = QString::fromStdString(p.text);
    if (p.name == lines::NameOf::weapon) {
      out += weaponDisplayName(p.text, Translator::instance().languageCode());
    } else if (p.name == lines::NameOf::character) {
      out += characterDisplayName(p.text, Translator::instance().languageCode());
    } else {
      out += p.translate ? translate(text) : text;
    }
  }
  return out;
}

constexpr int kEnemyTypeWidth = 200;  // the enemy type drop-down's width
constexpr int kRowSpacing = 8;        // between a text and its control side by side

QSlider* slider(QWidget* parent, int lo, int hi) {
  auto* s = new QSlider(Qt::Horizontal, parent);
  s->setRange(lo, hi);
  s->setMinimumWidth(160);
  takeWheelOnlyWhenFocused(s);
  return s;
}

}  // namespace

AttributePanel::AttributePanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("attributePanel"));
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, shades::yellow().shade(50));
  setPalette(p);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  scroll_ = makeScrollArea(this, {.seeThrough = true});
  scroll_->setObjectName(QStringLiteral("attributeScroll"));
  auto* host = new QWidget(scroll_);
  // The column grows and shrinks at its foot (the options below the cards): the cards
  // above need no repaint then.
  host->setAttribute(Qt::WA_StaticContents);
  column_ = new HeightCacheLayout(QBoxLayout::TopToBottom, host);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  column_->setAlignment(Qt::AlignTop);
  scroll_->setWidget(host);
  host->installEventFilter(this);
  outer->addWidget(scroll_);

  for (std::size_t i = 0; i < lines::kStatCardCount; ++i) {
    auto* card = new StatCardView(shownLabel, host);
    cards_.push_back(card);
    column_->addWidget(card);
  }
  column_->addWidget(makeResistanceCard());
  column_->addWidget(makeDefenceCard());

  connect(&StateBridge::instance(), &StateBridge::stateChanged, this, [this] { refresh(true); });
  connect(&Translator::instance(), &Translator::localeChanged, this, &AttributePanel::retranslate);
  retranslate();  // fills the cards too
  updateHeight();
}

StatCardFrame* AttributePanel::makeResistanceCard() {
  auto* card = new StatCardFrame(column_->parentWidget());
  card->setObjectName(QStringLiteral("enemyResistanceCard"));
  resistanceTitle_ = text(card, 20);
  card->content()->addWidget(resistanceTitle_, 0, Qt::AlignHCenter);
  card->content()->addSpacing(10);

  // Side by side where the card has room for both, else the box under its label.
  auto* typeRow = new QBoxLayout(QBoxLayout::LeftToRight);
  typeRow_ = typeRow;
  typeRow->setSpacing(kRowSpacing);
  enemyTypeLabel_ = text(card, 15);
  enemyTypeLabel_->setAlignment(Qt::AlignCenter);
  enemyType_ = new QComboBox(card);
  enemyType_->setObjectName(QStringLiteral("enemyType"));
  enemyType_->setFixedSize(kEnemyTypeWidth, 50);
  takeWheelOnlyWhenFocused(enemyType_);
  QFont f = enemyType_->font();
  f.setPixelSize(15);
  enemyType_->setFont(f);
  for (const lines::EnemyTypeItem& item : lines::enemyTypeItems()) enemyType_->addItem(QString(), item.key);
  // Only a choice of the user writes the state.
  connect(enemyType_, &QComboBox::activated, this, [this](int index) {
    const QVariant key = enemyType_->itemData(index);
    if (key.isValid()) selectEnemyType(key.toInt());
  });
  typeRow->addStretch(1);
  typeRow->addWidget(enemyTypeLabel_);
  typeRow->addWidget(enemyType_, 0, Qt::AlignHCenter);
  typeRow->addStretch(1);
  card->content()->addLayout(typeRow);

  // The cells stand in a grid between two stretches: eight side by side, or two rows of
  // four where eight cannot keep their labels readable (fitResistanceRow).
  resistanceRow_ = new QGridLayout();
  resistanceRow_->setSpacing(15);
  resistanceCard_ = card;
  card->installEventFilter(this);
  for (std::size_t i = 0; i < resistanceLabels_.size(); ++i) {
    auto* cell = new QVBoxLayout();
    cell->setSpacing(0);
    resistanceLabels_[i] = text(card, 15);
    resistanceValues_[i] = text(card, 30);
    cell->addWidget(resistanceLabels_[i], 0, Qt::AlignHCenter);
    cell->addWidget(resistanceValues_[i], 0, Qt::AlignHCenter);
    resistanceCells_[i] = cell;
    resistanceRow_->addLayout(cell, 0, static_cast<int>(i));
  }
  auto* resRow = new QHBoxLayout();
  resRow->addStretch(1);
  resRow->addLayout(resistanceRow_);
  resRow->addStretch(1);
  card->content()->addLayout(resRow);
  return card;
}

StatCardFrame* AttributePanel::makeDefenceCard() {
  auto* card = new StatCardFrame(column_->parentWidget());
  card->setObjectName(QStringLiteral("enemyDefenceCard"));
  defenceTitle_ = text(card, 20);
  card->content()->addWidget(defenceTitle_, 0, Qt::AlignHCenter);
  card->content()->addSpacing(10);

  // The text beside its slider where the card has room for both, else above it; a card too
  // narrow for the text alone scales the text down.
  const auto row = [card](QLabel*& label, QSlider*& s, int lo, int hi) {
    auto* r = new QBoxLayout(QBoxLayout::LeftToRight);
    r->setSpacing(kRowSpacing);
    auto* fit = new FitLabel(FitLabel::Fit::scale, card);
    setTextStyle(fit, 15, QColor());
    fit->setTextFormat(Qt::PlainText);
    fit->setAlignment(Qt::AlignCenter);
    makeSelectable(fit);
    label = fit;
    s = slider(card, lo, hi);
    r->addStretch(1);
    r->addWidget(label);
    r->addWidget(s);
    r->addStretch(1);
    card->content()->addLayout(r);
    return r;
  };
  levelRow_ = row(levelText_, level_, lines::kEnemyLevelMin, lines::kEnemyLevelMax);
  defenceRow_ = row(defenceText_, defence_, lines::kEnemyDefenceMin, lines::kEnemyDefenceMax);
  defenceCard_ = card;
  card->installEventFilter(this);
  level_->setObjectName(QStringLiteral("enemyLevel"));
  defence_->setObjectName(QStringLiteral("enemyDefence"));
  // A refresh sets the sliders with their signals blocked, so only user moves write.
  connect(level_, &QSlider::valueChanged, this, [](int v) { setEnemyLevel(lines::sliderValueToInt(v)); });
  connect(defence_, &QSlider::valueChanged, this, [](int v) { setEnemyDefence(lines::sliderValueToInt(v)); });
  return card;
}

void AttributePanel::setOptionsPanel(QWidget* options) {
  if (options_) {
    column_->removeWidget(options_);
    delete options_;
  }
  options_ = options;
  if (options) {
    options->setParent(column_->parentWidget());
    column_->addWidget(options);
    options->show();
  }
}

void AttributePanel::refresh(bool animate) {
  for (std::size_t i = 0; i < cards_.size(); ++i) {
    StatCardView* card = cards_[i];
    // A card below the view builds and shows its model when it comes up, in place.
    if (updateCanWait(card))
      holdUpdate(card, [card, i] { card->apply(lines::buildStatCard(i), false); });
    else
      card->apply(lines::buildStatCard(i), animate);
  }

  const lines::EnemyPanelModel m = lines::buildEnemyPanelModel(GlobalState::instance(), vals());
  {
    const QSignalBlocker b1(enemyType_), b2(level_), b3(defence_);
    if (enemyType_->currentIndex() != m.selected) enemyType_->setCurrentIndex(m.selected);
    if (level_->value() != m.levelSlider) level_->setValue(m.levelSlider);
    if (defence_->value() != m.defenceSlider) defence_->setValue(m.defenceSlider);
  }
  bool resized = false;
  for (std::size_t i = 0; i < m.resistances.size(); ++i) {
    const QString value = QString::number(m.resistances[i].value);
    if (resistanceValues_[i]->text() == value) continue;
    resistanceValues_[i]->setText(value);
    resized = true;
  }
  if (resized) fitResistanceRow();
  levelText_->setText(translate("EnemyLv") + QStringLiteral(": ") + QString::number(m.level));
  defenceText_->setText(translate("EnemyDefenceDebuff") + QStringLiteral("%: ") + QString::number(m.defenceTotal) +
                        QStringLiteral("%"));
  fitEnemyRows();
}

void AttributePanel::retranslate() {
  resistanceTitle_->setText(translate("EnemyResistance Panel"));
  defenceTitle_->setText(translate("EnemyDefence Panel"));
  enemyTypeLabel_->setText(translate("Enemytype") + QStringLiteral(": "));
  const auto& items = lines::enemyTypeItems();
  for (std::size_t i = 0; i < items.size(); ++i) {
    enemyType_->setItemText(
        static_cast<int>(i),
        translate(QString::fromUtf8(items[i].name.data(), static_cast<qsizetype>(items[i].name.size()))));
  }
  const lines::EnemyPanelModel m = lines::buildEnemyPanelModel(GlobalState::instance(), vals());
  for (std::size_t i = 0; i < m.resistances.size(); ++i) {
    const lines::ResistanceCell& c = m.resistances[i];
    resistanceLabels_[i]->setText(translate(QString::fromUtf8(c.label.data(), static_cast<qsizetype>(c.label.size()))));
    resistanceColours_[i] = c.colour;
  }
  fitResistanceRow();  // the labels' widths follow the language
  for (StatCardView* card : cards_) card->retranslate();
  refresh(false);
}

// The resistance row keeps its natural size while it fits the card; when it is wider, its
// fonts and gaps shrink together by the text-fit rule, the labels down to the readable
// size. Where eight cells cannot keep their labels readable, they take two rows of four
// at the largest size at which four fit; only where four cannot either do the labels
// get smaller still, to the smallest size, and deeper in colour to stay readable.
void AttributePanel::fitResistanceRow() {
  if (fitting_) return;
  const QScopedValueRollback guard(fitting_, true);
  constexpr int kLabelPx = 15;  // the value is twice the label, the gap between cells as the label
  // A label's width at a size: its text's, and what the label adds around it.
  const auto textWidth = [](const QLabel* l, int px) {
    const auto advance = [l](const QFont& f) {
      return static_cast<int>(std::ceil(QFontMetricsF(f).horizontalAdvance(l->text())));
    };
    QFont f = l->font();
    const int frame = l->sizeHint().width() - advance(f);
    f.setPixelSize(px);
    return advance(f) + std::max(0, frame);
  };
  const auto cellWidth = [&](std::size_t i, int px) {
    return std::max(textWidth(resistanceLabels_[i], px), textWidth(resistanceValues_[i], 2 * px));
  };
  // The widest row of `perRow` cells in the grid, whose columns take their widest cell.
  const auto rowWidth = [&](int perRow, int px) {
    int width = px * (perRow - 1);
    for (int c = 0; c < perRow; ++c) {
      int column = 0;
      for (std::size_t i = static_cast<std::size_t>(c); i < resistanceLabels_.size(); i += perRow)
        column = std::max(column, cellWidth(i, px));
      width += column;
    }
    return width;
  };
  const int cells = static_cast<int>(resistanceLabels_.size());
  const int available = resistanceCard_->width() - 40;
  const TextFit fit = fitText(
      kLabelPx, available, [&](int px) { return rowWidth(cells, px); },
      [&](int px) { return rowWidth(cells / 2, px) <= available ? 2 : 0; });
  const int perRow = fit.flows ? cells / 2 : cells;
  if (perRow != resistancePerRow_) {
    resistancePerRow_ = perRow;
    for (int i = 0; i < cells; ++i) {
      QVBoxLayout* cell = resistanceCells_[static_cast<std::size_t>(i)];
      resistanceRow_->removeItem(cell);
      cell->setParent(nullptr);
      resistanceRow_->addLayout(cell, i / perRow, i % perRow);
    }
  }
  const bool small = fit.px < kReadableTextPx;
  for (std::size_t i = 0; i < resistanceLabels_.size(); ++i) {
    for (auto [label, px] : {std::pair{resistanceLabels_[i], fit.px}, std::pair{resistanceValues_[i], 2 * fit.px}}) {
      QFont f = label->font();
      if (f.pixelSize() == px) continue;
      f.setPixelSize(px);
      label->setFont(f);
    }
    // A stroke thinner than the readable size never reaches its colour: it is drawn
    // deeper, so that its pixels still read.
    QPalette p = resistanceLabels_[i]->palette();
    const colour::Colour c = resistanceColours_[i];
    p.setColor(QPalette::WindowText,
               small ? paletteColor(colour::readableShade(c, colour::kCardGround, kSmallTextContrast)) : textColor(c));
    resistanceLabels_[i]->setPalette(p);
  }
  resistanceRow_->setSpacing(fit.px);
}

// A row of the enemy cards stands side by side while its texts and controls fit the card's
// content, else one above the other: the text whole above a slider as wide as the card, or
// above the drop-down. The level and defence rows go together, so their sliders line up.
void AttributePanel::fitEnemyRows() {
  if (!defenceCard_) return;
  const auto arrange = [](QBoxLayout* row, bool sideBySide) {
    const auto direction = sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (row->direction() == direction) return;
    row->setDirection(direction);
    row->setSpacing(sideBySide ? kRowSpacing : 2);
  };
  const auto room = [](const QWidget* card) { return card->width() - 40; };  // margin and padding
  const int sliderRoom =
      std::max(levelText_->sizeHint().width(), defenceText_->sizeHint().width()) + kRowSpacing + level_->minimumWidth();
  const bool slidersBeside = sliderRoom <= room(defenceCard_);
  arrange(levelRow_, slidersBeside);
  arrange(defenceRow_, slidersBeside);
  const int typeRoom = room(resistanceCard_);
  arrange(typeRow_, enemyTypeLabel_->sizeHint().width() + kRowSpacing + kEnemyTypeWidth <= typeRoom);
  // The drop-down keeps its width while the card has it.
  const int typeWidth = std::clamp(typeRoom, 1, kEnemyTypeWidth);
  if (enemyType_->width() != typeWidth) enemyType_->setFixedWidth(typeWidth);
}

QString AttributePanel::levelText() const { return levelText_->text(); }
QString AttributePanel::defenceText() const { return defenceText_->text(); }
QString AttributePanel::resistanceText(int column) const {
  return column >= 0 && column < 8 ? resistanceValues_[static_cast<std::size_t>(column)]->text() : QString();
}

void AttributePanel::setPanelLayout(const PanelLayout& layout) {
  layout_ = layout;
  updateHeight();
}

void AttributePanel::updateHeight() {
  const std::optional<double> h = layout_.fixedHeight();
  scroll_->setVerticalScrollBarPolicy(h ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  if (h) {
    scroll_->setMinimumHeight(0);
    setFixedHeight(static_cast<int>(*h));
  } else {
    // The column is as high as its content.
    scroll_->setMinimumHeight(scroll_->widget()->sizeHint().height());
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
  }
  updateGeometry();
}

bool AttributePanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == resistanceCard_ && event->type() == QEvent::Resize) {
    fitResistanceRow();
    fitEnemyRows();
  }
  if (watched == defenceCard_ && event->type() == QEvent::Resize) fitEnemyRows();
  if (followsContent() && watched == scroll_->widget() && event->type() == QEvent::LayoutRequest) updateHeight();
  return QWidget::eventFilter(watched, event);
}

}  // namespace talmora
