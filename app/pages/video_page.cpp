/*
 * Shows pages of videos from the content server in a grid under a pager. One ContentListClient
 * runs two independent sections: "count" sets the pager's page count, and "page" loads the pager's
 * current page. The constructor starts both. Each callback stores a reason or a result in
 * countError_, listFailure_ or listShown_, then calls refresh, which decides which stack widget
 * shows and whether the count failure row is visible. Because a section keeps only its newest
 * request, turning the page during a load drops the older answer.
 */
#include "pages/video_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "catalogue/logging.h"
#include "pages/content_list_client.h"
#include "platform/link_launch.h"
#include "platform/translator.h"
#include "widgets/extent_grid_layout.h"
#include "widgets/load_state_view.h"
#include "widgets/pager.h"
#include "widgets/scroll_area.h"
#include "widgets/video_card.h"

namespace talmora {

namespace {

// Separate section keys keep a count request from superseding a page request, and the reverse.
const QString kCountSection = QStringLiteral("count");
const QString kPageSection = QStringLiteral("page");

}  // namespace

VideoPage::VideoPage(QWidget* parent) : QWidget(parent), client_(new ContentListClient(this)) {
  setObjectName(QStringLiteral("videoPage"));
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 8, 0, 0);
  col->setSpacing(4);
  pager_ = new Pager(this);
  col->addWidget(pager_, 0, Qt::AlignHCenter);

  // A failed count leaves the list alone: it shows here, under the pager.
  countFailure_ = new QWidget(this);
  countFailure_->setObjectName(QStringLiteral("countFailure"));
  auto* countRow = new QHBoxLayout(countFailure_);
  countRow->setContentsMargins(8, 0, 8, 0);
  countReason_ = new QLabel(countFailure_);
  countReason_->setObjectName(QStringLiteral("countReason"));
  countReason_->setTextFormat(Qt::PlainText);
  countReason_->setWordWrap(true);
  countReason_->setStyleSheet(QStringLiteral("color: rgba(0,0,0,150);"));
  countRetry_ = new QPushButton(countFailure_);
  countRetry_->setObjectName(QStringLiteral("countRetryButton"));
  countRetry_->setCursor(Qt::PointingHandCursor);
  countRow->addStretch(1);
  countRow->addWidget(countReason_);
  countRow->addWidget(countRetry_);
  countRow->addStretch(1);
  // Hidden until refresh finds a count error.
  countFailure_->hide();
  col->addWidget(countFailure_);

  stack_ = new QStackedWidget(this);
  state_ = new LoadStateView(stack_);
  scroll_ = makeScrollArea(stack_);
  auto* content = new QWidget(scroll_);
  auto* contentCol = new QVBoxLayout(content);
  contentCol->setContentsMargins(8, 0, 8, 8);
  contentCol->setSpacing(4);
  note_ = new QLabel(content);
  note_->setObjectName(QStringLiteral("unreadableNote"));
  note_->setStyleSheet(QStringLiteral("color: rgba(0,0,0,150);"));
  note_->hide();
  contentCol->addWidget(note_);
  gridHolder_ = new QWidget(content);
  grid_ = new ExtentGridLayout(gridHolder_, kCellWidth, 1);
  contentCol->addWidget(gridHolder_);
  contentCol->addStretch(1);
  scroll_->setWidget(content);
  stack_->addWidget(state_);
  stack_->addWidget(scroll_);
  col->addWidget(stack_, 1);

  connect(pager_, &Pager::pageRequested, this, [this] { loadPage(); });
  connect(state_, &LoadStateView::retryClicked, this, &VideoPage::retry);
  // refresh runs at once so the failure row hides while the count is asked again; fetchPageCount
  // has just cleared countError_.
  connect(countRetry_, &QPushButton::clicked, this, [this] {
    fetchPageCount();
    refresh();
  });
  fetchPageCount();
  loadPage();
}

bool VideoPage::showsList() const { return stack_->currentWidget() == scroll_; }

QList<VideoCard*> VideoPage::cards() const {
  // Cards are the only direct widget children of gridHolder_.
  return gridHolder_->findChildren<VideoCard*>(QString(), Qt::FindDirectChildrenOnly);
}

void VideoPage::fetchPageCount() {
  // Cleared now so the next refresh hides the failure row while waiting.
  countError_.clear();
  client_->request(kCountSection, qstr(videoCountPath()), [this](const ContentListResult& r) {
    if (r.ok()) {
      logging::logger().info(std::to_string(r.answer->pageCount));
      // Changes the pager only; the list stays as it is.
      pager_->setPageCount(r.answer->pageCount);
    } else {
      countError_ = r.reason;
    }
    refresh();
  });
}

void VideoPage::loadPage() {
  // These resets make refresh show the busy view until the answer arrives.
  listFailure_.clear();
  listShown_ = false;
  refresh();
  client_->request(kPageSection, qstr(videoPagePath(pager_->page())), [this](const ContentListResult& r) {
    if (r.ok()) {
      for (const auto& item : r.answer->items) logging::logger().info(item.dump());
      showVideos(readListItems<DVideo>(*r.answer));
    } else {
      listFailure_ = r.reason;
    }
    refresh();
  });
}

void VideoPage::retry() {
  // Asks again for what failed; what arrived stays.
  const bool count = !countError_.isEmpty();
  const bool list = !listFailure_.isEmpty();
  if (count) fetchPageCount();
  if (list) loadPage();
  refresh();
}

void VideoPage::showVideos(const VideoListPage& page) {
  // Deleting a card also takes it out of grid_.
  for (VideoCard* old : cards()) delete old;
  for (const DVideo& v : page.items) {
    auto* card = new VideoCard(v, gridHolder_);
    // The card's own video is read on each click, so the lambda needs only the card pointer.
    connect(card, &VideoCard::openVideoClicked, this, [this, card] { openVideo(card->video()); });
    connect(card, &VideoCard::openBuildClicked, this, [this, card] { openBuild(card->video()); });
    grid_->addWidget(card);
  }
  // The note counts the items readListItems could not read, in singular or plural.
  if (page.unreadable > 0) {
    note_->setText(page.unreadable == 1 ? translate("1 video could not be read")
                                        : translate("%1 videos could not be read").arg(page.unreadable));
    note_->show();
  } else {
    note_->hide();
  }
  // A new page starts at the top of the list.
  scroll_->ensureVisible(0, 0);
  listShown_ = true;
}

void VideoPage::refresh() {
  countFailure_->setVisible(!countError_.isEmpty());
  if (!countError_.isEmpty()) {
    countReason_->setText(translate("The page count could not be loaded.") + QLatin1Char(' ') + countError_);
    countRetry_->setText(translate("Retry"));
  }
  // A list failure wins over the busy view, which wins over the list, so a failed load hides a
  // list shown earlier.
  if (!listFailure_.isEmpty()) {
    state_->showFailure(listFailure_);
    stack_->setCurrentWidget(state_);
  } else if (!listShown_) {
    state_->showBusy();
    stack_->setCurrentWidget(state_);
  } else {
    stack_->setCurrentWidget(scroll_);
  }
}

void VideoPage::openVideo(const DVideo& video) { openLinkOrReport(this, qstr(video.videolink)); }

void VideoPage::openBuild(const DVideo& video) { openLinkOrReport(this, qstr(video.buildlink)); }

}  // namespace talmora
