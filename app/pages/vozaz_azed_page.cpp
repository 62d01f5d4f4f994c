/*
 * Builds a scrolling page with a character drop-down, two server-backed build sections (verified,
 * then shared) and, between them, a strip of builds saved in preferences. Each ServerBuildSection
 * is driven in a fixed order: showBusy when a request starts, then showFailure or showPage from
 * the ContentListClient callback. The page's filter_ is the state shared by all three lists, and
 * every filter change reloads both sections at their current pages and rebuilds the saved strip.
 * Card actions from any strip reach onCardAction, which hands them to the open, copy or delete
 * function.
 */
#include "pages/vozaz_azed_page.h"

#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <chrono>

#include "catalogue/character_info.h"
#include "catalogue/logging.h"
#include "catalogue/managers.h"
#include "pages/content_list_client.h"
#include "platform/link_launch.h"
#include "platform/app_settings.h"
#include "platform/clipboard.h"
#include "platform/message_bar.h"
#include "platform/preferences.h"
#include "platform/translator.h"
#include "platform/wheel_policy.h"
#include "widgets/build_card_view.h"
#include "widgets/lazy_strip.h"
#include "widgets/load_state_view.h"
#include "widgets/pager.h"
#include "widgets/scroll_area.h"

namespace talmora {

namespace {

// A strip slot is a card's width plus its badge room plus 10 pixels of gap.
constexpr int kSlotWidth = kBuildCardWidth + BuildCardView::kBadgeRoom + 10;
// How long the copied confirmation stays on screen.
constexpr std::chrono::seconds kCopiedDuration{4};

// The label shows the translated text but takes the untranslated text as its object name, so the
// name stays the same in every interface language.
QLabel* heading(const char* text, QWidget* parent) {
  auto* l = new QLabel(translate(text), parent);
  l->setObjectName(QString::fromLatin1(text));
  QFont f = l->font();
  f.setPixelSize(20);
  f.setWeight(QFont::Medium);
  l->setFont(f);
  l->setContentsMargins(16, 16, 16, 8);
  return l;
}

// Converts to std::string for the build readers, reserving once for the whole list.
std::vector<std::string> stdTexts(const QStringList& list) {
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(list.size()));
  for (const QString& t : list) out.push_back(t.toStdString());
  return out;
}

// Any list other than verified is named "shared". The result is the first argument of each request
// and the prefix of a section's object name.
QString sectionName(BuildList list) { return list == BuildList::verified ? "verified" : "shared"; }

// The drop-down's label of a filter entry: "ALL" translated, else the character's name
// in the interface language, or its id when the catalogue lacks it.
QString filterLabel(const std::string& id) {
  if (id == "ALL") return translate("ALL");
  const CharacterPtr c = CharacterManager::findCharacter(id);
  // A missing catalogue entry or an empty name falls back to the raw id, so an unknown character
  // still gets a readable entry.
  const std::string name = c ? c->getName(Translator::instance().languageCode().toStdString()) : std::string();
  return name.empty() ? qstr(id) : qstr(name);
}

// The lambda reads view->model() at click time rather than copying the model in. The connection is
// made against receiver, so Qt drops it once receiver or the view is destroyed.
BuildCardView* cardView(const BuildCardModel& model, QWidget* parent, QObject* receiver,
                        std::function<void(const BuildCardModel&, CardAction)> act) {
  auto* view = new BuildCardView(model, parent);
  QObject::connect(view, &BuildCardView::actionTriggered, receiver,
                   [view, act = std::move(act)](CardAction a) { act(view->model(), a); });
  return view;
}

}  // namespace

// ---- ServerBuildSection ------------------------------------------------------------

ServerBuildSection::ServerBuildSection(BuildList list, BuildCardKind kind, QWidget* parent)
    : QWidget(parent), list_(list), kind_(kind) {
  // Gives "verifiedSection" or "sharedSection".
  setObjectName(sectionName(list) + "Section");
  // The strip's height depends on the card kind, so verified and shared strips may differ.
  const int height = buildCardSpec(kind).stripHeight;
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(4);
  stack_ = new QStackedWidget(this);
  state_ = new LoadStateView(stack_);
  strip_ = new LazyStrip(kSlotWidth, height, stack_);
  stack_->addWidget(state_);
  stack_->addWidget(strip_);
  // The stack is pinned to the strip's height, so switching to the spinner or a failure keeps the
  // section the same size.
  stack_->setFixedHeight(strip_->height());
  col->addWidget(stack_);
  note_ = new QLabel(this);
  note_->setObjectName(QStringLiteral("unreadableNote"));
  note_->setContentsMargins(16, 0, 16, 0);
  note_->setStyleSheet(QStringLiteral("color: rgba(0,0,0,150);"));
  note_->hide();
  col->addWidget(note_);
  pager_ = new Pager(this);
  col->addWidget(pager_, 0, Qt::AlignHCenter);
}

