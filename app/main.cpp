#include <QApplication>

#include "shell/main_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Talmora");
  QApplication::setOrganizationName("Talmora");
  talmora::MainWindow window;
  window.show();
  return QApplication::exec();
}
