#include "components/weapon_picker.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

#include "catalogue/managers.h"
#include "platform/translator.h"
#include "widgets/image_view.h"

namespace talmora {

// ---- PickerDialog --------------------------------------------------------------

PickerDialog::PickerDialog(QWidget* anchor, const QString& title) : QWidget(anchor ? anchor->window() : nullptr) {
  setObjectName("pickerDialog");
  setAttribute(Qt::WA_DeleteOnClose);
  setFocusPolicy(Qt::StrongFocus);

  card_ = new QFrame(this);
  card_->setObjectName("pickerCard");
  card_->setStyleSheet("QFrame#pickerCard { background: white; border-radius: 8px; }");
  auto* col = new QVBoxLayout(card_);
  col->setContentsMargins(0, 20, 0, 12);
  col->setSpacing(8);
  title_ = new QLabel(title, card_);
  title_->setObjectName("dialogTitle");
  QFont tf = title_->font();
  tf.setPixelSize(20);
  title_->setFont(tf);
  title_->setStyleSheet("color: black; background: transparent;");
  title_->setContentsMargins(24, 0, 24, 0);
  col->addWidget(title_);

  scroll_ = new QScrollArea(card_);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  auto* inner = new QWidget(scroll_);
  inner->setObjectName("pickerOptions");
  inner->setStyleSheet("QWidget#pickerOptions { background: white; }");
  options_ = new QVBoxLayout(inner);
  options_->setContentsMargins(12, 4, 12, 4);
  options_->setSpacing(6);
  options_->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  scroll_->setWidget(inner);
  col->addWidget(scroll_, 1);

  if (parentWidget()) parentWidget()->installEventFilter(this);
  hide();
}

QString PickerDialog::title() const { return title_->text(); }

void PickerDialog::fitToWindow() {
  QWidget* host = parentWidget();
  if (!host) return;
  setGeometry(host->rect());
  const QSize content = options_->parentWidget()->sizeHint();
  const int w = std::clamp(content.width() + 40, 280, std::max(280, width() - 48));
  const int h = std::clamp(content.height() + title_->sizeHint().height() + 60, 120, std::max(120, height() - 48));
  card_->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
}

void PickerDialog::open() {
  fitToWindow();
  show();
  raise();
  setFocus(Qt::PopupFocusReason);
}

void PickerDialog::closeDialog() {
  if (closing_) return;
  closing_ = true;
  if (parentWidget()) parentWidget()->removeEventFilter(this);
  hide();
  emit closed();
  deleteLater();
}

void PickerDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(0, 0, 0, 138));
}

void PickerDialog::mousePressEvent(QMouseEvent* event) {
  if (!card_->geometry().contains(event->position().toPoint())) {
    event->accept();
    closeDialog();
    return;
  }
  QWidget::mousePressEvent(event);
}

void PickerDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    closeDialog();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool PickerDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) fitToWindow();
  return QWidget::eventFilter(watched, event);
}

// ---- TapCard -------------------------------------------------------------------

TapCard::TapCard(QWidget* parent, int radius) : QFrame(parent), radius_(radius) {
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
}

void TapCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -2);
  // A soft shadow under the card.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 40));
  p.drawRoundedRect(box.translated(0, 1.5), radius_, radius_);
  p.setBrush(Qt::white);
  p.drawRoundedRect(box, radius_, radius_);
  if (hover_ || hasFocus()) {
    p.setBrush(QColor(33, 150, 243, 30));
    p.drawRoundedRect(box, radius_, radius_);
  }
}

void TapCard::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    event->accept();
    return;
  }
  QFrame::mousePressEvent(event);
}

void TapCard::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    event->accept();
    emit clicked();
    return;
  }
  QFrame::mouseReleaseEvent(event);
}

void TapCard::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
    emit clicked();
    return;
  }
  QFrame::keyPressEvent(event);
}

void TapCard::enterEvent(QEnterEvent* event) {
  hover_ = true;
  update();
  QFrame::enterEvent(event);
}

void TapCard::leaveEvent(QEvent* event) {
  hover_ = false;
  update();
  QFrame::leaveEvent(event);
}

// ---- PickerOption --------------------------------------------------------------

PickerOption::PickerOption(const QString& imagePath, const QString& text, QSize imageSize, QWidget* parent)
    : QFrame(parent) {
  setObjectName("pickerOption");
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 4, 8, 4);
  row->setSpacing(10);
  auto* card = new QFrame(this);
  card->setObjectName("optionCard");
  card->setStyleSheet("QFrame#optionCard { background: white; border-radius: 10px; border: 1px solid #d0d0d0; }");
  auto* cardLay = new QVBoxLayout(card);
  cardLay->setContentsMargins(4, 4, 4, 4);
  image_ = new ImageView(card);
  image_->setFit(ImageFit::contain);
  image_->setImageSize(imageSize.width(), imageSize.height());
  image_->setSource(imagePath);
  cardLay->addWidget(image_);
  card->setFixedSize(imageSize + QSize(10, 10));
  row->addWidget(card, 0, Qt::AlignVCenter);
  label_ = new QLabel(text, this);
  label_->setObjectName("optionText");
  label_->setWordWrap(true);
  label_->setFixedWidth(200);
  QFont f = label_->font();
  f.setPixelSize(20);
  label_->setFont(f);
  label_->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(label_, 1, Qt::AlignVCenter);
  restyle();
}

