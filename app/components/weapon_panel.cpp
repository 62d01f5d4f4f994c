#include "components/weapon_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "calc/global_state.h"
#include "calc/switches.h"
#include "calc/variables.h"
#include "catalogue/character.h"
#include "catalogue/managers.h"
#include "components/weapon_picker.h"
#include "platform/translator.h"
#include "services/state_bridge.h"
#include "widgets/image_view.h"
#include "widgets/stop_slider.h"

namespace talmora {

namespace {

QLabel* rowText(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  QFont f = label->font();
  f.setPixelSize(20);
  label->setFont(f);
  label->setStyleSheet("color: black; background: transparent;");
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

// The weapon-type word of the current character; "" when it is not in the catalogue.
std::string currentWeaponWord() {
  try {
    return CharacterManager::getCharacter(vals().currentcharacter)->entity.weapon;
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

WeaponPanel::WeaponPanel(QWidget* parent) : QFrame(parent) {
  setObjectName("weaponPanel");
  setStyleSheet("QFrame#weaponPanel { background: rgba(255,255,255,204); border-radius: 10px; }");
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

  auto* levelRow = new QHBoxLayout();
  levelText_ = rowText(this, "weaponLevelText");
  levelSlider_ = new StopSlider(static_cast<double>(stateRange::weaponLv.low), static_cast<double>(stateRange::weaponLv.high), 18, this);
  levelSlider_->setObjectName("weaponLevelSlider");
  levelSlider_->setMinimumWidth(120);
  levelRow->addWidget(levelText_);
  levelRow->addWidget(levelSlider_, 1);
  col->addLayout(levelRow);

  auto* refRow = new QHBoxLayout();
  refText_ = rowText(this, "weaponRefinementText");
  refSlider_ = new StopSlider(static_cast<double>(stateRange::weaponRef.low), static_cast<double>(stateRange::weaponRef.high), 4, this);
  refSlider_->setObjectName("weaponRefinementSlider");
  refSlider_->setMinimumWidth(100);
  refRow->addWidget(refText_);
  refRow->addWidget(refSlider_, 1);
  col->addLayout(refRow);
  col->addStretch(1);

  // Each stop reached writes the whole number at or below it and notifies.
  connect(levelSlider_, &StopSlider::valueChanged, this, [](double v) {
    GlobalState::instance().setWeaponLv(truncateToInt(v));
  });
  connect(refSlider_, &StopSlider::valueChanged, this, [](double v) {
    GlobalState::instance().setWeaponRef(truncateToInt(v));
  });

  connect(&StateBridge::instance(), &StateBridge::stateChanged, this, &WeaponPanel::refresh);
  connect(&Translator::instance(), &Translator::localeChanged, this, &WeaponPanel::refresh);
  refresh();
}

void WeaponPanel::refresh() {
  const GlobalState& gs = GlobalState::instance();
  picture_->setSource(weaponFace(gs.weaponSelect(), Translator::instance().languageCode()).imageUrl);
  const QString lv = QString::number(gs.weaponLv());
  const QString ref = QString::number(gs.weaponRef());
  levelText_->setText(translate("Lv") + ": " + lv);
  refText_->setText(translate("Refinement") + ": " + ref);
  levelSlider_->setValue(static_cast<double>(gs.weaponLv()));
  levelSlider_->setValueLabel(lv);
  refSlider_->setValue(static_cast<double>(gs.weaponRef()));
  refSlider_->setValueLabel(ref);
}

WeaponPicker* WeaponPanel::showPicker() {
  if (picker_) picker_->closeDialog();
  QPointer<WeaponPanel> self(this);
  picker_ = new WeaponPicker(this, currentWeaponWord(), [self](const std::string& id) {
    if (self) self->setWeapon(id);
  });
  picker_->open();
  return picker_;
}

void WeaponPanel::setWeapon(const std::string& id) {
  GlobalState& gs = GlobalState::instance();
  gs.setWeaponSelect(id);  // notifies: the engine runs with the previous passives
  weaponstatcontrol();
  if (gs.allLoaded()) gs.runEngine();
  refresh();
}

}  // namespace talmora
