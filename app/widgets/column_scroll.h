#pragma once

#include <QScrollArea>

namespace talmora {

// A vertically scrolling column that can follow its content: while it does, it is as
// high as its widget and shows no scroll bar; otherwise it scrolls as needed.
class ColumnScroll : public QScrollArea {
  Q_OBJECT
public:
  explicit ColumnScroll(QWidget* parent = nullptr);

  void setFollowContent(bool follow);
  bool followsContent() const { return follow_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

private:
  bool follow_ = true;
};

}  // namespace talmora
