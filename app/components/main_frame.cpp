#include "components/main_frame.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <map>

#include "calc/global_state.h"
#include "calc/variables.h"
#include "catalogue/logging.h"
#include "components/side_panel.h"
#include "platform/cast_shadow.h"
#include "platform/focus_scope.h"
#include "platform/message_bar.h"
#include "platform/theme.h"
#include "platform/translator.h"
#include "services/catalogue_access.h"
#include "services/gestures.h"
#include "services/server_info.h"
#include "services/state_bridge.h"
#include "widgets/busy_spinner.h"
#include "widgets/glyph_icon.h"
#include "widgets/paint/text_label.h"

namespace talmora {

// ---- Panel factories ------------------------------------------------------------

namespace {

std::map<PanelSlot, PanelFactory>& factories() {
  static std::map<PanelSlot, PanelFactory> f;
  return f;
}

constexpr int kSlotCount = 8;

int slotIndex(PanelSlot s) { return static_cast<int>(s); }

// A title that scales its font down to fit the width it gets.
class FitLabel : public TextLabel {
public:
  FitLabel(int pixelSize, QWidget* parent) : TextLabel(parent), pixelSize_(pixelSize) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    applySize(pixelSize_);
  }
  QSize minimumSizeHint() const override { return QSize(0, TextLabel::minimumSizeHint().height()); }
  void setFitText(const QString& text) {
    if (text == this->text()) return;  // the fit depends only on the text and the width
    setText(text);
    if (isVisible()) refit();  // a hidden title fits when shown
  }
  QSize sizeHint() const override {
    QFont f = font();
    f.setPixelSize(pixelSize_);
    return QSize(QFontMetrics(f).horizontalAdvance(text()) + 4, QFontMetrics(f).height());
  }

protected:
  void resizeEvent(QResizeEvent* e) override {
    TextLabel::resizeEvent(e);
    if (isVisible()) refit();
  }
  void showEvent(QShowEvent* e) override {
    TextLabel::showEvent(e);
    refit();
  }

private:
  void applySize(int px) {
    QFont f = font();
    f.setPixelSize(px);
    setFont(f);
  }
  void refit() {
    int px = pixelSize_;
    QFont f = font();
    while (px > 6) {
      f.setPixelSize(px);
      if (QFontMetrics(f).horizontalAdvance(text()) <= width() - 4) break;
      --px;
    }
    if (font().pixelSize() != px) applySize(px);
  }
  int pixelSize_;
};

// The shadow the app bar casts on the content scrolled under it: the rows below a bar of
// its width as a drop shadow effect draws them, kept until the width changes. The strip
// lies over the content; an effect on the bar itself would draw its shadow under the
// content, and draw the whole bar again through the effect at every change inside it.
class BarShadow : public QWidget {
public:
  static constexpr int kBlur = 6;
  static constexpr int kOffset = 2;
  static constexpr int kDepth = kBlur + kOffset;

  explicit BarShadow(QWidget* bar) : QWidget(bar->parentWidget()), bar_(bar) {
    setObjectName("appBarShadow");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    bar->installEventFilter(this);
    hide();
  }

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
      setGeometry(bar_->x(), bar_->y() + bar_->height(), bar_->width(), kDepth);
    return false;
  }

  void paintEvent(QPaintEvent*) override {
    const qreal dpr = devicePixelRatioF();
    if (shadow_.size() != size() * dpr || shadow_.devicePixelRatio() != dpr) shadow_ = castBelow(width(), dpr);
    QPainter(this).drawImage(0, 0, shadow_);
  }

private:
  QImage castBelow(int width, qreal dpr) const {
    const QSize bar(width, bar_->height());
    const ShadowLook look{kBlur, QPointF(0, kOffset), QColor(0, 0, 0, 120)};
    const QImage cast = castShadow(bar, dpr, look, [&](QPainter& p) { p.fillRect(QRect(QPoint(), bar), Qt::white); });
    const QPoint origin = -shadowBounds(bar, look).topLeft();
    QImage below = cast.copy(qRound(origin.x() * dpr), qRound((origin.y() + bar.height()) * dpr), qRound(width * dpr),
                             qRound(kDepth * dpr));
    below.setDevicePixelRatio(dpr);
    return below;
  }

