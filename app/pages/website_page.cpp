/*
 * Shows one tab per kSiteTabs row, each with a site's picture and a button that opens its URL, all
 * read from AppSettings by key. fitPictures sizes every picture from the window's height at
 * construction, on each resize and on each show.
 */
#include "pages/website_page.h"

#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/link_launch.h"
#include "platform/app_settings.h"
#include "platform/theme.h"
#include "platform/translator.h"
#include "widgets/gestures.h"
#include "widgets/image_view.h"
#include "widgets/outlined_button.h"

namespace talmora {

namespace {

// One tab: its title, its site's settings, its colour and how its picture's width
// follows the window's height (height / divisor - minus).
struct SiteTab {
  const char* title;
  const char* pictureKey;
  const char* nameKey;
  const char* urlKey;
  // Its main shade fills the tab's background.
  const ColorShades& (*background)();
  int heightDivisor;
  int heightMinus;
  // Whether the button's name setting is passed through translate.
  bool translatedName;
};

// For a window 900 high: the wiki picture is 900 / 1 - 100 = 800 wide and 400 high, and the other
// two are 450 by 225.
const SiteTab kSiteTabs[WebsitePage::kTabCount] = {
    {"Talmora Wiki", AppSettings::kSiteWikiPicture, AppSettings::kSiteWikiName, AppSettings::kSiteWikiUrl, shades::red,
     1, 100, false},
    {"Wish Counter", AppSettings::kSiteWishPicture, AppSettings::kSiteWishName, AppSettings::kSiteWishUrl, shades::blue,
     2, 0, false},
    {"Abyss Statistics", AppSettings::kSiteAbyssPicture, AppSettings::kSiteAbyssName, AppSettings::kSiteAbyssUrl,
     shades::lightGreen, 2, 0, true},
};

QString setting(const char* key) { return AppSettings::instance().value(QString::fromLatin1(key)); }

}  // namespace

WebsitePage::WebsitePage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("websitePage"));
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  tabs_ = new QTabWidget(this);
  tabs_->setDocumentMode(true);
  tabs_->tabBar()->setExpanding(true);
  const ThemeColors& theme = ThemeSwitcher::instance().colors();
  // The tab bar takes the theme's colours once, at construction.
  tabs_->setStyleSheet(QStringLiteral("QTabBar { background: %1; }"
                                      "QTabBar::tab { background: %1; color: %2; padding: 10px 16px;"
                                      " border: none; border-bottom: 2px solid transparent; }"
                                      "QTabBar::tab:selected { border-bottom-color: %2; }")
                           .arg(theme.secondary.name(), theme.onSecondary.name()));
  col->addWidget(tabs_);

  for (int i = 0; i < kTabCount; ++i) {
    const SiteTab& t = kSiteTabs[i];
    auto* tab = new QWidget(tabs_);
    tab->setObjectName(QStringLiteral("siteTab%1").arg(i));
    tab->setAutoFillBackground(true);
    QPalette p = tab->palette();
    p.setColor(QPalette::Window, t.background().main());
    tab->setPalette(p);
    auto* tabCol = new QVBoxLayout(tab);
    tabCol->setAlignment(Qt::AlignCenter);
    tabCol->setSpacing(16);

    pictures_[i] = new ImageView(tab);
    pictures_[i]->setObjectName(QStringLiteral("sitePicture"));
    pictures_[i]->setFit(ImageFit::contain);
    pictures_[i]->setSource(setting(t.pictureKey), true);
    tabCol->addWidget(pictures_[i], 0, Qt::AlignHCenter);

    const QString name = setting(t.nameKey);
    buttons_[i] = outlinedButton(t.translatedName ? translate(name) : name, tab);
    buttons_[i]->setObjectName(QStringLiteral("siteButton"));
    tabCol->addWidget(buttons_[i], 0, Qt::AlignHCenter);
    // i is captured by value, so each button opens its own tab's site.
    connect(buttons_[i], &QPushButton::clicked, this, [this, i] { openSite(i); });

    tabs_->addTab(tab, translate(t.title));
  }
  // A sideways drag across the tabs' body turns the tab.
  new TabSwipe(tabs_->widget(0)->parentWidget(), tabs_->tabBar());
  fitPictures();
}

void WebsitePage::openSite(int tab) {
  // Tab numbers outside the table are ignored.
  if (tab < 0 || tab >= kTabCount) return;
  openLinkOrReport(this, setting(kSiteTabs[tab].urlKey));
}

void WebsitePage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitPictures();
}

void WebsitePage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  fitPictures();
}

void WebsitePage::fitPictures() {
  // Uses the top-level window's height, not this page's own.
  const int height = window()->height();
  for (int i = 0; i < kTabCount; ++i) {
    const SiteTab& t = kSiteTabs[i];
    // The max keeps small windows at least 1 wide. A 60-high window gives the wiki tab 60 - 100 =
    // -40, which becomes 1.
    const int width = std::max(1, height / t.heightDivisor - t.heightMinus);
    // The picture is resized only when its size differs, so repeated resizes to the same height do
    // nothing.
    if (pictures_[i]->width() != width || pictures_[i]->height() != std::max(1, width / 2))
      pictures_[i]->setImageSize(width, std::max(1, width / 2));
  }
}

}  // namespace talmora
