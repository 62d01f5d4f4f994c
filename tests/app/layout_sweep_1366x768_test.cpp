// The whole window at 1366 x 768, in each language (see layout_sweep.h).

#include "layout_sweep.h"

class LayoutSweep1366x768Test : public QObject {
  Q_OBJECT
private slots:
  void wholeWindow_data() { talmora::test::sweep::sweepLanguages(); }
  void wholeWindow() { talmora::test::sweep::run({1366, 768}); }
};

QTEST_MAIN(LayoutSweep1366x768Test)
#include "layout_sweep_1366x768_test.moc"
