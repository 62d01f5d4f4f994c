/*
 * Builds the widgets for a tree of option nodes (controls, groups of nodes, gaps and headings) and
 * keeps them in step with it. OptionsView owns a root OptionNodeList over its own column layout.
 * Each group node gets a widget with a line, column or flow layout and a nested OptionNodeList for
 * its items. setNodes hands each new node list to these keyed lists, which keep, rebind, make or
 * drop widgets by key through the Nodes policy. While the view sits in an explicitly hidden
 * ancestor, the list is held in pending_ and built when an ancestor is shown or a lookup needs it.
 */
#include "widgets/paint/row_text.h"
#include "widgets/options_view.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <unordered_map>

#include "options/actions.h"
#include "platform/translator.h"
#include "widgets/chip.h"
#include "widgets/drop_down.h"
#include "widgets/flow_layout.h"
#include "widgets/paint/keyed_list.h"
#include "widgets/paint/layout_hold.h"
#include "widgets/number_field.h"
#include "widgets/stop_slider.h"
#include "widgets/paint/text_label.h"
#include "widgets/paint/text_style.h"

namespace talmora {

using options::ControlModel;
using options::GapModel;
using options::GroupKind;
using options::GroupModel;
using options::HeadingModel;
using options::Kind;
using options::NodeModel;

namespace {

// Choice and toggle chips get the choice style and every other chip kind the filter style; a
// tooltip is set only when the model has one.
Chip::Look chipLook(const ControlModel& m) {
  Chip::Look look;
  look.text = translatedLabel(m.label);
  if (m.hasTooltip) look.tooltip = translatedLabel(m.tooltip);
  look.selected = m.selected;
  look.selectedFill = paletteColor(m.selectedColour);
  look.unselectedFill = paletteColor(m.unselectedColour);
  const bool choice = m.kind == Kind::choiceChip || m.kind == Kind::toggleChip;
  look.style = choice ? Chip::Style::choice : Chip::Style::filter;
  return look;
}

// A labelled drop-down, slider or check box: the row text, then the control.
struct LabelledControl : QWidget {
  explicit LabelledControl(QWidget* parent) : QWidget(parent) {
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(10);
    // The row text comes first; makeWidget adds the drop-down or slider after it.
    text = selectableText(this, 15);
    // A long text wraps in a narrow column instead of widening the panel past it.
    text->setWrapWhenNarrow(true);
    lay->addWidget(text);
  }
  // The row text and the gap after it.
  void showText(const QString& t, double gap) {
    text->setText(t);
    // A new spacing invalidates the row's layout, even when it is the same.
    if (layout()->spacing() != static_cast<int>(gap)) layout()->setSpacing(static_cast<int>(gap));
  }
  TextLabel* text;
};

}  // namespace

// The widgets of one list of nodes in one layout, kept by key: a control keeps its
// widget while its key and shape stay; a node that may take another's widget (see
// rebindable()) takes a left-over one of the same shape; the rest are made, and widgets
// whose keys went are dropped.
class OptionNodeList {
public:
  // host is the parent for new node widgets, and layout is where place() puts them; kind and align
  // choose how place() arranges them.
  OptionNodeList(OptionsView* owner, QWidget* host, QLayout* layout, GroupKind kind, options::Align align)
      : list_(Nodes{owner, host, layout, kind, align}) {}

  void apply(const std::vector<NodeModel>& nodes) { list_.apply(nodes); }

  // Walks the shown slots depth first, re-showing each control's texts through showControl and
  // each heading's text in the current language. Groups recurse into their items, and gaps have
  // nothing to translate.
  void retranslate() {
    for (Slot& s : list_.shown()) {
      if (s.children) s.children->retranslate();
      if (auto* c = std::get_if<ControlModel>(&s.model)) Nodes::showControl(s, *c);
      if (auto* h = std::get_if<HeadingModel>(&s.model))
        static_cast<QLabel*>(s.widget)->setText(translatedLabel(h->text));
    }
  }