QString PickerOption::text() const { return label_->text(); }

void PickerOption::restyle() {
  setStyleSheet(QStringLiteral("QFrame#pickerOption { border-radius: 10px; background: %1; }"
                               "QLabel#optionText { color: black; background: transparent; }")
                    .arg(hover_ ? "rgba(33,150,243,30)" : "transparent"));
}

void PickerOption::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    event->accept();
    return;
  }
  QFrame::mousePressEvent(event);
}

void PickerOption::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    event->accept();
    emit clicked();
    return;
  }
  QFrame::mouseReleaseEvent(event);
}

void PickerOption::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
    emit clicked();
    return;
  }
  QFrame::keyPressEvent(event);
}

void PickerOption::enterEvent(QEnterEvent* event) {
  hover_ = true;
  restyle();
  QFrame::enterEvent(event);
}

void PickerOption::leaveEvent(QEvent* event) {
  hover_ = false;
  restyle();
  QFrame::leaveEvent(event);
}

// ---- Weapon lists ----------------------------------------------------------------

const std::vector<WeaponPickerGroup>& weaponPickerGroups() {
  static const std::vector<WeaponPickerGroup> groups = {
      {"bow",
       {"15502", "15501", "15509", "15511", "15406", "15405", "15507", "15508", "15414", "15402", "15409", "15503",
        "15401", "15403", "15304", "15512"}},
      {"sword",
       {"11509", "11513", "11505", "11510", "11502", "11511", "11503", "11512", "11413", "11414", "11408", "11409",
        "11403", "11407", "11405", "11401", "11302"}},
      {"claymore", {"12503", "12510", "12502", "12511", "12412", "12409", "12411", "12504", "12501", "12407"}},
      {"pole",
       {"13509", "13502", "13415", "13501", "13505", "13511", "13405", "13401", "13504", "13407", "13303", "13409",
        "13403", "13301"}},
      {"catalyst",
       {"14509", "14511", "14504", "14512", "14501", "14502", "14402", "14403", "14416", "14506", "14406", "14302",
        "14301", "14505", "14514", "14426", "14424", "14425"}},
  };
  return groups;
}

std::vector<std::string> weaponPickerIds(const std::string& weaponWord) {
  std::vector<std::string> ids;
  for (const WeaponPickerGroup& group : weaponPickerGroups()) {
    if (weaponWord != group.word && weaponWord != "diy") continue;
    ids.insert(ids.end(), group.ids.begin(), group.ids.end());
    ids.emplace_back(group.word);
  }
  return ids;
}

WeaponFace weaponFace(const std::string& id, const QString& languageCode) {
  try {
    WeaponPtr weapon = WeaponManager::getWeapon(id);
    return {QString::fromStdString(weapon->entity.imageurl),
            QString::fromStdString(weapon->getName(languageCode.toStdString()))};
  } catch (const std::exception&) {
    return {QString(), QString::fromStdString(id)};
  }
}

// ---- WeaponPicker ------------------------------------------------------------------

WeaponPicker::WeaponPicker(QWidget* anchor, const std::string& weaponWord,
                           std::function<void(const std::string&)> onPick)
    : PickerDialog(anchor, translate("Select Weapon:")), ids_(weaponPickerIds(weaponWord)), onPick_(std::move(onPick)) {
  setObjectName("weaponPicker");
  const QString lang = Translator::instance().languageCode();
  for (const std::string& id : ids_) {
    const WeaponFace face = weaponFace(id, lang);
    auto* opt = new PickerOption(face.imageUrl, face.name, QSize(140, 140), optionsLayout()->parentWidget());
    opt->setProperty("optionId", QString::fromStdString(id));
    opt->setMinimumWidth(400);
    connect(opt, &PickerOption::clicked, this, [this, id] { choose(id); });
    optionsLayout()->addWidget(opt);
    options_.push_back(opt);
  }
}

PickerOption* WeaponPicker::option(int index) const {
  return index >= 0 && index < static_cast<int>(options_.size()) ? options_[static_cast<std::size_t>(index)] : nullptr;
}

void WeaponPicker::choose(const std::string& id) {
  if (isClosing()) return;
  if (onPick_) onPick_(id);
  closeDialog();
}

}  // namespace talmora
