#pragma once

#include <QSize>
#include <QString>

#include <vector>

class QScreen;

namespace talmora::test {

// Points the offscreen platform at screens of these sizes, side by side at 96 dpi; made
// before the application, it lasts while the application does. Its file goes with it.
class OffscreenScreens {
public:
  explicit OffscreenScreens(const std::vector<QSize>& sizes);
  ~OffscreenScreens();
  OffscreenScreens(const OffscreenScreens&) = delete;
  OffscreenScreens& operator=(const OffscreenScreens&) = delete;

  bool ok() const { return ok_; }

private:
  QString file_;
  bool ok_ = false;
};

// The screen of that size; null when none is.
QScreen* screenOf(QSize size);

}  // namespace talmora::test
