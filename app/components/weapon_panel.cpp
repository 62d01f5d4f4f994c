/*
 * Panel showing the current weapon's picture and two slider rows, level then refinement, each
 * bound to a state field. refresh rereads the picture, name tile and both rows, and it runs on
 * every state change and on every locale change. Tapping the card opens a WeaponPicker limited to
 * the current character's weapon type. A pick goes through setWeapon, which stores the weapon and
 * then refreshes the panel.
 */
#include "components/weapon_panel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QVBoxLayout>

#include "calc/global_state.h"
#include "calc/variables.h"
#include "catalogue/character.h"
#include "catalogue/managers.h"
#include "components/weapon_picker.h"
#include "record/user_actions.h"
#include "platform/translator.h"
#include "services/state_bridge.h"
#include "services/state_slider_row.h"
#include "widgets/paint/card_frame.h"
#include "widgets/image_view.h"
#include "widgets/stop_slider.h"

namespace talmora {

namespace {

// Level and refinement: the label beside a slider that takes the rest of the line.
constexpr SliderRowLook kRowLook{
    .textPx = 20, .selectable = true, .valueInText = true, .textWidth = 0, .fixedSliderWidth = false};

struct NamedRow {
  const char* name;  // object name prefix
  SliderRowDef def;
};

// The order here fixes the row indexes that the header's level and refinement accessors read:
// index 0 is level, index 1 is refinement.
std::array<NamedRow, 2> sliderDefs() {
  return {{
      {"weaponLevel", stateSliderRow("Lv", stateField::weaponLv, 18, 120)},
      {"weaponRefinement", stateSliderRow("Refinement", stateField::weaponRef, 4, 100)},
  }};
}

// The weapon-type word of the current character; "" when it is not in the catalogue.
std::string currentWeaponWord() {
  // An unknown character gives an empty word, which matches no picker group, so the picker then
  // offers no options.
  const CharacterPtr c = CharacterManager::findCharacter(vals().currentcharacter);
  return c ? c->entity.weapon : std::string();
}

}  // namespace

void WeaponPanel::paintEvent(QPaintEvent* event) { paintCard(*this, event->region()); }

WeaponPanel::WeaponPanel(QWidget* parent) : QFrame(parent) {
  setObjectName("weaponPanel");
  setFixedHeight(350);
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(10, 10, 10, 10);
  col->setSpacing(4);

  card_ = new TapCard(this);
  card_->setObjectName("weaponCard");
  auto* cardLay = new QVBoxLayout(card_);
  cardLay->setContentsMargins(6, 6, 6, 6);
  picture_ = new ImageView(card_);
  picture_->setObjectName("weaponPicture");
  picture_->setFit(ImageFit::contain);
  picture_->setImageSize(200, 200);
  cardLay->addWidget(picture_);
  connect(card_, &TapCard::clicked, this, [this] { showPicker(); });
  col->addWidget(card_, 0, Qt::AlignHCenter);

  // The sliders start at one x, after the wider label.
  auto* grid = new QGridLayout();
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setColumnStretch(1, 1);
  for (NamedRow& named : sliderDefs()) {
    // Each row's index becomes its grid line, so the labels share column 0 and the sliders line up
    // in column 1, which takes the spare width.
    const int r = static_cast<int>(rows_.size());
    SliderRow& row = rows_.emplace_back(std::move(named.def), kRowLook, this);
    row.setObjectNames(QString::fromLatin1(named.name));
    grid->addWidget(row.text(), r, 0);
    grid->addWidget(row.slider(), r, 1);
  }
  col->addLayout(grid);
  col->addStretch(1);

  connect(&StateBridge::instance(), &StateBridge::stateChanged, this, &WeaponPanel::refresh);
  connect(&Translator::instance(), &Translator::localeChanged, this, &WeaponPanel::refresh);
  refresh();
}

void WeaponPanel::refresh() {
  const GlobalState& gs = GlobalState::instance();
  // The face is looked up again in the current language, so the name tile follows a locale change.
  const WeaponFace face = weaponFace(gs.weaponSelect(), Translator::instance().languageCode());
  picture_->setSource(face.imageUrl);
  picture_->setNameTile(face.tileName, face.color);
  for (SliderRow& row : rows_) row.refresh();
}

WeaponPicker* WeaponPanel::showPicker() {
  // Any picker still open is closed first, so at most one picker belongs to this panel.
  if (picker_) picker_->closeDialog();
  // The pick callback can run after the panel is gone; the guarded pointer turns that callback
  // into a no-op.
  QPointer<WeaponPanel> self(this);
  picker_ = new WeaponPicker(this, currentWeaponWord(), [self](const std::string& id) {
    if (self) self->setWeapon(id);
  });
  picker_->open();
  return picker_;
}

void WeaponPanel::setWeapon(const std::string& id) {
  selectWeapon(id);
  refresh();
}

}  // namespace talmora
