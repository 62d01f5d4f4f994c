// A label that keeps its laid-out text paints and measures exactly as QLabel does, and
// follows every change of text, font and box.

#include <QImage>
#include <QLabel>
#include <QtTest>

#include <functional>

#include "widgets/paint/text_label.h"

using namespace talmora;

namespace {

using Setup = std::function<void(QLabel&)>;

// The label drawn over a tinted image, without a background of its own.
QImage painted(QLabel& label) {
  // The image is filled with an opaque tint before rendering. This way the pixels each label
  // paints, and the pixels it leaves alone, are compared against the same background.
  QImage image(label.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(250, 240, 230));
  // Both labels are rendered with the same offset, region and flags, so their images can be
  // compared pixel for pixel.
  label.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

}  // namespace

class TextLabelTest : public QObject {
  Q_OBJECT
private slots:
  // Each row gives a text and a setup that is applied alike to a QLabel and a TextLabel. The rows
  // cover alignment, wrapping, margins, indents with and without frames, style sheets, palette,
  // the disabled state and wrapped CJK text.
  void paintsAndMeasuresAsQLabel_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<Setup>("setup");
    const QString title = QStringLiteral("Elemental Reactions Panel");
    const Setup none = [](QLabel&) {};
    QTest::newRow("headline") << QStringLiteral("ATK:890 + 947.5 = 1837.5")
                              << Setup([](QLabel& l) { l.setAlignment(Qt::AlignCenter); });
    QTest::newRow("wrapped title") << title << Setup([](QLabel& l) { l.setWordWrap(true); });
    QTest::newRow("wrapped, right, margin") << title << Setup([](QLabel& l) {
      l.setWordWrap(true);
      l.setAlignment(Qt::AlignRight | Qt::AlignBottom);
      l.setMargin(3);
    });
    QTest::newRow("indent, frame") << QStringLiteral("Kamisato Ayaka") << Setup([](QLabel& l) {
      l.setFrameShape(QFrame::Box);
      l.setIndent(7);
    });
    // The indent is left at its default here. With that default, QLabel indents by the width of an
    // 'x' once it has a frame, so the frame alone moves the text.
    QTest::newRow("default indent in a frame")
        << QStringLiteral("Lv: 80") << Setup([](QLabel& l) { l.setFrameShape(QFrame::Panel); });
    QTest::newRow("contents margins, large font") << title << Setup([](QLabel& l) {
      l.setWordWrap(true);
      l.setContentsMargins(4, 2, 6, 1);
      QFont f = l.font();
      f.setPixelSize(19);
      l.setFont(f);
    });
    QTest::newRow("indent, right bottom") << QStringLiteral("DEF:691 + 0.0 = 691.0") << Setup([](QLabel& l) {
      l.setIndent(5);
      l.setAlignment(Qt::AlignRight | Qt::AlignBottom);
      l.setMargin(2);
    });
    QTest::newRow("indent, centred") << QStringLiteral("Lv: 90") << Setup([](QLabel& l) {
      l.setIndent(4);
      l.setAlignment(Qt::AlignCenter);
    });
    // The minimum size is larger than the text needs, and the text ends in spaces. Both hints must
    // still agree with QLabel.
    QTest::newRow("minimum size, trailing spaces") << QStringLiteral("Crit:  ") << Setup([](QLabel& l) {
      l.setMinimumSize(90, 40);
      l.setContentsMargins(1, 2, 3, 4);
    });
    QTest::newRow("style sheet") << QStringLiteral("Lv: 80")
                                 << Setup([](QLabel& l) { l.setStyleSheet("color: black; background: transparent;"); });
    QTest::newRow("style sheet, wrapped, centred")
        << QStringLiteral("Please click to set stats") << Setup([](QLabel& l) {
             l.setStyleSheet("color: black; background: transparent;");
             l.setAlignment(Qt::AlignCenter);
             l.setWordWrap(true);
           });
    QTest::newRow("coloured") << QStringLiteral("Crit:170") << Setup([](QLabel& l) {
      QPalette p = l.palette();
      p.setColor(QPalette::WindowText, QColor(20, 130, 220));
      l.setPalette(p);
    });
    QTest::newRow("disabled") << QStringLiteral("Refinement: 1") << Setup([](QLabel& l) { l.setEnabled(false); });
    QTest::newRow("kana and kanji, wrapped")
        << QStringLiteral("元素爆発パネルのダメージ") << Setup([](QLabel& l) { l.setWordWrap(true); });
    // Left to QLabel: two lines, rich text, selectable text.
    QTest::newRow("line break") << QStringLiteral("level\n301") << none;
    QTest::newRow("rich text") << QStringLiteral("<b>Non-Crit:</b> 779.2") << none;
    // These last rows must still match QLabel exactly, hints and pixels alike.
    QTest::newRow("selectable") << QStringLiteral("5905.2")
                                << Setup([](QLabel& l) { l.setTextInteractionFlags(Qt::TextSelectableByMouse); });
  }
  // The hints are compared first. Then each of four widths is painted at three heights, giving
  // twelve image comparisons per row.
  void paintsAndMeasuresAsQLabel() {
    QFETCH(QString, text);
    QFETCH(Setup, setup);
    QLabel plain(text);
    TextLabel kept(text);
    setup(plain);
    setup(kept);
    QCOMPARE(kept.sizeHint(), plain.sizeHint());
    QCOMPARE(kept.minimumSizeHint(), plain.minimumSizeHint());
    // For example, a natural width of 180 gives the widths 180, 211, 90 and 60.
    const int natural = plain.sizeHint().width();
    // A box that fits, a roomy one, a narrow one and one too low for the text.
    for (int width : {natural, natural + 31, natural / 2, natural / 3}) {
      // A label without height-for-width, such as one that does not wrap, uses its size hint's
      // height at every width.
      const int height = plain.hasHeightForWidth() ? plain.heightForWidth(width) : plain.sizeHint().height();
      QCOMPARE(kept.heightForWidth(width), plain.heightForWidth(width));
      for (int h : {height, height + 11, height / 2}) {
        plain.resize(width, h);
        kept.resize(width, h);
        QCOMPARE(painted(kept), painted(plain));
      }
    }
  }

