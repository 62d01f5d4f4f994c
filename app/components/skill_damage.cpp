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
#include "widgets/damage_bar_row.h"
#include "widgets/reaction_bar_row.h"
#include "widgets/paint/text_label.h"
#include "widgets/value_bar_row.h"
#include "widgets/expansion_tile.h"
#include "widgets/paint/held_update.h"
#include "widgets/paint/layout_hold.h"

namespace talmora {

using lines::ItemModel;
using lines::RowModel;

namespace {

// The outer scroll view: as high as its content while the content decides.
class ColumnScroll : public QScrollArea {
public:
  explicit ColumnScroll(QWidget* parent) : QScrollArea(parent) {}
  void setFollowContent(bool follow) {
    follow_ = follow;
    setVerticalScrollBarPolicy(follow ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    updateGeometry();
  }
  QSize sizeHint() const override {
    QSize s = QScrollArea::sizeHint();
    if (follow_ && widget()) s.setHeight(widget()->sizeHint().height());
    return s;
  }
  QSize minimumSizeHint() const override {
    QSize s = QScrollArea::minimumSizeHint();
    if (follow_ && widget()) s.setHeight(widget()->sizeHint().height());
    return s;
  }

private:
  bool follow_ = true;
};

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

}  // namespace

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

// Shows a list of items in a layout. An item whose identity was shown before keeps its
// widget; the others take a left over or spare widget of their kind, shown anew, and
// widgets are made only when none is left. Widgets no longer needed wait hidden as
// spares.
class SkillItemList {
public:
  SkillItemList(SkillDamage* owner, QWidget* host, QVBoxLayout* layout, RowText text)
      : owner_(owner), host_(host), layout_(layout), text_(text) {}

  void apply(const std::vector<ItemModel>& items, bool animate) {
    LayoutHold hold;
    std::unordered_map<std::string, int> seen;
    std::unordered_map<std::string, std::size_t> old;
    for (std::size_t i = 0; i < slots_.size(); ++i) old.emplace(slots_[i].id, i);

    std::vector<Slot> next(items.size());
    std::vector<std::string> ids(items.size());
    bool reordered = items.size() != slots_.size();
    for (std::size_t n = 0; n < items.size(); ++n) {
      std::string id = identityOf(items[n]);
      const int repeat = seen[id]++;
      id += '#';
      id += std::to_string(repeat);
      auto it = old.find(id);
      if (it != old.end() && slots_[it->second].widget) {
        next[n] = std::move(slots_[it->second]);
        slots_[it->second].widget = nullptr;
        if (it->second != n) reordered = true;
        show(next[n], items[n], animate);
      } else {
        ids[n] = std::move(id);
      }
    }
    // The rest of the old widgets wait as spares, the nearest first.
    std::vector<Slot> left;
    for (Slot& s : slots_)
      if (s.widget) left.push_back(std::move(s));
    std::vector<QWidget*> shown;
    for (std::size_t n = 0; n < items.size(); ++n) {
      if (next[n].widget) continue;
      reordered = true;
      const std::string kind = kindOf(items[n]);
      if (takeSpare(left, kind, next[n]) || takeSpare(spare_, kind, next[n])) {
        if (next[n].widget->isHidden()) shown.push_back(next[n].widget);
        next[n].id = std::move(ids[n]);
        rebind(next[n], items[n]);
      } else {
        next[n] = make(items[n], std::move(ids[n]), kind);
        shown.push_back(next[n].widget);
      }
    }
    for (Slot& s : left) {
      park(s);
      spare_.push_back(std::move(s));
    }
    slots_ = std::move(next);
    if (reordered) relayout();
    for (QWidget* w : shown) hold.show(w);
  }

  void retranslate() {
    for (std::vector<Slot>* list : {&slots_, &spare_})
      for (Slot& s : *list) retranslate(s);
  }

  ~SkillItemList() {
    for (std::vector<Slot>* list : {&slots_, &spare_})
      for (Slot& s : *list)
        if (s.widget) dropHeldUpdate(s.widget);
  }

private:
  struct Slot {
    std::string id;
    std::string kind;
    QWidget* widget = nullptr;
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

  static bool takeSpare(std::vector<Slot>& from, const std::string& kind, Slot& into) {
    auto it = std::find_if(from.begin(), from.end(), [&](const Slot& s) { return s.widget && s.kind == kind; });
    if (it == from.end()) return false;
    into = std::move(*it);
    from.erase(it);
    return true;
  }

