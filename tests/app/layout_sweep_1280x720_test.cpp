// The whole window at 1280 x 720, in each language (see layout_sweep.h).

#include "layout_sweep.h"

class LayoutSweep1280x720Test : public QObject {
  Q_OBJECT
private slots:
  void wholeWindow_data() { talmora::test::sweep::sweepLanguages(); }
  void wholeWindow() { talmora::test::sweep::run({1280, 720}); }
};

QTEST_MAIN(LayoutSweep1280x720Test)
#include "layout_sweep_1280x720_test.moc"
