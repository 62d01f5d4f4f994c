/*
 * Builds the options panel's card: a title, the CharacterBuff component, then a column of
 * expansion tiles made from options::buildCardModel(), with the UsualBuff component placed among
 * them by the option table's order. State changes, locale changes and BuildApplication's signals
 * drive refresh, retranslate, markRebuild and setFieldText. refresh reuses tiles by key, deletes
 * tiles whose key left the model, and lays the column out again only when the count or order
 * changed. Open states live in open_ by key and outlive their tiles, and field texts live in
 * texts_, which every view made by makeSection is given through OptionHandlers::keepingTexts.
 */
#include "components/buff_panel.h"

#include <QLabel>
#include <QMetaObject>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

#include "components/character_buff.h"
#include "components/usual_buff.h"
#include "options/options_panel.h"
#include "platform/translator.h"
#include "services/build_application.h"
#include "services/state_bridge.h"
#include "widgets/paint/row_text.h"
#include "widgets/paint/card_frame.h"
#include "widgets/expansion_tile.h"
#include "widgets/paint/held_update.h"
#include "widgets/number_field.h"
#include "widgets/options_view.h"
#include "widgets/paint/text_style.h"

namespace talmora {

namespace {

// The place of a tile in the panel's table.
std::ptrdiff_t tableRank(std::string_view key) {
  // A key missing from the table ranks as table.size(), after every listed key; with five sections
  // in the table, an unknown key gives 5.
  const std::vector<options::Section>& table = options::optionsPanelSections();
  return std::find_if(table.begin(), table.end(), [&](const options::Section& s) { return s.key == key; }) -
         table.begin();
}

}  // namespace

BuffPanel::BuffPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("buffPanel"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(10, 10, 10, 10);
  auto* card = new CardFrame(this);
  card->setObjectName(QStringLiteral("buffPanelCard"));
  outer->addWidget(card);
  auto* col = new QVBoxLayout(card);
  col->setContentsMargins(10, 10, 10, 10);
  col->setSpacing(0);
  title_ = selectableText(card, 20);
  title_->setObjectName(QStringLiteral("buffPanelTitle"));
  col->addWidget(title_);
  col->addSpacing(10);
  character_ = new CharacterBuff(card);
  col->addWidget(character_);
  sectionColumn_ = new QVBoxLayout();
  sectionColumn_->setContentsMargins(0, 0, 0, 0);
  sectionColumn_->setSpacing(0);
  usual_ = new UsualBuff(card);
  sectionColumn_->addWidget(usual_);
  col->addLayout(sectionColumn_);
  col->addStretch(1);

  connect(&StateBridge::instance(), &StateBridge::stateChanged, this, &BuffPanel::refresh);
  connect(&Translator::instance(), &Translator::localeChanged, this, &BuffPanel::retranslate);

  const BuildApplication& applied = BuildApplication::instance();
  connect(&applied, &BuildApplication::rebuildRequested, this, &BuffPanel::markRebuild);
  connect(
      &applied, &BuildApplication::fieldTextApplied, this,
      [this](RecordField field, const std::string& key, const std::string& text) { setFieldText(field, key, text); });

  // retranslate runs while sections_ is still empty, so here it only sets the card title; the
  // tiles made by refresh take their titles from the model.
  retranslate();
  refresh();
}

void BuffPanel::markRebuild() {
  // Nothing is queued when a queued refresh is already waiting or while StateBridge reports a
  // pending state.
  if (rebuildPending_ || StateBridge::instance().pending()) return;
  rebuildPending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // refresh clears rebuildPending_, so a queued call finds it false and does nothing when
        // another refresh already ran in between.
        if (rebuildPending_) refresh();
      },
      Qt::QueuedConnection);
}

BuffPanel::Section BuffPanel::makeSection(const std::string& key, bool open) {
  Section s;
  s.key = key;
  s.tile = new ExpansionTile(this);
  s.tile->setProperty("sectionKey", QString::fromStdString(key));
  s.title = selectableText(s.tile->head(), 15);
  s.title->setObjectName(QStringLiteral("sectionTitle"));
  s.tile->headLayout()->addWidget(s.title);
  s.view = new OptionsView(OptionHandlers::keepingTexts(texts_), s.tile->body());
  s.tile->bodyLayout()->addWidget(s.view);
  s.tile->setOpen(open);
  // The key is captured by value, so the open state is recorded under it however the Section is
  // later copied or moved.
  connect(s.tile, &ExpansionTile::toggled, this, [this, key](bool isOpen) { open_[key] = isOpen; });
  return s;
}