  // Visits depth first, each slot before its group's items, and returns true as soon as f does.
  template <typename F>
  bool visit(F&& f) const {
    for (const Slot& s : list_.shown()) {
      if (f(s.key, s.widget, s.model)) return true;
      if (s.children && s.children->visit(f)) return true;
    }
    return false;
  }

private:
  // A kept node: its key, its widget, the model it last showed (a group's without its items) and,
  // for a group, the nested list of its items. source sits behind a shared pointer, so store() can
  // point a widget's existing connections at another control without reconnecting them.
  struct Slot {
    std::string key;
    QWidget* widget = nullptr;
    std::unique_ptr<OptionNodeList> children;  // a group's items
    std::variant<ControlModel, GroupModel, GapModel, HeadingModel> model;
    // The table row a control's handler runs; shared with the widget's connections.
    std::shared_ptr<const options::Control*> source = std::make_shared<const options::Control*>(nullptr);
  };

  // The nodes' policy for the keyed list.
  struct Nodes {
    using Item = NodeModel;
    using Slot = OptionNodeList::Slot;
    // Unused widgets are dropped, never parked, so park() does nothing.
    static constexpr bool parks = false;

    OptionsView* owner_;
    QWidget* host_;
    QLayout* layout_;
    GroupKind kind_;
    options::Align align_;

    std::string key(const NodeModel& node) const { return node.key(); }
    bool fits(const Slot& s, const NodeModel& node) const { return sameShape(s, node); }
    bool reusable(const NodeModel& node) const { return rebindable(node); }

    // Counts every made widget on the owner. store() runs first, so s.model and s.source hold the
    // node before the widget is made and, for a control, filled in. Each widget carries its key as
    // the optionKey property.
    void make(Slot& s, const NodeModel& node) {
      ++owner_->made_;
      store(s, node);
      std::visit([&](const auto& m) { makeWidget(s, m); }, node.v);
      if (const auto* c = std::get_if<ControlModel>(&node.v)) showControl(s, *c);
      s.widget->setProperty("optionKey", qstr(s.key));
    }

    // The taken-over widget is relabelled with its new key. update() then compares the node
    // against the model the widget last showed, so only what differs is redone.
    void rebind(Slot& s, const NodeModel& node) {
      s.widget->setProperty("optionKey", qstr(s.key));
      update(s, node);
    }

    void park(Slot&) {}

    // The group's item list is released first; deleting the group widget then also deletes the
    // item widgets parented to it.
    void drop(Slot& s) {
      s.children.reset();
      delete s.widget;
      s.widget = nullptr;
    }

    // Keeps what the slot shows; a group keeps only its own fields.
    static void store(Slot& s, const NodeModel& node) {
      // Items are left out because the nested list holds them; sameShape and update compare only
      // these head fields.
      if (const auto* g = std::get_if<GroupModel>(&node.v)) {
        GroupModel head;
        head.key = g->key;
        head.kind = g->kind;
        head.align = g->align;
        head.spacing = g->spacing;
        head.runSpacing = g->runSpacing;
        head.boxWidth = g->boxWidth;
        s.model = std::move(head);
      } else {
        s.model = node.v;
      }
      // Repointing the shared source makes the widget's existing connections act on this node's
      // control.
      if (const auto* c = std::get_if<ControlModel>(&node.v)) *s.source = c->source;
    }

    // Whether a widget made for another node shows this one fully once updated: a
    // field keeps the text typed into it, and drop-downs and sliders keep some looks.
    static bool rebindable(const NodeModel& n) {
      // Groups, gaps, headings, check boxes and chips are rebindable; fields, drop-downs and
      // sliders are not.
      const auto* c = std::get_if<ControlModel>(&n.v);
      return !c || c->kind == Kind::checkBox || options::isChip(c->kind);
    }

    static bool sameShape(const Slot& s, const NodeModel& n) {
      // Nodes of different types never share a widget. Controls must match in kind, and groups
      // must match in kind, align and boxWidth, which are fixed when the group widget is made;
      // gaps and headings always fit.
      if (s.model.index() != n.v.index()) return false;
      if (const auto* c = std::get_if<ControlModel>(&n.v)) return std::get<ControlModel>(s.model).kind == c->kind;
      if (const auto* g = std::get_if<GroupModel>(&n.v)) {
        const auto& old = std::get<GroupModel>(s.model);
        return old.kind == g->kind && old.align == g->align && old.boxWidth == g->boxWidth;
      }
      return true;
    }

