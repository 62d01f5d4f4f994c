/*
 * Builds the footer cell of the main frame: four action buttons and two scale sliders, all placed
 * in one right-aligned flow layout that wraps. The buttons call share, import, paste and save.
 * Sharing goes through a BuildShare object, whose link opens a ShareLinkDialog, and its finished
 * signal is passed on. refresh() runs on state, shown-colour and locale changes. It always updates
 * the sliders, but restyles the buttons only when the translation tables or primary colour have
 * changed. Saving appends the exported build to the stored list, trimmed by withSavedBuild().
 */
#include "components/footer_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "calc/global_state.h"
#include "calc/variables.h"
#include "catalogue/logging.h"
#include "platform/app_settings.h"
#include "platform/dismiss_cover.h"
#include "platform/message_bar.h"
#include "platform/preferences.h"
#include "platform/theme.h"
#include "platform/translator.h"
#include "record/build_record.h"
#include "record/user_actions.h"
#include "services/build_share.h"
#include "services/paste_build.h"
#include "services/state_bridge.h"
#include "services/state_slider_row.h"
#include "widgets/flow_layout.h"
#include "widgets/glyph_button.h"
#include "widgets/stop_slider.h"

namespace talmora {

namespace {

// How long the "build is saved" confirmation stays.
constexpr std::chrono::seconds kSavedMessageDuration{10};

// The stat and damage bar scales: a title beside a slider that takes the rest of the box.
constexpr SliderRowLook kScaleLook{
    .textPx = 15, .selectable = true, .valueInText = false, .textWidth = 0, .fixedSliderWidth = false};

// The order here sets scales_: index 0 is the stat scale and index 1 the damage scale, as the
// accessors expect.
std::array<SliderRowDef, 2> scaleDefs() {
  return {{
      stateSliderRow("Stat scale", stateField::statScale, 9),
      stateSliderRow("Dmg scale", stateField::dmgScale, 9),
  }};
}

}  // namespace

// Index 0 is never removed; the entry at index 1 gives way instead. With 101 items, one is removed
// and one is appended, giving 101 again. With 100 items, nothing is removed and the list grows to
// 101. So the list settles at kMaxSavedBuilds + 1 entries.
QStringList withSavedBuild(QStringList items, const QString& record) {
  if (items.size() > kMaxSavedBuilds) items.removeAt(1);
  items.append(record);
  return items;
}

FooterPanel::FooterPanel(std::function<void()> onImportUid, QWidget* parent)
    : QWidget(parent), onImportUid_(std::move(onImportUid)) {
  setObjectName(QStringLiteral("footerPanel"));
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  col->addSpacing(10);
  auto* row = new QWidget(this);
  auto* flow = new FlowLayout(row, 10, 10, FlowLayout::LineAlign::right);

  share_ = glyphButton(Glyph::share, "Share Build", row);
  import_ = glyphButton(Glyph::list, "Import from uid", row);
  paste_ = glyphButton(Glyph::paste, "Paste Build", row);
  save_ = glyphButton(Glyph::save, "Save Build", row);
  share_->setObjectName(QStringLiteral("shareBuild"));
  import_->setObjectName(QStringLiteral("importFromUid"));
  paste_->setObjectName(QStringLiteral("pasteBuild"));
  save_->setObjectName(QStringLiteral("saveBuild"));
  // The buttons come first in the flow, so they come before the scale boxes on each line.
  for (FilledButton* b : {share_, import_, paste_, save_}) flow->addWidget(b);
  for (SliderRowDef& def : scaleDefs()) flow->addWidget(scaleBox(std::move(def)));
  col->addWidget(row);

  sharing_ = new BuildShare(this);
  connect(sharing_, &BuildShare::linkReady, this, &FooterPanel::showLink);
  connect(sharing_, &BuildShare::finished, this, &FooterPanel::shareFinished);
  connect(share_, &QPushButton::clicked, this, &FooterPanel::shareBuild);
  connect(import_, &QPushButton::clicked, this, [this] {
    if (onImportUid_) onImportUid_();
  });
  connect(paste_, &QPushButton::clicked, this, &FooterPanel::pasteBuild);
  connect(save_, &QPushButton::clicked, this, &FooterPanel::saveBuild);
  connect(&StateBridge::instance(), &StateBridge::stateChanged, this, &FooterPanel::refresh);
  connect(&ThemeSwitcher::instance(), &ThemeSwitcher::shownColorsChanged, this, &FooterPanel::refresh);
  connect(&Translator::instance(), &Translator::localeChanged, this, &FooterPanel::refresh);
  refresh();
}

QWidget* FooterPanel::scaleBox(SliderRowDef def) {
  auto* box = new QWidget(this);
  box->setFixedWidth(300);
  auto* lay = new QHBoxLayout(box);
  lay->setContentsMargins(0, 0, 0, 0);
  const char* key = def.key;
  // The row is kept in scales_ so that refresh() can read the state into its slider.
  SliderRow& row = scales_.emplace_back(std::move(def), kScaleLook, box);
  row.text()->setObjectName(QString::fromLatin1(key));
  row.slider()->setActiveColor(shades::grey().main());
  row.slider()->setInactiveColor(QColor(0xEE, 0xEE, 0xEE));  // grey shade 200
  lay->addWidget(row.text());
  lay->addWidget(row.slider(), 1);
  return box;
}

void FooterPanel::refresh() {
  for (SliderRow& row : scales_) row.refresh();
  const Shown now{Translator::tablesStamp(), ThemeSwitcher::instance().shownColors().primary};
  // Skips the relabel and restyle when neither the translation tables nor the primary colour
  // changed since the last call. The first call always applies, because shown_ starts empty.
  if (shown_ == now) return;
  shown_ = now;
  share_->setText(translate("Share Build"));
  import_->setText(translate("Import from uid"));
  paste_->setText(translate("Paste Build"));
  save_->setText(translate("Save Build"));
  for (FilledButton* b : {share_, import_, paste_, save_}) styleGlyphButton(b);
}

void FooterPanel::showError(const QString& reason) {
  showMessage(this, translate("Error: ") + reason, MessageKind::error);
}

void FooterPanel::shareBuild() { sharing_->share(); }

void FooterPanel::showLink(const QString& link) {
  if (linkDialog_) linkDialog_->close();
  linkDialog_ = new ShareLinkDialog(link, window());
  linkDialog_->setAttribute(Qt::WA_DeleteOnClose);
  DismissCover::open(linkDialog_);
}

void FooterPanel::pasteBuild() {
  // The access code switches the hidden mode on and is not read as a build.
  const auto accessCode = [this](const QString& text) {
    const QString code = AppSettings::instance().accessCode();
    if (code.isEmpty() || text != code) return false;
    enableSpoilerMode();
    showMessage(this, translate("Unreleased Content Mode Activated"), MessageKind::confirm);
    return true;
  };
  // Refreshes after any outcome other than empty, since a pasted build or the access code may have
  // changed what the sliders show.
  if (talmora::pasteBuild(this, accessCode) != PasteOutcome::empty) refresh();
}

void FooterPanel::saveBuild() {
  try {
    auto& prefs = Preferences::instance();
    const std::optional<QStringList> items = prefs.storedItems();
    // A stored list that cannot be read is logged and reported, and is not overwritten.
    if (!items) {
      logging::logger().error(unreadableItemsReason());
      showError(translate(unreadableItemsReason()));
      return;
    }
    logging::logger().info(QStringLiteral("[%1]").arg(items->join(QStringLiteral(", "))).toStdString());
    // The new record is the current build's export text, appended after trimming.
    prefs.setItems(withSavedBuild(*items, QString::fromStdString(exportText())));
    showMessage(this, translate("Your build is saved.Please check your saved builds in Vozaz Azed"),
                MessageKind::confirm, kSavedMessageDuration);
  } catch (const std::exception& e) {
    logging::logger().error(e.what());
    showError(QString::fromUtf8(e.what()));
  }
}

}  // namespace talmora
