#pragma once

#include <QScrollArea>

class QVBoxLayout;

namespace talmora {

// A sideways scrolling strip, as high as its content (plus the scroll bar while one
// shows) and as narrow as its parent allows. A row wider than its cell shows the
// standard scroll bar; sideways turns of the wheel and shift + wheel scroll it.
class HScrollRow : public QScrollArea {
  Q_OBJECT
public:
  explicit HScrollRow(QWidget* parent = nullptr);
  QWidget* content() const { return content_; }
  QVBoxLayout* column() const { return column_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Sideways turns and shift + wheel scroll the row; the others go on to the column around it.
  void wheelEvent(QWheelEvent* event) override;

private:
  QWidget* content_;
  QVBoxLayout* column_;
};

}  // namespace talmora
