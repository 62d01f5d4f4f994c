/*
 * Builds the artifact box: a set row on top, then one row per artifact slot with its icon, main
 * stat, star and level sliders and a sub-stat summary card. User edits leave through
 * setArtifactStar, setArtifactLevel and selectArtifactMainStat. ArtifactPanel::refresh runs on
 * every state change and locale change, passing on to the set row and each slot row, which read
 * GlobalState again. A slot row rewrites its texts only when the slot's stats or the translation
 * tables stamp differ from what it last showed. On resize, a slot row picks side-by-side or
 * stacked directions for its two box layouts.
 */
#include "components/artifact_panel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

#include "calc/global_state.h"
#include "catalogue/character.h"
#include "catalogue/logging.h"
#include "components/artifact_set_panel.h"
#include "components/substat_dialog.h"
#include "platform/translator.h"
#include "platform/wheel_policy.h"
#include "record/user_actions.h"
#include "services/state_bridge.h"
#include "widgets/paint/card_frame.h"
#include "widgets/image_view.h"
#include "widgets/stop_slider.h"
#include "widgets/paint/text_label.h"

namespace talmora {

namespace {

// A 15-pixel black label on a transparent ground, named for lookup; used for the slot label and
// the fixed main-stat text.
QLabel* smallText(QWidget* parent, const char* name) {
  auto* label = new TextLabel(parent);
  label->setObjectName(name);
  QFont f = label->font();
  f.setPixelSize(15);
  label->setFont(f);
  label->setStyleSheet("color: black; background: transparent;");
  return label;
}

// Star and level of a slot: the label beside a narrow slider.
constexpr SliderRowLook kSliderLook{
    .textPx = 15, .selectable = false, .valueInText = true, .textWidth = 0, .fixedSliderWidth = true};

// The getters call GlobalState::instance() when they run, so they read the state of that moment.
// The slot is captured by value. Star comes first and level second, the order that starText,
// starSlider, levelText and levelSlider index sliders_ by.
std::array<std::pair<const char*, SliderRowDef>, 2> slotSliderDefs(ArtifactType slot) {
  auto gs = []() -> const GlobalState& { return GlobalState::instance(); };
  return {{
      {"star",
       {"Star", 4, 5, 1, [=] { return Int{gs().getArtifactStar(slot)}; },
        [=](Int v) { setArtifactStar(slot, static_cast<int>(v)); }, 75}},
      {"level",
       {"Lv", 1, 20, 5, [=] { return Int{gs().getArtifactLevel(slot)}; },
        [=](Int v) { setArtifactLevel(slot, static_cast<int>(v)); }, 75}},
  }};
}

}  // namespace

// ---- ArtifactSlotRow -----------------------------------------------------------------

ArtifactSlotRow::ArtifactSlotRow(ArtifactType slot, QWidget* parent) : QWidget(parent), slot_(slot) {
  const ArtifactTypeInfo& ti = info(slot);
  // Each row gets an object name built from its slot's catalogue name, so rows can be told apart
  // by name.
  setObjectName(QStringLiteral("slotRow_%1").arg(qstr(ti.name)));
  // One line when there is room, else the summary below the rest.
  row_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
  row_->setContentsMargins(0, 4, 0, 4);
  row_->setSpacing(6);
  // Icon, main stat and sliders live in one widget, so that row_ can place them as a single item
  // beside or above the summary.
  head_ = new QWidget(this);
  // Icon and main stat, then star and level beside them or, when narrow, below them.
  headRow_ = new QBoxLayout(QBoxLayout::LeftToRight, head_);
  headRow_->setContentsMargins(0, 0, 0, 0);
  headRow_->setSpacing(6);
  auto* row = new QHBoxLayout();
  row->setSpacing(6);
  headRow_->addLayout(row);

  // Slot icon, label and main stat.
  iconCard_ = new TapCard(head_);
  iconCard_->setObjectName("slotIconCard");
  auto* iconLay = new QVBoxLayout(iconCard_);
  iconLay->setContentsMargins(3, 3, 3, 3);
  auto* icon = new ImageView(iconCard_);
  icon->setFit(ImageFit::contain);
  icon->setImageSize(50, 50);
  icon->setSource(qstr(ti.icon));
  iconLay->addWidget(icon);
  connect(iconCard_, &TapCard::clicked, this, [] { logging::logger().info("Card tapped."); });
  row->addWidget(iconCard_, 0, Qt::AlignVCenter);

  auto* nameCol = new QVBoxLayout();
  nameCol->setSpacing(2);
  label_ = smallText(head_, "slotLabel");
  label_->setFixedWidth(110);
  nameCol->addWidget(label_);
  // Exactly one of mainText_ and mainCombo_ is created; the other stays nullptr, and refresh
  // branches on which one exists.
  if (ti.allowedMainAttrs.size() == 1) {
    mainText_ = smallText(head_, "mainStatText");
    mainText_->setFixedWidth(110);
    nameCol->addWidget(mainText_);
  } else {
    mainCombo_ = new QComboBox(head_);
    mainCombo_->setObjectName("mainStatCombo");
    // As wide as its longest choice, so that none is cut.
    mainCombo_->setMinimumWidth(110);
    mainCombo_->setFixedHeight(50);
    mainCombo_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    takeWheelOnlyWhenFocused(mainCombo_);
    QFont f = mainCombo_->font();
    f.setPixelSize(15);
    mainCombo_->setFont(f);
    // Items start with empty text and carry the attribute's catalogue name as data. refresh fills
    // in the translated text, while selection and findData go by the data.
    for (ArtifactAttr attr : ti.allowedMainAttrs) mainCombo_->addItem(QString(), qstr(info(attr).name));
    // activated is emitted only for a choice made by the user, not for setCurrentIndex, so refresh
    // setting the index never writes the state back.
    connect(mainCombo_, &QComboBox::activated, this, [this](int index) {
      const QString attrName = mainCombo_->itemData(index).toString();
      selectArtifactMainStat(slot_, artifactAttrFromName(attrName.toStdString()));
    });
    nameCol->addWidget(mainCombo_);
  }
  row->addLayout(nameCol);

  // Star and level.
  auto* levelCol = new QVBoxLayout();
  levelCol->setSpacing(0);
  for (const auto& [name, def] : slotSliderDefs(slot)) {
    // Star and level each put their text and slider on one line inside the level column.
    SliderRow& slider = sliders_.emplace_back(def, kSliderLook, head_);
    slider.setObjectNames(QString::fromLatin1(name));
    auto* line = new QHBoxLayout();
    line->addWidget(slider.text());
    line->addWidget(slider.slider());
    levelCol->addLayout(line);
  }
  headRow_->addLayout(levelCol);
  // Kept so that resizeEvent can measure the icon-and-name part and the slider column apart.
  headTop_ = row;
  headLevels_ = levelCol;
  headRow_->setAlignment(levelCol, Qt::AlignCenter);
  row_->addWidget(head_, 0, Qt::AlignCenter);

  // Sub-stat summary.
  summaryCard_ = new TapCard(this);
  summaryCard_->setObjectName("substatCard");
  summaryCard_->setFixedSize(170, 100);
  auto* sumLay = new QVBoxLayout(summaryCard_);
  sumLay->setContentsMargins(6, 4, 6, 4);
  summary_ = new TextLabel(summaryCard_);
  summary_->setObjectName("substatSummary");
  summary_->setAlignment(Qt::AlignCenter);
  summary_->setWordWrap(true);
  summary_->setStyleSheet("color: black; background: transparent;");
  summary_->setAttribute(Qt::WA_TransparentForMouseEvents);
  sumLay->addWidget(summary_);
  // Tapping the summary opens this slot's sub-stat dialog.
  connect(summaryCard_, &TapCard::clicked, this, [this] { showSubstatDialog(); });
  row_->addWidget(summaryCard_, 0, Qt::AlignCenter);
  // At the least as wide as the head with star and level below.
  headRow_->setDirection(QBoxLayout::TopToBottom);
  setMinimumWidth(std::max(head_->minimumSizeHint().width(), summaryCard_->width()));
  // The row starts on one line; resizeEvent stacks it once the width is too small.
  headRow_->setDirection(QBoxLayout::LeftToRight);

  // shown_ is still empty here, so this first refresh always writes every text.
  refresh();
}

bool ArtifactSlotRow::isHeadStacked() const { return headRow_->direction() == QBoxLayout::TopToBottom; }

bool ArtifactSlotRow::isStacked() const { return row_->direction() == QBoxLayout::TopToBottom; }

// Two choices made in order. The head goes side by side when the width reaches the icon part, plus
// spacing, plus the slider column. Then the whole row goes on one line when the width reaches the
// head's hint, plus spacing, plus the 170-pixel summary card. The head's hint depends on the head
// direction just set, which is why the head is decided first. For example, with a head hint of 400
// and spacing 6, a width of 575 stacks and 576 does not. Directions are set only when they change.
void ArtifactSlotRow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int headLine = headTop_->sizeHint().width() + headRow_->spacing() + headLevels_->sizeHint().width();
  const auto headDirection = width() >= headLine ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
  if (headRow_->direction() != headDirection) headRow_->setDirection(headDirection);
  const int oneLine = head_->sizeHint().width() + row_->spacing() + summaryCard_->width();
  const auto direction = width() >= oneLine ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
  if (row_->direction() != direction) row_->setDirection(direction);
}

