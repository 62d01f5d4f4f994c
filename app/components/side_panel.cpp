/*
 * Builds the drawer's scrolling list of entries, top to bottom, in one vertical layout, and keeps
 * the character rows together with a queue of character details still to read. The constructor
 * fills characters_ from the language-sorted list and queues each supported entry whose detail is
 * not loaded. It then builds the entries and starts loadNextCharacter on a zero-delay timer; the
 * loader reads details in short bursts and enables each row once its detail is in. refresh()
 * compares shape() with the shape recorded at the last build: when they differ, retranslate()
 * tears every entry down and builds anew, otherwise the avatar, switch and title are updated in
 * place. avatar_, cnSwitch_ and cnTile_ point into the current build and are cleared before each
 * rebuild.
 */
#include "components/side_panel.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "calc/global_state.h"
#include "calc/variables.h"
#include "platform/app_settings.h"
#include "platform/theme.h"
#include "platform/translator.h"
#include "platform/link_launch.h"
#include "platform/dismiss_cover.h"
#include "record/user_actions.h"
#include "services/build_application.h"
#include "services/navigation.h"
#include "widgets/avatar_ring.h"
#include "widgets/glyph_icon.h"
#include "widgets/image_view.h"
#include "widgets/list_tile.h"
#include "widgets/scroll_area.h"
#include "widgets/paint/text_style.h"
#include "widgets/toggle_switch.h"

namespace talmora {

namespace {

// A heading's rule: 1 high, the theme's primary colour half seen, following the colours
// shown as the switch and the avatar ring do.
class HeadingRule : public QWidget {
public:
  // The rule reads its colour only when painting, so connecting the shown-colours signal to
  // update() is enough to follow a theme change; qOverload<> picks the no-argument update() among
  // QWidget's overloads.
  explicit HeadingRule(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("headingRule"));
    setFixedHeight(1);
    connect(&ThemeSwitcher::instance(), &ThemeSwitcher::shownColorsChanged, this, qOverload<>(&QWidget::update));
  }
  // Taken fresh from the theme switcher on every call, with the alpha set to 0.5 over the primary
  // colour.
  static QColor color() {
    QColor c = ThemeSwitcher::instance().shownColors().primary;
    c.setAlphaF(0.5f);
    return c;
  }

protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), color()); }
};

}  // namespace

// The scroll area holds one content widget whose layout list_ receives every entry in build()
// order; that order is what entryNames() reports.
SidePanel::SidePanel(QWidget* parent) : QWidget(parent) {
  setObjectName("sidePanel");
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  scroll_ = makeScrollArea(this);
  auto* content = new QWidget(scroll_);
  content->setObjectName("sidePanelContent");
  list_ = new QVBoxLayout(content);
  list_->setContentsMargins(0, 0, 0, 0);
  list_->setSpacing(0);
  scroll_->setWidget(content);
  outer->addWidget(scroll_);

  // Each row starts with a null widget pointer; build() fills it only for the entries it shows.
  for (const auto& entry : sortedCharacterList(Translator::instance().languageCode())) {
    characters_.push_back({entry, nullptr});
    // Only supported entries whose detail is not yet loaded are queued; the others are either
    // enabled at once or never enabled.
    if (!entry.detailLoaded && entry.supported) pendingLoads_.push_back(entry.id);
  }
  build();
  // A language entry's own tap switches the language: the list is built anew after it.
  // Hidden, it waits for refresh() at the next opening.
  connect(
      &Translator::instance(), &Translator::localeChanged, this,
      [this] {
        // While hidden, nothing runs here: the new language differs from the first field of
        // builtShape_, so the next refresh() rebuilds.
        if (isVisible()) retranslate();
      },
      Qt::QueuedConnection);
  // Detail loads run one per event-loop turn, so the drawer shows at once.
  if (!pendingLoads_.empty()) QTimer::singleShot(0, this, &SidePanel::loadNextCharacter);
}

// Returns a new 24 by 24 label holding the glyph's pixmap; addEntry hands it to the tile as its
// leading widget.
QWidget* SidePanel::glyphLeading(int glyph) {
  auto* l = new QLabel;
  l->setPixmap(glyphIcon(static_cast<Glyph>(glyph), QColor(0, 0, 0, 138)).pixmap(24, 24));
  l->setFixedSize(24, 24);
  return l;
}

