#include "pages/wiki_page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

#include "pages/wiki_grid_page.h"
#include "pages/wiki_tile_grid.h"
#include "platform/translator.h"
#include "widgets/image_view.h"

namespace talmora {

namespace {

struct TabDef {
  const char* icon;
  const char* label;
  wiki::GridKind kind;
};

constexpr std::array<TabDef, 3> kTabs{{
    {"images/AvatarIcon.png", "character", wiki::GridKind::characters},
    {"images/weapon/Icon_Sword.png", "Weapon", wiki::GridKind::weapons},
    {"images/Icon_Flower_of_Life.png", "Artifact", wiki::GridKind::artifacts},
}};

}  // namespace

WikiPage::WikiPage(QWidget* parent) : QWidget(parent) {
  setObjectName("wikiPage");
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  auto* strip = new QWidget(this);
  strip->setObjectName("wikiTabStrip");
  strip->setFixedHeight(33);
  strip->setStyleSheet("QWidget#wikiTabStrip { border-bottom: 1px solid rgba(0,0,0,30); }");
  strip->setAttribute(Qt::WA_StyledBackground);
  auto* stripRow = new QHBoxLayout(strip);
  stripRow->setContentsMargins(0, 0, 0, 0);
  tabs_ = new QTabBar(strip);
  tabs_->setObjectName("wikiTabs");
  tabs_->setExpanding(false);
  tabs_->setUsesScrollButtons(true);
  tabs_->setDrawBase(false);
  tabs_->setElideMode(Qt::ElideNone);
  tabs_->setIconSize(QSize(18, 18));
  for (const TabDef& t : kTabs) {
    const QPixmap icon = loadAssetPixmap(t.icon);
    const int i = tabs_->addTab(QStringLiteral("  %1  ").arg(translate(t.label)));
    if (!icon.isNull()) tabs_->setTabIcon(i, QIcon(icon));
  }
  stripRow->addWidget(tabs_, 0, Qt::AlignLeft | Qt::AlignVCenter);
  stripRow->addStretch(1);
  col->addWidget(strip);
  body_ = new QStackedWidget(this);
  col->addWidget(body_, 1);
  connect(tabs_, &QTabBar::currentChanged, this, &WikiPage::showTab);
  showTab(0);
  qApp->installEventFilter(this);
}

bool WikiPage::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) return false;
  if (!watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  auto* me = static_cast<QMouseEvent*>(event);
  if (type == QEvent::MouseButtonPress) {
    if (me->button() != Qt::LeftButton || !(widget == body_ || body_->isAncestorOf(widget))) return false;
    // The same press passes on from a child to its parents.
    if (!pressed_ || me->globalPosition() != pressAt_) {
      pressed_ = true;
      swiping_ = false;
      pressAt_ = me->globalPosition();
      pressedButton_ = nullptr;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget); button && !pressedButton_) pressedButton_ = button;
    return false;
  }
  if (!pressed_) return false;
  const QPointF travel = me->globalPosition() - pressAt_;
  if (type == QEvent::MouseMove) {
    if (!(me->buttons() & Qt::LeftButton)) {
      pressed_ = swiping_ = false;
      return false;
    }
    if (!swiping_) {
      if (std::abs(travel.x()) > kSwipeSlop && std::abs(travel.x()) > std::abs(travel.y())) {
        swiping_ = true;
        if (pressedButton_) pressedButton_->setDown(false);
      } else if (std::abs(travel.y()) > kSwipeSlop) {
        pressed_ = false;  // the grid's own scroll, not a swipe
      }
    }
    return swiping_;
  }
  if (me->button() != Qt::LeftButton) return false;
  pressed_ = false;
  if (!swiping_) return false;
  swiping_ = false;
  if (pressedButton_) pressedButton_->setDown(false);
  const double needed = std::min<double>(kSwipeDistance, body_->width() / 4.0);
  const int index = tabs_->currentIndex();
  if (travel.x() <= -needed && index + 1 < tabs_->count()) tabs_->setCurrentIndex(index + 1);
  if (travel.x() >= needed && index > 0) tabs_->setCurrentIndex(index - 1);
  return true;  // the drag was a swipe: no tap on what it started on
}

int WikiPage::currentTab() const { return tabs_->currentIndex(); }

void WikiPage::setCurrentTab(int index) { tabs_->setCurrentIndex(index); }

void WikiPage::showTab(int index) {
  if (index < 0 || index >= int(kTabs.size())) return;
  // A grid keeps nothing while out of view: each visit makes a new one.
  const QWidget* focus = QApplication::focusWidget();
  const bool hadFocus = grid_ && focus && grid_->isAncestorOf(focus);
  if (grid_) {
    body_->removeWidget(grid_);
    grid_->deleteLater();
  }
  grid_ = new WikiGridPage(kTabs[std::size_t(index)].kind, body_);
  body_->addWidget(grid_);
  body_->setCurrentWidget(grid_);
  if (hadFocus) grid_->grid()->setFocus(Qt::OtherFocusReason);  // a swipe leaves it in the body
}

}  // namespace talmora
