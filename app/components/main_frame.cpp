/*
 * Builds the main page and keeps it in step with the state, the theme, the language and the window
 * size. A registry of panel builders keyed by slot lets other code supply the panels, and
 * createPanel falls back to titled placeholders. MainFrame shows a spinner until the global state
 * reports everything loaded. It then builds the page once (app bar, scrolling grid of five cells,
 * floating tools and drawer) and switches its stacked layout to it. Resizes recompute the panel
 * layout, fix or free the heights of the columns and emit signals only for values that changed.
 */
#include "components/main_frame.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <map>

#include "calc/global_state.h"
#include "calc/variables.h"
#include "components/side_panel.h"
#include "platform/message_bar.h"
#include "platform/tab_order.h"
#include "platform/theme.h"
#include "platform/translator.h"
#include "record/user_actions.h"
#include "services/catalogue_access.h"
#include "services/server_info.h"
#include "services/state_bridge.h"
#include "widgets/bar_shadow.h"
#include "widgets/busy_spinner.h"
#include "widgets/paint/card_frame.h"
#include "widgets/drawer_overlay.h"
#include "widgets/fit_label.h"
#include "widgets/gestures.h"
#include "widgets/glyph_icon.h"
#include "widgets/scroll_area.h"

namespace talmora {

// ---- Panel factories ------------------------------------------------------------

namespace {

// A function-local static, so the map exists whenever setPanelFactory is first called, whatever
// the order in which static objects in other files are initialised.
std::map<PanelSlot, PanelFactory>& factories() {
  static std::map<PanelSlot, PanelFactory> f;
  return f;
}

constexpr int kSlotCount = 8;

// Slots index panels_ in declaration order: characterBasic is 0 and floatingAction is 7, which
// fits the eight entries of panels_.
int slotIndex(PanelSlot s) { return static_cast<int>(s); }

}  // namespace

// Returns an English key for translate(), not display text. The empty string after the switch is
// reached only by a value outside the enum.
const char* panelSlotTitle(PanelSlot slot) {
  switch (slot) {
    case PanelSlot::characterBasic: return "Character";
    case PanelSlot::weaponPanel: return "Weapon";
    case PanelSlot::artifactPanel: return "Artifacts";
    case PanelSlot::attributePanel: return "Stats";
    case PanelSlot::buffPanel: return "Options";
    case PanelSlot::skillDamage: return "Skill Damage";
    case PanelSlot::footerPanel: return "Builds and bar scales";
    case PanelSlot::floatingAction: return "Tools";
  }
  return "";
}

// An empty std::function erases the entry, so createPanel builds the default for that slot again.
// A non-empty one overwrites any earlier builder for the slot.
void setPanelFactory(PanelSlot slot, PanelFactory factory) {
  if (factory) {
    factories()[slot] = std::move(factory);
  } else {
    factories().erase(slot);
  }
}

QWidget* createPlaceholderPanel(PanelSlot slot, QWidget* parent) {
  auto* frame = new QFrame(parent);
  // The slot index goes into the object name, for example placeholder_3 for attributePanel. The
  // style sheet's selector then matches only this frame and not QFrames nested inside it.
  frame->setObjectName(QStringLiteral("placeholder_%1").arg(slotIndex(slot)));
  frame->setFrameShape(QFrame::NoFrame);
  frame->setStyleSheet(QStringLiteral("QFrame#%1 { border: 1px solid #cfd8dc; border-radius: 6px; "
                                      "background: rgba(255,255,255,150); }")
                           .arg(frame->objectName()));
  auto* lay = new QVBoxLayout(frame);
  lay->setContentsMargins(12, 10, 12, 10);
  // The untranslated key is kept so the lambda can translate it again on each locale change. The
  // title label is the connection's context, so the connection ends when the label is destroyed.
  const char* key = panelSlotTitle(slot);
  auto* title = new QLabel(translate(key), frame);
  title->setObjectName("placeholderTitle");
  QObject::connect(&Translator::instance(), &Translator::localeChanged, title,
                   [title, key] { title->setText(translate(key)); });
  QFont f = title->font();
  f.setPixelSize(16);
  f.setBold(true);
  title->setFont(f);
  title->setStyleSheet("color: #455a64; border: none; background: transparent;");
  lay->addWidget(title, 0, Qt::AlignTop | Qt::AlignLeft);
  lay->addStretch(1);
  // The footer placeholder is shorter (120 px) than the cells above it (160 px).
  frame->setMinimumHeight(slot == PanelSlot::footerPanel ? 120 : 160);
  return frame;
}

// A registered factory may return nullptr to fall back to the default. For floatingAction the
// default is no widget at all, so callers must accept nullptr.
QWidget* createPanel(PanelSlot slot, const PanelFactoryContext& context, QWidget* parent) {
  auto it = factories().find(slot);
  if (it != factories().end()) {
    if (QWidget* w = it->second(context, parent)) return w;
  }
  if (slot == PanelSlot::floatingAction) return nullptr;
  // With no factory of its own, the attribute slot becomes a column of placeholder stats over the
  // options panel in a 3:2 stretch. The options panel goes through createPanel so that a
  // registered buffPanel builder still applies. It is registered with the frame because buildPage
  // never builds that slot itself.
  if (slot == PanelSlot::attributePanel) {
    // The stat panels column with the options panel below it.
    auto* column = new QWidget(parent);
    auto* lay = new QVBoxLayout(column);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(6);
    lay->addWidget(createPlaceholderPanel(PanelSlot::attributePanel, column), 3);
    QWidget* options = createPanel(PanelSlot::buffPanel, context, column);
    if (context.frame) context.frame->registerPanel(PanelSlot::buffPanel, options);
    lay->addWidget(options, 2);
    return column;
  }
  return createPlaceholderPanel(slot, parent);
}

// For example, a 1100 px window gives 900, while a 900 px window gives 700, which is raised to
// 800.
double panelHeightFor(int windowHeight) {
  const double h = static_cast<double>(windowHeight) - 200;
  return h > 800 ? h : 800;
}

// The third field is the body's view height, clamped at zero. A window 40 px tall, lower than the
// 56 px bar, gives 0.
PanelLayout panelLayoutFor(int windowWidth, int windowHeight) {
  return {panelHeightFor(windowHeight), isWideWindow(windowWidth),
          static_cast<double>(std::max(0, windowHeight - kAppBarHeight))};
}

// ---- MainFrame -------------------------------------------------------------------

MainFrame::MainFrame(std::function<void()> onImportUid, QWidget* parent)
    : QWidget(parent), onImportUid_(std::move(onImportUid)) {
  // The spinner is added first and the page later, so the layout shows the spinner until refresh
  // switches it.
  stack_ = new QStackedLayout(this);
  stack_->setContentsMargins(0, 0, 0, 0);

  // Loading: a white spinner on the bare window.
  spinner_ = new QWidget(this);
  spinner_->setAutoFillBackground(true);
  QPalette sp = spinner_->palette();
  sp.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
  spinner_->setPalette(sp);
  auto* spLay = new QVBoxLayout(spinner_);
  spLay->addWidget(new BusySpinner(Qt::white, spinner_), 0, Qt::AlignCenter);
  stack_->addWidget(spinner_);

  // refresh runs on every state change and builds the page on the first change that finds
  // everything loaded. The direct call below covers a state that is already loaded at
  // construction.
  connect(&StateBridge::instance(), &StateBridge::stateChanged, this, &MainFrame::refresh);
  connect(&ThemeSwitcher::instance(), &ThemeSwitcher::shownColorsChanged, this, &MainFrame::applyTheme);
  connect(&Translator::instance(), &Translator::localeChanged, this, &MainFrame::retranslate);
  refresh();
}

// The gesture detector is deleted here explicitly; the widgets are deleted by their Qt parents.
MainFrame::~MainFrame() { delete gestures_; }

// Runs once, from refresh, when loading first completes; refresh calls it only while page_ is
// null. Sizes come from the top-level window when there is one and from this widget otherwise.
void MainFrame::buildPage() {
  const QWidget* win = window();
  layout_ = panelLayoutFor(win ? win->width() : width(), win ? win->height() : height());
  page_ = new QWidget(this);
  auto* col = new QVBoxLayout(page_);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);