// Appends a ListTile named `name` to list_. A null subtitle means no subtitle line, while an empty
// but non-null one is still set. An empty colour string gives a default-constructed QColor, and an
// empty onTap leaves the tile unconnected.
QWidget* SidePanel::addEntry(const QString& name, QWidget* leading, const QString& title, const QString& subtitle,
                             const QString& subtitleColor, std::function<void()> onTap) {
  auto* tile = new ListTile(this);
  tile->setObjectName(name);
  if (leading) tile->setLeading(leading);
  tile->setTitle(title);
  if (!subtitle.isNull()) tile->setSubtitle(subtitle, subtitleColor.isEmpty() ? QColor() : QColor(subtitleColor));
  if (onTap) connect(tile, &ListTile::clicked, this, std::move(onTap));
  list_->addWidget(tile);
  return tile;
}

// Adds two entries, the divider named name + "_divider" holding the rule and then the translated
// label named name, so entryNames() lists both.
void SidePanel::addHeading(const QString& name, const QString& text) {
  auto* divider = new QWidget(this);
  divider->setObjectName(name + "_divider");
  auto* dl = new QVBoxLayout(divider);
  dl->setContentsMargins(20, 5, 20, 2);
  dl->addWidget(new HeadingRule(divider));
  list_->addWidget(divider);
  auto* label = new QLabel(translate(text), this);
  label->setObjectName(name);
  label->setContentsMargins(22, 0, 22, 5);
  QFont f = label->font();
  f.setPixelSize(14);
  f.setWeight(QFont::Medium);
  label->setFont(f);
  list_->addWidget(label);
}

