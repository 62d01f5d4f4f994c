/*
 * Builds CharacterBasic, the character column: a splash image filling the frame behind a
 * see-through scroll area that holds a wiki button, the element icon and name box, a spacer band
 * and a card of five state slider rows. refresh reads the splash from GlobalState's current
 * character but the icon and name from vals().currentcharacter, sets only what changed and then
 * calls updateHeight. updateHeight shrinks the band, from 200 down to 0, so the column fits the
 * room the PanelLayout allows, then fixes the frame's height. applyTheme recolours from
 * ThemeSwitcher, and resizeEvent keeps the splash covering the frame.
 */
#include "components/character_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

#include "calc/global_state.h"
#include "calc/variables.h"
#include "catalogue/character.h"
#include "catalogue/managers.h"
#include "platform/theme.h"
#include "platform/translator.h"
#include "services/catalogue_access.h"
#include "services/navigation.h"
#include "services/state_bridge.h"
#include "services/state_slider_row.h"
#include "widgets/paint/card_frame.h"
#include "widgets/fit_label.h"
#include "widgets/image_view.h"
#include "widgets/glyph_icon.h"
#include "widgets/scroll_area.h"
#include "widgets/stop_slider.h"
#include "widgets/paint/text_label.h"
#include "widgets/paint/text_style.h"

namespace talmora {

namespace {

// The slider rows, top to bottom (CharacterBasic::Row).
std::array<SliderRowDef, CharacterBasic::rowCount> sliderDefs() {
  // rows_ is filled in this order, so each CharacterBasic::Row value indexes the row built from
  // its entry here.
  return {{
      stateSliderRow("Lv", stateField::level, 9, 200),
      stateSliderRow("Normal Attack Lv", stateField::natkLv, 14, 200),
      stateSliderRow("Elemental Skill Lv", stateField::eskillLv, 14, 200),
      stateSliderRow("Elemental Burst Lv", stateField::eburstLv, 14, 200),
      stateSliderRow("Constellation", stateField::cons, 6, 200),
  }};
}

constexpr int kBand = 200;
// Used as the name box's starting colour and as the least ground applyTheme passes to groundFor.
const QColor kNameBox(
    0, 0, 0, 76);  // under the white name, at the least  // the band between the name box and the sliders, at most

constexpr SliderRowLook kRowLook{
    .textPx = 20, .selectable = true, .valueInText = true, .textWidth = 240, .fixedSliderWidth = true};

}  // namespace

// The layout starts from the given height with wide set to false.
CharacterBasic::CharacterBasic(double panelHeight, QWidget* parent) : QFrame(parent), layout_{panelHeight, false} {
  setObjectName("characterBasic");
  setAutoFillBackground(true);

  // The splash is not placed in the layout: resizeEvent sizes it to the frame and lower() keeps it
  // under the scroll area.
  splash_ = new ImageView(this);
  splash_->setObjectName("characterSplash");
  splash_->setFit(ImageFit::cover);
  splash_->setAttribute(Qt::WA_TransparentForMouseEvents);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  scroll_ = makeScrollArea(this, {.seeThrough = true});
  content_ = new QWidget(scroll_);
  auto* col = new QVBoxLayout(content_);
  column_ = col;
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);

  // Wiki button, as wide as the panel.
  wiki_ = new FilledButton(content_);
  wiki_->setObjectName("wikiButton");
  wiki_->setIcon(glyphIcon(Glyph::book, Qt::white, 30));
  wiki_->setIconSize(QSize(30, 30));
  wiki_->setCursor(Qt::PointingHandCursor);
  QFont wf = wiki_->font();
  wf.setPixelSize(25);
  wiki_->setFont(wf);
  connect(wiki_, &QPushButton::clicked, this, [this] { openPage(this, PageId::wiki); });
  auto* wikiWrap = new QVBoxLayout();
  wikiWrap->setContentsMargins(10, 10, 10, 10);
  wikiWrap->addWidget(wiki_);
  col->addLayout(wikiWrap);

