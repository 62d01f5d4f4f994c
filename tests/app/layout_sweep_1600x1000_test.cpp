// The whole window at 1600 x 1000, in each language (see layout_sweep.h).

#include "layout_sweep.h"

class LayoutSweep1600x1000Test : public QObject {
  Q_OBJECT
private slots:
  void wholeWindow_data() { talmora::test::sweep::sweepLanguages(); }
  void wholeWindow() { talmora::test::sweep::run({1600, 1000}); }
};

QTEST_MAIN(LayoutSweep1600x1000Test)
#include "layout_sweep_1600x1000_test.moc"
