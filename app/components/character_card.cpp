/*
 * Maps an imported avatar id to the picture a card shows and the character an import writes, then
 * draws that choice as a fixed-size tappable card. cardTargetFor makes the CardTarget; the
 * constructor loads the picture through imagePath, gives the image a name tile as fallback and
 * turns Tappable::clicked into tapped(index, targetId). paintEvent draws the shadow rings, the
 * white rounded card and, when pressed or focused, a blue tint, with the ImageView child drawn
 * over it.
 */
#include "components/character_card.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "catalogue/managers.h"
#include "platform/translator.h"
#include "services/catalogue_access.h"
#include "widgets/image_view.h"

namespace talmora {

namespace {

// kBox is the picture's side and kShadow the margin on each side, so the card is 106 by 106.
constexpr int kBox = 100;
constexpr int kShadow = 3;  // elevation
constexpr double kRadius = 10;

// The traveller's two showcase ids: no catalogue entry, shown as the custom character.
constexpr std::string_view kTravellerIds[] = {"10000005", "10000007"};

}  // namespace

CardTarget cardTargetFor(const std::string& avatarId) {
  // By default the card shows and imports into the avatar's own id.
  CardTarget t{avatarId, avatarId};
  if (std::find(std::begin(kTravellerIds), std::end(kTravellerIds), avatarId) != std::end(kTravellerIds)) {
    // "10000005" shows the picture "10000005-hydro" and imports into "diy".
    t.imageId = avatarId + "-hydro";
    t.targetId = "diy";
    return t;
  }
  // "diy" skips the lookup and falls into the not-found case below, giving {"diy", "diy"}.
  const CharacterPtr c = avatarId == "diy" ? nullptr : CharacterManager::findCharacter(avatarId);
  if (!c) return CardTarget{"diy", "diy"};
  // A found but unsupported character keeps its own picture and imports into "diy".
  if (!c->supported) t.targetId = "diy";
  return t;
}

CharacterCard::CharacterCard(int index, const std::string& avatarId, QWidget* parent)
    : Tappable(parent), index_(index), target_(cardTargetFor(avatarId)), image_(new ImageView(this)) {
  setObjectName(QStringLiteral("characterCard"));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(kShadow, kShadow, kShadow, kShadow);
  image_->setFit(ImageFit::contain);
  image_->setImageSize(kBox, kBox);
  image_->setSource(imagePath());
  // The name stands in while the catalogue has no picture.
  const QString lang = Translator::instance().languageCode();
  QString name = characterDisplayName(target_.imageId, lang);
  // An id with no display name takes the custom character's name.
  if (name.isEmpty()) name = characterDisplayName("diy", lang);
  image_->setNameTile(name, characterTileColor(target_.imageId));
  // Clicks pass through the picture to the card, so Tappable sees them.
  image_->setAttribute(Qt::WA_TransparentForMouseEvents);
  lay->addWidget(image_);
  setFixedSize(sizeHint());
  connect(this, &Tappable::clicked, this, [this] { emit tapped(index_, QString::fromStdString(target_.targetId)); });
}

QString CharacterCard::imagePath() const {
  const QString path = characterImageUrl(target_.imageId);
  // An id with no picture URL shows the custom character's picture.
  return path.isEmpty() ? characterImageUrl("diy") : path;
}

QSize CharacterCard::sizeHint() const { return {kBox + 2 * kShadow, kBox + 2 * kShadow}; }

void CharacterCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(kShadow, kShadow, -kShadow, -kShadow);
  // A soft shadow below the card, then the card.
  for (int i = kShadow; i > 0; --i) {
    QPainterPath shade;
    // For i = 3, 2, 1 each ring is shifted 1 down and grows i on the left, right and bottom but i
    // - 1 at the top; the alpha-12 fills stack, so the area near the card is darkest and the
    // shadow falls below it.
    shade.addRoundedRect(box.translated(0, 1).adjusted(-i, -i + 1, i, i), kRadius + i, kRadius + i);
    p.fillPath(shade, QColor(0, 0, 0, 12));
  }
  QPainterPath card;
  card.addRoundedRect(box, kRadius, kRadius);
  p.fillPath(card, Qt::white);
  if (isPressed() || hasFocus()) p.fillPath(card, QColor(33, 150, 243, 30));  // blue splash
}

}  // namespace talmora