  // Element icon and name.
  auto* nameBox = nameBox_ = new CardFrame(content_, kNameBox);
  nameBox->setObjectName("nameBox");
  auto* nameRow = new QHBoxLayout(nameBox);
  nameRow->setContentsMargins(10, 10, 10, 10);
  nameRow->setAlignment(Qt::AlignCenter);
  elementIcon_ = new ImageView(nameBox);
  elementIcon_->setObjectName("elementIcon");
  elementIcon_->setFit(ImageFit::contain);
  elementIcon_->setImageSize(100, 100);
  nameRow->addWidget(elementIcon_);
  // One line, scaled down where the box is narrower than the name.
  name_ = new FitLabel(FitLabel::Fit::scale, nameBox);
  name_->setObjectName("characterName");
  QFont nf = name_->font();
  nf.setPixelSize(40);
  name_->setFont(nf);
  QPalette np = name_->palette();
  np.setColor(QPalette::WindowText, Qt::white);
  name_->setPalette(np);
  makeSelectable(name_);
  nameRow->addWidget(name_);
  auto* nameWrap = new QVBoxLayout();
  nameWrap->setContentsMargins(10, 10, 10, 10);
  nameWrap->addWidget(nameBox);
  col->addLayout(nameWrap);

  // The band is the only part of the column updateHeight resizes; it starts at kBand.
  band_ = new QSpacerItem(0, kBand, QSizePolicy::Minimum, QSizePolicy::Fixed);
  col->addSpacerItem(band_);

  // Sliders.
  auto* sliderBox = new CardFrame(content_);
  sliderBox->setObjectName("sliderBox");
  sliderBox->setFixedHeight(400);
  auto* rows = new QVBoxLayout(sliderBox);
  rows->setContentsMargins(10, 10, 10, 10);
  rows->setSpacing(0);
  rows->setAlignment(Qt::AlignCenter);
  int i = 0;
  // sliderDefs() returns a temporary array that lives through the loop, so each definition can be
  // moved into its row.
  for (SliderRowDef& def : sliderDefs()) {
    SliderRow& row = rows_.emplace_back(std::move(def), kRowLook, sliderBox);
    row.text()->setObjectName(QStringLiteral("characterRowText%1").arg(i));
    row.text()->setAlignment(Qt::AlignCenter);
    row.slider()->setObjectName(QStringLiteral("characterSlider%1").arg(i++));
    rows->addWidget(row.text(), 0, Qt::AlignHCenter);
    rows->addWidget(row.slider(), 0, Qt::AlignHCenter);
  }
  auto* sliderWrap = new QVBoxLayout();
  sliderWrap->setContentsMargins(10, 10, 10, 10);
  sliderWrap->addWidget(sliderBox);
  col->addLayout(sliderWrap);
  col->addStretch(1);

  scroll_->setWidget(content_);
  // The splash and the theme colour show through the column.
  content_->setAutoFillBackground(false);
  outer->addWidget(scroll_);
  splash_->lower();

  connect(&StateBridge::instance(), &StateBridge::stateChanged, this, &CharacterBasic::refresh);
  connect(&Translator::instance(), &Translator::localeChanged, this, &CharacterBasic::refresh);
  connect(&ThemeSwitcher::instance(), &ThemeSwitcher::shownColorsChanged, this, &CharacterBasic::applyTheme);
  applyTheme();
  refresh();
}

void CharacterBasic::applyTheme() {
  const ThemeColors& t = ThemeSwitcher::instance().shownColors();
  QPalette p = palette();
  p.setColor(QPalette::Window, t.secondary);
  setPalette(p);
  QColor fill = t.primary;
  fill.setAlpha(70);
  // Icon and text take the ink that reads on the tinted ground, so they stay legible on any theme.
  const QColor ink = textOn(t.tintedGround());
  wiki_->setIcon(glyphIcon(Glyph::book, ink, 30));
  wiki_->setLook({.fill = fill, .text = ink, .radius = 10, .padding = QMargins(8, 24, 8, 24)});
  // The white name keeps its colour; a pale column deepens the box under it instead. The
  // name shrinks to fit its box, so it is held to the ratio of ordinary text.
  nameBox_->setColour(QColor::fromRgba(
      colour::groundFor(QColor(Qt::white).rgba(), kNameBox.rgba(), t.secondary.rgba(), kTextContrast)));
}

