// Every control of the main window that Tab reaches looks different with the focus than
// without it, in every theme.
#include <QApplication>
#include <QPainter>
#include <QtTest>

#include "calc/load_sequence.h"
#include "components/main_frame.h"
#include "platform/focus_ring.h"
#include "platform/theme.h"
#include "shell/panels.h"
#include "shell_fixture.h"

using namespace talmora;

namespace {

// The pixels that differ between two pictures of the same size.
int differingPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return a.width() * a.height();
  const QImage x = a.convertToFormat(QImage::Format_ARGB32);
  const QImage y = b.convertToFormat(QImage::Format_ARGB32);
  int n = 0;
  for (int row = 0; row < x.height(); ++row) {
    const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
    const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
    for (int col = 0; col < x.width(); ++col) n += p[col] != q[col];
  }
  return n;
}

QString describe(const QWidget* w) {
  return QStringLiteral("%1 \"%2\" in %3")
      .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
           w->parentWidget() ? QString::fromLatin1(w->parentWidget()->metaObject()->className()) : QString());
}

}  // namespace

class FocusRingTest : public QObject {
  Q_OBJECT
private slots:
  void initTestCase() {
    FocusRing::install();
    installPanels();  // the panels as the program shows them
  }

  // The ring's two tones show on a light and on a dark ground alike.
  void ringShowsOnAnyGround_data() {
    QTest::addColumn<QColor>("ground");
    QTest::newRow("white") << QColor(Qt::white);
    QTest::newRow("black") << QColor(Qt::black);
    QTest::newRow("blue") << shades::blue().main();
    QTest::newRow("grey 100") << shades::grey().shade(100);
  }
  void ringShowsOnAnyGround() {
    QFETCH(QColor, ground);
    QImage plain(60, 30, QImage::Format_ARGB32);
    plain.fill(ground);
    QImage ringed = plain;
    QPainter p(&ringed);
    FocusRing::paint(p, QRectF(0, 0, 60, 30));
    p.end();
    // Along the top edge's middle, each of the ring's rows stands out from the ground.
    int contrasting = 0;
    for (int y = 0; y < FocusRing::kWidth; ++y) {
      const QColor c = ringed.pixelColor(30, y);
      const int d =
          std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green()) + std::abs(c.blue() - ground.blue());
      contrasting += d > 150;
    }
    QVERIFY2(contrasting >= 1, qPrintable(ground.name()));
  }

  void everyFocusableControlShowsItsFocus_data() {
    QTest::addColumn<int>("theme");
    for (int id = 0; id <= 8; ++id) QTest::newRow(qPrintable(QString("theme %1").arg(id))) << id;
  }
  void everyFocusableControlShowsItsFocus() {
    QFETCH(int, theme);
    test::ShellEnv env;
    initData();
    test::FrameWindow w({1280, 900});
    QVERIFY(w.activeAndLoaded());
    ThemeSwitcher::instance().setThemeId(theme);
    QCoreApplication::processEvents();

    QList<QWidget*> controls;
    for (QWidget* c : w.window.findChildren<QWidget*>()) {
      if (c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus) && !c->focusProxy() && c->width() > 0 &&
          c->height() > 0)
        controls << c;
    }
    QVERIFY(controls.size() > 20);
    qInfo() << controls.size() << "controls take the focus";
    QStringList faint;
    for (QWidget* c : controls) {
      w.window.setFocus(Qt::OtherFocusReason);
      const QImage before = c->grab().toImage();
      c->setFocus(Qt::TabFocusReason);
      if (!c->hasFocus()) continue;  // a control that hands its focus on
      const QImage after = c->grab().toImage();
      // At least the length of its outline must change.
      const int need = std::min(c->width(), c->height()) > 8 ? c->width() + c->height() : 4;
      if (differingPixels(before, after) < need) faint << describe(c);
    }
    ThemeSwitcher::instance().setThemeId(0);
    QVERIFY2(faint.isEmpty(), qPrintable(faint.join("\n")));
  }

  // A control focused by a click shows no ring until a key is pressed on it.
  void aClickFocusWaitsForAKey() {
    QWidget window;
    auto* button = new QWidget(&window);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setGeometry(10, 10, 80, 30);
    window.resize(200, 100);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.setFocus(Qt::OtherFocusReason);  // the activation gave the button the focus
    const QImage plain = button->grab().toImage();
    QTest::mousePress(button, Qt::LeftButton);
    QVERIFY(button->hasFocus());
    QCOMPARE(differingPixels(plain, button->grab().toImage()), 0);
    QTest::mouseRelease(button, Qt::LeftButton);
    QTest::keyClick(button, Qt::Key_Shift);
    QVERIFY(differingPixels(plain, button->grab().toImage()) > 100);
  }
};

QTEST_MAIN(FocusRingTest)
#include "focus_ring_test.moc"
