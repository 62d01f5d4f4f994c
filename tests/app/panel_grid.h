#pragma once

// Every panel of the main frame's grid, as the shell registers them, side by side in
// one window (the stat column holds the options panel), and the time a chip tap takes
// until every panel has redrawn.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QtTest>

#include <algorithm>
#include <vector>

#include "components/buff_panel.h"
#include "components/main_frame.h"
#include "shell/panels.h"
#include "widgets/chip.h"

namespace talmora::test {

class PanelGrid {
public:
  PanelGrid() {
    installPanels();
    auto* lay = new QHBoxLayout(&host);
    for (PanelSlot slot : kShown) lay->addWidget(createPanel(slot, PanelFactoryContext{}, &host));
    host.resize(1600, 1000);
    host.show();
    QCoreApplication::processEvents();
  }
  ~PanelGrid() {
    for (PanelSlot slot : kShown) setPanelFactory(slot, {});
    setPanelFactory(PanelSlot::buffPanel, {});
  }
  PanelGrid(const PanelGrid&) = delete;
  PanelGrid& operator=(const PanelGrid&) = delete;

  BuffPanel* options() const { return host.findChild<BuffPanel*>(); }

  // Ten taps on `chip`, each timed until the event loop has run three turns; a first
  // tap before them lays the chip's tile out. Milliseconds, as "worst of 10 w ms,
  // median m ms".
  static QByteArray timeTaps(Chip* chip) {
    const auto tapAndSettle = [chip] {
      QTest::mouseClick(chip, Qt::LeftButton);
      for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    };
    tapAndSettle();
    QElapsedTimer t;
    std::vector<double> ms;
    for (int i = 0; i < 10; ++i) {
      t.start();
      tapAndSettle();
      ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return QByteArray("worst of 10 ") + QByteArray::number(ms.back(), 'f', 2) + " ms, median " +
           QByteArray::number((ms[4] + ms[5]) / 2, 'f', 2) + " ms";
  }

  QWidget host;

private:
  static constexpr PanelSlot kShown[] = {PanelSlot::characterBasic, PanelSlot::weaponPanel, PanelSlot::artifactPanel,
                                         PanelSlot::attributePanel, PanelSlot::skillDamage, PanelSlot::footerPanel};
};

}  // namespace talmora::test
