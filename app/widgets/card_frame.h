#pragma once

#include <QWidget>

namespace talmora {

// A white card at 80 % opacity with corners of radius 10.
class CardFrame : public QWidget {
public:
  explicit CardFrame(QWidget* parent = nullptr) : QWidget(parent) {}

protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace talmora