  // App bar.
  appBar_ = new QWidget(page_);
  appBar_->setObjectName("appBar");
  appBar_->setAutoFillBackground(true);
  appBar_->setFixedHeight(kAppBarHeight);
  auto* bar = new QHBoxLayout(appBar_);
  bar->setContentsMargins(4, 0, 16, 0);
  bar->setSpacing(0);
  menuButton_ = new QToolButton(appBar_);
  menuButton_->setObjectName("menuButton");
  menuButton_->setAutoRaise(true);
  menuButton_->setIconSize(QSize(24, 24));
  menuButton_->setFixedSize(48, 48);
  menuButton_->setCursor(Qt::PointingHandCursor);
  menuButton_->setStyleSheet(
      "QToolButton { border: none; background: transparent; border-radius: 24px; }"
      "QToolButton:hover { background: rgba(0,0,0,25); }"
      "QToolButton:pressed { background: rgba(0,0,0,50); }");
  connect(menuButton_, &QToolButton::clicked, this, &MainFrame::openDrawer);
  bar->addWidget(menuButton_);
  auto* titleRow = new QWidget(appBar_);
  auto* tr = new QHBoxLayout(titleRow);
  tr->setContentsMargins(0, 0, 0, 0);
  tr->setSpacing(10);
  // Each title label scales its text down to fit rather than eliding it; only the pixel size
  // differs between the title and the badge.
  const auto fitLabel = [titleRow](const char* name, int pixelSize) {
    auto* label = new FitLabel(FitLabel::Fit::scale, titleRow);
    label->setObjectName(name);
    QFont f = label->font();
    f.setPixelSize(pixelSize);
    label->setFont(f);
    return label;
  };
  title_ = fitLabel("appBarTitle", 20);
  // The badge's text on a white card: a style sheet would polish it anew at each colour.
  auto* badgeCard = new CardFrame(titleRow, Qt::white);
  badgeCard->setFixedSize(kBadgeWidth, 28);
  badgeCard_ = badgeCard;
  auto* badgeLay = new QHBoxLayout(badgeCard);
  badgeLay->setContentsMargins(0, 0, 0, 0);
  badge_ = fitLabel("badge", 15);
  badge_->setAlignment(Qt::AlignCenter);
  badgeLay->addWidget(badge_);
  tr->addStretch(1);
  tr->addWidget(title_, 0, Qt::AlignVCenter);
  tr->addWidget(badgeCard, 0, Qt::AlignVCenter);
  tr->addStretch(1);
  bar->addWidget(titleRow, 1);
  bar->addSpacing(48);  // balances the menu button so the title sits in the middle
  col->addWidget(appBar_);

