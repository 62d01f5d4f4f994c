/*
 * Builds a character's wiki page inside a DetailFrame. The constructor sets the header from the
 * catalogue's entry and the colours from its element, then defers the remote detail read to the
 * next turn of the event loop. load fills character_, picks the top level row and the starting
 * talent levels, and buildContent makes three columns (badges, stats and picture; talent cards;
 * constellation cards), keeping their widgets in member vectors. layoutFor, called through the
 * frame's layout hook, sizes those columns. showLevel, showTalents, setLevelIndex and
 * setTalentLevel redraw stats and cards from levelIndex_ and skillLevels_, and retranslate
 * rewrites texts in place without rebuilding.
 */
#include "pages/character_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "catalogue/logging.h"
#include "pages/wiki_card.h"
#include "pages/wiki_frame.h"
#include "pages/wiki_style.h"
#include "platform/responsive_grid.h"
#include "platform/translator.h"
#include "widgets/display_helpers.h"
#include "widgets/image_view.h"
#include "widgets/scroll_area.h"
#include "widgets/stop_slider.h"

namespace talmora {

namespace {

// One span shared by all three columns: 12 in the first three size classes and 4 in the last two,
// so the columns stack in the narrower classes and sit three to a row (3 × 4 = 12) in the wider
// ones.
constexpr GridSpan kThird{12, 12, 12, 4, 4};

// A section title, 22 px bold in the page colour; the caller keeps it in headings_ beside its
// untranslated key so retranslate can set it again.
QLabel* heading(const QString& text, const QColor& color, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  QFont f = l->font();
  f.setPixelSize(22);
  f.setBold(true);
  l->setFont(f);
  l->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
  l->setContentsMargins(10, 6, 10, 0);
  return l;
}

// An element or weapon badge: the icon when the catalogue ships it, then the word.
GradientBox* badge(const QColor& color, std::string_view icon, const QString& word, QWidget* parent,
                   QLabel*& wordLabel) {
  auto* box = new GradientBox(color, parent);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(10, 8, 10, 8);
  const QString path = qstr(icon);
  // The icon is added only when loadAssetPixmap finds it; otherwise the word fills the box alone.
  if (!loadAssetPixmap(path).isNull()) {
    ImageOptions o;
    o.width = 50;
    row->addWidget(getImageComponent(path, o, box));
  }
  auto* l = new QLabel(word, box);
  l->setStyleSheet("color: white;");
  QFont f = l->font();
  f.setPixelSize(18);
  l->setFont(f);
  row->addWidget(l, 1);
  // Handing the label back lets retranslate change the word later without rebuilding the badge.
  wordLabel = l;
  return box;
}

// Card texts for talent i: a label from the translated "Talents" and the index, name and
// description chosen by the entry language, and the talent's maxlevel as the last field.
CardSpec talentSpec(const CharacterTalentdata& t, std::size_t i, wiki::EntryLanguage lang) {
  return {qstr(wiki::cardLabel(translate("Talents").toStdString(), i)), qstr(t.imageurl),
          qstr(wiki::pick(lang, t.eNname, t.cNname, t.jAname)),
          qstr(wiki::pick(lang, t.descriptionEN, t.descriptionCN, t.descriptionJP)), int(t.maxlevel)};
}

// Like talentSpec, but the last field is 0 for every constellation card.
CardSpec constellationSpec(const CharacterConstellation& c, std::size_t i, wiki::EntryLanguage lang) {
  return {qstr(wiki::cardLabel(translate("Constellation").toStdString(), i)), qstr(c.imageurl),
          qstr(wiki::pick(lang, c.eNname, c.cNname, c.jAname)),
          qstr(wiki::pick(lang, c.descriptionEN, c.descriptionCN, c.descriptionJP)), 0};
}

}  // namespace

// id_ stays empty when entry is null.
CharacterPage::CharacterPage(CharacterPtr entry, QWidget* parent)
    : QWidget(parent), entry_(std::move(entry)), id_(entry_ ? entry_->entity.id : std::string()) {
  setObjectName("characterPage");
  // The catalogue's own entry is preferred for the header's name, picture and colour; the given
  // entry is the fallback.
  const CharacterPtr header = CharacterManager::findCharacter(id_);
  shown_ = header ? header : entry_;
  // With no entry at all, the diy element's colour is used.
  elementColor_ = elementColor(shown_ ? shown_->elementType : ElementType::diy);
  pageColor_ = darkened(elementColor_);
  frame_ = addDetailFrame(this, "character", id_, entryName(shown_), entryImage(shown_), false);
  frame_->setTint(elementColor_);
  frame_->setHeaderColor(pageColor_);
  frame_->setLayoutHook([this](QSize w) { layoutFor(w); });
  // A zero-delay shot lets the page appear with its header before the remote read runs.
  QTimer::singleShot(0, this, &CharacterPage::load);
  connect(&Translator::instance(), &Translator::localeChanged, this, &CharacterPage::retranslate);
}

// Also true after a load that left character_ null.
bool CharacterPage::isLoading() const { return !character_; }

int CharacterPage::skillLevel(const std::string& talentId) const {
  const auto it = skillLevels_.find(talentId);
  // A talent with no recorded level reads as 0.
  return it == skillLevels_.end() ? 0 : it->second;
}

void CharacterPage::load() {
  // When loadDetail returns false, nothing is built, so the member vectors stay empty and
  // layoutFor keeps returning early.
  if (!loadDetail(frame_, "character", [this] { character_ = CharacterManager::loadFromRemote(entry_); })) return;
  const auto& levels = character_->entity.leveldata;
  // Starts on the last level row: 90 rows give index 89, no rows give 0.
  levelIndex_ = levels.empty() ? 0 : int(levels.size()) - 1;
  skillLevels_ = wiki::startSkillLevels(character_->entity.talentdata);
  buildContent();
}

void CharacterPage::buildContent() {
  const CharacterEntity& e = character_->entity;
  const wiki::EntryLanguage lang = currentEntryLanguage();
  // The content is built off-frame and handed over once, at the end of this method.
  auto* content = new QWidget();
  auto* grid = new ResponsiveGridLayout(content);

  // Column 1: badges, stats, large picture.
  auto* c1 = new QWidget(content);
  auto* v1 = new QVBoxLayout(c1);
  v1->setContentsMargins(10, 100, 10, 10);
  v1->setSpacing(10);
  auto* badges = new QHBoxLayout();
  badges->addWidget(badge(pageColor_, info(character_->elementType).icon,
                          translate(qstr(info(character_->elementType).elementKey)), c1, elementWord_),
                    1);
  badges->addWidget(badge(pageColor_, info(character_->weaponType).icon,
                          translate(qstr(info(character_->weaponType).key)), c1, weaponWord_),
                    1);
  v1->addLayout(badges);
  const StatsBox stats = makeStatsBox(c1, pageColor_, e.leveldata.size(), levelIndex_);
  GradientBox* statsBox = stats.box;
  levelRow_ = stats.level;
  stats_ = stats.rows;
  // The connection is made only when makeStatsBox made a level row; slider moves go through
  // setLevelIndex.
  if (levelRow_) connect(levelRow_, &LevelRow::moved, this, &CharacterPage::setLevelIndex);
  v1->addWidget(statsBox);
  // Without a resolvable large picture, a stretch fills the column and largePicture_ stays null,
  // which layoutFor checks.
  if (!resolveImageFile(qstr(e.imagelargeurl)).isEmpty()) {
    ImageOptions o;
    largePicture_ = getImageComponent(qstr(e.imagelargeurl), o, c1);
    v1->addWidget(largePicture_, 1);
  } else {
    v1->addStretch(1);
  }
  grid->addWidget(c1, kThird);
  columns_.push_back(c1);

  // Columns 2 and 3: talent cards and constellation cards, each scrolling by itself when wide.
  const auto cardColumn = [&](const char* title, auto fill) {
    auto* c = new QWidget(content);
    auto* v = new QVBoxLayout(c);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // The key is kept as the literal's pointer, which lives for the whole program, so retranslate
    // can translate it again.
    headings_.emplace_back(heading(translate(title), pageColor_, c), title);
    v->addWidget(headings_.back().first);
    auto* scroll = makeScrollArea(c, {.seeThrough = true});
    scroll->setStyleSheet("QScrollArea { background: transparent; }");
    auto* inner = new QWidget(scroll);
    auto* iv = new QVBoxLayout(inner);
    iv->setContentsMargins(0, 0, 0, 0);
    iv->setSpacing(4);
    fill(inner, iv);
    iv->addStretch(1);
    scroll->setWidget(inner);
    inner->setAutoFillBackground(false);  // setWidget turns it on
    v->addWidget(scroll, 1);
    grid->addWidget(c, kThird);
    columns_.push_back(c);
    cardScrolls_.push_back(scroll);
  };
  cardColumn("Talents", [&](QWidget* inner, QVBoxLayout* iv) {
    for (std::size_t i = 0; i < e.talentdata.size(); ++i) {
      const CharacterTalentdata& t = e.talentdata[i];
      auto* card = new WikiCard(talentSpec(t, i, lang), pageColor_, elementColor_, inner);
      // The talent's id is captured rather than its index, so setTalentLevel updates every talent
      // sharing that id.
      connect(card, &WikiCard::levelChanged, this, [this, id = t.id](int level) { setTalentLevel(id, level); });
      iv->addWidget(card);
      talentCards_.push_back(card);
    }
    // An empty talent list shows a no-data line, and talentCards_ stays empty.
    if (e.talentdata.empty()) iv->addWidget(noDataLine(inner, QColor(0, 0, 0, 140)));
  });
  cardColumn("Constellation", [&](QWidget* inner, QVBoxLayout* iv) {
    for (std::size_t i = 0; i < e.constellation.size(); ++i) {
      auto* card = new WikiCard(constellationSpec(e.constellation[i], i, lang), pageColor_, elementColor_, inner);
      iv->addWidget(card);
      constellationCards_.push_back(card);
    }
    if (e.constellation.empty()) iv->addWidget(noDataLine(inner, QColor(0, 0, 0, 140)));
  });

  // The current levels are shown before the content is handed to the frame.
  showTalents();
  showLevel();
  frame_->setContent(content);
}

// talentCards_[i] belongs to talentdata[i] because both were filled in the same order.
void CharacterPage::showTalents() {
  const auto& talents = character_->entity.talentdata;
  const wiki::EntryLanguage lang = currentEntryLanguage();
  for (std::size_t i = 0; i < talentCards_.size(); ++i) {
    const int level = skillLevel(talents[i].id);
    talentCards_[i]->setLevel(level, wiki::multiplierRows(talents[i], level, lang));
  }
}

// The header name changes even while loading; everything after needs the widgets buildContent
// made.
void CharacterPage::retranslate() {
  frame_->setHeaderName(entryName(shown_));
  if (!character_) return;
  elementWord_->setText(translate(qstr(info(character_->elementType).elementKey)));
  weaponWord_->setText(translate(qstr(info(character_->weaponType).key)));
  for (const auto& [label, title] : headings_) label->setText(translate(title));
  const CharacterEntity& e = character_->entity;
  const wiki::EntryLanguage lang = currentEntryLanguage();
  // Relies on talentCards_ and constellationCards_ being no longer than their data vectors, as
  // buildContent leaves them.
  for (std::size_t i = 0; i < talentCards_.size(); ++i) talentCards_[i]->setTexts(talentSpec(e.talentdata[i], i, lang));
  for (std::size_t i = 0; i < constellationCards_.size(); ++i)
    constellationCards_[i]->setTexts(constellationSpec(e.constellation[i], i, lang));
  // levelIndex_ and skillLevels_ are untouched, so redrawing keeps the chosen levels and only
  // changes the language of the rows and labels.
  showTalents();
  showLevel();
}

void CharacterPage::layoutFor(QSize window) {
  // Until buildContent has run, there is nothing to size.
  if (columns_.empty()) return;
  const auto height = wiki::detailColumnHeight(window.width(), window.height());
  // The column width less 20: for example, a 400 px column gives a 380 px minimum row width for
  // the talent cards.
  const int rowWidth = int(wiki::detailColumnWidth(window.width())) - 20;
  setCellHeights(columns_, height);
  for (QScrollArea* s : cardScrolls_) {
    // A non-zero height lets the card lists scroll inside their columns. With 0, inner scrolling
    // is off and the minimum height below makes each scroll area as tall as its cards.
    s->setVerticalScrollBarPolicy(height ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // Narrow: as high as the cards.
    s->setMinimumHeight(height ? 0 : s->widget()->sizeHint().height());
  }
  for (WikiCard* card : talentCards_) card->setRowMinWidth(rowWidth);
  if (largePicture_) {
    // With a column height, the picture's limits are lifted so it takes the stretch; with 0, it is
    // fixed as high as the window is wide.
    if (height) {
      largePicture_->setMinimumSize(0, 0);
      largePicture_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
      largePicture_->setFixedHeight(window.width());
    }
  }
}

void CharacterPage::setLevelIndex(int index) {
  if (!character_) return;
  // The slider's index goes through wiki::levelIndex with the row count before it is stored.
  levelIndex_ = int(wiki::levelIndex(index, character_->entity.leveldata.size()));
  showLevel();
}

void CharacterPage::showLevel() {
  if (!levelRow_) return;
  // levelIndex_ must index a real row here; load and setLevelIndex are the only places that set
  // it.
  const CharacterLeveldata& row = character_->entity.leveldata[std::size_t(levelIndex_)];
  levelRow_->setText(qstr(wiki::levelLabel(row.level)));
  levelRow_->slider()->setValue(levelIndex_);
  stats_->setRows(wiki::statRows(wiki::characterStatRows(), row));
}

void CharacterPage::setTalentLevel(const std::string& talentId, int level) {
  if (!character_) return;
  const auto& talents = character_->entity.talentdata;
  const wiki::EntryLanguage lang = currentEntryLanguage();
  // Talents that share an id share one level.
  for (std::size_t i = 0; i < talents.size(); ++i) {
    if (talents[i].id != talentId) continue;
    // Clamps to 1..maxlevel, with the upper bound at least 1. For example, level 12 with maxlevel
    // 10 gives 10, level 0 gives 1, and maxlevel 0 gives 1.
    const int clamped = std::clamp(level, 1, std::max(1, int(talents[i].maxlevel)));
    skillLevels_[talentId] = clamped;
    talentCards_[i]->setLevel(clamped, wiki::multiplierRows(talents[i], clamped, lang));
  }
}

}  // namespace talmora