    // Lays the widgets out afresh, between stretches on a centred line.
    void place(const std::vector<QWidget*>& widgets) {
      // The hold keeps the layouts from laying out once per shown widget. The loop below empties
      // the layout, deleting only its items and not the widgets, so the widgets can be re-added in
      // the new order.
      LayoutHold hold;
      while (QLayoutItem* li = layout_->takeAt(0)) delete li;
      const bool centre = align_ == options::Align::centre;
      // A centred line gets a stretch on each side: one here and one after the widgets.
      if (kind_ == GroupKind::line && centre) static_cast<QBoxLayout*>(layout_)->addStretch(1);
      for (QWidget* w : widgets) {
        if (kind_ == GroupKind::column && centre) {
          // Aligned both ways, a chip that wraps its text gets the height it asks for.
          static_cast<QBoxLayout*>(layout_)->addWidget(w, 0, Qt::AlignHCenter | Qt::AlignTop);
        } else if (kind_ != GroupKind::wrap && qobject_cast<Chip*>(w)) {
          // A box item caps a fixed height at the one-line hint unless aligned
          // vertically; aligned, a chip that wraps its text gets its height for its width.
          static_cast<QBoxLayout*>(layout_)->addWidget(w, 0, Qt::AlignVCenter);
        } else {
          // Widgets in a flow layout, and widgets other than chips in a line or in a column that
          // is not centred, go in without alignment.
          layout_->addWidget(w);
        }
        // Each widget is shown through the hold, which holds its own layout too.
        hold.show(w);
      }
      if (kind_ == GroupKind::line && centre) static_cast<QBoxLayout*>(layout_)->addStretch(1);
    }

    void makeWidget(Slot& s, const GroupModel& g) {
      auto* w = new QWidget(host_);
      w->setObjectName(QStringLiteral("optionGroup"));
      QLayout* lay = nullptr;
      switch (g.kind) {
        case GroupKind::wrap: {
          const auto align =
              g.align == options::Align::centre ? FlowLayout::LineAlign::centre : FlowLayout::LineAlign::left;
          // Spacing and run spacing go to the flow layout's constructor, which is why spaceGroup
          // is skipped for it below. The height-for-width policy lets the parent give a wrapping
          // group the height its width needs.
          lay = new FlowLayout(w, static_cast<int>(g.spacing), static_cast<int>(g.runSpacing), align);
          QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
          sp.setHeightForWidth(true);
          w->setSizePolicy(sp);
          break;
        }
        case GroupKind::line: lay = new QHBoxLayout(w); break;
        case GroupKind::column: lay = new QVBoxLayout(w); break;
      }
      lay->setContentsMargins(0, 0, 0, 0);
      if (g.kind != GroupKind::wrap) spaceGroup(lay, g);
      // A positive boxWidth fixes the group's width. It is set only here, which is why sameShape
      // requires it to match.
      if (g.boxWidth > 0) w->setFixedWidth(static_cast<int>(g.boxWidth));
      // The items are built into the group's own layout, with the group widget as their host.
      s.children = std::make_unique<OptionNodeList>(owner_, w, lay, g.kind, g.align);
      s.children->apply(g.items);
      s.widget = w;
    }

    void makeWidget(Slot& s, const GapModel& g) {
      auto* w = new QWidget(host_);
      w->setObjectName(QStringLiteral("gap"));
      sizeGap(w, g);
      s.widget = w;
    }

    // A group's spacing and a gap's size, set alike on a widget made for the node and on
    // one taken over from another node.
    static void spaceGroup(QLayout* layout, const GroupModel& g) {
      if (g.kind == GroupKind::wrap)
        static_cast<FlowLayout*>(layout)->setSpacings(static_cast<int>(g.spacing), static_cast<int>(g.runSpacing));
      else
        layout->setSpacing(static_cast<int>(g.spacing));
    }

