// The whole window at 1920 x 1080, in each language (see layout_sweep.h).

#include "layout_sweep.h"

class LayoutSweep1920x1080Test : public QObject {
  Q_OBJECT
private slots:
  void wholeWindow_data() { talmora::test::sweep::sweepLanguages(); }
  void wholeWindow() { talmora::test::sweep::run({1920, 1080}); }
};

QTEST_MAIN(LayoutSweep1920x1080Test)
#include "layout_sweep_1920x1080_test.moc"