SubstatDialog* ArtifactSlotRow::showSubstatDialog() {
  // Any open dialog is asked to close before a new one takes its place. dialog_ is a QPointer, so
  // it reads null once the dialog is destroyed.
  if (dialog_) dialog_->closeDialog();
  dialog_ = new SubstatDialog(this, slot_);
  dialog_->open();
  return dialog_;
}

void ArtifactSlotRow::refresh() {
  // Sliders refresh on every call, even when the texts below are skipped.
  for (SliderRow& slider : sliders_) slider.refresh();
  const GlobalState& gs = GlobalState::instance();
  // The texts follow the slot's stats and the tables; the rest is set only when they change.
  Shown now{gs.getArtifactAttribute(slot_), Translator::tablesStamp()};
  // A language switch changes the tables stamp, so the texts are rewritten even when the stats
  // stay the same.
  if (shown_ == now) return;
  shown_ = std::move(now);
  const ArtifactTypeInfo& ti = info(slot_);
  label_->setText(translate(qstr(ti.label) + ":"));
  const ArtifactAttr main = gs.getArtifactMainAttr(slot_);
  if (mainText_) {
    // A fixed slot has one allowed main stat, so the first entry is the only one.
    mainText_->setText(translate(qstr(info(ti.allowedMainAttrs.front()).label)));
  } else {
    // Blocks every combo signal while texts and index change, not only activated.
    const QSignalBlocker block(mainCombo_);
    for (int i = 0; i < mainCombo_->count(); ++i) {
      const QString attrName = mainCombo_->itemData(i).toString();
      mainCombo_->setItemText(i, substats::displayName(artifactAttrFromName(attrName.toStdString())));
    }
    // findData gives -1 when the current main stat is not among the items, which leaves the
    // drop-down with nothing selected.
    mainCombo_->setCurrentIndex(mainCombo_->findData(qstr(info(main).name)));
  }
  summary_->setText(substats::summaryLines(slot_).join('\n'));
}

