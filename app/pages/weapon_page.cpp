/*
 * Shows one weapon's detail inside a frame. The header appears at once, and the full detail is
 * fetched on the next event-loop turn. Once loaded, buildContent lays out a picture cell and an
 * info cell: name, type badge, stats by level and, for some rarities, a refinement box. Colours
 * taken from the picture then repaint the boxes. The level and refinement rows write levelIndex_
 * and refinement_, which showLevel and showPassive read; retranslate redraws the texts and keeps
 * both values. The content widgets stay null until loading succeeds.
 */
#include "pages/weapon_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "catalogue/logging.h"
#include "pages/wiki_frame.h"
#include "pages/wiki_style.h"
#include "platform/responsive_grid.h"
#include "platform/translator.h"
#include "widgets/display_helpers.h"
#include "widgets/image_view.h"
#include "widgets/stop_slider.h"

namespace talmora {

WeaponPage::WeaponPage(WeaponPtr entry, QWidget* parent)
    : QWidget(parent), entry_(std::move(entry)), id_(entry_ ? entry_->entity.id : std::string()) {
  setObjectName("weaponPage");
  // The catalogue's own entry is preferred for the header; the passed entry is used only when the
  // id is not found.
  const WeaponPtr header = WeaponManager::findWeapon(id_);
  shown_ = header ? header : entry_;
  frame_ = addDetailFrame(this, "weapon", id_, entryName(shown_), entryImage(shown_), true);
  frame_->setLayoutHook([this](QSize w) { layoutFor(w); });
  // Deferred with a zero timer, so loading runs from the event loop after construction has
  // returned.
  QTimer::singleShot(0, this, &WeaponPage::load);
  connect(&Translator::instance(), &Translator::localeChanged, this, &WeaponPage::retranslate);
}

void WeaponPage::retranslate() {
  frame_->setHeaderName(entryName(shown_));
  // Before the detail is in, only the header name follows the language.
  if (!weapon_) return;
  name_->setText(entryName(weapon_));
  typeWord_->setText(translate(qstr(talmora::info(weapon_->weaponType).key)));
  showLevel();
  showPassive();
}

void WeaponPage::load() {
  // When loadDetail returns false, nothing is built. weapon_ is set inside the lambda.
  if (!loadDetail(frame_, "weapon", [this] { weapon_ = WeaponManager::loadFromRemote(entry_); })) return;
  const auto& levels = weapon_->entity.leveldata;
  // Starts at the last level: 7 rows give index 6, and no rows give 0.
  levelIndex_ = levels.empty() ? 0 : int(levels.size()) - 1;
  buildContent();
  // One extraction per opening, after the detail is in.
  extractPageColors(this, weapon_->entity.imageurl,
                    [this](const QColor& dark, const QColor& light) { applyColors(dark, light); });
}

void WeaponPage::buildContent() {
  const WeaponEntity& e = weapon_->entity;
  auto* content = new QWidget();
  auto* grid = new ResponsiveGridLayout(content);

  // The picture cell.
  auto* imageCell = new QWidget(content);
  auto* iv = new QVBoxLayout(imageCell);
  iv->setContentsMargins(50, 140, 50, 40);
  ImageOptions o;
  o.fit = ImageFit::contain;
  o.remote = true;
  picture_ = getImageComponent(qstr(e.imageurl), o, imageCell);
  if (e.imageurl.empty()) {
    // No picture in this catalogue: a modest stand-in, not a cell-sized one.
    picture_->setImageSize(160);
    iv->addWidget(picture_, 1, Qt::AlignCenter);
  } else {
    picture_->setMinimumHeight(200);
    iv->addWidget(picture_, 1);
  }
  // In the last two positions the picture and info spans are 8 and 4, which add up to the 12 used
  // in the first three.
  grid->addWidget(imageCell, GridSpan{12, 12, 12, 8, 8});
  // cells_ collects both cells so layoutFor can give them one height.
  cells_.push_back(imageCell);

  // The info cell.
  auto* info = new QWidget(content);
  auto* v = new QVBoxLayout(info);
  v->setContentsMargins(10, 110, 10, 10);
  v->setSpacing(10);
  name_ = new QLabel(entryName(weapon_), info);
  QFont nf = name_->font();
  nf.setPixelSize(26);
  nf.setBold(true);
  name_->setFont(nf);
  name_->setAlignment(Qt::AlignCenter);
  v->addWidget(name_);

  // dark_ is still black here, before any extraction. The box is kept in boxes_ so applyColors can
  // repaint it.
  auto* typeBox = new GradientBox(dark_, info);
  auto* tr = new QHBoxLayout(typeBox);
  tr->setContentsMargins(10, 8, 10, 8);
  tr->addStretch(1);
  const QString icon = qstr(talmora::info(weapon_->weaponType).icon);
  // The icon is added only when its asset loads; otherwise the word sits alone between the
  // stretches.
  if (!loadAssetPixmap(icon).isNull()) {
    ImageOptions io;
    io.width = 50;
    tr->addWidget(getImageComponent(icon, io, typeBox));
  }
  typeWord_ = new QLabel(translate(qstr(talmora::info(weapon_->weaponType).key)), typeBox);
  typeWord_->setStyleSheet("color: white;");
  tr->addWidget(typeWord_);
  tr->addStretch(1);
  v->addWidget(typeBox);
  boxes_.push_back(typeBox);

  // The stats box may come without a level row. showLevel checks levelRow_ before using it.
  const StatsBox stats = makeStatsBox(info, dark_, e.leveldata.size(), levelIndex_);
  GradientBox* statsBox = stats.box;
  levelRow_ = stats.level;
  stats_ = stats.rows;
  if (levelRow_) connect(levelRow_, &LevelRow::moved, this, &WeaponPage::setLevelIndex);
  v->addWidget(statsBox);
  boxes_.push_back(statsBox);

  if (wiki::weaponHasRefinementBox(e.rarity)) {
    auto* box = new GradientBox(dark_, info);
    box->setObjectName("refinementBox");
    auto* rv = new QVBoxLayout(box);
    rv->setContentsMargins(10, 10, 10, 6);
    passiveName_ = new QLabel(box);
    QFont pf = passiveName_->font();
    pf.setBold(true);
    pf.setPixelSize(18);
    passiveName_->setFont(pf);
    passiveName_->setStyleSheet("color: white;");
    passiveText_ = new QLabel(box);
    passiveText_->setWordWrap(true);
    passiveText_->setStyleSheet("color: white;");
    // The passive text is capped at ten lines of the label's font.
    passiveText_->setMaximumHeight(passiveText_->fontMetrics().lineSpacing() * 10);
    passiveFigures_ = new QLabel(box);
    passiveFigures_->setObjectName("passiveFigures");
    passiveFigures_->setTextFormat(Qt::RichText);
    passiveFigures_->setStyleSheet("color: white;");
    passiveMissing_ = noDataLine(box);
    box->keepReadable(passiveMissing_, kMutedWhite);
    refinementRow_ = new LevelRow(box);
    refinementRow_->layout()->setContentsMargins(0, 4, 0, 0);
    // The range is 1 to 5, starting at refinement_, so a retranslate or rebuild keeps the chosen
    // refinement.
    refinementRow_->setRange(1, 5, refinement_);
    connect(refinementRow_, &LevelRow::moved, this, &WeaponPage::setRefinement);
    rv->addWidget(passiveName_);
    rv->addWidget(passiveText_);
    rv->addWidget(passiveFigures_);
    rv->addWidget(passiveMissing_);
    rv->addWidget(refinementRow_);
    v->addWidget(box);
    boxes_.push_back(box);
    refinementBox_ = box;
  }
  v->addStretch(1);
  grid->addWidget(info, GridSpan{12, 12, 12, 4, 4});
  cells_.push_back(info);
  // These run only once every widget they write into exists.
  showLevel();
  showPassive();
  // Gives the newly built boxes the page's current colours.
  applyColors(dark_, light_);
  frame_->setContent(content);
}

void WeaponPage::layoutFor(QSize window) {
  const auto height = wiki::detailColumnHeight(window.width(), window.height());
  setCellHeights(cells_, height);
}

void WeaponPage::applyColors(const QColor& dark, const QColor& light) {
  dark_ = dark;
  light_ = light;
  applyPageColors(frame_, boxes_, name_, dark, light);
}

void WeaponPage::setLevelIndex(int index) {
  if (!weapon_) return;
  // wiki::levelIndex is given the row count, and its result is what showLevel indexes leveldata
  // with.
  levelIndex_ = int(wiki::levelIndex(index, weapon_->entity.leveldata.size()));
  showLevel();
}

void WeaponPage::showLevel() {
  // levelRow_ is set only by buildContent after a successful load, so this check also keeps
  // weapon_ from being read while null.
  if (!levelRow_) return;
  const WeaponLeveldata& row = weapon_->entity.leveldata[std::size_t(levelIndex_)];
  levelRow_->setText(qstr(wiki::levelLabel(row.level)));
  levelRow_->slider()->setValue(levelIndex_);
  stats_->setRows(wiki::statRows(wiki::weaponStatRows(), row));
}

void WeaponPage::setRefinement(int level) {
  // Out-of-range values are clamped: 0 becomes 1 and 7 becomes 5.
  refinement_ = std::clamp(level, 1, 5);
  showPassive();
}

void WeaponPage::showPassive() {
  // refinementBox_ exists only after a load and only for rarities with a refinement box.
  if (!refinementBox_) return;
  refinementRow_->setText(QStringLiteral("R%1").arg(refinement_));
  refinementRow_->slider()->setValue(refinement_);
  // With no passive for this language and refinement, only the no-data line shows.
  const auto passive = wiki::weaponPassive(weapon_->entity, currentEntryLanguage(), refinement_);
  passiveName_->setVisible(passive.has_value());
  passiveText_->setVisible(passive.has_value());
  passiveMissing_->setVisible(!passive);
  passiveFigures_->setVisible(passive.has_value());
  if (passive) {
    passiveName_->setText(qstr(passive->name));
    passiveText_->setText(qstr(passive->text));
    // The catalogue has no description: the figures at every refinement, the chosen one in bold.
    QStringList lines;
    const QString current = QStringLiteral("R%1").arg(refinement_);
    for (const wiki::PassiveFigures& f : wiki::passiveFigures(weapon_->entity, currentEntryLanguage())) {
      // Escaped before any bold tag is added, so catalogue text cannot add markup to the rich-text
      // label.
      const QString line = (qstr(f.label) + QStringLiteral(": ") + qstr(f.values)).toHtmlEscaped();
      // Only the line whose label equals "R" plus the current refinement is bold. With refinement
      // 3, just the "R3" line is bold.
      lines << (qstr(f.label) == current ? QStringLiteral("<b>%1</b>").arg(line) : line);
    }
    passiveFigures_->setText(lines.join(QStringLiteral("<br>")));
  }
}

}  // namespace talmora
