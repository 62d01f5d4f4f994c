// The keyed list with a small policy of labelled widgets: an item is a key and a kind
// ("a:x" is key a, kind x); a widget of one kind can show any item of it.
#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

#include <string>
#include <vector>

#include "widgets/paint/keyed_list.h"

using namespace talmora;

namespace {

struct Labels {
  using Item = std::string;
  struct Slot {
    std::string key;
    QWidget* widget = nullptr;
    char kind = 0;
  };
  static constexpr bool parks = true;

  QWidget* host;
  QVBoxLayout* layout;
  bool reuseOthers = true;
  int made = 0, dropped = 0;

  static char kindOf(const Item& item) { return item.back(); }
  static QLabel* label(const Slot& s) { return static_cast<QLabel*>(s.widget); }

  std::string key(const Item& item) const { return item.substr(0, item.find(':')); }
  bool fits(const Slot& s, const Item& item) const { return s.kind == kindOf(item); }
  bool reusable(const Item&) const { return reuseOthers; }
  void make(Slot& s, const Item& item) {
    ++made;
    s.kind = kindOf(item);
    s.widget = new QLabel(host);
    update(s, item);
  }
  void update(Slot& s, const Item& item) { label(s)->setText(QString::fromStdString(s.key + "=" + item)); }
  void rebind(Slot& s, const Item& item) { update(s, item); }
  void park(Slot& s) { s.widget->hide(); }
  void drop(Slot& s) {
    ++dropped;
    delete s.widget;
  }
  void place(const std::vector<QWidget*>& widgets) { placeInOrder(layout, widgets); }
};

struct Fixture {
  QWidget host;
  QVBoxLayout* layout = new QVBoxLayout(&host);
  KeyedList<Labels> list{Labels{&host, layout}};

  Fixture() { host.show(); }
  // The texts the layout shows, top to bottom.
  QStringList shownTexts() const {
    QStringList out;
    for (int i = 0; i < layout->count(); ++i) {
      const auto* l = qobject_cast<QLabel*>(layout->itemAt(i)->widget());
      if (l && !l->isHidden()) out << l->text();
    }
    return out;
  }
  QWidget* widgetOf(const std::string& key) const {
    const Labels::Slot* s = list.find(key);
    return s ? s->widget : nullptr;
  }
};

}  // namespace

class KeyedListTest : public QObject {
  Q_OBJECT
private slots:
  // Kept by key, moved in order, a repeated key numbered.
  void keepsByKeyAndOrders() {
    Fixture f;
    f.list.apply({"a:x", "b:y", "a:x"});
    QCOMPARE(f.shownTexts(), QStringList({"a=a:x", "b=b:y", "a#1=a:x"}));
    QWidget* a = f.widgetOf("a");
    QWidget* b = f.widgetOf("b");
    f.list.apply({"b:y", "a:x"});
    QCOMPARE(f.shownTexts(), QStringList({"b=b:y", "a=a:x"}));
    QCOMPARE(f.widgetOf("a"), a);
    QCOMPARE(f.widgetOf("b"), b);
    QCOMPARE(f.list.policy().made, 3);
    QCOMPARE(f.list.spares().size(), std::size_t(1));  // a#1 waits hidden
  }

  // A new key takes a left-over widget of its kind, else a parked one (its own key's
  // first), else a new one; a widget of another kind is never taken.
  void reusesSparesOfTheSameKind() {
    Fixture f;
    f.list.apply({"a:x", "b:y"});
    QWidget* a = f.widgetOf("a");
    QWidget* b = f.widgetOf("b");
    f.list.apply({"c:x", "d:x"});  // c takes a's; b waits, d is made
    QCOMPARE(f.widgetOf("c"), a);
    QVERIFY(f.widgetOf("d") != b);
    QCOMPARE(f.list.policy().made, 3);
    QVERIFY(b->isHidden());
    f.list.apply({"e:y", "c:x"});  // e takes b's, parked; d waits
    QCOMPARE(f.widgetOf("e"), b);
    QVERIFY(!b->isHidden());
    QCOMPARE(f.shownTexts(), QStringList({"e=e:y", "c=c:x"}));
    QCOMPARE(f.list.policy().made, 3);
  }

  // Where items may not take another key's widget, a key that comes back finds its own
  // parked widget; a parked one that no longer fits its key is dropped for a new one.
  void ownKeyOnlyWithoutReuse() {
    Fixture f;
    f.list.policy().reuseOthers = false;
    f.list.apply({"a:x", "b:x"});
    QWidget* a = f.widgetOf("a");
    f.list.apply({"b:x", "c:x"});
    QVERIFY(f.widgetOf("c") != a);
    QCOMPARE(f.list.policy().made, 3);
    f.list.apply({"a:x"});
    QCOMPARE(f.widgetOf("a"), a);
    QCOMPARE(f.list.policy().made, 3);
    f.list.apply({"b:y"});  // b's parked widget is of kind x
    QCOMPARE(f.list.policy().dropped, 1);
    QCOMPARE(f.list.policy().made, 4);
    QCOMPARE(f.shownTexts(), QStringList({"b=b:y"}));
  }
};

QTEST_MAIN(KeyedListTest)
#include "keyed_list_test.moc"
