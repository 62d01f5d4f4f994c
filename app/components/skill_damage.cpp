#include "components/skill_damage.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "calc/variables.h"
#include "lines/skill_damage.h"
#include "platform/theme.h"
#include "platform/translator.h"
#include "services/state_bridge.h"
#include "widgets/paint/card_frame.h"
#include "widgets/column_scroll.h"
#include "widgets/damage_bar_row.h"
#include "widgets/reaction_bar_row.h"
#include "widgets/paint/text_label.h"
#include "widgets/value_bar_row.h"
#include "widgets/expansion_tile.h"
#include "widgets/paint/held_update.h"
#include "widgets/paint/keyed_list.h"
#include "widgets/paint/layout_hold.h"
#include "widgets/scroll_area.h"

namespace talmora {

using lines::ItemModel;
using lines::RowModel;

namespace {

std::vector<ItemModel> asItems(const std::vector<RowModel>& rows) {
  std::vector<ItemModel> out;
  out.reserve(rows.size());
  for (const RowModel& r : rows) std::visit([&](const auto& x) { out.emplace_back(x); }, r);
  return out;
}

// The key pieces of a label: what names a row while its numbers change.
std::string labelKeys(const lines::LabelText& label) {
  std::string s;
  for (const lines::LabelPart& p : label.parts) {
    if (!p.translate) continue;
    s += p.text;
    s += '\x1f';
  }
  return s;
}

std::string identityOf(const ItemModel& item);

// A gap's height in a tag: the shortest text that reads back as the same number.
std::string heightTag(double height) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, height).ptr;
  std::string tag = "G";
  tag.append(text, end);
  return tag;
}

// A tag followed by a text (built by appending: GCC 12 warns falsely on literal + string).
std::string tagged(std::string tag, const std::string& text) {
  tag += text;
  return tag;
}

std::string identityOfRows(const std::vector<RowModel>& rows) {
  if (rows.empty()) return {};
  return std::visit([](const auto& r) { return identityOf(ItemModel(r)); }, rows.front());
}

// Which widget an item reuses: same kind and the same name.
std::string identityOf(const ItemModel& item) {
  struct V {
    std::string operator()(const lines::DamageRow& r) const { return tagged("D:", labelKeys(r.label)); }
    std::string operator()(const lines::BarRow& r) const { return tagged("B:", labelKeys(r.label)); }
    std::string operator()(const lines::ReactionRow& r) const {
      std::string tag = tagged("R", std::to_string(r.values.size()));
      tag += ':';
      return tagged(std::move(tag), labelKeys(r.label));
    }
    std::string operator()(const lines::GapRow& g) const { return heightTag(g.height); }
    std::string operator()(const lines::TileModel& t) const { return tagged("T:", t.key); }
    std::string operator()(const lines::ColumnModel& c) const { return tagged("C:", identityOfRows(c.rows)); }
  };
  return std::visit(V{}, item);
}

// Which kind of widget shows an item: a widget of the same kind can show any item of it.
std::string kindOf(const ItemModel& item) {
  struct V {
    std::string operator()(const lines::DamageRow&) const { return "D"; }
    std::string operator()(const lines::BarRow&) const { return "B"; }
    std::string operator()(const lines::ReactionRow& r) const { return tagged("R", std::to_string(r.values.size())); }
    std::string operator()(const lines::GapRow& g) const { return heightTag(g.height); }
    std::string operator()(const lines::TileModel&) const { return "T"; }
    std::string operator()(const lines::ColumnModel&) const { return "C"; }
  };
  return std::visit(V{}, item);
}

}  // namespace

// The widgets of a list of items in one layout, kept by key (an item's kind and name):
// an item of another key takes a left over or parked widget of its kind, and widgets
// are made only when none is left. Widgets no longer needed wait hidden as spares.
class SkillItemList {
public:
  SkillItemList(SkillDamage* owner, QWidget* host, QVBoxLayout* layout, RowText text)
      : list_(Rows{owner, host, layout, text, this}) {}

  ~SkillItemList() {
    list_.forEach([](Slot& s) {
      if (s.widget) dropHeldUpdate(s.widget);
    });
  }

  void apply(const std::vector<ItemModel>& items, bool animate) { list_.apply(items, animate); }

  void retranslate() {
    list_.forEach([](Slot& s) { retranslate(s); });
  }