    static void sizeGap(QWidget* w, const GapModel& g) {
      // Example: width 20 gives a fixed 20×1 widget, while width 0 with height 8 gives a widget 8
      // px high that expands across. The width limits are cleared because a reused widget may have
      // been a fixed-width gap.
      if (g.width > 0) {
        w->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        w->setFixedSize(static_cast<int>(g.width), 1);
        return;
      }
      w->setMinimumWidth(0);
      w->setMaximumWidth(QWIDGETSIZE_MAX);
      w->setFixedHeight(static_cast<int>(g.height));
      w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    void makeWidget(Slot& s, const HeadingModel& h) {
      QLabel* l = selectableText(host_, 15);
      l->setObjectName(QStringLiteral("optionHeading"));
      l->setText(translatedLabel(h.text));
      s.widget = l;
    }

    void makeWidget(Slot& s, const ControlModel& m) {
      // The lambdas capture the owner pointer and the shared source, not the model. Handlers are
      // looked up when the signal fires and act on whatever control the slot holds at that time.
      // Each connection's context is its widget, so the connection ends with the widget.
      OptionsView* owner = owner_;
      const std::shared_ptr<const options::Control*> source = s.source;
      switch (m.kind) {
        case Kind::intField:
        case Kind::decimalField: {
          auto* f = new NumberField(host_);
          const bool decimal = m.kind == Kind::decimalField;
          const int limit = m.maxDigits;
          f->setDecimal(decimal);
          // Decimal fields filter only the typed text; integer fields also pass the previous text
          // and the maxDigits limit.
          f->setFilter([decimal, limit](const QString& previous, const QString& typed) {
            const std::string kept = decimal
                                         ? options::filterDecimal(typed.toStdString())
                                         : options::filterDigits(previous.toStdString(), typed.toStdString(), limit);
            return qstr(kept);
          });
          if (m.width > 0) f->setFieldWidth(static_cast<int>(m.width));
          // When a fieldText handler is set, it supplies the starting text; otherwise the model's
          // initial text is shown. setText emits no edited().
          f->setText(owner->handlers_.fieldText ? owner->handlers_.fieldText(m) : qstr(m.initialText));
          QObject::connect(f, &NumberField::edited, f, [owner, source](const QString& text) {
            if (owner->handlers_.edit) owner->handlers_.edit(**source, text);
          });
          s.widget = f;
          return;
        }
        case Kind::dropDown: {
          auto* row = new LabelledControl(host_);
          auto* d = new DropDown(row);
          // The drop-down follows the row text; showControl finds it again through findChild.
          row->layout()->addWidget(d);
          QObject::connect(d, &DropDown::chosen, d, [owner, source](qint64 v) {
            if (owner->handlers_.choose) owner->handlers_.choose(**source, v);
          });
          s.widget = row;
          return;
        }
        case Kind::slider: {
          auto* row = new LabelledControl(host_);
          auto* sl = new StopSlider(m.min, m.max, m.divisions, row);
          sl->setMinimumWidth(150);
          row->layout()->addWidget(sl);
          QObject::connect(sl, &StopSlider::valueChanged, sl, [owner, source](double v) {
            if (owner->handlers_.slide) owner->handlers_.slide(**source, v);
          });
          s.widget = row;
          return;
        }
        case Kind::checkBox: {
          auto* box = new QCheckBox(host_);
          QObject::connect(box, &QCheckBox::clicked, box, [owner, source](bool on) {
            if (owner->handlers_.check) owner->handlers_.check(**source, on);
          });
          s.widget = box;
          return;
        }
        // Every other kind is a chip.
        default: {
          auto* chip = new Chip(host_);
          QObject::connect(chip, &Chip::tapped, chip, [owner, source] {
            if (owner->handlers_.tap) owner->handlers_.tap(**source);
          });
          s.widget = chip;
          return;
        }
      }
    }

    // Shows a control's model on its widget; a field's text stays as it is.
    static void showControl(Slot& s, const ControlModel& m) {
      // Fields get only their label, so a model update never overwrites text being typed.
      switch (m.kind) {
        case Kind::intField:
        case Kind::decimalField: static_cast<NumberField*>(s.widget)->setLabel(translatedLabel(m.label)); return;
        case Kind::dropDown: {
          auto* row = static_cast<LabelledControl*>(s.widget);
          row->showText(translatedLabel(m.label), m.textGap);
          auto* d = row->findChild<DropDown*>();
          d->setItems(m.first, m.last);
          d->setCurrentNumber(m.value);
          return;
        }
        case Kind::slider: {
          auto* row = static_cast<LabelledControl*>(s.widget);
          row->showText(translatedLabel(m.label), m.textGap);
          auto* sl = row->findChild<StopSlider*>();
          // The range is reset only when it changed. The value is left alone while the user drags,
          // so an update does not pull the thumb from under the pointer.
          if (sl->minimum() != m.min || sl->maximum() != m.max || sl->divisions() != m.divisions)
            sl->setRange(m.min, m.max, m.divisions);
          if (!sl->isDragging()) sl->setValue(m.position);
          sl->setValueLabel(translatedLabel(m.indicator));
          // A palette colour that does not resolve to a valid colour leaves the slider's current
          // colour.
          if (QColor c = paletteColor(m.activeColour); c.isValid()) sl->setActiveColor(c);
          if (QColor c = paletteColor(m.inactiveColour); c.isValid()) sl->setInactiveColor(c);
          return;
        }
        case Kind::checkBox: {
          auto* box = static_cast<QCheckBox*>(s.widget);
          // The box's signals are blocked while its text and checked state are written from the
          // model.
          const QSignalBlocker block(box);
          box->setText(translatedLabel(m.label));
          box->setChecked(m.selected);
          return;
        }
        default: static_cast<Chip*>(s.widget)->setLook(chipLook(m)); return;
      }
    }

    // Compares the incoming node with the stored model and redoes only what changed, then stores
    // the node. store() must come last, since the comparisons read the old model.
    void update(Slot& s, const NodeModel& node) {
      if (const auto* g = std::get_if<GroupModel>(&node.v)) {
        // A group's items are always passed on; the nested keyed list works out what changed.
        s.children->apply(g->items);
        const GroupModel& was = std::get<GroupModel>(s.model);
        if (was.spacing != g->spacing || was.runSpacing != g->runSpacing) spaceGroup(s.widget->layout(), *g);
      } else if (const auto* c = std::get_if<ControlModel>(&node.v)) {
        // Any difference in the control's model re-shows the whole control.
        if (std::get<ControlModel>(s.model) != *c) showControl(s, *c);
      } else if (const auto* h = std::get_if<HeadingModel>(&node.v)) {
        if (std::get<HeadingModel>(s.model).text != h->text)
          static_cast<QLabel*>(s.widget)->setText(translatedLabel(h->text));
      } else if (const auto* gap = std::get_if<GapModel>(&node.v)) {
        const GapModel& was = std::get<GapModel>(s.model);
        if (was.width != gap->width || was.height != gap->height) sizeGap(s.widget, *gap);
      }
      store(s, node);
    }
  };

