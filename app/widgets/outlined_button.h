#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace talmora {

// An outlined button in large white letters, for coloured backgrounds.
QPushButton* outlinedButton(const QString& text, QWidget* parent);

}  // namespace talmora