// Called on an empty list_. The shape recorded here is what refresh() later compares against to
// decide whether a rebuild is needed.
void SidePanel::build() {
  const Values& v = vals();
  builtShape_ = shape();
  const bool hasEmergency = !v.emergencyNotice.empty();
  // 1. Avatar.
  auto* avatarRow = new QWidget(this);
  avatarRow->setObjectName("avatar");
  auto* ar = new QHBoxLayout(avatarRow);
  ar->setContentsMargins(0, 0, 0, 0);
  auto* ring = new AvatarRing(avatarRow);
  // avatar_ must be set before showAvatar(), which returns at once while avatar_ is null.
  avatar_ = ring->image();
  showAvatar(v.currentcharacter);
  ar->addWidget(ring, 0, Qt::AlignLeft);
  list_->addWidget(avatarRow);

  // Captures by reference and is only called within build(). The notifications entry goes second
  // when an emergency notice exists, carrying the notice as its subtitle, and last without a
  // subtitle otherwise.
  auto notifications = [&](const QString& subtitle) {
    addEntry("notifications", glyphLeading(int(Glyph::notifications)), translate("Notifications"), subtitle, "#F44336",
             [this] { showNotificationPopup(); });
  };
  // 2.
  if (hasEmergency) notifications(qstr(v.emergencyNotice));
  // 3. Website.
  {
    QString sub;
    QString color;
    if (v.hasNewVersion) {
      sub = translate("New version ") + qstr(v.serverVersion) + translate(" is available,please update");
      color = "#F44336";
    } else {
      sub = translate("This is the latest version");
    }
    // The website address is passed through translate(), so a translation can give each language
    // its own link.
    addEntry("website", glyphLeading(int(Glyph::web)), translate("Official Website"), sub, color,
             [this] { openLinkOrReport(this, translate(AppSettings::instance().website())); });
  }
  // 4. Videos, in the Chinese interface only.
  if (translate("Recommended Video") == QString::fromUtf8("推荐视频&专栏")) {
    addEntry("video", glyphLeading(int(Glyph::movie)), translate("Recommended Video"), QString(), QString(),
             [this] { openPage(this, PageId::video); });
  }
  // 5, 6.
  addEntry("vozazAzed", glyphLeading(int(Glyph::trophy)), translate("Vozaz Azed"), QString(), QString(),
           [this] { openPage(this, PageId::vozazAzed); });
  addEntry("toolbox", glyphLeading(int(Glyph::toolbox)), translate("Talmora toolbox"), QString(), QString(),
           [this] { openPage(this, PageId::website); });
  // 7. Data source.
  {
    // Built by hand rather than through addEntry because it carries a trailing switch; cnSwitch_
    // and cnTile_ keep it reachable for refresh() and setCnMode().
    auto* tile = new ListTile(this);
    tile->setObjectName("dataSource");
    tile->setLeading(glyphLeading(int(Glyph::source)));
    cnSwitch_ = new ToggleSwitch;
    cnSwitch_->setObjectName("cnSwitch");
    cnSwitch_->setChecked(GlobalState::instance().cnMode());
    tile->setTrailing(cnSwitch_);
    cnTile_ = tile;
    tile->setTitle(dataSourceTitle());
    // A tap on the tile toggles the switch, and the switch's toggled signal is the one path into
    // setCnMode().
    connect(cnSwitch_, &QAbstractButton::toggled, this, [this](bool on) { setCnMode(on); });
    connect(tile, &ListTile::clicked, cnSwitch_, [this] { cnSwitch_->toggle(); });
    list_->addWidget(tile);
  }
  // 8, 9. Characters.
  addHeading("heading_character", "character");
  const QString lang = Translator::instance().languageCode();
  for (auto& row : characters_) {
    // Spoiler entries are skipped unless spoiler mode is on; their row pointer stays null, so
    // shownCharacters() leaves them out.
    if (row.entry.spoiler && !v.spoilerMode) continue;
    auto* image = new ImageView;
    image->setImageSize(40);
    image->setSource(row.entry.imageUrl);
    image->setNameTile(QString(), characterTileColor(row.entry.id));
    // The id is copied into the tap handler so the handler does not depend on the row vector,
    // which retranslate() clears.
    const std::string id = row.entry.id;
    row.row = addEntry(qstr("character_" + id), image, row.entry.name, QString(), QString(),
                       [this, id] { selectCharacter(id); });
    // A row stays disabled until its detail is loaded; updateCharacterRow() or refresh() enables
    // it later.
    row.row->setEnabled(row.entry.detailLoaded);
  }
  // 10, 11. Languages: the labels stay untranslated.
  addHeading("heading_Languages", "Languages");
  const std::pair<const char*, const char*> langs[] = {{"English", "en"}, {"简体中文", "zh_CN"}, {"日本語", "ja"}};
  for (const auto& [label, locale] : langs) {
    const QString loc = QString::fromLatin1(locale);
    // Setting the locale emits localeChanged, whose queued handler rebuilds the list while the
    // panel is visible.
    addEntry("lang_" + loc, glyphLeading(int(Glyph::language)), QString::fromUtf8(label), QString(), QString(),
             [loc] { Translator::instance().setLocale(loc); });
  }
  // 12 - 14.
  addHeading("heading_Settings", "Settings");
  addEntry("secondGameTool", glyphLeading(int(Glyph::appShortcut)), translate("Quessa Dirarire for Vorhal: Skelline"),
           QString(), QString(),
           [this] { openLinkOrReport(this, translate(AppSettings::instance().secondGameTool())); });
  addEntry("sponsor", glyphLeading(int(Glyph::coffee)), translate("Buy Me a Coffee"), QString(), QString(),
           [this] { openPage(this, PageId::donate); });
  // 15.
  if (!hasEmergency) notifications(QString());
  // The trailing stretch keeps the entries packed at the top; entryNames() skips it because it has
  // no widget.
  list_->addStretch(1);
}

