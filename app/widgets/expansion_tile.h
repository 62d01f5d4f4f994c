#pragma once

#include <QWidget>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace talmora {

// A head that opens and closes the body below it. A click anywhere on the head (on its
// texts too, selectable or not, but on no other control), the arrow button, or Space /
// Enter on the focused head toggles it. The tile has no padding of its own.
class ExpansionTile : public QWidget {
  Q_OBJECT
public:
  explicit ExpansionTile(QWidget* parent = nullptr);

  // Where the head's and the body's widgets go.
  QVBoxLayout* headLayout() const { return headColumn_; }
  QVBoxLayout* bodyLayout() const { return bodyColumn_; }
  QWidget* head() const { return head_; }
  QWidget* body() const { return body_; }

  bool isOpen() const { return open_; }
  // Emits toggled() when the state changes.
  void setOpen(bool open);
  void toggle() { setOpen(!open_); }

signals:
  void toggled(bool open);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void updateArrow();
  bool labelClicked(QLabel* label, QEvent* event);

  QWidget* head_;
  QVBoxLayout* headColumn_;
  QToolButton* arrow_;
  QWidget* body_;
  QVBoxLayout* bodyColumn_;
  bool open_ = false;
  bool pressed_ = false;
  bool labelPressed_ = false;
  QPoint labelPressedAt_;
};

}  // namespace talmora