  QWidget* bar_;
  QImage shadow_;
};

// The scrim and the sliding sheet of the drawer; the side panel is rebuilt at each opening.
// The sheet slides in from the left edge and back out; the keyboard stays inside while it is
// open, and Esc closes it. While it slides, the scrim paints over a picture of the page taken
// at the start, so that the page is not drawn again at each step; the sheet's shadow is a
// strip the scrim paints along its edge.
class DrawerOverlay : public QWidget {
public:
  static constexpr int kShadow = 16;

  DrawerOverlay(QWidget* parent, QWidget* page) : QWidget(parent), page_(page) {
    setObjectName("drawer");
    setAttribute(Qt::WA_NoSystemBackground);
    sheet_ = new QFrame(this);
    sheet_->setObjectName("drawerSheet");
    sheet_->setAutoFillBackground(true);
    QPalette pal = sheet_->palette();
    pal.setColor(QPalette::Window, Qt::white);
    sheet_->setPalette(pal);
    auto* lay = new QVBoxLayout(sheet_);
    lay->setContentsMargins(0, 0, 0, 0);
    slide_ = new QVariantAnimation(this);
    slide_->setDuration(kDrawerSlideMs);
    slide_->setEasingCurve(QEasingCurve::OutCubic);
    connect(slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
      shown_ = v.toDouble();
      place();
    });
    connect(slide_, &QVariantAnimation::finished, this, [this] {
      showLivePage();
      if (closing_) finishClose();
    });
    new FocusScope(this, [this] { close(); });
    hide();
  }

  void open() {
    slide_->stop();
    closing_ = false;
    delete panel_;
    panel_ = new SidePanel(sheet_);
    sheet_->layout()->addWidget(panel_);
    setGeometry(parentWidget()->rect());
    if (!isVisible()) shown_ = 0;  // else it turns back from where it slid out to
    place();
    raise();
    showPagePicture();
    show();
    if (!moveFocusWithin(this, true)) setFocus();
    slideTo(1);
  }
  void close() {
    if (!isVisible() || closing_) return;
    closing_ = true;
    showPagePicture();
    slideTo(0);
  }
  bool isOpen() const { return isVisible() && !closing_; }
  SidePanel* panel() const { return panel_; }
  QVariantAnimation* slide() const { return slide_; }
  void place() {
    const int w = std::min(304, width());
    const QRect before = sheet_->geometry();
    sheet_->setGeometry(qRound((shown_ - 1) * w), 0, w, height());
    // The shadow strip moves with the sheet's edge.
    const QRect strip(std::min(before.right(), sheet_->geometry().right()) + 1, 0,
                      std::abs(before.right() - sheet_->geometry().right()) + kShadow, height());
    update(strip);
  }

protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    if (!pagePicture_.isNull()) p.drawPixmap(e->rect(), pagePicture_, e->rect());
    p.fillRect(rect(), QColor(0, 0, 0, 138));
    if (shadow_.height() != height()) {
      shadow_ = QImage(kShadow, std::max(1, height()), QImage::Format_ARGB32_Premultiplied);
      shadow_.fill(Qt::transparent);
      QPainter sp(&shadow_);
      QLinearGradient fade(0, 0, kShadow, 0);
      fade.setColorAt(0, QColor(0, 0, 0, 90));
      fade.setColorAt(1, QColor(0, 0, 0, 0));
      sp.fillRect(shadow_.rect(), fade);
    }
    p.drawImage(sheet_->geometry().right() + 1, 0, shadow_);
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (!sheet_->geometry().contains(e->position().toPoint())) close();
  }
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Escape) close();
  }
  void resizeEvent(QResizeEvent*) override { place(); }

