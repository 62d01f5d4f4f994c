#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace talmora {

class BusySpinner;

// What a list shows while it has nothing to show: a spinner while it loads, or
// "Failed to load", the reason and a Retry button after a failure.
class LoadStateView : public QWidget {
  Q_OBJECT
public:
  explicit LoadStateView(QWidget* parent = nullptr);

  void showBusy();
  void showFailure(const QString& reason);

  bool failed() const { return failed_; }
  QString reason() const;
  QPushButton* retryButton() const { return retry_; }

signals:
  void retryClicked();

private:
  bool failed_ = false;
  BusySpinner* spinner_;
  QWidget* failure_;
  QLabel* title_;
  QLabel* reason_;
  QPushButton* retry_;
};

}  // namespace talmora
