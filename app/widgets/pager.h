#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace talmora {

// A row of three equal parts: previous, "page/count", next. Previous is enabled from
// page 2 on, next only while the page is below the page count.
class Pager : public QWidget {
  Q_OBJECT
public:
  explicit Pager(QWidget* parent = nullptr);

  int page() const { return page_; }
  int pageCount() const { return pageCount_; }
  // Programmatic changes; neither emits pageRequested.
  void setPage(int page);
  void setPageCount(int count);

  QString labelText() const;
  QPushButton* previousButton() const { return previous_; }
  QPushButton* nextButton() const { return next_; }

signals:
  // The user pressed previous or next; the pager already shows `page`.
  void pageRequested(int page);

private:
  void step(int delta);
  void refresh();

  int page_ = 1;
  int pageCount_ = 1;
  QPushButton* previous_;
  QLabel* label_;
  QPushButton* next_;
};

}  // namespace talmora