private:
  void slideTo(double end) {
    slide_->stop();
    slide_->setStartValue(shown_);
    slide_->setEndValue(end);
    slide_->start();
  }
  void finishClose() {
    closing_ = false;
    hide();
    delete panel_;
    panel_ = nullptr;
  }
  // The page as it is now, painted under the scrim while the sheet slides.
  void showPagePicture() {
    if (!page_ || slide_->state() == QAbstractAnimation::Running) return;
    pagePicture_ = page_->grab(QRect(page_->mapFrom(parentWidget(), pos()), size()));
    setAttribute(Qt::WA_OpaquePaintEvent, true);
  }
  // What is on screen stays right: it is the picture, the page as it still is, under the
  // scrim. What changes next repaints from the live page.
  void showLivePage() {
    if (pagePicture_.isNull()) return;
    pagePicture_ = QPixmap();
    setAttribute(Qt::WA_OpaquePaintEvent, false);
  }

  QPointer<QWidget> page_;
  QPixmap pagePicture_;
  QImage shadow_;
  QFrame* sheet_;
  QPointer<SidePanel> panel_;
  QVariantAnimation* slide_;
  double shown_ = 0;  // 0 out of view .. 1 fully in
  bool closing_ = false;
};

}  // namespace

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

void setPanelFactory(PanelSlot slot, PanelFactory factory) {
  if (factory) {
    factories()[slot] = std::move(factory);
  } else {
    factories().erase(slot);
  }
}

QWidget* createPlaceholderPanel(PanelSlot slot, QWidget* parent) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(QStringLiteral("placeholder_%1").arg(slotIndex(slot)));
  frame->setFrameShape(QFrame::NoFrame);
  frame->setStyleSheet(QStringLiteral("QFrame#%1 { border: 1px solid #cfd8dc; border-radius: 6px; "
                                      "background: rgba(255,255,255,150); }")
                           .arg(frame->objectName()));
  auto* lay = new QVBoxLayout(frame);
  lay->setContentsMargins(12, 10, 12, 10);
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
  frame->setMinimumHeight(slot == PanelSlot::footerPanel ? 120 : 160);
  return frame;
}

QWidget* createPanel(PanelSlot slot, const PanelFactoryContext& context, QWidget* parent) {
  auto it = factories().find(slot);
  if (it != factories().end()) {
    if (QWidget* w = it->second(context, parent)) return w;
  }
  if (slot == PanelSlot::floatingAction) return nullptr;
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

double panelHeightFor(int windowHeight) {
  const double h = static_cast<double>(windowHeight) - 200;
  return h > 800 ? h : 800;
}

PanelLayout panelLayoutFor(int windowWidth, int windowHeight) {
  return {panelHeightFor(windowHeight), isWideWindow(windowWidth)};
}

// ---- MainFrame -------------------------------------------------------------------

MainFrame::MainFrame(std::function<void()> onImportUid, QWidget* parent)
    : QWidget(parent), onImportUid_(std::move(onImportUid)) {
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

  connect(&StateBridge::instance(), &StateBridge::stateChanged, this, &MainFrame::refresh);
  connect(&ThemeSwitcher::instance(), &ThemeSwitcher::shownColorsChanged, this, &MainFrame::applyTheme);
  connect(&Translator::instance(), &Translator::localeChanged, this, &MainFrame::retranslate);
  refresh();
}

MainFrame::~MainFrame() { delete gestures_; }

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
  appBar_->setFixedHeight(56);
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
  auto* fit = new FitLabel(20, titleRow);
  fit->setObjectName("appBarTitle");
  title_ = fit;
  auto* badge = new FitLabel(15, titleRow);
  badge->setObjectName("badge");
  badge->setAlignment(Qt::AlignCenter);
  badge->setFixedSize(120, 28);
  badge_ = badge;
  tr->addStretch(1);
  tr->addWidget(title_, 0, Qt::AlignVCenter);
  tr->addWidget(badge_, 0, Qt::AlignVCenter);
  tr->addStretch(1);
  bar->addWidget(titleRow, 1);
  bar->addSpacing(48);  // balances the menu button so the title sits in the middle
  col->addWidget(appBar_);

  // Body.
  scroll_ = new QScrollArea(page_);
  scroll_->setObjectName("mainScroll");
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* shadow = new BarShadow(appBar_);  // made after the scroll area: above it
  connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, shadow,
          [shadow](int v) { shadow->setVisible(v > 0); });
  gridHost_ = new QWidget(scroll_);
  gridHost_->setObjectName("gridHost");
  grid_ = new ResponsiveGridLayout(gridHost_);
  grid_->setTierFromWindow(true);

  PanelFactoryContext ctx{this, onImportUid_};
  auto makePanel = [&](PanelSlot s, QWidget* parent) {
    QWidget* w = createPanel(s, ctx, parent);
    panels_[slotIndex(s)] = w;
    return w;
  };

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
  auto* boxScroll = new QScrollArea(weaponBox_);
  boxScroll->setFrameShape(QFrame::NoFrame);
  boxScroll->setWidgetResizable(true);
  boxScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  boxScroll->setAutoFillBackground(false);
  boxScroll->viewport()->setAutoFillBackground(false);
  auto* boxInner = new QWidget(boxScroll);
  auto* inner = new QVBoxLayout(boxInner);
  inner->setContentsMargins(6, 6, 6, 6);
  inner->setSpacing(6);
  inner->addStretch(1);
  inner->addWidget(makePanel(PanelSlot::weaponPanel, boxInner));
  inner->addWidget(makePanel(PanelSlot::artifactPanel, boxInner));
  inner->addStretch(1);
  boxScroll->setWidget(boxInner);
  boxLay->addWidget(boxScroll);
  cells_[1] = weaponBox_;

  cells_[2] = makePanel(PanelSlot::attributePanel, gridHost_);
  cells_[3] = makePanel(PanelSlot::skillDamage, gridHost_);
  cells_[4] = makePanel(PanelSlot::footerPanel, gridHost_);
  for (int i = 0; i < 4; ++i) grid_->addWidget(cells_[i], panelSpans);
  grid_->addWidget(cells_[4], footerSpans);
  scroll_->setWidget(gridHost_);
  col->addWidget(scroll_, 1);

  // The hidden swipe: right, then left, anywhere on the grid.
  gestures_ = new CustomGestureDetector(
      gridHost_,
      {std::make_shared<GestureLine>(AxisDirection::right), std::make_shared<GestureLine>(AxisDirection::left)},
      [this](bool ok) { onSwipe(ok); });

  if (QWidget* fab = makePanel(PanelSlot::floatingAction, page_)) {
    fab->raise();
    fab->show();
  }

  drawer_ = new DrawerOverlay(this, page_);
  stack_->addWidget(page_);
  applyTheme();
  retranslate();
  updateGeometryDependent();
}