void BuffPanel::refresh() {
  // Wholly below the view, the panel works the change out when it comes up or the program rests.
  if (updateCanWait(this)) {
    holdUpdate(this, [this] { refresh(); });
    return;
  }
  rebuildPending_ = false;
  // The count rises before the equal-model check below, so a refresh that finds nothing new is
  // counted as well.
  ++refreshes_;
  options::OptionsModel model = options::buildCardModel();
  if (model == shown_) return;
  std::vector<Section> next;
  next.reserve(model.sections.size());
  // A change in count forces a new layout: 4 old tiles and 5 model sections set it true before the
  // loop.
  bool reordered = model.sections.size() != sections_.size();
  for (const options::SectionModel& m : model.sections) {
    auto it = std::find_if(sections_.begin(), sections_.end(), [&](const Section& s) { return s.key == m.key; });
    Section s;
    if (it != sections_.end() && it->tile) {
      // A tile moving from old position 2 to new position 1 marks the column for a new layout.
      if (static_cast<std::size_t>(it - sections_.begin()) != next.size()) reordered = true;
      s = *it;
      // Nulling the old entry's tile marks it taken, so the deletion loop spares it, and a
      // repeated key in the model makes a fresh tile instead of sharing this one.
      it->tile = nullptr;
    } else {
      reordered = true;
      const auto known = open_.find(m.key);
      // A section flagged reopens, or one never seen, opens as initiallyOpen; otherwise the state
      // the user last left it in is used.
      s = makeSection(m.key, m.reopens || known == open_.end() ? m.initiallyOpen : known->second);
    }
    // The label is set only when the title changed, keeping unchanged tiles untouched.
    if (s.titleText != m.title) {
      s.titleText = m.title;
      s.title->setText(translatedLabel(m.title));
    }
    // A tile below the view shows its controls when it comes up.
    if (updateCanWait(s.tile))
      holdUpdate(s.tile, [view = s.view, body = m.body] { view->setNodes(body); });
    else
      s.view->setNodes(m.body);
    next.push_back(std::move(s));
  }
  // Tiles still held here are those whose key left the model.
  for (Section& s : sections_) {
    if (!s.tile) continue;
    delete s.tile;
  }
  sections_ = std::move(next);
  if (reordered) {
    // Every tile is taken out and added back so the column follows the model's order.
    for (const Section& s : sections_) sectionColumn_->removeWidget(s.tile);
    for (const Section& s : sections_) {
      sectionColumn_->addWidget(s.tile);
      // A tile made after the panel is shown stays hidden until show() is called.
      s.tile->show();
    }
    sectionColumn_->removeWidget(usual_);
    // The usual buffs go back in after the tiles that rank before them in the option table.
    sectionColumn_->insertWidget(usualIndex(), usual_);
  }
  // Stored last, so the next refresh compares against what the tiles now show.
  shown_ = std::move(model);
}

// How many of the card's own tiles come before the usual buffs.
int BuffPanel::usualIndex() const {
  // With the table order weapon, artifact, usual, manual and those three tiles shown, the count is
  // 2; keys outside the table rank after usual and are never counted.
  const std::ptrdiff_t usual = tableRank(options::kUsualSection);
  return static_cast<int>(
      std::count_if(sections_.begin(), sections_.end(), [&](const Section& s) { return tableRank(s.key) < usual; }));
}

void BuffPanel::setFieldText(RecordField field, std::string_view key, const std::string& text) {
  const QString t = QString::fromStdString(text);
  if (field == RecordField::usualBuffs) {
    usual_->setFieldText(key, t);
    return;
  }
  // The text is kept even when no view shows the key yet.
  texts_[std::string(key)] = t;
  if (OptionsView* v = findView(key)) v->setFieldText(key, t);
}

OptionsView* BuffPanel::findView(std::string_view valueName) const {
  // The character tile's view is searched first; the first view with the field wins.
  if (character_->view()->field(valueName)) return character_->view();
  for (const Section& s : sections_)
    if (s.view->field(valueName)) return s.view;
  return nullptr;
}

std::vector<std::string> BuffPanel::sectionKeys() const {
  std::vector<std::string> out{std::string(options::kCharacterSection)};
  for (const Section& s : sections_) out.push_back(s.key);
  // The offset 1 skips the character key: with three tiles and usualIndex 2 the order is
  // character, tile 1, tile 2, usual, tile 3.
  out.insert(out.begin() + 1 + usualIndex(), std::string(options::kUsualSection));
  return out;
}

ExpansionTile* BuffPanel::section(std::string_view key) const {
  if (key == options::kCharacterSection) return character_->tile();
  if (key == options::kUsualSection) return usual_->tile();
  for (const Section& s : sections_)
    if (s.key == key) return s.tile;
  return nullptr;
}

OptionsView* BuffPanel::sectionView(std::string_view key) const {
  if (key == options::kCharacterSection) return character_->view();
  if (key == options::kUsualSection) return usual_->view();
  for (const Section& s : sections_)
    if (s.key == key) return s.view;
  return nullptr;
}

QString BuffPanel::sectionTitle(std::string_view key) const {
  if (key == options::kCharacterSection) return character_->title();
  if (key == options::kUsualSection) return usual_->title();
  for (const Section& s : sections_)
    if (s.key == key) return s.title->text();
  return {};
}

QString BuffPanel::fieldText(std::string_view valueName) const {
  // A null string from the usual buffs means they do not hold this field, so the card's own texts
  // are searched.
  if (const QString t = usual_->fieldText(valueName); !t.isNull()) return t;
  // A field's start text is kept when its widget is made.
  character_->view()->build();
  for (const Section& s : sections_) s.view->build();
  auto it = texts_.find(std::string(valueName));
  return it == texts_.end() ? QString() : it->second;
}

void BuffPanel::retranslate() {
  title_->setText(translate("Options Panel"));
  // Titles are translated again from the stored label, not from the shown text; the character and
  // usual components handle their own languages.
  for (Section& s : sections_) {
    s.title->setText(translatedLabel(s.titleText));
    s.view->retranslate();
  }
}

}  // namespace talmora