  KeyedList<Nodes> list_;
};

// These handlers pass every control event straight to the options actions. fieldText stays empty,
// so fields start with the model's initial text.
OptionHandlers OptionHandlers::actions() {
  OptionHandlers h;
  h.tap = [](const options::Control& c) { options::tap(c); };
  h.choose = [](const options::Control& c, qint64 item) { options::choose(c, item); };
  h.slide = [](const options::Control& c, double position) { options::slide(c, position); };
  h.check = [](const options::Control& c, bool on) { options::check(c, on); };
  h.edit = [](const options::Control& c, const QString& text) { options::edit(c, text.toStdString()); };
  return h;
}

// Like actions(), but each edit also records the field's text under the control's target name.
// fieldText reads texts by valueName and inserts the model's initial text on a miss. texts is
// captured by reference, so it must outlive these handlers.
OptionHandlers OptionHandlers::keepingTexts(std::unordered_map<std::string, QString>& texts) {
  OptionHandlers h = actions();
  h.edit = [&texts](const options::Control& c, const QString& text) {
    texts[std::string(c.target.name)] = text;
    options::edit(c, text.toStdString());
  };
  h.fieldText = [&texts](const options::ControlModel& m) {
    auto it = texts.find(m.valueName);
    if (it == texts.end()) it = texts.emplace(m.valueName, QString::fromStdString(m.initialText)).first;
    return it->second;
  };
  return h;
}

// The root list uses this view as its host and places into a column with no margins or spacing,
// aligned to the start.
OptionsView::OptionsView(OptionHandlers handlers, QWidget* parent) : QWidget(parent), handlers_(std::move(handlers)) {
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  list_ = std::make_unique<OptionNodeList>(this, this, col, GroupKind::column, options::Align::start);
}

// The lists only point at widgets, which this view owns.
OptionsView::~OptionsView() = default;

void OptionsView::setNodes(const std::vector<NodeModel>& nodes) {
  // An equal node list changes nothing.
  if (nodes == shown_) return;
  shown_ = nodes;
  if (!inHiddenBox()) {
    // build() first removes any ancestor filters and applies a held list, so the keyed list then
    // moves from that list straight to nodes.
    build();
    list_->apply(nodes);
    return;
  }
  // Inside an explicitly hidden ancestor, only the latest list is held. The ancestors up to, but
  // not including, the window are watched only once, however many lists arrive.
  pending_ = nodes;
  if (!watched_.empty()) return;
  for (QWidget* w = parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
    w->installEventFilter(this);
    watched_.push_back(w);
  }
}

bool OptionsView::inHiddenBox() const {
  for (const QWidget* w = this; w && !w->isWindow(); w = w->parentWidget()) {
    // Only explicitly hidden widgets count, this view included. The window itself is never
    // checked.
    if (w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden)) return true;
  }
  return false;
}

// Stops watching the ancestors, skipping any already deleted, then applies a held list if there is
// one. It is const so that the lookups can call it.
void OptionsView::build() const {
  if (!watched_.empty()) {
    for (const QPointer<QWidget>& w : watched_) {
      if (w) w->removeEventFilter(const_cast<OptionsView*>(this));
    }
    watched_.clear();
  }
  if (!pending_) return;
  const std::vector<NodeModel> nodes = std::move(*pending_);
  pending_.reset();
  list_->apply(nodes);
}

bool OptionsView::event(QEvent* event) {
  // This catches the view's own ShowToParent; the ancestors' shows arrive through eventFilter.
  // Both still check inHiddenBox, since another ancestor may remain hidden.
  if (event->type() == QEvent::ShowToParent && pending_ && !inHiddenBox()) build();
  return QWidget::event(event);
}

bool OptionsView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShowToParent && pending_ && !inHiddenBox()) build();
  return QWidget::eventFilter(watched, event);
}