bool ServerBuildSection::showsList() const { return stack_->currentWidget() == strip_; }

// The note is hidden so an unreadable count from the previous page does not stay under the
// spinner.
void ServerBuildSection::showBusy() {
  note_->hide();
  state_->showBusy();
  stack_->setCurrentWidget(state_);
}

void ServerBuildSection::showFailure(const QString& reason) {
  note_->hide();
  state_->showFailure(reason);
  stack_->setCurrentWidget(state_);
}

void ServerBuildSection::showPage(const BuildPage& page) {
  pager_->setPageCount(page.pageCount);
  cards_.clear();
  for (const DBuild& b : page.builds)
    if (auto card = serverCard(kind_, b)) cards_.push_back(std::move(*card));
  // The factory reads cards_ by slot. cards_ is filled completely before setSlots, and it is
  // replaced only by the next showPage, which resets the slots as well.
  strip_->setSlots(
      static_cast<int>(cards_.size()),
      [this](int slot, QWidget* parent) -> QWidget* {
        return cardView(cards_[static_cast<std::size_t>(slot)], parent, this,
                        [this](const BuildCardModel& c, CardAction a) { emit cardAction(c, a); });
      },
      true);
  // Wording follows the count: 1 gives "1 build could not be read", 3 gives "3 builds could not be
  // read", and 0 hides the note.
  if (page.unreadable > 0) {
    note_->setText(page.unreadable == 1 ? translate("1 build could not be read")
                                        : translate("%1 builds could not be read").arg(page.unreadable));
    note_->show();
  } else {
    note_->hide();
  }
  stack_->setCurrentWidget(strip_);
}

// ---- VozazAzedPage -----------------------------------------------------------------

