/*
 * Builds a scrolling, centred column with the app picture, heading, plea and sponsor button over a
 * background chosen from the theme, plus a close button floating at the top right. The
 * ReviewService is held by reference (the one-argument constructor takes the shared instance), so
 * it must outlive the page. A tap on the picture goes to review, the button to openSponsorPage,
 * and the close button to closePage.
 */
#include "pages/donate_page.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/link_launch.h"
#include "platform/app_settings.h"
#include "platform/review_service.h"
#include "platform/theme.h"
#include "platform/translator.h"
#include "services/navigation.h"
#include "widgets/glyph_icon.h"
#include "widgets/image_view.h"
#include "widgets/outlined_button.h"
#include "widgets/scroll_area.h"
#include "widgets/tappable.h"

namespace talmora {

namespace {

const char* const kAppPicture = "images/icon2t.png";
const char* const kPlea =
    "We are individuals who are devoted into app making and exploring the game. Every cent of your donation will go "
    "directly to developing our free and excellent apps. Your generous support will help us create more value and "
    "make the world a better place.";

// The picture's frame: lighter while hovered, more so while pressed.
class PictureButton : public Tappable {
public:
  using Tappable::Tappable;

protected:
  // Nothing is painted at rest. Hovered or pressed, a white rounded overlay (alpha 35 or 70) is
  // drawn before the child picture, so it shows in the 4 px margin and through the picture's
  // transparent parts.
  void paintEvent(QPaintEvent*) override {
    if (!isPressed() && !isHovered()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, isPressed() ? 70 : 35));
    p.drawRoundedRect(rect(), 12, 12);
  }
};

// A word-wrapped white label at the given pixel size.
QLabel* whiteText(const QString& text, int pixelSize, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setWordWrap(true);
  l->setStyleSheet(QStringLiteral("color: white;"));
  QFont f = l->font();
  f.setPixelSize(pixelSize);
  l->setFont(f);
  return l;
}

}  // namespace

DonatePage::DonatePage(QWidget* parent) : DonatePage(ReviewService::instance(), parent) {}

DonatePage::DonatePage(ReviewService& review, QWidget* parent) : QWidget(parent), review_(review) {
  setObjectName(QStringLiteral("donatePage"));
  setAutoFillBackground(true);
  // Together with auto-fill, the palette's Window colour paints the page background.
  QPalette pal = palette();
  pal.setColor(QPalette::Window, backgroundColor(ThemeSwitcher::instance().colors()));
  setPalette(pal);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = makeScrollArea(this);
  // The scroll area and its content are made transparent so the page colour shows through.
  scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
  auto* content = new QWidget(scroll);
  auto* col = new QVBoxLayout(content);
  col->setContentsMargins(24, 48, 24, 24);
  col->setSpacing(16);
  col->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

  pictureButton_ = new PictureButton(content);
  pictureButton_->setObjectName(QStringLiteral("appPicture"));
  pictureButton_->setAccessibleName(translate("Sponsor the Project"));
  auto* pictureBox = new QVBoxLayout(pictureButton_);
  pictureBox->setContentsMargins(4, 4, 4, 4);
  picture_ = new ImageView(pictureButton_);
  picture_->setFit(ImageFit::contain);
  // The picture is sized square, kPictureHeight on each side.
  picture_->setImageSize(kPictureHeight, kPictureHeight);
  picture_->setSource(QString::fromLatin1(kAppPicture));
  // The picture ignores the mouse so presses and hovers reach pictureButton_.
  picture_->setAttribute(Qt::WA_TransparentForMouseEvents);
  pictureBox->addWidget(picture_);
  col->addWidget(pictureButton_, 0, Qt::AlignHCenter);
  connect(pictureButton_, &Tappable::clicked, this, &DonatePage::review);

  QLabel* heading = whiteText(translate("Sponsor the Project"), 28, content);
  heading->setObjectName(QStringLiteral("heading"));
  heading->setAlignment(Qt::AlignHCenter);
  col->addWidget(heading);
  QLabel* plea = whiteText(translate(kPlea), 16, content);
  plea->setObjectName(QStringLiteral("plea"));
  plea->setAlignment(Qt::AlignLeft);
  plea->setMaximumWidth(720);
  col->addWidget(plea, 0, Qt::AlignHCenter);

  sponsorButton_ = outlinedButton(translate("Open Sponsor page"), content);
  sponsorButton_->setObjectName(QStringLiteral("sponsorButton"));
  col->addWidget(sponsorButton_, 0, Qt::AlignHCenter);
  connect(sponsorButton_, &QPushButton::clicked, this, &DonatePage::openSponsorPage);
  scroll->setWidget(content);
  outer->addWidget(scroll);

  close_ = new QToolButton(this);
  close_->setObjectName(QStringLiteral("closeButton"));
  close_->setAutoRaise(true);
  close_->setIcon(glyphIcon(Glyph::close, Qt::white));
  close_->setIconSize(QSize(24, 24));
  close_->setFixedSize(48, 48);
  close_->setAccessibleName(translate("Close"));
  close_->setCursor(Qt::PointingHandCursor);
  connect(close_, &QToolButton::clicked, this, &DonatePage::closePage);
}

QColor DonatePage::backgroundColor(const ThemeColors& theme) {
  return theme.isFallback ? shades::blue().shade(700) : theme.onError;
}

void DonatePage::review() {
  if (review_.isAvailable()) {
    // The QPointer makes the callback do nothing if the page is gone before the review finishes.
    QPointer<DonatePage> self(this);
    review_.requestReview([self] {
      if (self) self->update();
    });
    return;
  }
  // The listing opens on its own; the page does not wait for it.
  review_.openStoreListing(AppSettings::instance().storeId());
  update();
}

// Passing the address through translate lets the translation table give another link. A failure to
// open is reported by openLinkOrReport.
void DonatePage::openSponsorPage() { openLinkOrReport(this, translate(AppSettings::instance().sponsorPage())); }

void DonatePage::closePage() {
  // Nothing happens when the page is not in a page stack.
  if (PageStack* stack = PageStack::of(this)) stack->pop();
}

void DonatePage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The close button is outside the layout, so it is placed by hand 4 px from the top-right corner
  // on each resize and raised above the scroll area.
  close_->move(width() - close_->width() - 4, 4);
  close_->raise();
}

}  // namespace talmora