void OptionsView::retranslate() {
  // Nodes not shown yet are drawn in the current language when shown.
  list_->retranslate();
}

QWidget* OptionsView::widget(std::string_view key) const {
  // Building a held list first lets lookups find widgets even before the view has been shown.
  build();
  QWidget* found = nullptr;
  list_->visit([&](const std::string& k, QWidget* w, const auto&) {
    if (k != key) return false;
    found = w;
    return true;
  });
  return found;
}

NumberField* OptionsView::field(std::string_view valueName) const {
  build();
  NumberField* found = nullptr;
  list_->visit([&](const std::string&, QWidget* w, const auto& model) {
    const auto* c = std::get_if<ControlModel>(&model);
    if (!c || c->valueName != valueName) return false;
    found = qobject_cast<NumberField*>(w);
    // A matching control that is not a NumberField does not end the search.
    return found != nullptr;
  });
  return found;
}

std::vector<Chip*> OptionsView::chips() const {
  build();
  std::vector<Chip*> out;
  list_->visit([&](const std::string&, QWidget* w, const auto&) {
    if (auto* c = qobject_cast<Chip*>(w)) out.push_back(c);
    return false;
  });
  return out;
}

// Returns false when no field has this valueName; otherwise the text is set without edited()
// firing.
bool OptionsView::setFieldText(std::string_view valueName, const QString& text) {
  NumberField* f = field(valueName);
  if (!f) return false;
  f->setText(text);
  return true;
}

}  // namespace talmora