  // Body.
  scroll_ = makeScrollArea(page_);
  scroll_->setObjectName("mainScroll");
  auto* shadow = new BarShadow(appBar_);  // made after the scroll area: above it
  // The shadow under the bar shows only while the body is scrolled away from the top; at value 0
  // it hides.
  connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, shadow,
          [shadow](int v) { shadow->setVisible(v > 0); });
  gridHost_ = new QWidget(scroll_);
  gridHost_->setObjectName("gridHost");
  grid_ = new ResponsiveGridLayout(gridHost_);
  grid_->setTierFromWindow(true);

  // makePanel captures ctx by reference and hands it to every factory, so each panel can reach
  // this frame for its layout, scroll and register calls.
  PanelFactoryContext ctx{this, onImportUid_};
  // Every built panel is stored in panels_ so that panel() and scrollToSlot can find it. A null
  // result, such as floatingAction without a factory, is stored as null.
  auto makePanel = [&](PanelSlot s, QWidget* parent) {
    QWidget* w = createPanel(s, ctx, parent);
    panels_[slotIndex(s)] = w;
    return w;
  };

  // The four main cells share these spans per tier; the last value, 3 of 12, lets four cells sit
  // in a row. The footer spans all 12 columns at every tier.
  const GridSpan panelSpans{12, 12, 12, 6, 3};
  const GridSpan footerSpans = GridSpan::all(12);

  cells_[0] = makePanel(PanelSlot::characterBasic, gridHost_);

  // Weapon and artifacts: a light green box with a centred scrolling column.
  weaponBox_ = new QWidget(gridHost_);
  weaponBox_->setObjectName("weaponArtifactBox");
  weaponBox_->setAutoFillBackground(true);
  QPalette wp = weaponBox_->palette();
  wp.setColor(QPalette::Window, QColor(0xF1, 0xF8, 0xE9));
  weaponBox_->setPalette(wp);
  auto* boxLay = new QVBoxLayout(weaponBox_);
  boxLay->setContentsMargins(0, 0, 0, 0);
  // The scroll area is see-through, so the box's light green palette shows behind the panels.
  auto* boxScroll = makeScrollArea(weaponBox_, {.seeThrough = true});
  boxScroll->setAutoFillBackground(false);
  auto* boxInner = new QWidget(boxScroll);
  auto* inner = new QVBoxLayout(boxInner);
  inner->setContentsMargins(6, 6, 6, 6);
  inner->setSpacing(6);
  // The stretches above and below the panels centre them vertically whenever the box is taller
  // than the two of them.
  inner->addStretch(1);
  inner->addWidget(makePanel(PanelSlot::weaponPanel, boxInner));
  inner->addWidget(makePanel(PanelSlot::artifactPanel, boxInner));
  inner->addStretch(1);
  boxScroll->setWidget(boxInner);
  weaponColumn_ = boxInner;
  // The filter lets fitWeaponBox run again whenever this column asks for a new layout; see
  // eventFilter.
  boxInner->installEventFilter(this);
  boxLay->addWidget(boxScroll);
  cells_[1] = weaponBox_;

  cells_[2] = makePanel(PanelSlot::attributePanel, gridHost_);
  cells_[3] = makePanel(PanelSlot::skillDamage, gridHost_);
  cells_[4] = makePanel(PanelSlot::footerPanel, gridHost_);
  // Cells 0 to 3 take the shared panel spans. The footer, cell 4, is added last with its
  // full-width spans.
  for (int i = 0; i < 4; ++i) grid_->addWidget(cells_[i], panelSpans);
  grid_->addWidget(cells_[4], footerSpans);
  scroll_->setWidget(gridHost_);
  col->addWidget(scroll_, 1);
  // Tab goes through the columns as they show, whenever their controls were made.
  keepTabOrderByPosition(gridHost_);

  // The hidden swipe: right, then left, anywhere on the grid.
  gestures_ = new CustomGestureDetector(
      gridHost_,
      {std::make_shared<GestureLine>(AxisDirection::right), std::make_shared<GestureLine>(AxisDirection::left)},
      [this](bool ok) { onSwipe(ok); });

  // The floating tools are a child of the page and are not in its layout, so they overlay the body
  // and do not scroll with it. raise() keeps them above the scroll area, which was created
  // earlier.
  if (QWidget* fab = makePanel(PanelSlot::floatingAction, page_)) {
    fab->raise();
    fab->show();
  }

  // The drawer builds its side panel lazily through this callback. sidePanel_ is a QPointer, so it
  // reads null if that panel is destroyed.
  drawer_ = new DrawerOverlay(this, page_, kDrawerSlideMs, [this](QWidget* parent) -> QWidget* {
    sidePanel_ = new SidePanel(parent);
    return sidePanel_;
  });
  // applyTheme and retranslate return early while page_ is null. They must run here, after page_
  // is set, to give the new page its first colours and texts.
  stack_->addWidget(page_);
  applyTheme();
  retranslate();
  updateGeometryDependent();
  // The side panel is built while the program rests after the page first shows, so that
  // the tap that opens the drawer does not build it.
  QTimer::singleShot(0, drawer_, [drawer = drawer_] { drawer->prepare(); });
}