void MainFrame::refresh() {
  const bool loaded = GlobalState::instance().allLoaded();
  if (loaded && !page_) buildPage();
  if (loaded != loaded_) {
    loaded_ = loaded;
    stack_->setCurrentWidget(loaded ? page_ : spinner_);
    emit loadedChanged(loaded);
  }
  if (page_) static_cast<FitLabel*>(badge_)->setFitText(badgeText());
}

QString MainFrame::badgeText() const {
  const auto& gs = GlobalState::instance();
  return QStringLiteral("ver ") + characterDisplayName(gs.currentCharacter(), Translator::instance().languageCode()) +
         QString::fromUtf8(kLocalVersion);
}

void MainFrame::applyTheme() {
  if (!page_) return;
  const ThemeColors& t = ThemeSwitcher::instance().shownColors();
  // The bar repaints whole, its parts with it: each part's own repaint would draw the bar
  // a second time around that part.
  const QList<QWidget*> parts = appBar_->findChildren<QWidget*>();
  for (QWidget* w : parts) w->setAttribute(Qt::WA_UpdatesDisabled);
  QPalette p = appBar_->palette();
  p.setColor(QPalette::Window, t.secondary);
  appBar_->setPalette(p);
  QPalette tp = title_->palette();
  tp.setColor(QPalette::WindowText, t.onSecondary);
  title_->setPalette(tp);
  menuButton_->setIcon(glyphIcon(Glyph::menu, t.onSecondary));
  // A new sheet re-polishes the badge: set only a changed one.
  const QString sheet =
      QStringLiteral("background: white; border-radius: 10px; color: %1;").arg(t.primaryText().name());
  if (badge_->styleSheet() != sheet) badge_->setStyleSheet(sheet);
  for (QWidget* w : parts) w->setAttribute(Qt::WA_UpdatesDisabled, false);
  appBar_->update();
}