  // Hides a widget that is no longer shown; a tile leaves the shown tiles.
  void park(Slot& s) {
    dropHeldUpdate(s.widget);
    s.widget->hide();
    if (!s.tileKey.empty()) owner_->forgetTile(s.tileKey, static_cast<ExpansionTile*>(s.widget));
  }

  void relayout() {
    std::vector<QWidget*> widgets;
    widgets.reserve(slots_.size());
    for (const Slot& s : slots_) widgets.push_back(s.widget);
    placeInOrder(layout_, widgets);
  }

  void bindTile(Slot& s, const lines::TileModel& t) {
    auto* tile = static_cast<ExpansionTile*>(s.widget);
    QObject::disconnect(s.toggled);
    if (!s.tileKey.empty()) owner_->forgetTile(s.tileKey, tile);
    s.tileKey = t.key;
    tile->setProperty("tileKey", QString::fromStdString(t.key));
    tile->setOpen(owner_->tileOpen(t.key, t.initiallyOpen));
    SkillDamage* owner = owner_;
    const std::string key = t.key;
    s.toggled = QObject::connect(tile, &ExpansionTile::toggled, owner,
                                 [owner, key](bool open) { owner->setTileOpen(key, open); });
    owner_->registerTile(t.key, tile);
  }

  Slot make(const ItemModel& item, std::string id, std::string kind) {
    Slot s;
    s.id = std::move(id);
    s.kind = std::move(kind);
    owner_->noteMade();
    struct Maker {
      SkillItemList* self;
      Slot& s;
      void operator()(const lines::DamageRow& r) { s.widget = new DamageBarRow(r, self->text_, self->host_); }
      void operator()(const lines::BarRow& r) { s.widget = new ValueBarRow(r, self->text_, self->host_); }
      void operator()(const lines::ReactionRow& r) { s.widget = new ReactionBarRow(r, self->text_, self->host_); }
      void operator()(const lines::GapRow& g) {
        s.widget = new QWidget(self->host_);
        s.widget->setObjectName(QStringLiteral("gap"));
        s.widget->setFixedHeight(static_cast<int>(g.height));
        s.widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
      }
      void operator()(const lines::TileModel& t) {
        auto* tile = new ExpansionTile(self->host_);
        s.head = std::make_unique<SkillItemList>(self->owner_, tile->head(), tile->headLayout(), RowText::plain);
        s.body = std::make_unique<SkillItemList>(self->owner_, tile->body(), tile->bodyLayout(), self->text_);
        s.head->apply(asItems(t.head), false);
        s.body->apply(asItems(t.children), false);
        s.widget = tile;
        self->bindTile(s, t);
      }
      void operator()(const lines::ColumnModel& c) {
        auto* col = new QWidget(self->host_);
        col->setObjectName(QStringLiteral("ownColumn"));
        auto* lay = new QVBoxLayout(col);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->setSpacing(0);
        s.body = std::make_unique<SkillItemList>(self->owner_, col, lay, self->text_);
        s.body->apply(asItems(c.rows), false);
        s.widget = col;
      }
    };
    std::visit(Maker{this, s}, item);
    return s;
  }

  void update(Slot& s, const ItemModel& item, bool animate) {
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

  // The held update of a row still shown by this list.
  void updateHeld(QWidget* w, const ItemModel& item) {
    const auto it = std::find_if(slots_.begin(), slots_.end(), [w](const Slot& s) { return s.widget == w; });
    if (it != slots_.end()) update(*it, item, false);
  }

  // Shows an item in its slot's widget; a widget below the view shows it when it comes
  // up, in place.
  void show(Slot& s, const ItemModel& item, bool animate) {
    if (QWidget* w = s.widget; updateCanWait(w))
      holdUpdate(w, [this, w, item] { updateHeld(w, item); });
    else
      update(s, item, animate);
  }

  // A widget of the item's kind taken for another item: shown as a new one would be,
  // bars in place without animation.
  void rebind(Slot& s, const ItemModel& item) {
    if (auto* row = qobject_cast<HScrollRow*>(s.widget)) row->toLeftEdge();
    if (const auto* t = std::get_if<lines::TileModel>(&item)) {
      update(s, item, false);
      bindTile(s, *t);
    } else {
      show(s, item, false);
    }
  }

  SkillDamage* owner_;
  QWidget* host_;
  QVBoxLayout* layout_;
  RowText text_;
  std::vector<Slot> slots_;
  std::vector<Slot> spare_;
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
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->viewport()->setAutoFillBackground(false);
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
    for (HScrollRow* row : column_->findChildren<HScrollRow*>()) row->toLeftEdge();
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