void CharacterBasic::refresh() {
  const GlobalState& gs = GlobalState::instance();
  const QString lang = Translator::instance().languageCode();

  // The splash of the state's character; the theme colour stands in when there is none.
  CharacterPtr shown = CharacterManager::findCharacter(gs.currentCharacter());
  splash_->setSource(shown ? QString::fromStdString(shown->entity.imagelargeurl) : QString());
  // With no large picture the splash is hidden, and the Window colour set in applyTheme shows
  // instead.
  splash_->setVisible(splash_->hasImage());

  // Icon and name of the calculated character.
  CharacterPtr current = CharacterManager::findCharacter(vals().currentcharacter);
  Shown now;
  if (current) {
    const std::string_view icon = info(current->elementType).icon;
    const std::string_view element = info(current->elementType).elementKey;
    now.icon = QString::fromUtf8(icon.data(), static_cast<qsizetype>(icon.size()));
    now.element = translate(QString::fromUtf8(element.data(), static_cast<qsizetype>(element.size())));
    now.tileColor = characterTileColor(vals().currentcharacter);
    now.name = QString::fromStdString(current->getName(lang.toStdString()));
  }
  now.wiki = translate("Talmora Wiki");

  // The height follows the content: worked out again only when a text changed.
  bool changed = false;
  // row.refresh() comes first so every row refreshes; written the other way round, the short
  // circuit would skip the rows after the first change.
  for (SliderRow& row : rows_) changed = row.refresh() || changed;
  if (now != shown_) {
    elementIcon_->setSource(now.icon);
    // The name tile needs a current character; with none, the icon source is empty and the icon is
    // hidden.
    if (current) elementIcon_->setNameTile(now.element, now.tileColor);
    elementIcon_->setVisible(!now.icon.isEmpty());
    name_->setText(now.name);
    wiki_->setText(now.wiki);
    shown_ = std::move(now);
    changed = true;
  }
  if (changed) updateHeight();
}

void CharacterBasic::setPanelLayout(const PanelLayout& layout) {
  layout_ = layout;
  updateHeight();
}

void CharacterBasic::setPanelHeight(double height) { setPanelLayout({height, layout_.wide, layout_.viewHeight}); }

void CharacterBasic::updateHeight() {
  // The band gives way first: the room is the panel's height while it is fixed, and no
  // more than the view shows at once.
  const std::optional<double> fixed = layout_.fixedHeight();
  std::optional<double> room = fixed;
  // Without a fixed height the room is the view height; with both, the smaller: fixed 900 and view
  // 700 give 700.
  if (layout_.viewHeight > 0) room = std::min(room.value_or(layout_.viewHeight), layout_.viewHeight);
  const int band = band_->sizeHint().height();
  const int rest = column_->sizeHint().height() - band;
  // With room 700, a column hint of 800 and a band of 200, rest is 600 and the band becomes
  // clamp(100, 0, 200) = 100; with no room the band stays at 200.
  const int wanted = room ? std::clamp(static_cast<int>(*room) - rest, 0, kBand) : kBand;
  if (wanted != band) {
    band_->changeSize(0, wanted, QSizePolicy::Minimum, QSizePolicy::Fixed);
    // Invalidating makes the size hints below reflect the new band height.
    column_->invalidate();
  }
  if (const std::optional<double> h = fixed) {
    setFixedHeight(static_cast<int>(*h));
  } else {
    // Following content, the frame takes the content's hint after the band change.
    setFixedHeight(content_->sizeHint().height());
  }
}

void CharacterBasic::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  splash_->setGeometry(rect());
  // The picture is scaled to the whole frame, behind the scrolling column.
  splash_->setImageSize(width(), height());
  splash_->move(0, 0);
}

void CharacterBasic::showEvent(QShowEvent* event) {
  QFrame::showEvent(event);
  // The height is worked out again from the sizes the widgets have once the frame is shown.
  updateHeight();
}

}  // namespace talmora
