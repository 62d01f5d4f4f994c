// Layouts that keep their heights for several widths answer as a layout measuring
// afresh would, at every width and after every change of what they hold.

#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>
#include <vector>

#include "widgets/flow_layout.h"
#include "widgets/paint/height_cache_layout.h"

using namespace talmora;

namespace {

// A column of wrapping labels and a flow of fixed boxes, in a caching box or in a plain
// one: the two are built alike and changed alike.
struct Column {
  QWidget host;
  QBoxLayout* box;
  std::vector<QLabel*> labels;
  QWidget* flowHost;
  FlowLayout* flow;

  explicit Column(bool caching) {
    box = caching ? static_cast<QBoxLayout*>(new HeightCacheLayout(QBoxLayout::TopToBottom, &host))
                  : new QVBoxLayout(&host);
    for (const char* text : {"A short one", "A longer text that wraps onto more lines when the column is narrow"}) {
      auto* label = new QLabel(QString::fromLatin1(text), &host);
      label->setWordWrap(true);
      labels.push_back(label);
      box->addWidget(label);
    }
    flowHost = new QWidget(&host);
    flow = new FlowLayout(flowHost, 6, 4);
    for (int i = 0; i < 5; ++i) addBox();
    box->addWidget(flowHost);
    host.resize(300, 400);
    host.show();
  }

  void addBox() {
    auto* b = new QWidget(flowHost);
    b->setFixedSize(50, 20);
    flow->addWidget(b);
  }
};

}  // namespace

class HeightCacheTest : public QObject {
  Q_OBJECT
private slots:
  // Asked by turns at the widths a column is placed at and sized for, and in every order
  // of the height and the least height, the caching box gives the plain box's answers;
  // a change inside (a text, a hidden row, a new box in the flow) is seen at once, also
  // at widths asked before it.
  void answersAsThePlainBox() {
    Column cached(true), plain(false);
    const std::vector<int> widths = {300, 120, 300, 520, 120, 64, 300};
    const auto compareAll = [&](const char* when) {
      // The heights first, then the least heights in the other order: the box must not
      // read a least height from its measure of another width.
      for (int w : widths) QVERIFY2(cached.box->heightForWidth(w) == plain.box->heightForWidth(w), when);
      for (auto w = widths.rbegin(); w != widths.rend(); ++w)
        QVERIFY2(cached.box->minimumHeightForWidth(*w) == plain.box->minimumHeightForWidth(*w), when);
      for (int w : widths) QVERIFY2(cached.box->totalHeightForWidth(w) == plain.box->totalHeightForWidth(w), when);
      // The least height of a width asked right after the height of another.
      for (std::size_t i = 1; i < widths.size(); ++i) {
        QCOMPARE(cached.box->heightForWidth(widths[i - 1]), plain.box->heightForWidth(widths[i - 1]));
        QCOMPARE(cached.box->minimumHeightForWidth(widths[i]), plain.box->minimumHeightForWidth(widths[i]));
      }
    };
    // A change inside reaches the box around as the program runs on: with the posted
    // layout requests.
    const auto settle = [] { QCoreApplication::sendPostedEvents(); };
    settle();
    compareAll("at first");
    const int narrowBefore = cached.box->heightForWidth(120);

    for (Column* c : {&cached, &plain}) c->labels[0]->setText(QStringLiteral("Now a text long enough to wrap as well"));
    settle();
    compareAll("after a new text");
    QVERIFY(cached.box->heightForWidth(120) > narrowBefore);

    for (Column* c : {&cached, &plain}) c->labels[1]->hide();
    settle();
    compareAll("after a hidden row");

    for (Column* c : {&cached, &plain}) c->addBox();
    settle();
    compareAll("after a new box in the flow");
  }

  // The flow keeps two widths: asked by turns at both, it still answers the lines its
  // boxes take at each, and a box added or hidden is counted at both.
  void flowAnswersAtBothWidths() {
    QWidget host;
    auto* flow = new FlowLayout(&host, 6, 4);
    std::vector<QWidget*> boxes;
    const auto add = [&] {
      auto* b = new QWidget(&host);
      b->setFixedSize(50, 20);
      flow->addWidget(b);
      boxes.push_back(b);
    };
    for (int i = 0; i < 5; ++i) add();
    // 170 holds three boxes a line (50 + 6 + 50 + 6 + 50), 1000 all of them.
    const struct {
      int width;
      int lines;
    } before[] = {{170, 2}, {1000, 1}, {170, 2}, {1000, 1}};
    for (const auto& c : before) QCOMPARE(flow->heightForWidth(c.width), c.lines * 20 + (c.lines - 1) * 4);

    add();
    add();
    QCOMPARE(flow->heightForWidth(1000), 20);
    QCOMPARE(flow->heightForWidth(170), 3 * 20 + 2 * 4);

    // Placed at a width, it answers for that width and keeps the other.
    flow->setGeometry(QRect(0, 0, 110, 0));
    QCOMPARE(flow->heightForWidth(110), 4 * 20 + 3 * 4);
    QCOMPARE(flow->heightForWidth(170), 3 * 20 + 2 * 4);

    boxes.back()->hide();
    QCOMPARE(flow->heightForWidth(170), 2 * 20 + 4);
    QCOMPARE(flow->heightForWidth(110), 3 * 20 + 2 * 4);
  }
};

QTEST_MAIN(HeightCacheTest)
#include "height_cache_test.moc"