// The page is built before the switch so that page_ is valid for setCurrentWidget. loaded_ starts
// false, so the first loaded refresh leaves the spinner and emits loadedChanged. A later return to
// not-loaded shows the spinner again without rebuilding. The badge is redone on every change,
// since the current character may differ.
void MainFrame::refresh() {
  const bool loaded = GlobalState::instance().allLoaded();
  if (loaded && !page_) buildPage();
  if (loaded != loaded_) {
    loaded_ = loaded;
    stack_->setCurrentWidget(loaded ? page_ : spinner_);
    emit loadedChanged(loaded);
  }
  if (page_) showBadge();
}

// The badge reads ver, then the current character's name in the current language, then
// kLocalVersion.
QString MainFrame::badgeText() const {
  const auto& gs = GlobalState::instance();
  return QStringLiteral("ver ") + characterDisplayName(gs.currentCharacter(), Translator::instance().languageCode()) +
         QString::fromUtf8(kLocalVersion);
}

void MainFrame::showBadge() {
  badge_->setText(badgeText());
  // Scaled down to fit; a name too long even at the smallest readable size widens the
  // box rather than losing the version at its end.
  badgeCard_->setFixedWidth(std::max(kBadgeWidth, badge_->minimumSizeHint().width() + 2 * kBadgeInset));
}