  // Every row of the list, shown or parked, back at its left edge.
  void toLeftEdge() {
    list_.forEach([](Slot& s) {
      if (auto* row = qobject_cast<HScrollRow*>(s.widget)) row->toLeftEdge();
      if (s.head) s.head->toLeftEdge();
      if (s.body) s.body->toLeftEdge();
    });
  }

private:
  struct Slot {
    std::string key;
    QWidget* widget = nullptr;
    std::string kind;
    std::unique_ptr<SkillItemList> head, body;  // a tile's head and children; a column's rows
    std::string tileKey;
    QMetaObject::Connection toggled;
  };

  static void retranslate(Slot& s) {
    if (auto* d = qobject_cast<DamageBarRow*>(s.widget))
      d->retranslate();
    else if (auto* b = qobject_cast<ValueBarRow*>(s.widget))
      b->retranslate();
    else if (auto* r = qobject_cast<ReactionBarRow*>(s.widget))
      r->retranslate();
    if (s.head) s.head->retranslate();
    if (s.body) s.body->retranslate();
  }

  // The rows' policy for the keyed list.
  struct Rows {
    using Item = ItemModel;
    using Slot = SkillItemList::Slot;
    static constexpr bool parks = true;

    SkillDamage* owner;
    QWidget* host;
    QVBoxLayout* layout;
    RowText text;
    SkillItemList* self;

    std::string key(const ItemModel& item) const { return identityOf(item); }
    bool fits(const Slot& s, const ItemModel& item) const { return s.kind == kindOf(item); }
    bool reusable(const ItemModel&) const { return true; }

    void make(Slot& s, const ItemModel& item, bool) {
      s.kind = kindOf(item);
      owner->noteMade();
      std::visit([&](const auto& m) { makeWidget(s, m); }, item);
    }

    void update(Slot& s, const ItemModel& item, bool animate) { show(s, item, animate); }

    // A widget of the item's kind taken for another item: shown as a new one would be,
    // bars in place without animation.
    void rebind(Slot& s, const ItemModel& item, bool) {
      if (auto* row = qobject_cast<HScrollRow*>(s.widget)) row->toLeftEdge();
      if (const auto* t = std::get_if<lines::TileModel>(&item)) {
        refill(s, item, false);
        bindTile(s, *t);
      } else {
        show(s, item, false);
      }
    }

    // Hides a widget that is no longer shown; a tile leaves the shown tiles.
    void park(Slot& s) {
      dropHeldUpdate(s.widget);
      s.widget->hide();
      if (!s.tileKey.empty()) owner->forgetTile(s.tileKey, static_cast<ExpansionTile*>(s.widget));
    }

    void drop(Slot& s) {
      park(s);
      s.head.reset();
      s.body.reset();
      delete s.widget;
      s.widget = nullptr;
    }

    void place(const std::vector<QWidget*>& widgets) { placeInOrder(layout, widgets); }

