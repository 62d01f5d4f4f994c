/*
 * Builds one build card's widgets from its model in the constructor; paintEvent then draws only
 * the ground, which is the card colour (grey when the build is unreadable) with the character
 * picture cropped over it. The card stands kBadgeRoom in from the widget's top and right, so
 * badges placed at the widget's top right corner overhang it. Labels, picture plates and action
 * buttons stack in a fixed-width column. Each action button is kept in buttons_ for button(), and
 * its clicks emit actionTriggered with that button's action.
 */
#include "widgets/build_card_view.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "platform/theme.h"
#include "platform/translator.h"
#include "widgets/glyph_icon.h"
#include "widgets/image_view.h"

namespace talmora {

namespace {

constexpr int kWidth = kBuildCardWidth;
const QColor kAmber(0xFF, 0xC1, 0x07);
const QColor kDeepOrange(0xFF, 0x57, 0x22);
const QColor kDeleteGrey(0, 0, 0, 138);  // black at 54 %

struct ActionLook {
  CardAction action;
  const char* label;
  const char* name;
  Glyph glyph;
};

// The label (translated when the button is made), object name and glyph of each action button.
const ActionLook kActions[] = {
    {CardAction::openLink, "Open Link", "openLink", Glyph::link},
    {CardAction::copyPanel, "Copy Panel", "copyPanel", Glyph::copy},
    {CardAction::deletePanel, "Delete Panel", "deletePanel", Glyph::bin},
};

// Linear search; an action not listed here takes the first entry's look.
const ActionLook& lookOf(CardAction a) {
  for (const auto& l : kActions)
    if (l.action == a) return l;
  return kActions[0];
}

// A label in `colour` on the card's ground.
QLabel* cardLabel(const QString& text, int px, bool bold, const QColor& colour, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  // Plain text keeps model strings from being read as rich-text markup.
  l->setTextFormat(Qt::PlainText);
  QFont f = l->font();
  f.setPixelSize(px);
  f.setBold(bold);
  l->setFont(f);
  // A transparent background lets the card's painted ground show through the label.
  l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
  return l;
}

// A picture on a light plate; a missing one leaves its name on a tile of `tile`.
ImageView* plate(const std::string& path, int size, const QString& name, const QColor& tile, QWidget* parent) {
  auto* v = new ImageView(parent);
  v->setImageSize(size, size);
  v->setFit(ImageFit::contain);
  v->setNameTile(name, tile);
  v->setSource(qstr(path));
  v->setAutoFillBackground(true);
  QPalette p = v->palette();
  // A white backing at alpha 200 under each picture, so transparent pictures read on any card
  // colour.
  p.setColor(QPalette::Window, QColor(255, 255, 255, 200));
  v->setPalette(p);
  return v;
}

QLabel* badge(const char* name, Glyph glyph, const QColor& color, QWidget* parent) {
  auto* b = new QLabel(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setFixedSize(28, 28);
  b->setPixmap(glyphIcon(glyph, color, 28).pixmap(28, 28));
  // A radius of half the 28-pixel side makes the white backing a circle behind the glyph.
  b->setStyleSheet(QStringLiteral("background: white; border-radius: 14px;"));
  return b;
}

}  // namespace

BuildCardView::BuildCardView(BuildCardModel model, QWidget* parent) : QFrame(parent), model_(std::move(model)) {
  setObjectName(QStringLiteral("buildCard"));
  // The extra kBadgeRoom of width lies to the card's right, where badges overhang it.
  setFixedWidth(kWidth + kBadgeRoom);
  // Only readable builds try to load their picture; otherwise background_ stays null and the card
  // stays plain.
  if (model_.readable) background_ = loadAssetPixmap(qstr(model_.characterImage));
  // White over a picture; on the plain card colour, the text colour that reads on it.
  const QColor ink = background_.isNull() ? textOn(groundColour()) : QColor(Qt::white);

  auto* col = new QVBoxLayout(this);
  // Top and right margins of kBadgeRoom put the body exactly over the rect that paintEvent fills.
  col->setContentsMargins(0, kBadgeRoom, kBadgeRoom, 0);
  col->setSpacing(0);
  auto* body = new QWidget(this);
  body->setFixedWidth(kWidth);
  auto* inner = new QVBoxLayout(body);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->setSpacing(0);
  col->addWidget(body);

  if (model_.readable) {
    auto* cons = cardLabel(qstr(model_.consText), 36, true, ink, body);
    cons->setObjectName(QStringLiteral("cons"));
    cons->setContentsMargins(10, 4, 0, 0);
    inner->addWidget(cons);
  }
  auto* number = cardLabel(qstr(model_.numberText), 14, false, ink, body);
  number->setObjectName(QStringLiteral("number"));
  number->setContentsMargins(10, 0, 0, 0);
  inner->addWidget(number);

  if (model_.readable) {
    const QString name = qstr(buildCardNames(model_, Translator::instance().languageCode().toStdString()).character);
    // When the picture loaded or the name is empty, the same 140 pixels are left empty, so the
    // picture group sits at the same height either way.
    if (background_.isNull() && !name.isEmpty()) {
      // Without its picture, the card names its character.
      auto* label = cardLabel(name, 22, true, ink, body);
      label->setObjectName(QStringLiteral("characterName"));
      label->setAlignment(Qt::AlignCenter);
      label->setWordWrap(true);
      label->setFixedHeight(140);
      // This replaces the style sheet cardLabel set, adding side padding so wrapped lines keep off
      // the card's edges.
      label->setStyleSheet(QStringLiteral("color: %1; background: transparent; padding: 0 10px;")
                               .arg(textOn(QColor::fromRgb(model_.color)).name()));
      inner->addWidget(label);
    } else {
      inner->addSpacing(140);
    }
    inner->addWidget(pictureGroup());
  } else {
    auto* note = cardLabel(translate("This saved build could not be read"), 14, false, ink, body);
    note->setObjectName(QStringLiteral("unreadable"));
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: %1; background: transparent; padding: 40px 10px;").arg(ink.name()));
    inner->addWidget(note);
  }

  if (model_.titleAndNote) {
    auto* title = cardLabel(qstr(model_.title), 13, false, ink, body);
    title->setObjectName(QStringLiteral("title"));
    title->setAlignment(Qt::AlignCenter);
    title->setFixedHeight(20);
    title->setAutoFillBackground(true);
    // The model colour as six zero-padded lowercase hex digits, e.g. 0xA0FF gives #00a0ff.
    title->setStyleSheet(QStringLiteral("color: %1; background: #%2;")
                             .arg(textOn(QColor::fromRgb(model_.color)).name())
                             .arg(model_.color, 6, 16, QChar('0')));
    inner->addWidget(title);
    auto* note = new QTextBrowser(body);
    note->setObjectName(QStringLiteral("note"));
    note->setPlainText(qstr(model_.note));
    note->setFixedHeight(100);
    note->setFrameShape(QFrame::NoFrame);
    note->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    note->setStyleSheet(QStringLiteral("QTextBrowser { background: white; color: black; }"));
    inner->addWidget(note);
  }
  // Buttons follow the model's order, below everything else.
  for (CardAction a : model_.actions) inner->addWidget(actionButton(a));

  if (model_.verifiedBadge) {
    auto* v = badge("verifiedBadge", Glyph::verified, kAmber, this);
    // x = widget width − 28 puts the badge's right edge on the widget's right edge, overhanging
    // the card by kBadgeRoom.
    v->move(kWidth + kBadgeRoom - 28, 0);
    // The official badge shows only alongside a verified one, 32 pixels below it.
    if (model_.officialBadge)
      badge("officialBadge", Glyph::gear, kDeepOrange, this)->move(kWidth + kBadgeRoom - 28, 32);
  }
}

QWidget* BuildCardView::pictureGroup() {
  // Weapon 170 × 170 with "R" over its lower right; two set icons 100 × 100 to its
  // right, the first 40 above the weapon's top, the second level with its bottom.
  auto* group = new QWidget(this);
  group->setFixedSize(kWidth, 40 + 170);
  // Centres the 170 weapon, 8 gap and 100 set column; if kWidth were 300, x0 = (300 − 278) / 2 =
  // 11.
  const int x0 = (kWidth - 170 - 8 - 100) / 2;
  const BuildCardNames names = buildCardNames(model_, Translator::instance().languageCode().toStdString());
  const QColor tile = QColor::fromRgb(model_.color).darker(170);  // deep enough for white names
  // An empty key stays empty, so that plate shows no name; any other key is translated.
  const auto setName = [](std::string_view key) {
    return key.empty() ? QString() : translate(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
  };
  auto* weapon = plate(model_.weaponImage, 170, qstr(names.weapon), tile, group);
  weapon->setObjectName(QStringLiteral("weaponPicture"));
  weapon->move(x0, 40);
  auto* r = new QLabel(qstr(model_.refinementText), group);
  r->setObjectName(QStringLiteral("refinement"));
  QFont f = r->font();
  f.setPixelSize(28);
  f.setBold(true);
  r->setFont(f);
  r->setStyleSheet(QStringLiteral("color: #%1; background: %2; border-radius: 2px; padding: 0 2px;")
                       .arg(model_.refinementColor, 6, 16, QChar('0'))
                       .arg(QColor::fromRgba(kRefinementTag).name(QColor::HexArgb)));
  r->adjustSize();
  // Uses the size adjustSize() just computed to sit the tag 6 pixels in from the weapon's right
  // edge and 2 above its bottom.
  r->move(x0 + 170 - r->width() - 6, 40 + 170 - r->height() - 2);
  const int x1 = x0 + 170 + 8;
  auto* setA = plate(model_.setIconA, 100, setName(names.setA), tile, group);
  setA->setObjectName(QStringLiteral("setPictureA"));
  setA->move(x1, 0);
  auto* setB = plate(model_.setIconB, 100, setName(names.setB), tile, group);
  setB->setObjectName(QStringLiteral("setPictureB"));
  // 110 = 100 + 10, so the second icon's bottom (210) meets the weapon's bottom (40 + 170).
  setB->move(x1, 110);
  return group;
}

QPushButton* BuildCardView::actionButton(CardAction action) {
  const ActionLook& look = lookOf(action);
  // The delete button ignores the card colour: it is translucent black with white ink.
  const QColor bg = action == CardAction::deletePanel ? kDeleteGrey : QColor::fromRgb(model_.color);
  const QColor ink = action == CardAction::deletePanel ? QColor(Qt::white) : textOn(bg);
  auto* b = new QPushButton(glyphIcon(look.glyph, ink), translate(look.label), this);
  b->setObjectName(QString::fromLatin1(look.name));
  b->setCursor(Qt::PointingHandCursor);
  b->setFixedHeight(36);
  // %1 is the ground, %2 a darker(115) ground for hover, %3 the ink.
  b->setStyleSheet(QStringLiteral("QPushButton { color: %3; background: %1; border: none; font-size: 14px; }"
                                  "QPushButton:hover { background: %2; }")
                       .arg(bg.name(QColor::HexArgb), bg.darker(115).name(QColor::HexArgb), ink.name()));
  // Captures the action by value, so each button reports its own.
  connect(b, &QPushButton::clicked, this, [this, action] { emit actionTriggered(action); });
  buttons_.append({action, b});
  return b;
}

// Null for an action the model did not list.
QPushButton* BuildCardView::button(CardAction action) const {
  for (const auto& [a, b] : buttons_)
    if (a == action) return b;
  return nullptr;
}

QColor BuildCardView::groundColour() const {
  return model_.readable ? QColor::fromRgb(model_.color) : QColor(0x75, 0x75, 0x75);
}

void BuildCardView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Leaves out the badge strips along the top and right.
  const QRect card(0, kBadgeRoom, kWidth, height() - kBadgeRoom);
  p.fillRect(card, groundColour());
  if (!background_.isNull()) {
    // Expanding covers the whole card and overflows on one axis; centring plus the clip crop it
    // evenly. E.g. 400×200 on a 300×400 card scales to 800×400 and is drawn 250 pixels left of the
    // card.
    const QPixmap scaled = background_.scaled(card.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    p.setClipRect(card);
    p.drawPixmap(card.x() + (card.width() - scaled.width()) / 2, card.y() + (card.height() - scaled.height()) / 2,
                 scaled);
  }
}

}  // namespace talmora
