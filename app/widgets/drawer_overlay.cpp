#include "widgets/drawer_overlay.h"

#include <QCoreApplication>
#include <QFrame>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

#include "platform/focus_scope.h"

namespace talmora {

// A picture of the page over the page, at the page's place: nothing beneath it is drawn,
// and a tap or a key goes to the page. Lifted from the bottom, it gives the page a band back.
class PageVeil : public QWidget {
public:
  explicit PageVeil(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
  }
  void cover(const QPixmap& picture, const QRect& place) {
    picture_ = picture;
    setGeometry(place);
    raise();
    show();
  }
  // Shows the page again from `bottom` down; the whole page once it is at the top.
  void liftTo(int bottom) {
    if (bottom <= y()) {
      lift();
      return;
    }
    resize(width(), bottom - y());
  }
  void lift() {
    hide();
    picture_ = QPixmap();
  }

protected:
  void paintEvent(QPaintEvent* e) override { QPainter(this).drawPixmap(e->rect(), picture_, e->rect()); }

private:
  QPixmap picture_;
};

DrawerOverlay::DrawerOverlay(QWidget* parent, QWidget* page, int slideMs, ContentFactory makeContent)
    : DismissCover(parent, [this] { close(); }), page_(page), makeContent_(std::move(makeContent)) {
  setObjectName("drawer");
  setAttribute(Qt::WA_NoSystemBackground);
  sheet_ = new QFrame(this);
  sheet_->setObjectName("drawerSheet");
  sheet_->setAutoFillBackground(true);
  QPalette pal = sheet_->palette();
  pal.setColor(QPalette::Window, Qt::white);
  sheet_->setPalette(pal);
  auto* lay = new QVBoxLayout(sheet_);
  lay->setContentsMargins(0, 0, 0, 0);
  slide_ = new QVariantAnimation(this);
  slide_->setDuration(slideMs);
  slide_->setEasingCurve(QEasingCurve::OutCubic);
  connect(slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    shown_ = v.toDouble();
    place();
  });
  connect(slide_, &QVariantAnimation::finished, this, [this] {
    if (closing_) {
      finishClose();
    } else {
      showLivePage();
    }
  });
  veil_ = new PageVeil(parent);
  settle_ = new QTimer(this);
  settle_->setInterval(16);  // a frame
  connect(settle_, &QTimer::timeout, this, &DrawerOverlay::settleStep);
  hide();
}

void DrawerOverlay::prepare() {
  if (content_ || !makeContent_) return;
  content_ = makeContent_(sheet_);
  if (content_) sheet_->layout()->addWidget(content_);
}

void DrawerOverlay::open() {
  slide_->stop();
  settle_->stop();
  veil_->lift();
  closing_ = false;
  prepare();
  setGeometry(parentWidget()->rect());
  if (!isVisible()) shown_ = 0;  // else it turns back from where it slid out to
  place();
  raise();
  showPagePicture();
  show();
  if (!moveFocusWithin(this, true)) setFocus();
  slideTo(1);
}

void DrawerOverlay::close() {
  if (!isVisible() || closing_) return;
  closing_ = true;
  showPagePicture();
  slideTo(0);
}

bool DrawerOverlay::settling() const { return settle_->isActive(); }

void DrawerOverlay::place() {
  const int w = std::min(kSheetWidth, width());
  const QRect before = sheet_->geometry();
  sheet_->setGeometry(qRound((shown_ - 1) * w), 0, w, height());
  // The shadow strip moves with the sheet's edge.
  const QRect strip(std::min(before.right(), sheet_->geometry().right()) + 1, 0,
                    std::abs(before.right() - sheet_->geometry().right()) + kShadow, height());
  update(strip);
}

void DrawerOverlay::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  if (!pagePicture_.isNull()) p.drawPixmap(e->rect(), pagePicture_, e->rect());
  p.fillRect(rect(), QColor(0, 0, 0, 138));
  if (shadow_.height() != height()) {
    shadow_ = QImage(kShadow, std::max(1, height()), QImage::Format_ARGB32_Premultiplied);
    shadow_.fill(Qt::transparent);
    QPainter sp(&shadow_);
    QLinearGradient fade(0, 0, kShadow, 0);
    fade.setColorAt(0, QColor(0, 0, 0, 90));
    fade.setColorAt(1, QColor(0, 0, 0, 0));
    sp.fillRect(shadow_.rect(), fade);
  }
  p.drawImage(sheet_->geometry().right() + 1, 0, shadow_);
}

void DrawerOverlay::resizeEvent(QResizeEvent*) {
  veil_->lift();  // a picture of the page at another size
  place();
}

void DrawerOverlay::slideTo(double end) {
  slide_->stop();
  slide_->setStartValue(shown_);
  slide_->setEndValue(end);
  slide_->start();
}

void DrawerOverlay::finishClose() {
  closing_ = false;
  // The last frame shows the picture alone, the page as it was: hiding the scrim would
  // draw the whole page in this frame. The page is drawn again a band a frame from the
  // next one, from the bottom up.
  if (!pagePicture_.isNull()) veil_->cover(pagePicture_, geometry());
  hide();  // the focus scope gives the focus back
  showLivePage();
  band_ = 0;
  settle_->start();
}

void DrawerOverlay::settleStep() {
  if (veil_->isVisible()) {
    ++band_;
    veil_->liftTo(veil_->y() + height() - band_ * ((height() + kBands - 1) / kBands));
    return;
  }
  settle_->stop();
}

// The page as it is now, painted under the scrim while the sheet slides. It is drawn
// afresh: what the window last drew need not be what shows (a scroll may have moved the
// picture on the screen only).
void DrawerOverlay::showPagePicture() {
  if (!page_ || slide_->state() == QAbstractAnimation::Running) return;
  const QRect place(page_->mapFrom(parentWidget(), pos()), size());
  // Laid out and drawn as it is now.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QCoreApplication::sendPostedEvents(window(), QEvent::UpdateRequest);
  pagePicture_ = page_->grab(place);
  setAttribute(Qt::WA_OpaquePaintEvent, true);
}

// What is on screen stays right: it is the picture, the page as it still is, under the
// scrim. What changes next repaints from the live page.
void DrawerOverlay::showLivePage() {
  if (pagePicture_.isNull()) return;
  pagePicture_ = QPixmap();
  setAttribute(Qt::WA_OpaquePaintEvent, false);
}

}  // namespace talmora
