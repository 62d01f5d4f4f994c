// The rooms of app/ and core/ (a file with its header) include one another without a
// loop: each can be read, and changed, after the rooms it includes.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <algorithm>

namespace {

using Includes = QMap<QString, QSet<QString>>;

// A room's name: its path under the checkout without the extension ("app/widgets/row_list").
QString roomOf(const QString& path) {
  const QFileInfo file(path);
  return QDir(QStringLiteral(TALMORA_SOURCE_DIR)).relativeFilePath(file.path() + '/' + file.completeBaseName());
}

// Each room of the given folders and the rooms it includes. An include names a file under
// app/ or, failing that, core/, as the build's include paths do.
Includes includesOf(const QStringList& folders) {
  const QDir source(QStringLiteral(TALMORA_SOURCE_DIR));
  static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""),
                                          QRegularExpression::MultilineOption);
  Includes includes;
  for (const QString& folder : folders) {
    QDirIterator it(source.filePath(folder), {"*.h", "*.cpp", "*.inc"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      const QString room = roomOf(path);
      QFile file(path);
      if (!file.open(QIODevice::ReadOnly)) continue;
      includes[room];
      auto matches = include.globalMatch(QString::fromUtf8(file.readAll()));
      while (matches.hasNext()) {
        const QString named = matches.next().captured(1);
        for (const QString& root : {QStringLiteral("app/"), QStringLiteral("core/")}) {
          if (!QFileInfo::exists(source.filePath(root + named))) continue;
          if (const QString to = roomOf(source.filePath(root + named)); to != room) includes[room].insert(to);
          break;
        }
      }
    }
  }
  return includes;
}

// Every loop of includes, one per set of rooms that reach one another, each as
// "a -> b -> a" from its first room by name.
QStringList loops(const Includes& includes) {
  // Tarjan's strongly connected components.
  QMap<QString, int> index, low;
  QStringList stack;
  QSet<QString> onStack;
  QList<QStringList> components;
  int next = 0;
  std::function<void(const QString&)> visit = [&](const QString& room) {
    index[room] = low[room] = next++;
    stack << room;
    onStack.insert(room);
    for (const QString& to : includes.value(room)) {
      if (!index.contains(to)) {
        visit(to);
        low[room] = std::min(low[room], low[to]);
      } else if (onStack.contains(to)) {
        low[room] = std::min(low[room], index[to]);
      }
    }
    if (low[room] != index[room]) return;
    QStringList component;
    QString taken;
    do {
      taken = stack.takeLast();
      onStack.remove(taken);
      component << taken;
    } while (taken != room);
    if (component.size() > 1) components << component;
  };
  for (const QString& room : includes.keys())
    if (!index.contains(room)) visit(room);

  QStringList out;
  for (QStringList component : components) {
    std::sort(component.begin(), component.end());
    const QSet<QString> within(component.begin(), component.end());
    // The shortest way back to the first room, inside the component.
    const QString first = component.first();
    QMap<QString, QString> cameFrom;
    QStringList frontier{first};
    QString last;
    while (!frontier.isEmpty() && last.isEmpty()) {
      QStringList further;
      for (const QString& room : frontier) {
        for (const QString& to : includes.value(room)) {
          if (!within.contains(to)) continue;
          if (to == first) {
            last = room;
            break;
          }
          if (cameFrom.contains(to)) continue;
          cameFrom[to] = room;
          further << to;
        }
        if (!last.isEmpty()) break;
      }
      frontier = further;
    }
    QStringList path{first};
    for (QString room = last; room != first; room = cameFrom.value(room)) path.insert(1, room);
    out << (path << first).join(" -> ");
  }
  return out;
}

}  // namespace

class IncludeLoopsTest : public QObject {
  Q_OBJECT
private slots:
  // The finder itself, on a small table: two loops, one through three rooms, and a room
  // that only leads into one.
  void findsEveryLoop() {
    const Includes table{{"a", {"b"}}, {"b", {"a", "c"}}, {"c", {}},   {"d", {"e"}},
                         {"e", {"f"}}, {"f", {"d"}},      {"g", {"a"}}};
    QCOMPARE(loops(table), (QStringList{"a -> b -> a", "d -> e -> f -> d"}));
    QCOMPARE(loops({{"a", {"b"}}, {"b", {"c"}}, {"c", {}}}), QStringList());
  }

  void noRoomIncludesItselfThroughOthers() {
    const Includes includes = includesOf({"app", "core"});
    for (const char* room :
         {"app/platform/message_bar", "app/widgets/row_list", "core/options/options_panel", "core/calc/global_state"})
      QVERIFY2(includes.contains(room), room);
    QVERIFY(includes.value("app/widgets/row_list").contains("core/lines/panel_model"));
    const QStringList found = loops(includes);
    QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
  }
};

QTEST_GUILESS_MAIN(IncludeLoopsTest)
#include "include_loops_test.moc"
