/*
 * Describes screens of the given sizes in a JSON file in the temp directory, named by process id,
 * and points QT_QPA_PLATFORM at it through the offscreen platform's configfile option; the
 * destructor removes the file. screenOf finds a screen by its geometry's size.
 */
#include "support/offscreen_screens.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>

namespace talmora::test {

OffscreenScreens::OffscreenScreens(const std::vector<QSize>& sizes)
    : file_(
          QDir::temp().filePath(QStringLiteral("offscreen_screens_%1.json").arg(QCoreApplication::applicationPid()))) {
  QJsonArray screens;
  // Screens sit side by side: sizes 1920x1080 then 1280x720 put the second at x 1920.
  int x = 0;
  for (const QSize size : sizes) {
    screens.append(QJsonObject{{"name", QStringLiteral("screen %1").arg(screens.size())},
                               {"x", x},
                               {"y", 0},
                               {"width", size.width()},
                               {"height", size.height()},
                               {"logicalDpi", 96}});
    x += size.width();
  }
  QFile file(file_);
  // On failure ok_ stays false and the environment is left as it was.
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(QJsonDocument(QJsonObject{{"screens", screens}}).toJson());
  ok_ = true;
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + file_.toUtf8());
}

OffscreenScreens::~OffscreenScreens() { QFile::remove(file_); }

QScreen* screenOf(QSize size) {
  for (QScreen* s : QGuiApplication::screens())
    if (s->geometry().size() == size) return s;
  return nullptr;
}

}  // namespace talmora::test