VozazAzedPage::VozazAzedPage(QWidget* parent) : QWidget(parent), client_(new ContentListClient(this)) {
  setObjectName(QStringLiteral("vozazAzedPage"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = makeScrollArea(this);
  auto* content = new QWidget(scroll);
  auto* col = new QVBoxLayout(content);
  col->setContentsMargins(0, 0, 0, 16);
  col->setSpacing(0);
  // Keeps the sections stacked at the top when the content is shorter than the viewport.
  col->setAlignment(Qt::AlignTop);
  scroll->setWidget(content);
  outer->addWidget(scroll);

  // Filter bar.
  auto* bar = new QWidget(content);
  bar->setFixedHeight(40);
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(0, 0, 0, 0);
  filterBox_ = new QComboBox(bar);
  filterBox_->setObjectName(QStringLiteral("characterFilter"));
  takeWheelOnlyWhenFocused(filterBox_);
  // "ALL" comes first, then one entry per characterInfoTable row. Each entry carries its id as
  // item data, and the selection handler reads that data back.
  filterBox_->addItem(filterLabel("ALL"), QStringLiteral("ALL"));
  for (const auto& [id, info] : characterInfoTable())
    filterBox_->addItem(filterLabel(std::string(id)), qstr(std::string(id)));
  barRow->addWidget(filterBox_, 0, Qt::AlignCenter);
  col->addWidget(bar);
  // activated fires on user choice only, including re-choosing the current entry, which still
  // reloads everything.
  connect(filterBox_, &QComboBox::activated, this,
          [this](int index) { setCharacterFilter(filterBox_->itemData(index).toString()); });

  col->addWidget(heading("See verified builds", content));
  verified_ = new ServerBuildSection(BuildList::verified, BuildCardKind::verified, content);
  col->addWidget(verified_);

  // A plain widget with a heading and a strip. It is hidden whenever the filter leaves no saved
  // slot.
  savedSection_ = new QWidget(content);
  savedSection_->setObjectName(QStringLiteral("savedSection"));
  auto* savedCol = new QVBoxLayout(savedSection_);
  savedCol->setContentsMargins(0, 0, 0, 0);
  savedCol->addWidget(heading("See Your Saved builds", savedSection_));
  savedStrip_ = new LazyStrip(kSlotWidth, buildCardSpec(BuildCardKind::saved).stripHeight, savedSection_);
  savedCol->addWidget(savedStrip_);
  col->addWidget(savedSection_);

  col->addWidget(heading("See how everyone builds their characters", content));
  shared_ = new ServerBuildSection(BuildList::shared, BuildCardKind::shared, content);
  col->addWidget(shared_);

  // Both the pager and Retry reload the same section, at whatever page its pager now holds.
  for (ServerBuildSection* s : {verified_, shared_}) {
    connect(s, &ServerBuildSection::cardAction, this, &VozazAzedPage::onCardAction);
    connect(s->pager(), &Pager::pageRequested, this, [this, s] { load(s); });
    connect(s->loadState(), &LoadStateView::retryClicked, this, [this, s] { load(s); });
  }
  // The two server requests are not awaited; each section fills in when its own answer arrives.
  // The saved strip is built synchronously in between.
  load(verified_);
  loadSaved();
  load(shared_);
}

void VozazAzedPage::setCharacterFilter(const QString& filter) {
  filter_ = filter;
  // An unknown filter leaves the drop-down as it is but still becomes filter_ and is sent with
  // every request.
  const int index = filterBox_->findData(filter);
  if (index >= 0) filterBox_->setCurrentIndex(index);
  // Pages stay as they are; every list is asked again.
  load(verified_);
  loadSaved();
  load(shared_);
}

void VozazAzedPage::load(ServerBuildSection* section) {
  section->showBusy();
  // The request path is made from the list, the pager's current page and the filter text.
  const std::string path = buildListPath(section->list(), section->pager()->page(), filter_.toStdString());
  client_->request(sectionName(section->list()), qstr(path), [section](const ContentListResult& r) {
    // A failed request shows its reason with the view's Retry. A good one is read into a
    // BuildPage, which updates the pager count too.
    if (!r.ok()) {
      section->showFailure(r.reason);
      return;
    }
    section->showPage(readBuildPage(*r.answer));
  });
}

void VozazAzedPage::loadSaved() {
  const std::optional<QStringList> items = Preferences::instance().storedItems();
  // Unreadable stored items are reported and then treated as an empty list, so the strip is
  // emptied rather than left stale.
  if (!items) reportUnreadableItems();
  const std::vector<std::string> texts = stdTexts(items.value_or(QStringList{}));
  auto& log = logging::logger();
  for (const std::string& t : texts) log.info(t);
  saved_ = readSavedBuilds(texts);
  // savedSlots_ maps each strip slot to an index in saved_, keeping only the entries the filter
  // admits.
  savedSlots_ = savedSlots(saved_, filter_.toStdString());
  if (!items)
    log.info("project snapshot data is: null");
  else if (saved_.empty())
    log.info("project snapshot data is: []");
  // Hiding on zero slots also hides the heading.
  savedSection_->setVisible(!savedSlots_.empty());
  const std::string filter = filter_.toStdString();
  // The filter is copied at load time, so slots built later use the filter this list was made for.
  savedStrip_->setSlots(static_cast<int>(savedSlots_.size()), [this, filter](int slot, QWidget* parent) -> QWidget* {
    const auto card = savedCard(saved_[static_cast<std::size_t>(savedSlots_[static_cast<std::size_t>(slot)])], filter);
    // A null view is returned when savedCard rejects the entry.
    if (!card) return nullptr;
    return cardView(*card, parent, this, [this](const BuildCardModel& c, CardAction a) { onCardAction(c, a); });
  });
}

void VozazAzedPage::onCardAction(const BuildCardModel& card, CardAction action) {
  switch (action) {
    case CardAction::openLink: openLink(card); break;
    case CardAction::copyPanel: copyPanel(card); break;
    case CardAction::deletePanel: deletePanel(card); break;
  }
}

void VozazAzedPage::openLink(const BuildCardModel& card) {
  // The whole prefix (site setting plus "build.html?id=") goes through translate, and the card's
  // id is appended after it.
  const QString prefix = translate(AppSettings::instance().buildSite() + QStringLiteral("build.html?id="));
  openLinkOrReport(this, prefix + qstr(card.id));
}

void VozazAzedPage::copyPanel(const BuildCardModel& card) {
  Clipboard::setText(qstr(card.buildinfo));
  showMessage(this, translate("Copied to your clipboard !"), MessageKind::confirm, kCopiedDuration);
}

void VozazAzedPage::deletePanel(const BuildCardModel& card) {
  auto& prefs = Preferences::instance();
  // The list is read fresh rather than taken from saved_. If it is unreadable, the error is shown
  // and nothing is removed or reloaded.
  const std::optional<QStringList> items = prefs.storedItems();
  if (!items) {
    reportUnreadableItems();
    return;
  }
  // Only the entry the card shows is removed; a list changed meanwhile is left alone.
  if (auto kept = withoutSavedBuild(stdTexts(*items), card.storedIndex, card.buildinfo)) {
    QStringList out;
    for (const std::string& t : *kept) out.append(qstr(t));
    prefs.setItems(out);
  }
  // Deleting a card deletes its view: reload once the click has returned.
  QMetaObject::invokeMethod(this, &VozazAzedPage::loadSaved, Qt::QueuedConnection);
}

void VozazAzedPage::reportUnreadableItems() {
  // The untranslated reason is logged; the message bar shows both parts translated.
  logging::logger().error(unreadableItemsReason());
  showMessage(this, translate("Error: ") + translate(unreadableItemsReason()), MessageKind::error);
}

}  // namespace talmora
