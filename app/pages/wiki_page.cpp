/*
 * Puts a tab bar of the three kTabs entries over a stacked body. Every change of tab, by tap,
 * setCurrentTab or swipe, reaches showTab, which removes the previous WikiGridPage and builds a
 * fresh one of that tab's kind, so the body holds one grid at a time.
 */
#include "pages/wiki_page.h"

#include <QApplication>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <array>

#include "pages/wiki_grid_page.h"
#include "pages/wiki_tile_grid.h"
#include "platform/translator.h"
#include "widgets/gestures.h"
#include "widgets/image_view.h"

namespace talmora {

namespace {

struct TabDef {
  const char* icon;
  const char* label;
  wiki::GridKind kind;
};

// The order here is the tab index order; each label goes through translate, and a missing icon
// file leaves the tab without an icon.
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
  // Connected after the tabs are added, so the first grid comes from the explicit call below.
  connect(tabs_, &QTabBar::currentChanged, this, &WikiPage::showTab);
  showTab(0);
  // A sideways drag across the body turns the tab.
  new TabSwipe(body_, tabs_);
}

int WikiPage::currentTab() const { return tabs_->currentIndex(); }

void WikiPage::setCurrentTab(int index) { tabs_->setCurrentIndex(index); }

void WikiPage::showTab(int index) {
  // Out-of-range indices, such as -1 from an emptied bar, are ignored.
  if (index < 0 || index >= int(kTabs.size())) return;
  // A grid keeps nothing while out of view: each visit makes a new one.
  const QWidget* focus = QApplication::focusWidget();
  // Focus is checked before the old grid goes, since afterwards it could not be traced to it.
  const bool hadFocus = grid_ && focus && grid_->isAncestorOf(focus);
  if (grid_) {
    body_->removeWidget(grid_);
    // Removed from the stack at once, deleted later so signals still being delivered to it finish
    // first.
    grid_->deleteLater();
  }
  grid_ = new WikiGridPage(kTabs[std::size_t(index)].kind, body_);
  body_->addWidget(grid_);
  body_->setCurrentWidget(grid_);
  if (hadFocus) grid_->grid()->setFocus(Qt::OtherFocusReason);  // a swipe leaves it in the body
}

}  // namespace talmora
