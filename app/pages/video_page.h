#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include "record/video_list.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;

namespace talmora {

class ContentListClient;
class ExtentGridLayout;
class LoadStateView;
class Pager;
class VideoCard;

// The content server's recommended videos, 24 to a page, newest first: the pager, a
// line on a failed page count with its own Retry, and a grid of cards or what stands
// in for them (spinner, or the list's failure and Retry).
class VideoPage : public QWidget {
  Q_OBJECT
public:
  // Cells of the grid aim at this width.
  static constexpr int kCellWidth = 320;

  explicit VideoPage(QWidget* parent = nullptr);

  Pager* pager() const { return pager_; }
  LoadStateView* loadState() const { return state_; }
  QLabel* note() const { return note_; }
  ExtentGridLayout* grid() const { return grid_; }
  // The failed page count's line: the reason and a Retry that asks for the count only.
  QWidget* countFailure() const { return countFailure_; }
  QLabel* countReason() const { return countReason_; }
  QPushButton* countRetryButton() const { return countRetry_; }
  // Whether the grid (not the spinner or failure) shows.
  bool showsList() const;
  QList<VideoCard*> cards() const;

  // The card actions, one function each.
  void openVideo(const DVideo& video);
  void openBuild(const DVideo& video);

private:
  void fetchPageCount();
  void loadPage();
  void retry();
  void showVideos(const VideoListPage& page);
  void refresh();

  ContentListClient* client_;
  Pager* pager_;
  QWidget* countFailure_;
  QLabel* countReason_;
  QPushButton* countRetry_;
  QStackedWidget* stack_;
  LoadStateView* state_;
  QScrollArea* scroll_;
  QLabel* note_;
  QWidget* gridHolder_;
  ExtentGridLayout* grid_;
  QString countError_;  // reason, "" while the count is fine or pending
  QString listFailure_;
  bool listShown_ = false;
};

}  // namespace talmora