// characters_ is refilled without touching pendingLoads_; ids already queued stay queued, and
// refresh() queues any others that are missing.
void SidePanel::retranslate() {
  // Names, their order and the language-bound entries all follow the language.
  characters_.clear();
  for (const auto& entry : sortedCharacterList(Translator::instance().languageCode()))
    characters_.push_back({entry, nullptr});
  // Empties the layout item by item until takeAt(0) returns null. Widgets are hidden at once but
  // deleted later, so a tile whose own tap led here is not destroyed inside its signal; the
  // stretch item has no widget and is only deleted.
  while (QLayoutItem* item = list_->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  // The old widgets are only queued for deletion, so these pointers are cleared until build() sets
  // them again.
  avatar_ = nullptr;
  cnSwitch_ = nullptr;
  cnTile_ = nullptr;
  build();
}

// Four fields: the language, the emergency notice, the server version only while a new version
// exists, and a spoiler flag. For example, {"en", "", "", ""} becomes {"en", "", "", "spoilers"}
// once spoiler mode is turned on, and refresh() then rebuilds.
QStringList SidePanel::shape() const {
  const Values& v = vals();
  return {Translator::instance().languageCode(), qstr(v.emergencyNotice),
          v.hasNewVersion ? qstr(v.serverVersion) : QString(), v.spoilerMode ? "spoilers" : ""};
}

void SidePanel::refresh() {
  if (shape() != builtShape_) {
    retranslate();
  } else {
    if (vals().currentcharacter != avatarShown_) showAvatar(vals().currentcharacter);
    if (cnSwitch_) {
      // Blocks toggled, so syncing the switch to the global mode does not call setCnMode() and
      // setDataSource() again.
      const QSignalBlocker quiet(cnSwitch_);
      cnSwitch_->setChecked(GlobalState::instance().cnMode());
    }
    if (cnTile_) cnTile_->setTitle(dataSourceTitle());
  }
  // Details read elsewhere since, and those still to read, as a fresh panel would.
  const bool loading = !pendingLoads_.empty();
  for (auto& row : characters_) {
    // Detail state is read again for every row, since details may have been loaded elsewhere since
    // the last build.
    row.entry.detailLoaded = characterDetailLoaded(row.entry.id);
    if (row.row) row.row->setEnabled(row.entry.detailLoaded);
    if (!row.entry.detailLoaded && row.entry.supported &&
        std::find(pendingLoads_.begin(), pendingLoads_.end(), row.entry.id) == pendingLoads_.end())
      pendingLoads_.push_back(row.entry.id);
  }
  if (!loading && !pendingLoads_.empty()) QTimer::singleShot(0, this, &SidePanel::loadNextCharacter);
  // Each opening starts scrolled to the top.
  scroll_->verticalScrollBar()->setValue(0);
}

// Items without a widget, such as the stretch, are left out.
QStringList SidePanel::entryNames() const {
  QStringList names;
  for (int i = 0; i < list_->count(); ++i) {
    if (QWidget* w = list_->itemAt(i)->widget()) names << w->objectName();
  }
  return names;
}

std::vector<std::string> SidePanel::shownCharacters() const {
  std::vector<std::string> ids;
  for (const auto& row : characters_) {
    if (row.row) ids.push_back(row.entry.id);
  }
  return ids;
}

// Looks at the first row with the id; false when no row has it or the row is not shown.
bool SidePanel::characterEnabled(const std::string& id) const {
  for (const auto& row : characters_) {
    if (row.entry.id == id) return row.row && row.row->isEnabled();
  }
  return false;
}

// Takes ids in queue order. The time check comes before each load, so each turn loads at least one
// entry and a single slow load can overrun the 10 ms. An id is removed before it loads, so a
// failed load is not retried until refresh() queues it again.
void SidePanel::loadNextCharacter() {
  // Loads for about 10 ms per turn, so the drawer stays responsive.
  QElapsedTimer budget;
  budget.start();
  while (!pendingLoads_.empty() && budget.elapsed() < 10) {
    const std::string id = pendingLoads_.front();
    pendingLoads_.erase(pendingLoads_.begin());
    if (loadCharacterDetail(id)) updateCharacterRow(id);
  }
  if (!pendingLoads_.empty()) QTimer::singleShot(0, this, &SidePanel::loadNextCharacter);
}

// Marks every row with the id as loaded; a row hidden as a spoiler has no widget, but its entry is
// still marked.
void SidePanel::updateCharacterRow(const std::string& id) {
  for (auto& row : characters_) {
    if (row.entry.id != id) continue;
    row.entry.detailLoaded = true;
    if (row.row) row.row->setEnabled(true);
  }
}

// The avatar changes at once and is recorded in avatarShown_, so the next refresh() does not set
// it again.
void SidePanel::selectCharacter(const std::string& id) {
  talmora::selectCharacter(id, userActionHooks());
  showAvatar(id);
}

// Does nothing during a rebuild while avatar_ is null. It records the id so that refresh() can
// tell whether the current character has changed.
void SidePanel::showAvatar(const std::string& id) {
  if (!avatar_) return;
  avatarShown_ = id;
  avatar_->setSource(characterImageUrl(id));
  avatar_->setNameTile(characterDisplayName(id, Translator::instance().languageCode()), characterTileColor(id));
}

// When called from the switch, the switch already matches and is left alone. When called directly,
// it moves the switch, whose toggled signal calls this once more; on that call the check stops the
// loop. The title is read after setDataSource(), from the global state.
void SidePanel::setCnMode(bool on) {
  setDataSource(on);
  if (cnSwitch_ && cnSwitch_->isChecked() != on) cnSwitch_->setChecked(on);
  if (cnTile_) cnTile_->setTitle(dataSourceTitle());
}

QString SidePanel::dataSourceTitle() const {
  return GlobalState::instance().cnMode() ? translate("Datasource:China") : translate("Datasource:International");
}

// The dialog is parented to the window and deletes itself on close. The text saying there are no
// notifications appears only when both the emergency notice and the history are empty.
void SidePanel::showNotificationPopup() {
  const Values& v = vals();
  const ThemeColors& t = ThemeSwitcher::instance().colors();
  auto* dlg = new QDialog(window());
  dlg->setObjectName("notificationsDialog");
  dlg->setAttribute(Qt::WA_DeleteOnClose);
  dlg->setWindowTitle(translate("Notifications"));
  auto* col = new QVBoxLayout(dlg);
  col->setContentsMargins(8, 8, 8, 8);
  auto* titleRow = new QHBoxLayout();
  auto* title = new QLabel(translate("Notifications"), dlg);
  QFont tf = title->font();
  tf.setPixelSize(20);
  title->setFont(tf);
  titleRow->addWidget(title, 1);
  // The window frame may have no close button of its own.
  auto* close = new QToolButton(dlg);
  close->setObjectName("closeButton");
  close->setText(QStringLiteral("×"));
  close->setToolTip(translate("Close"));
  close->setAccessibleName(translate("Close"));
  close->setCursor(Qt::PointingHandCursor);
  close->setStyleSheet(QStringLiteral("QToolButton { border: none; font-size: 22px; color: #555; }"));
  QObject::connect(close, &QToolButton::clicked, dlg, &QDialog::reject);
  titleRow->addWidget(close, 0, Qt::AlignTop);
  col->addLayout(titleRow);
  if (!v.emergencyNotice.empty()) {
    auto* box = new QLabel(qstr(v.emergencyNotice), dlg);
    box->setObjectName("emergencyBox");
    box->setAlignment(Qt::AlignCenter);
    box->setWordWrap(true);
    box->setFixedHeight(50);
    box->setStyleSheet(
        QStringLiteral("background: %1; color: %2; font-weight: bold;").arg(t.primary.name(), t.onPrimary.name()));
    col->addWidget(box);
  }
  if (v.historyNotice.empty()) {
    if (v.emergencyNotice.empty()) {
      auto* none = new QLabel(translate("There are no notifications"), dlg);
      none->setObjectName("emptyNotice");
      none->setAlignment(Qt::AlignCenter);
      none->setMinimumHeight(60);
      none->setStyleSheet("color: #757575;");
      col->addWidget(none);
    }
  } else {
    // The history text word-wraps inside a fixed 100-pixel-high scroll area, with a horizontal bar
    // only when needed.
    auto* historyScroll = makeScrollArea(dlg, {.horizontal = Qt::ScrollBarAsNeeded});
    historyScroll->setObjectName("historyBox");
    historyScroll->setFixedHeight(100);
    historyScroll->setStyleSheet(
        "QScrollArea#historyBox { background: white; border-bottom-left-radius: 10px; "
        "border-bottom-right-radius: 10px; }");
    auto* history = new QLabel(qstr(v.historyNotice));
    history->setWordWrap(true);
    makeSelectable(history);
    history->setContentsMargins(8, 8, 8, 8);
    history->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    historyScroll->setWidget(history);
    col->addWidget(historyScroll);
  }
  col->addSpacing(10);
  // The width is fixed at 360, and the height comes from the size hint of the contents laid out
  // above.
  dlg->resize(360, dlg->sizeHint().height());
  DismissCover::open(dlg);
}

}  // namespace talmora
