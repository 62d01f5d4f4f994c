/*
 * Builds a card for one video as a top-aligned column. The column holds a cover image, a title,
 * the author, an open-video button, the description and an open-build button. Each text is a
 * plain-text label that wraps and can be selected at once with mouse or keyboard. Each button is a
 * filled button in the theme's primary colours with an icon. The two button clicks are passed on
 * as the card's own signals.
 */
#include "widgets/video_card.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/theme.h"
#include "platform/translator.h"
#include "widgets/filled_button.h"
#include "widgets/glyph_icon.h"
#include "widgets/image_view.h"

namespace talmora {

namespace {

QLabel* selectableText(const std::string& text, const char* name, QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  // Server text: never read as markup.
  l->setTextFormat(Qt::PlainText);
  l->setText(QString::fromStdString(text));
  l->setWordWrap(true);
  // Unlike makeSelectable, selection is on from the start, and keyboard selection is added.
  l->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  l->setCursor(Qt::IBeamCursor);
  return l;
}

QPushButton* actionButton(Glyph glyph, const char* text, const char* name, QWidget* parent) {
  // The theme colours are read once, here, when the button is made.
  const ThemeColors& theme = ThemeSwitcher::instance().colors();
  auto* b = new FilledButton(glyphIcon(glyph, theme.onPrimary), translate(text), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setFixedHeight(VideoCard::kButtonHeight);
  b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  b->setCursor(Qt::PointingHandCursor);
  // darker(115) divides the colour's brightness by 1.15 for the hover fill.
  b->setLook({.fill = theme.primary,
              .hovered = theme.primary.darker(115),
              .text = theme.onPrimary,
              .padding = QMargins(12, 0, 12, 0)});
  return b;
}

}  // namespace

VideoCard::VideoCard(const DVideo& video, QWidget* parent) : QFrame(parent), video_(video) {
  setObjectName(QStringLiteral("videoCard"));
  // The object name selector keeps the white fill and border on the card frame itself, not on its
  // child widgets.
  setStyleSheet(
      QStringLiteral("#videoCard { background: white; border: 1px solid rgba(0,0,0,30);"
                     " border-radius: 6px; }"));
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(8, 8, 8, 8);
  col->setSpacing(4);
  col->setAlignment(Qt::AlignTop | Qt::AlignLeft);

  cover_ = new ImageView(this);
  cover_->setObjectName(QStringLiteral("cover"));
  cover_->setFixedHeight(kCoverHeight);
  cover_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  cover_->setFit(ImageFit::contain);
  cover_->setSource(QString::fromStdString(video.videoimagelink), true);
  col->addWidget(cover_);

  QLabel* title = selectableText(video.title, "title", this);
  QFont f = title->font();
  f.setPixelSize(16);
  f.setWeight(QFont::Medium);
  title->setFont(f);
  col->addWidget(title);
  QLabel* user = selectableText(video.user, "user", this);
  user->setStyleSheet(QStringLiteral("color: grey;"));
  col->addWidget(user);
  col->addSpacing(10);
  openVideo_ = actionButton(Glyph::movie, "Open Video", "openVideo", this);
  col->addWidget(openVideo_);
  col->addSpacing(10);
  col->addWidget(selectableText(video.description, "description", this));
  col->addSpacing(10);
  openBuild_ = actionButton(Glyph::gear, "Open Build", "openBuild", this);
  col->addWidget(openBuild_);

  // Clicks are forwarded as signals, so whoever holds the card handles them without reaching into
  // its buttons.
  connect(openVideo_, &QPushButton::clicked, this, &VideoCard::openVideoClicked);
  connect(openBuild_, &QPushButton::clicked, this, &VideoCard::openBuildClicked);
}

}  // namespace talmora