  // The kept heights and layout follow a new text, font, margin or wrapping.
  void followsEveryChange() {
    // Both labels start alike and take the same changes in turn. Each change stays in force for
    // those after it, so each step is checked on top of every earlier one. For example, the indent
    // of 6 is checked with right alignment, the long text and the minimum width of 150 still set.
    QLabel plain(QStringLiteral("Normal ATK DMG Panel"));
    TextLabel kept(QStringLiteral("Normal ATK DMG Panel"));
    const std::vector<std::function<void(QLabel&)>> changes = {
        [](QLabel& l) { l.setWordWrap(true); },
        [](QLabel& l) { l.setText(QStringLiteral("Elemental Skill Panel of a longer name")); },
        [](QLabel& l) {
          QFont f = l.font();
          f.setPixelSize(22);
          l.setFont(f);
        },
        [](QLabel& l) { l.setMargin(5); },
        [](QLabel& l) { l.setIndent(9); },
        [](QLabel& l) { l.setContentsMargins(3, 3, 3, 3); },
        [](QLabel& l) { l.setText(QStringLiteral("Short")); },
        [](QLabel& l) { l.setWordWrap(false); },
        [](QLabel& l) { l.setMinimumWidth(150); },
        [](QLabel& l) { l.setText(QStringLiteral("A longer line than the minimum width")); },
        [](QLabel& l) { l.setAlignment(Qt::AlignRight); },
        [](QLabel& l) { l.setIndent(6); },
    };
    for (const auto& change : changes) {
      change(plain);
      change(kept);
      QCOMPARE(kept.sizeHint(), plain.sizeHint());
      QCOMPARE(kept.minimumSizeHint(), plain.minimumSizeHint());
      // Both a narrow width and a wide one are checked after every change.
      for (int width : {90, 240}) {
        QCOMPARE(kept.heightForWidth(width), plain.heightForWidth(width));
        // When QLabel gives no positive height for the width, as when it does not wrap, a fixed 40
        // px height is used. The kept label takes plain's size, so both render in the same box.
        plain.resize(width, plain.heightForWidth(width) > 0 ? plain.heightForWidth(width) : 40);
        kept.resize(plain.size());
        QCOMPARE(painted(kept), painted(plain));
      }
    }
  }

  // Labels of the same text share the heights they measured only when every part of
  // their box is the same: each label below differs from the one measured first in one
  // part only.
  void sharedHeightsKeepTheirBox() {
    const QString text = QStringLiteral("Elemental Mastery bonus of the wrapped option text");
    const std::vector<std::pair<const char*, Setup>> parts = {
        {"frame", [](QLabel& l) { l.setFrameShape(QFrame::Box); }},
        {"minimum width", [](QLabel& l) { l.setMinimumWidth(170); }},
        {"minimum height", [](QLabel& l) { l.setMinimumHeight(90); }},
        {"margin", [](QLabel& l) { l.setMargin(6); }},
        {"indent", [](QLabel& l) { l.setIndent(12); }},
        {"contents margins", [](QLabel& l) { l.setContentsMargins(9, 0, 9, 0); }},
        {"alignment", [](QLabel& l) { l.setAlignment(Qt::AlignRight); }},
        {"no wrap", [](QLabel& l) { l.setWordWrap(false); }},
        {"font",
         [](QLabel& l) {
           QFont f = l.font();
           f.setPixelSize(17);
           l.setFont(f);
         }},
    };
    const QList<int> widths{60, 120, 200};
    TextLabel first(text);
    first.setWordWrap(true);
    // The returned heights are discarded. These calls only make the first label measure these
    // widths before any label below is measured at the same widths.
    for (int w : widths) first.heightForWidth(w);
    for (const auto& [part, setup] : parts) {
      QLabel plain(text);
      TextLabel kept(text);
      // Both labels get word wrap and then the one differing part. The "no wrap" part turns wrap
      // back off, which is itself the difference it tests.
      for (QLabel* l : {&plain, static_cast<QLabel*>(&kept)}) {
        l->setWordWrap(true);
        setup(*l);
      }
      for (int w : widths) {
        // A TextLabel that reused the first label's heights despite a different box would differ
        // from QLabel here. The failure names the part and the width.
        if (kept.heightForWidth(w) != plain.heightForWidth(w)) {
          QFAIL(qPrintable(QStringLiteral("%1 at width %2: %3, not %4")
                               .arg(QLatin1String(part))
                               .arg(w)
                               .arg(kept.heightForWidth(w))
                               .arg(plain.heightForWidth(w))));
        }
      }
    }
  }
};

// QTEST_MAIN supplies main() and runs every private slot as a test.
QTEST_MAIN(TextLabelTest)
#include "text_label_test.moc"
