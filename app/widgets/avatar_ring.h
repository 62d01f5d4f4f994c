#pragma once

#include <QWidget>

namespace talmora {

class ImageView;

// An avatar: the picture in a circle of radius 40 inside a ring of radius 43, in the
// shown theme's secondary colour.
class AvatarRing : public QWidget {
  Q_OBJECT
public:
  explicit AvatarRing(QWidget* parent = nullptr);

  ImageView* image() const { return image_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  ImageView* image_;
};

}  // namespace talmora
