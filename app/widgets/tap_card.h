#pragma once

#include "widgets/tappable.h"

namespace talmora {

// A raised card with rounded corners whose whole face is tappable.
class TapCard : public Tappable {
  Q_OBJECT
public:
  explicit TapCard(QWidget* parent = nullptr, int radius = 10);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  int radius_;
};

}  // namespace talmora