// ---- ArtifactPanel ---------------------------------------------------------------------

void ArtifactPanel::paintEvent(QPaintEvent* event) { paintCard(*this, event->region()); }

ArtifactPanel::ArtifactPanel(QWidget* parent) : QFrame(parent) {
  setObjectName("artifactPanel");
  // paintEvent draws the card; a style sheet stays so that the combo boxes inside keep the
  // look the style sheet engine gives them.
  setStyleSheet("QFrame#artifactPanel { background: transparent; }");
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(10, 10, 10, 10);
  col->setSpacing(4);
  setRow_ = new ArtifactSetRow(this);
  col->addWidget(setRow_);
  // rows_ is indexed by position(slot), the same index slotRow uses to find a row.
  for (ArtifactType slot : allValues<ArtifactType>()) {
    auto* row = new ArtifactSlotRow(slot, this);
    rows_[static_cast<std::size_t>(position(slot))] = row;
    col->addWidget(row);
  }
  // Both state changes and locale changes redraw the whole panel.
  connect(&StateBridge::instance(), &StateBridge::stateChanged, this, &ArtifactPanel::refresh);
  connect(&Translator::instance(), &Translator::localeChanged, this, &ArtifactPanel::refresh);
}

void ArtifactPanel::refresh() {
  setRow_->refresh();
  for (ArtifactSlotRow* row : rows_) row->refresh();
}

}  // namespace talmora