void MainFrame::applyTheme() {
  if (!page_) return;
  const ThemeColors& t = ThemeSwitcher::instance().shownColors();
  // The bar repaints whole, its parts with it: each part's own repaint would draw the bar
  // a second time around that part.
  const QList<QWidget*> parts = appBar_->findChildren<QWidget*>();
  // Updates are suspended on every descendant of the bar while the palettes change. They are then
  // enabled again, and the single update() below repaints the bar with all its parts.
  for (QWidget* w : parts) w->setAttribute(Qt::WA_UpdatesDisabled);
  QPalette p = appBar_->palette();
  p.setColor(QPalette::Window, t.secondary);
  appBar_->setPalette(p);
  QPalette tp = title_->palette();
  tp.setColor(QPalette::WindowText, t.onSecondary);
  title_->setPalette(tp);
  // The menu glyph is rendered again in the new on-secondary colour, because an icon does not
  // follow the palette.
  menuButton_->setIcon(glyphIcon(Glyph::menu, t.onSecondary));
  QPalette bp = badge_->palette();
  bp.setColor(QPalette::WindowText, t.primaryText());
  badge_->setPalette(bp);
  for (QWidget* w : parts) w->setAttribute(Qt::WA_UpdatesDisabled, false);
  appBar_->update();
}

void MainFrame::retranslate() {
  if (!page_) return;
  title_->setText(translate("title"));
  // The badge is redone because the character's name depends on the language code.
  showBadge();
  menuButton_->setAccessibleName(translate("Menu"));
}

GridTier MainFrame::widthTier() const {
  // The tier follows the window's width when there is a window, matching the grid's
  // setTierFromWindow above.
  return gridTier(window() ? window()->width() : width(), GridSettings::instance().breakpoints());
}

QWidget* MainFrame::panel(PanelSlot slot) const { return panels_[slotIndex(slot)]; }

void MainFrame::registerPanel(PanelSlot slot, QWidget* widget) { panels_[slotIndex(slot)] = widget; }

// Cells are numbered from 1 for callers: gridCell(1) is the character cell and gridCell(5) the
// footer. Other indices give nullptr, as does any index before the page is built.
QWidget* MainFrame::gridCell(int index) const { return index >= 1 && index <= 5 ? cells_[index - 1] : nullptr; }

// Runs from resizeEvent and once at the end of buildPage. Before the page exists it still tracks
// the layout and narrowness and emits their changes, so listeners get the size during loading as
// well.
void MainFrame::updateGeometryDependent() {
  const QWidget* win = window();
  const PanelLayout before = layout_;
  layout_ = panelLayoutFor(win ? win->width() : width(), win ? win->height() : height());
  if (page_) {
    // The fractional panel height is truncated to whole pixels for the fixed heights.
    const int H = static_cast<int>(layout_.height);
    fitWeaponBox();
    // The stat and damage columns take H while wide; otherwise their content decides.
    for (QWidget* cell : {cells_[2], cells_[3]}) {
      if (layout_.wide) {
        cell->setFixedHeight(H);
      } else {
        // setFixedHeight sets both the minimum and the maximum, so leaving wide mode must reset
        // both to let the content decide.
        cell->setMinimumHeight(0);
        cell->setMaximumHeight(QWIDGETSIZE_MAX);
      }
    }
    // Forces the grid to lay out again with the new cell height limits.
    grid_->invalidate();
    if (drawer_) {
      // The drawer overlay covers the whole frame, so it is resized along with it.
      drawer_->setGeometry(rect());
    }
  }
  const bool narrow = isNarrowWindow(win ? win->width() : width());
  if (narrow != narrow_) {
    narrow_ = narrow;
    emit narrowWindowChanged(narrow_);
  }
  // Both signals compare against the layout from before this call. Any window height up to 1000 px
  // gives a panel height of 800, so resizes within that range emit no panelHeightChanged.
  if (layout_.height != before.height) emit panelHeightChanged(layout_.height);
  if (layout_ != before) emit panelLayoutChanged(layout_);
}