void MainFrame::retranslate() {
  if (!page_) return;
  static_cast<FitLabel*>(title_)->setFitText(translate("title"));
  static_cast<FitLabel*>(badge_)->setFitText(badgeText());
  menuButton_->setAccessibleName(translate("Menu"));
}

GridTier MainFrame::widthTier() const {
  return gridTier(window() ? window()->width() : width(), GridSettings::instance().breakpoints());
}

QWidget* MainFrame::panel(PanelSlot slot) const { return panels_[slotIndex(slot)]; }

void MainFrame::registerPanel(PanelSlot slot, QWidget* widget) { panels_[slotIndex(slot)] = widget; }

QWidget* MainFrame::gridCell(int index) const { return index >= 1 && index <= 5 ? cells_[index - 1] : nullptr; }

void MainFrame::updateGeometryDependent() {
  const QWidget* win = window();
  const PanelLayout before = layout_;
  layout_ = panelLayoutFor(win ? win->width() : width(), win ? win->height() : height());
  if (page_) {
    const int H = static_cast<int>(layout_.height);
    // The weapon and artifact box takes H only while wide; otherwise its natural height.
    if (layout_.wide) {
      weaponBox_->setFixedHeight(H);
    } else {
      weaponBox_->setMinimumHeight(0);
      weaponBox_->setMaximumHeight(QWIDGETSIZE_MAX);
      weaponBox_->setMinimumHeight(weaponBox_->findChild<QScrollArea*>()->widget()->sizeHint().height());
    }
    cells_[2]->setFixedHeight(H);
    cells_[3]->setFixedHeight(H);
    grid_->invalidate();
    if (drawer_) {
      drawer_->setGeometry(rect());
    }
  }
  const bool narrow = isNarrowWindow(win ? win->width() : width());
  if (narrow != narrow_) {
    narrow_ = narrow;
    emit narrowWindowChanged(narrow_);
  }
  if (layout_.height != before.height) emit panelHeightChanged(layout_.height);
  if (layout_ != before) emit panelLayoutChanged(layout_);
}

void MainFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  updateGeometryDependent();
}

void MainFrame::scrollToSlot(PanelSlot slot) {
  QWidget* w = panel(slot);
  if (!w || !scroll_ || !w->isVisible()) return;
  scrollToOffset(w->mapTo(gridHost_, QPoint(0, 0)).y());
}

void MainFrame::scrollToOffset(int offset) {
  if (!scroll_) return;
  QScrollBar* bar = scroll_->verticalScrollBar();
  if (scrollAnimation_) scrollAnimation_->stop();
  auto* anim = new QPropertyAnimation(bar, "value", this);
  anim->setDuration(400);
  QEasingCurve easeInOut(QEasingCurve::BezierSpline);
  easeInOut.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
  anim->setEasingCurve(easeInOut);
  anim->setStartValue(bar->value());
  anim->setEndValue(std::clamp(offset, bar->minimum(), bar->maximum()));
  scrollAnimation_ = anim;
  anim->start(QAbstractAnimation::DeleteWhenStopped);
}

QPropertyAnimation* MainFrame::scrollAnimation() const { return scrollAnimation_; }

void MainFrame::openDrawer() {
  if (drawer_) static_cast<DrawerOverlay*>(drawer_)->open();
}

void MainFrame::closeDrawer() {
  if (drawer_) static_cast<DrawerOverlay*>(drawer_)->close();
}

bool MainFrame::drawerOpen() const { return drawer_ && static_cast<DrawerOverlay*>(drawer_)->isOpen(); }

QVariantAnimation* MainFrame::drawerSlide() const {
  return drawer_ ? static_cast<DrawerOverlay*>(drawer_)->slide() : nullptr;
}

void MainFrame::onSwipe(bool completed) {
  if (!completed) return;
  vals().spoilerMode = true;
  logging::logger().info(std::string("spoilermode:") + (vals().spoilerMode ? "true" : "false"));
  showMessage(this, translate("Unreleased Content Mode Activated"), MessageKind::confirm);
  refresh();
}

}  // namespace talmora
