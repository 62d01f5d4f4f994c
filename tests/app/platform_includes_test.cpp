// The platform floor's rooms (a file with its header) include one another without a loop:
// each can be read, and changed, after the rooms it includes.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

// Each room of app/platform and the platform rooms it includes.
QMap<QString, QSet<QString>> platformIncludes() {
  QMap<QString, QSet<QString>> includes;
  const QDir app(QStringLiteral(TALMORA_SOURCE_DIR "/app"));
  static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"(platform/[^\"]+)\\.(?:h|cpp)\""),
                                          QRegularExpression::MultilineOption);
  QDirIterator it(app.filePath("platform"), {"*.h", "*.cpp"}, QDir::Files);
  while (it.hasNext()) {
    const QFileInfo file(it.next());
    const QString room = "platform/" + file.completeBaseName();
    QFile source(file.filePath());
    if (!source.open(QIODevice::ReadOnly)) continue;
    auto matches = include.globalMatch(QString::fromUtf8(source.readAll()));
    includes[room];
    while (matches.hasNext()) {
      const QString to = matches.next().captured(1);
      if (to != room) includes[room].insert(to);
    }
  }
  return includes;
}

// A loop of includes through `room`, as "a -> b -> a"; empty when none.
QString loopFrom(const QMap<QString, QSet<QString>>& includes, const QString& room, QStringList& path,
                 QSet<QString>& done) {
  if (path.contains(room)) return (path.mid(path.indexOf(room)) << room).join(" -> ");
  if (done.contains(room)) return {};
  path << room;
  for (const QString& to : includes.value(room)) {
    if (QString loop = loopFrom(includes, to, path, done); !loop.isEmpty()) return loop;
  }
  path.removeLast();
  done.insert(room);
  return {};
}

}  // namespace

class PlatformIncludesTest : public QObject {
  Q_OBJECT
private slots:
  void noRoomIncludesItselfThroughOthers() {
    const QMap<QString, QSet<QString>> includes = platformIncludes();
    QVERIFY(includes.contains("platform/dismiss_cover"));
    QVERIFY(includes.contains("platform/focus_scope"));
    QVERIFY(includes.contains("platform/message_bar"));
    QSet<QString> done;
    for (const QString& room : includes.keys()) {
      QStringList path;
      const QString loop = loopFrom(includes, room, path, done);
      QVERIFY2(loop.isEmpty(), qPrintable(loop));
    }
  }
};

QTEST_GUILESS_MAIN(PlatformIncludesTest)
#include "platform_includes_test.moc"
