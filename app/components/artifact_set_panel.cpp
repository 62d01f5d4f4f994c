/*
 * Shows set A's card on the left and set B's on the right, each with an icon, a name tile and a
 * caption. Tapping a card opens an ArtifactSetPicker whose choice calls selectArtifactSet for that
 * side. refresh reads both keys from GlobalState and redraws only when they or the translation
 * tables changed. resizeEvent scales both icons together between 80 and 150 pixels.
 */
#include "components/artifact_set_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

#include "calc/global_state.h"
#include "platform/translator.h"
#include "record/user_actions.h"
#include "services/catalogue_access.h"
#include "widgets/image_view.h"
#include "widgets/paint/text_label.h"
#include "widgets/paint/text_style.h"

namespace talmora {

namespace {
constexpr int kMaxIcon = 150;
constexpr int kMinIcon = 80;
}  // namespace

ArtifactSetRow::ArtifactSetRow(QWidget* parent) : QWidget(parent) {
  setObjectName("artifactSetRow");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  row->addStretch(1);
  for (int side = 0; side < 2; ++side) {
    auto* col = new QVBoxLayout();
    col->setAlignment(Qt::AlignHCenter);
    cards_[side] = new TapCard(this);
    cards_[side]->setObjectName(side == 0 ? "setCardA" : "setCardB");
    auto* lay = new QVBoxLayout(cards_[side]);
    lay->setContentsMargins(6, 6, 6, 6);
    icons_[side] = new ImageView(cards_[side]);
    icons_[side]->setFit(ImageFit::contain);
    icons_[side]->setImageSize(150, 150);
    lay->addWidget(icons_[side]);
    col->addWidget(cards_[side], 0, Qt::AlignHCenter);
    captions_[side] = new TextLabel(this);
    QFont f = captions_[side]->font();
    f.setPixelSize(20);
    captions_[side]->setFont(f);
    captions_[side]->setStyleSheet("color: black; background: transparent;");
    makeSelectable(captions_[side]);
    col->addWidget(captions_[side], 0, Qt::AlignHCenter);
    row->addLayout(col);
    const std::string which = side == 0 ? "A" : "B";
    connect(cards_[side], &TapCard::clicked, this, [this, which] { showPicker(which); });
  }
  row->addStretch(1);
  // Two cards at the least icon side, each with 14 pixels around, plus the 10-pixel gap: 2 × (80 +
  // 14) + 10 = 198.
  setMinimumWidth(2 * (kMinIcon + 14) + 10);
  refresh();
}

void ArtifactSetRow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The cards shrink together when the row is narrower than two full cards.
  const int side = std::clamp((width() - 10) / 2 - 14, kMinIcon, kMaxIcon);
  for (ImageView* icon : icons_) {
    if (icon->width() != side) icon->setImageSize(side, side);
  }
}

ArtifactSetPicker* ArtifactSetRow::showPicker(const std::string& which) {
  // Any open picker is asked to close first; picker_ is a QPointer and reads null once the picker
  // is gone.
  if (picker_) picker_->closeDialog();
  // which is captured by value, so the pick goes to the side that opened the picker.
  picker_ = new ArtifactSetPicker(this, which, [which](const std::string& key) { selectArtifactSet(which, key); });
  picker_->open();
  return picker_;
}

void ArtifactSetRow::refresh() {
  const GlobalState& gs = GlobalState::instance();
  Shown now{gs.artifactSetA(), gs.artifactSetB(), Translator::tablesStamp()};
  if (shown_ == now) return;
  shown_ = std::move(now);
  const std::string* keys[] = {&gs.artifactSetA(), &gs.artifactSetB()};
  for (int side = 0; side < 2; ++side) {
    icons_[side]->setSource(artifactSetIconPath(*keys[side]));
    icons_[side]->setNameTile(artifactSetName(*keys[side]), rarityColor(5));
  }
  // Both captions show the same translated text.
  for (QLabel* caption : captions_) caption->setText(translate("2 set"));
}

}  // namespace talmora
