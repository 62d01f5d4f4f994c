// The whole window at 1280 x 800, in each language (see layout_sweep.h).

#include "layout_sweep.h"

class LayoutSweep1280x800Test : public QObject {
  Q_OBJECT
private slots:
  void wholeWindow_data() { talmora::test::sweep::sweepLanguages(); }
  void wholeWindow() { talmora::test::sweep::run({1280, 800}); }
};

QTEST_MAIN(LayoutSweep1280x800Test)
#include "layout_sweep_1280x800_test.moc"