    void makeWidget(Slot& s, const lines::DamageRow& r) { s.widget = new DamageBarRow(r, text, host); }
    void makeWidget(Slot& s, const lines::BarRow& r) { s.widget = new ValueBarRow(r, text, host); }
    void makeWidget(Slot& s, const lines::ReactionRow& r) { s.widget = new ReactionBarRow(r, text, host); }
    void makeWidget(Slot& s, const lines::GapRow& g) {
      s.widget = new QWidget(host);
      s.widget->setObjectName(QStringLiteral("gap"));
      s.widget->setFixedHeight(static_cast<int>(g.height));
      s.widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    void makeWidget(Slot& s, const lines::TileModel& t) {
      auto* tile = new ExpansionTile(host);
      s.head = std::make_unique<SkillItemList>(owner, tile->head(), tile->headLayout(), RowText::plain);
      s.body = std::make_unique<SkillItemList>(owner, tile->body(), tile->bodyLayout(), text);
      s.head->apply(asItems(t.head), false);
      s.body->apply(asItems(t.children), false);
      s.widget = tile;
      bindTile(s, t);
    }
    void makeWidget(Slot& s, const lines::ColumnModel& c) {
      auto* col = new QWidget(host);
      col->setObjectName(QStringLiteral("ownColumn"));
      auto* lay = new QVBoxLayout(col);
      lay->setContentsMargins(0, 0, 0, 0);
      lay->setSpacing(0);
      s.body = std::make_unique<SkillItemList>(owner, col, lay, text);
      s.body->apply(asItems(c.rows), false);
      s.widget = col;
    }

    void bindTile(Slot& s, const lines::TileModel& t) {
      auto* tile = static_cast<ExpansionTile*>(s.widget);
      QObject::disconnect(s.toggled);
      if (!s.tileKey.empty()) owner->forgetTile(s.tileKey, tile);
      s.tileKey = t.key;
      tile->setProperty("tileKey", QString::fromStdString(t.key));
      tile->setOpen(owner->tileOpen(t.key, t.initiallyOpen));
      SkillDamage* panel = owner;
      const std::string key = t.key;
      s.toggled = QObject::connect(tile, &ExpansionTile::toggled, panel,
                                   [panel, key](bool open) { panel->setTileOpen(key, open); });
      owner->registerTile(t.key, tile);
    }

    // Shows an item in its slot's widget.
    static void refill(Slot& s, const ItemModel& item, bool animate) {
      struct Updater {
        Slot& s;
        bool animate;
        void operator()(const lines::DamageRow& r) { static_cast<DamageBarRow*>(s.widget)->setRow(r, animate); }
        void operator()(const lines::BarRow& r) { static_cast<ValueBarRow*>(s.widget)->setRow(r, animate); }
        void operator()(const lines::ReactionRow& r) { static_cast<ReactionBarRow*>(s.widget)->setRow(r, animate); }
        void operator()(const lines::GapRow&) {}
        void operator()(const lines::TileModel& t) {
          s.head->apply(asItems(t.head), animate);
          s.body->apply(asItems(t.children), animate);
        }
        void operator()(const lines::ColumnModel& c) { s.body->apply(asItems(c.rows), animate); }
      };
      std::visit(Updater{s, animate}, item);
    }

    // Shows an item in its slot's widget; a widget below the view shows it when it
    // comes up, in place.
    void show(Slot& s, const ItemModel& item, bool animate) {
      if (QWidget* w = s.widget; updateCanWait(w)) {
        SkillItemList* list = self;
        holdUpdate(w, [list, w, item] { list->updateHeld(w, item); });
      } else {
        refill(s, item, animate);
      }
    }
  };

  // The held update of a row still shown by this list.
  void updateHeld(QWidget* w, const ItemModel& item) {
    auto& rows = list_.shown();
    const auto it = std::find_if(rows.begin(), rows.end(), [w](const Slot& s) { return s.widget == w; });
    if (it != rows.end()) Rows::refill(*it, item, false);
  }

  KeyedList<Rows> list_;
};

// ---- SkillDamage -----------------------------------------------------------------

SkillDamage::SkillDamage(double columnHeight, QWidget* parent) : QWidget(parent), layout_{columnHeight, false} {
  setObjectName(QStringLiteral("skillDamage"));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, shades::red().shade(50));
  pal.setColor(QPalette::WindowText, Qt::black);
  setPalette(pal);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new ColumnScroll(this);
  scroll_ = scroll;
  scroll_->setObjectName(QStringLiteral("skillDamageScroll"));
  setUpScrollArea(scroll_, {.seeThrough = true});
  column_ = new QWidget(scroll_);
  column_->setObjectName(QStringLiteral("skillDamageColumn"));
  cardColumn_ = new QVBoxLayout(column_);
  cardColumn_->setContentsMargins(10, 10, 10, 10);
  cardColumn_->setSpacing(20);
  cardColumn_->addStretch(1);
  cardColumn_->addStretch(1);
  scroll_->setWidget(column_);
  outer->addWidget(scroll_);
  column_->installEventFilter(this);

  connect(&StateBridge::instance(), &StateBridge::stateChanged, this, &SkillDamage::refresh);
  connect(&Translator::instance(), &Translator::localeChanged, this, &SkillDamage::retranslate);

  updateHeight();
  lines::SkillDamageModel model = lines::buildSkillDamageModel();
  showModel(model, false);
}

SkillDamage::~SkillDamage() {
  // The item lists only point at widgets, which the cards' frames own.
  for (auto& [kind, card] : cards_) card.items.reset();
}

void SkillDamage::setPanelLayout(const PanelLayout& layout) {
  layout_ = layout;
  updateHeight();
}

void SkillDamage::refresh() { showModel(lines::buildSkillDamageModel(), true); }

