#pragma once

#include <QFrame>

#include "record/video_list.h"

class QLabel;
class QPushButton;

namespace talmora {

class ImageView;

// One recommended video: cover, title, author, "Open Video", description and
// "Open Build". The texts can be selected and copied; they are shown as plain text.
class VideoCard : public QFrame {
  Q_OBJECT
public:
  static constexpr int kCoverHeight = 180;
  static constexpr int kButtonHeight = 40;

  explicit VideoCard(const DVideo& video, QWidget* parent = nullptr);

  const DVideo& video() const { return video_; }
  ImageView* cover() const { return cover_; }
  QPushButton* openVideoButton() const { return openVideo_; }
  QPushButton* openBuildButton() const { return openBuild_; }

signals:
  void openVideoClicked();
  void openBuildClicked();

private:
  DVideo video_;
  ImageView* cover_;
  QPushButton* openVideo_;
  QPushButton* openBuild_;
};

}  // namespace talmora
