// A tapped chip stays under the pointer while what is above it in its scrolling column
// grows or shrinks after the tap; a scroll of the user's in between is kept.

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

#include "widgets/chip.h"
#include "widgets/paint/view_anchor.h"

using namespace talmora;

namespace {

// A scrolling column: a block of a given height, a chip, and room below.
struct Column {
  QScrollArea area;
  QWidget* block;
  Chip* chip;
  Column() {
    auto* content = new QWidget();
    auto* lay = new QVBoxLayout(content);
    block = new QWidget(content);
    block->setFixedHeight(300);
    lay->addWidget(block);
    chip = new Chip(content);
    Chip::Look look;
    look.text = QStringLiteral("ATK");
    chip->setLook(look);
    lay->addWidget(chip);
    auto* below = new QWidget(content);
    below->setFixedHeight(1200);
    lay->addWidget(below);
    area.setWidgetResizable(true);
    area.setWidget(content);
    area.resize(300, 400);
    area.show();
    (void)QTest::qWaitForWindowExposed(&area);
    area.verticalScrollBar()->setValue(150);
  }
  int chipY() const { return chip->mapTo(area.viewport(), QPoint()).y(); }
};

}  // namespace

class ViewAnchorTest : public QObject {
  Q_OBJECT
private slots:
  // Tapping grows (or shrinks) the block above: the chip stays where it was tapped.
  void tappedChipStaysUnderThePointer() {
    const struct {
      const char* name;
      int blockAfterTap;
    } cases[] = {{"grows", 520}, {"shrinks", 220}};
    for (const auto& c : cases) {
      Column col;
      QObject::connect(col.chip, &Chip::tapped, col.block, [&col, h = c.blockAfterTap] {
        QTimer::singleShot(0, col.block, [&col, h] { col.block->setFixedHeight(h); });  // as a queued refresh would
      });
      const int before = col.chipY();
      QTest::mouseClick(col.chip, Qt::LeftButton);
      QTRY_COMPARE(col.block->height(), c.blockAfterTap);
      QTRY_COMPARE(col.chipY(), before);
    }
  }

  // A scroll of the user's after the tap moves the place kept; a change above after it
  // keeps the chip at its new place. Without a hold the view does not follow.
  void userScrollMovesThePlaceKept() {
    Column col;
    holdInView(col.chip);
    col.area.verticalScrollBar()->setValue(100);
    const int kept = col.chipY();
    col.block->setFixedHeight(450);
    QTRY_COMPARE(col.chipY(), kept);

    Column loose;
    const int before = loose.chipY();
    loose.block->setFixedHeight(450);
    QTRY_COMPARE(loose.chipY(), before + 150);
  }
};

QTEST_MAIN(ViewAnchorTest)
#include "view_anchor_test.moc"
