#pragma once

#include <QWidget>

class QPushButton;
class QTabWidget;

namespace talmora {

class ImageView;

// Three tabs pointing to outside community sites: each the site's picture and a
// button with its name that opens its address.
class WebsitePage : public QWidget {
  Q_OBJECT
public:
  static constexpr int kTabCount = 3;

  explicit WebsitePage(QWidget* parent = nullptr);

  QTabWidget* tabs() const { return tabs_; }
  ImageView* picture(int tab) const { return pictures_[tab]; }
  QPushButton* siteButton(int tab) const { return buttons_[tab]; }

  // Opens the address of a tab's site.
  void openSite(int tab);

protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  // Picture widths follow the window's height.
  void fitPictures();

  QTabWidget* tabs_;
  ImageView* pictures_[kTabCount];
  QPushButton* buttons_[kTabCount];
};

}  // namespace talmora
