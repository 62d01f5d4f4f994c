#pragma once

#include <QFrame>
#include <QString>
#include <QWidget>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace talmora {

// A modal sheet over the window: a dimmed backdrop and a centred card with a title
// above a scrolling column of options. A click on the backdrop or Escape closes it
// with no change. It deletes itself once closed.
class PickerDialog : public QWidget {
  Q_OBJECT
public:
  PickerDialog(QWidget* anchor, const QString& title);

  QVBoxLayout* optionsLayout() const { return options_; }
  QFrame* card() const { return card_; }
  QString title() const;

  // Shows the sheet over the anchor's window.
  void open();
  // Hides and deletes the sheet; emits closed() once.
  void closeDialog();
  bool isClosing() const { return closing_; }

signals:
  void closed();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void fitToWindow();

  QFrame* card_;
  QLabel* title_;
  QScrollArea* scroll_;
  QVBoxLayout* options_;
  bool closing_ = false;
};

}  // namespace talmora
