// The whole window at one size, in each language (see layout_sweep.h); the build makes
// one binary per size from this file.

#include "layout_sweep.h"

class LayoutSweepTest : public QObject {
  Q_OBJECT
private slots:
  void wholeWindow_data() { talmora::test::sweep::sweepLanguages(); }
  void wholeWindow() { talmora::test::sweep::run({TALMORA_SWEEP_WIDTH, TALMORA_SWEEP_HEIGHT}); }
};

QTEST_MAIN(LayoutSweepTest)
#include "layout_sweep.moc"