SkillDamage::Card SkillDamage::makeCard(const lines::PanelModel& panel) {
  Card c;
  auto* frame = new CardFrame(column_);
  frame->setObjectName(QStringLiteral("skillDamageCard"));
  auto* lay = new QVBoxLayout(frame);
  lay->setContentsMargins(10, 10, 10, 10);
  lay->setSpacing(0);
  c.title = new TextLabel(frame);
  c.title->setObjectName(QStringLiteral("cardTitle"));
  QFont f = c.title->font();
  f.setPixelSize(20);
  c.title->setFont(f);
  c.title->setWordWrap(true);
  lay->addWidget(c.title);
  lay->addSpacing(10);
  auto* items = new QVBoxLayout();
  items->setContentsMargins(0, 0, 0, 0);
  items->setSpacing(0);
  lay->addLayout(items);
  c.frame = frame;
  c.titleKey = std::string(panel.title);
  c.title->setText(translate(QString::fromStdString(c.titleKey)));
  c.items = std::make_unique<SkillItemList>(this, frame, items, RowText::selectable);
  return c;
}

void SkillDamage::showModel(const lines::SkillDamageModel& model, bool animate) {
  bool reordered = false;
  std::map<lines::PanelKind, Card> next;
  for (const lines::PanelModel& panel : model.panels) {
    auto it = cards_.find(panel.kind);
    Card c;
    if (it != cards_.end()) {
      c = std::move(it->second);
      cards_.erase(it);
      if (c.titleKey != panel.title) {
        c.titleKey = std::string(panel.title);
        c.title->setText(translate(QString::fromStdString(c.titleKey)));
      }
    } else {
      c = makeCard(panel);
      reordered = true;
    }
    // A card below the view shows its items when it comes up, in place.
    if (updateCanWait(c.frame))
      holdUpdate(c.frame, [items = c.items.get(), list = panel.items] { items->apply(list, false); });
    else
      c.items->apply(panel.items, animate);
    next.emplace(panel.kind, std::move(c));
  }
  for (auto& [kind, card] : cards_) {
    card.items.reset();
    delete card.frame;
    reordered = true;
  }
  cards_ = std::move(next);

  if (reordered) {
    // Between the two stretches, in the model's order.
    for (const auto& [kind, card] : cards_) cardColumn_->removeWidget(card.frame);
    int at = 1;
    for (const lines::PanelModel& panel : model.panels) {
      QWidget* f = cards_.at(panel.kind).frame;
      cardColumn_->insertWidget(at++, f);
      f->show();
    }
  }
  // Another character's rows start at their left edge, a row of the same name too.
  if (vals().currentcharacter != character_) {
    character_ = vals().currentcharacter;
    for (auto& [kind, card] : cards_) card.items->toLeftEdge();
  }
  // Forget tiles that no longer show.
  for (auto it = tiles_.begin(); it != tiles_.end();) {
    if (it->second.isNull())
      it = tiles_.erase(it);
    else
      ++it;
  }
}

QWidget* SkillDamage::card(lines::PanelKind kind) const {
  auto it = cards_.find(kind);
  return it == cards_.end() ? nullptr : it->second.frame;
}

QString SkillDamage::cardTitle(lines::PanelKind kind) const {
  auto it = cards_.find(kind);
  return it == cards_.end() ? QString() : it->second.title->text();
}

ExpansionTile* SkillDamage::tile(const std::string& key) const {
  auto it = tiles_.find(key);
  return it == tiles_.end() ? nullptr : it->second.data();
}

bool SkillDamage::tileOpen(const std::string& key, bool initiallyOpen) const {
  auto it = tileOpen_.find(key);
  return it == tileOpen_.end() ? initiallyOpen : it->second;
}

void SkillDamage::registerTile(const std::string& key, ExpansionTile* tile) { tiles_[key] = tile; }

void SkillDamage::forgetTile(const std::string& key, ExpansionTile* tile) {
  auto it = tiles_.find(key);
  if (it != tiles_.end() && it->second == tile) tiles_.erase(it);
}

void SkillDamage::retranslate() {
  for (auto& [kind, card] : cards_) {
    card.title->setText(translate(QString::fromStdString(card.titleKey)));
    card.items->retranslate();
  }
}

void SkillDamage::updateHeight() {
  const std::optional<double> h = layout_.fixedHeight();
  static_cast<ColumnScroll*>(scroll_)->setFollowContent(!h);
  if (h) {
    setFixedHeight(static_cast<int>(*h));
  } else {
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
  }
  setSizePolicy(QSizePolicy::Preferred, h ? QSizePolicy::Fixed : QSizePolicy::Minimum);
  updateGeometry();
}

void SkillDamage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  updateHeight();
}

bool SkillDamage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == column_ && event->type() == QEvent::LayoutRequest && followsContent()) scroll_->updateGeometry();
  return QWidget::eventFilter(watched, event);
}

}  // namespace talmora
