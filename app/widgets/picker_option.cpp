/*
 * Builds one picker row: a fixed-size white card holding the picture, beside a word-wrapped label
 * of fixed width. The label lets mouse events through, so presses and hovers land on the Tappable
 * row itself. The row's look comes from one style sheet that lookChanged rebuilds from the hover
 * state and the current flag.
 */
#include "widgets/picker_option.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "widgets/image_view.h"

namespace talmora {

PickerOption::PickerOption(const QString& imagePath, const QString& text, QSize imageSize, QWidget* parent)
    : Tappable(parent) {
  setObjectName("pickerOption");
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
  // The card is ten pixels larger each way than the picture: four pixels of layout margin on each
  // side plus the one-pixel border on each side. For example, a 64x64 picture gets a 74x74 card.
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
  lookChanged();
}

QString PickerOption::text() const { return label_->text(); }

void PickerOption::setCurrent(bool current) {
  // An unchanged flag returns early, so the font and style sheet are not rebuilt for nothing.
  if (current == current_) return;
  current_ = current;
  QFont f = label_->font();
  f.setBold(current);
  label_->setFont(f);
  setAccessibleDescription(current ? QStringLiteral("current") : QString());
  lookChanged();
}

void PickerOption::lookChanged() {
  // Hover wins over current for the background tint, while the border still marks the current
  // option. A non-current option keeps a transparent two-pixel border, so becoming current changes
  // no size.
  const char* background = isHovered() ? "rgba(33,150,243,30)" : current_ ? "rgba(33,150,243,18)" : "transparent";
  setStyleSheet(QStringLiteral("QFrame#pickerOption { border-radius: 10px; background: %1; border: %2; }"
                               "QLabel#optionText { color: black; background: transparent; border: none; }")
                    .arg(background, current_ ? "2px solid #1E88E5" : "2px solid transparent"));
}

}  // namespace talmora