void MainFrame::fitWeaponBox() {
  // H only while wide; otherwise the height of its column as laid out at the box's
  // width now, so that it follows the column's every re-fit after a resize.
  if (layout_.wide) {
    weaponBox_->setFixedHeight(static_cast<int>(layout_.height));
    return;
  }
  // The maximum is reset first to undo a fixed height left from wide mode. The minimum is then set
  // to the column's preferred height, so the box never clips the weapon and artifact panels.
  weaponBox_->setMaximumHeight(QWIDGETSIZE_MAX);
  weaponBox_->setMinimumHeight(weaponColumn_->sizeHint().height());
}

bool MainFrame::eventFilter(QObject* watched, QEvent* event) {
  // A LayoutRequest means the column's preferred size may have changed, for example because a
  // panel grew. The event is still passed on to the base class.
  if (watched == weaponColumn_ && event->type() == QEvent::LayoutRequest) fitWeaponBox();
  return QWidget::eventFilter(watched, event);
}

void MainFrame::resizeEvent(QResizeEvent* event) {
  // The base handler runs first, then the layout is recomputed for the new size.
  QWidget::resizeEvent(event);
  updateGeometryDependent();
}

void MainFrame::scrollToSlot(PanelSlot slot) {
  QWidget* w = panel(slot);
  // Nothing happens for unbuilt or hidden panels. The target is the panel's top in grid
  // coordinates, which is the scroll value that brings that top to the view's top.
  if (!w || !scroll_ || !w->isVisible()) return;
  scrollToOffset(w->mapTo(gridHost_, QPoint(0, 0)).y());
}

void MainFrame::scrollToOffset(int offset) {
  if (!scroll_) return;
  QScrollBar* bar = scroll_->verticalScrollBar();
  // The running animation is stopped first, so two animations never drive the bar's value at once.
  if (scrollAnimation_) scrollAnimation_->stop();
  auto* anim = new QPropertyAnimation(bar, "value", this);
  anim->setDuration(400);
  QEasingCurve easeInOut(QEasingCurve::BezierSpline);
  // Control points (0.42, 0) and (0.58, 1) make the usual ease-in-out cubic Bézier: slow at both
  // ends and fastest in the middle.
  easeInOut.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
  anim->setEasingCurve(easeInOut);
  anim->setStartValue(bar->value());
  // The end is clamped to the bar's range, so an offset beyond the content stops at the bottom.
  anim->setEndValue(std::clamp(offset, bar->minimum(), bar->maximum()));
  scrollAnimation_ = anim;
  anim->start(QAbstractAnimation::DeleteWhenStopped);
}

QPropertyAnimation* MainFrame::scrollAnimation() const { return scrollAnimation_; }

void MainFrame::openDrawer() {
  if (!drawer_) return;
  // prepare makes sure the side panel exists even when the idle-time build has not yet run, so it
  // can be refreshed before the slide begins.
  drawer_->prepare();
  if (sidePanel_) sidePanel_->refresh();
  drawer_->open();
}

void MainFrame::closeDrawer() {
  if (drawer_) drawer_->close();
}

bool MainFrame::drawerOpen() const { return drawer_ && drawer_->isOpen(); }

QVariantAnimation* MainFrame::drawerSlide() const { return drawer_ ? drawer_->slide() : nullptr; }

bool MainFrame::drawerSettling() const { return drawer_ && drawer_->settling(); }

void MainFrame::onSwipe(bool completed) {
  // An incomplete swipe does nothing.
  if (!completed) return;
  enableSpoilerMode();
  showMessage(this, translate("Unreleased Content Mode Activated"), MessageKind::confirm);
  // refresh reads the state again after the mode switch and redoes the badge.
  refresh();
}

}  // namespace talmora
