#pragma once

#include <QColor>
#include <QWidget>

class QPushButton;
class QToolButton;

namespace talmora {

class ImageView;
class ReviewService;
class Tappable;
struct ThemeColors;

// Asks the user to support the project: a tap on the app's picture asks for a store
// review (or opens the store listing), a button opens the sponsor page.
class DonatePage : public QWidget {
  Q_OBJECT
public:
  static constexpr int kPictureHeight = 150;

  explicit DonatePage(QWidget* parent = nullptr);
  DonatePage(ReviewService& review, QWidget* parent);

  // The page's colour: the theme's dark element shade; the fallback theme, whose
  // on-error colour is white and would hide the white texts, gives dark blue.
  static QColor backgroundColor(const ThemeColors& theme);

  Tappable* pictureButton() const { return pictureButton_; }
  ImageView* picture() const { return picture_; }
  QPushButton* sponsorButton() const { return sponsorButton_; }
  QToolButton* closeButton() const { return close_; }

  // The picture's action: a review prompt when one is available, else the store listing.
  void review();
  // The button's action: the sponsor page (or its entry in the translation table).
  void openSponsorPage();
  // Pops the page off the window's page stack.
  void closePage();

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  ReviewService& review_;
  Tappable* pictureButton_;
  ImageView* picture_;
  QPushButton* sponsorButton_;
  QToolButton* close_;
};

}  // namespace talmora
