#include "shell/main_window.h"

#include <QLabel>

namespace talmora {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QString::fromUtf8(kWindowTitle));
  auto* label = new QLabel(QString::fromUtf8(kWindowTitle), this);
  label->setAlignment(Qt::AlignCenter);
  setCentralWidget(label);
  resize(1280, 800);
}

}  // namespace talmora
