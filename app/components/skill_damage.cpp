/*
 * Shows the skill damage model as a column of cards in a scroll area, reusing cards across
 * updates, keyed by panel kind. showModel matches each panel to a live card, a parked one or a new
 * one, and hands it the panel's items, deferred for cards whose update can wait. It parks the
 * cards the model dropped and, when the set of cards changed, reinserts the frames between the
 * column's two stretches in model order. Language changes retitle live and parked cards alike. The
 * height is either fixed by the panel layout or follows the content; an event filter on the column
 * passes content layout changes up to the scroll area.
 */
#include "components/skill_damage.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <string>
#include <utility>

#include "calc/variables.h"
#include "lines/skill_damage.h"
#include "platform/theme.h"
#include "platform/translator.h"
#include "services/state_bridge.h"
#include "widgets/column_scroll.h"
#include "widgets/paint/card_frame.h"
#include "widgets/paint/height_cache_layout.h"
#include "widgets/paint/held_update.h"
#include "widgets/paint/text_label.h"
#include "widgets/row_list.h"
#include "widgets/scroll_area.h"

namespace talmora {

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
  cardColumn_ = new HeightCacheLayout(QBoxLayout::TopToBottom, column_);
  cardColumn_->setContentsMargins(10, 10, 10, 10);
  cardColumn_->setSpacing(20);
  // Two stretches frame the cards; cards are always inserted from index 1, between them.
  cardColumn_->addStretch(1);
  cardColumn_->addStretch(1);
  scroll_->setWidget(column_);
  outer->addWidget(scroll_);
  column_->installEventFilter(this);

  connect(&StateBridge::instance(), &StateBridge::stateChanged, this, &SkillDamage::refresh);
  connect(&Translator::instance(), &Translator::localeChanged, this, &SkillDamage::retranslate);

  updateHeight();
  lines::SkillDamageModel model = lines::buildSkillDamageModel();
  // The first model is shown without animation.
  showModel(model, false);
}

SkillDamage::~SkillDamage() = default;

void SkillDamage::setPanelLayout(const PanelLayout& layout) {
  layout_ = layout;
  updateHeight();
}

void SkillDamage::refresh() { showModel(lines::buildSkillDamageModel(), true); }

// made_ counts the frame and the list. Every list shares tileOpen_ through a pointer, so a tile's
// open state survives parking and reuse of its card. The untranslated title key is stored so that
// retranslate() can translate it again.
SkillDamage::Card SkillDamage::makeCard(const lines::PanelModel& panel) {
  Card c;
  auto* frame = new CardFrame(column_);
  frame->setObjectName(QStringLiteral("skillDamageCard"));
  auto* lay = new HeightCacheLayout(QBoxLayout::TopToBottom, frame);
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
  c.items = new RowList(RowText::selectable, &tileOpen_, frame);
  lay->addWidget(c.items);
  made_ += 2;
  c.frame = frame;
  c.titleKey = std::string(panel.title);
  c.title->setText(translate(QString::fromStdString(c.titleKey)));
  return c;
}

void SkillDamage::showModel(const lines::SkillDamageModel& model, bool animate) {
  bool reordered = false;
  std::map<lines::PanelKind, Card> next;
  for (const lines::PanelModel& panel : model.panels) {
    auto it = cards_.find(panel.kind);
    Card c;
    if (it != cards_.end()) {
      // Cards are moved out of cards_ as they match, so whatever remains in cards_ after the loop
      // is exactly what the model dropped.
      c = std::move(it->second);
      cards_.erase(it);
    } else if (auto was = parked_.find(panel.kind); was != parked_.end()) {
      c = std::move(was->second);
      parked_.erase(was);
      reordered = true;
    } else {
      c = makeCard(panel);
      reordered = true;
    }
    // The label is set again only when the model's title key differs from the stored one.
    if (c.titleKey != panel.title) {
      c.titleKey = std::string(panel.title);
      c.title->setText(translate(QString::fromStdString(c.titleKey)));
    }
    // A card below the view shows its items when it comes up, in place.
    if (updateCanWait(c.frame))
      holdUpdate(c.frame, [items = c.items, list = panel.items] { items->setItems(list, false); });
    else
      c.items->setItems(panel.items, animate);
    next.emplace(panel.kind, std::move(c));
  }
  // A card the model no longer has waits hidden for the next character that has it.
  for (auto& [kind, card] : cards_) {
    // A parked card's pending deferred update is discarded so it cannot run while the card is
    // hidden.
    dropHeldUpdate(card.frame);
    card.frame->hide();
    cardColumn_->removeWidget(card.frame);
    parked_.insert_or_assign(kind, std::move(card));
    reordered = true;
  }
  cards_ = std::move(next);

  if (reordered) {
    // Between the two stretches, in the model's order.
    for (const auto& [kind, card] : cards_) cardColumn_->removeWidget(card.frame);
    // Example: with two panels the frames land at indices 1 and 2, and the second stretch moves to
    // index 3.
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
}

QWidget* SkillDamage::card(lines::PanelKind kind) const {
  auto it = cards_.find(kind);
  return it == cards_.end() ? nullptr : it->second.frame;
}

QString SkillDamage::cardTitle(lines::PanelKind kind) const {
  auto it = cards_.find(kind);
  return it == cards_.end() ? QString() : it->second.title->text();
}

RowList* SkillDamage::list(lines::PanelKind kind) const {
  auto it = cards_.find(kind);
  return it == cards_.end() ? nullptr : it->second.items;
}

RowList* SkillDamage::tileList(const std::string& key) const {
  for (const auto& [kind, card] : cards_)
    if (card.items->hasTile(key)) return card.items;
  return nullptr;
}

// Adds the made_ count to what each list reports, covering parked cards as well as live ones.
int SkillDamage::madeWidgets() const {
  int made = made_;
  for (const auto* cards : {&cards_, &parked_})
    for (const auto& [kind, card] : *cards) made += card.items->madeWidgets();
  return made;
}

void SkillDamage::retranslate() {
  for (auto* cards : {&cards_, &parked_})
    for (auto& [kind, card] : *cards) {
      card.title->setText(translate(QString::fromStdString(card.titleKey)));
      card.items->retranslate();
    }
}

// With a fixed height, the widget takes exactly that height under a Fixed policy. Otherwise the
// height bounds are lifted, the policy is Minimum, and the ColumnScroll follows its content.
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

// The height is applied again each time the widget is shown.
void SkillDamage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  updateHeight();
}

bool SkillDamage::eventFilter(QObject* watched, QEvent* event) {
  // While the content decides the height, a layout change in the column makes the scroll area's
  // size hint be read again; the event is passed on, not consumed.
  if (watched == column_ && event->type() == QEvent::LayoutRequest && followsContent()) scroll_->updateGeometry();
  return QWidget::eventFilter(watched, event);
}

}  // namespace talmora
