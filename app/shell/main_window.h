#pragma once

#include <QMainWindow>

namespace talmora {

inline constexpr const char* kWindowTitle = "Talmora Damage Calculator & Visualizer";

class MainWindow : public QMainWindow {
  Q_OBJECT
public:
  explicit MainWindow(QWidget* parent = nullptr);
};

}  // namespace talmora
