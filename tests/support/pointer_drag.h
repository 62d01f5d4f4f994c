#pragma once

#include <QPoint>
#include <QWindow>
#include <QtTest>

#include <initializer_list>

namespace talmora::test {

// A left-button drag through `points` (window coordinates), ten moves between each two,
// then the release; the events that follow it are delivered.
inline void dragThrough(QWindow* window, std::initializer_list<QPoint> points) {
  QPoint at = *points.begin();
  QTest::mousePress(window, Qt::LeftButton, {}, at);
  for (const QPoint& to : points) {
    const QPoint from = at;
    for (int i = 1; i <= 10; ++i) QTest::mouseMove(window, from + (to - from) * i / 10);
    at = to;
  }
  QTest::mouseRelease(window, Qt::LeftButton, {}, at);
  QCoreApplication::processEvents();
}

}  // namespace talmora::test
