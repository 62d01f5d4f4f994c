#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

#include "platform/responsive_grid.h"
#include "services/panel_layout.h"

class QLabel;
class QPropertyAnimation;
class QScrollArea;
class QStackedLayout;
class QToolButton;
class QVariantAnimation;

namespace talmora {

class CustomGestureDetector;
class DrawerOverlay;
class FitLabel;
class MainFrame;
class SidePanel;

// The app bar's height: the body's view is the window less this.
inline constexpr int kAppBarHeight = 56;

// How long the drawer takes to slide in or out.
inline constexpr int kDrawerSlideMs = 250;

// The places of the main frame that other panels fill.
enum class PanelSlot {
  characterBasic,  // cell 1
  weaponPanel,     // cell 2, top
  artifactPanel,   // cell 2, below the weapon panel
  attributePanel,  // cell 3: the stat panels column
  buffPanel,       // the options panel, placed by the attribute panel below its stat panels
  skillDamage,     // cell 4
  footerPanel,     // cell 5, full width
  floatingAction,  // floating button over the body's bottom-right corner
};

// What a panel factory is given.
struct PanelFactoryContext {
  MainFrame* frame = nullptr;         // panelLayout(), panelLayoutChanged(), scrollToSlot(), registerPanel()
  std::function<void()> onImportUid;  // opens the UID import dialog
};

// Builds one panel as a child of `parent`.
using PanelFactory = std::function<QWidget*(const PanelFactoryContext& context, QWidget* parent)>;

// Replaces the builder of a slot; an empty factory restores the placeholder.
// Call before the main frame is shown (see installPanels() in shell/panels.cpp).
void setPanelFactory(PanelSlot slot, PanelFactory factory);
// Builds the panel of a slot: the registered factory's, else a placeholder.
QWidget* createPanel(PanelSlot slot, const PanelFactoryContext& context, QWidget* parent);
// An empty framed cell with the slot's title.
QWidget* createPlaceholderPanel(PanelSlot slot, QWidget* parent);
// The English title of a slot (a translation key).
const char* panelSlotTitle(PanelSlot slot);

// The panel height H for a window height: h - 200 when that is above 800, else 800.
double panelHeightFor(int windowHeight);
// The layout of the panels in a window of that size.
PanelLayout panelLayoutFor(int windowWidth, int windowHeight);

// The main page: spinner until the catalogue is in, then the app bar, the side
// panel drawer, the grid of panels in a vertical scroll view and the floating tools.
class MainFrame : public QWidget {
  Q_OBJECT
public:
  explicit MainFrame(std::function<void()> onImportUid, QWidget* parent = nullptr);
  ~MainFrame() override;

  double panelHeight() const { return layout_.height; }
  const PanelLayout& panelLayout() const { return layout_; }
  GridTier widthTier() const;
  bool isLoaded() const { return loaded_; }
  QScrollArea* scrollArea() const { return scroll_; }
  // The panel built for a slot (scroll targets of the floating tools).
  QWidget* panel(PanelSlot slot) const;
  // Records a panel that another panel built for a slot (the options panel,
  // which the stat panels column places).
  void registerPanel(PanelSlot slot, QWidget* widget);
  // The cell widget of grid cells 1..5 (for layout tests); nullptr before loading ends.
  QWidget* gridCell(int index) const;
  QString badgeText() const;

  // Brings a slot's panel to the top of the view, animated (nothing when the slot has
  // no panel).
  void scrollToSlot(PanelSlot slot);
  // Scrolls the body to an offset over 400 ms with an ease-in-out curve.
  void scrollToOffset(int offset);
  // The running or last scroll animation; nullptr before the first.
  QPropertyAnimation* scrollAnimation() const;
  // The window is narrower than kWideWindowWidth.
  bool narrowWindow() const { return narrow_; }
  // The drawer slides in over kDrawerSlideMs and out again; open from the start of the
  // slide in to the start of the slide out.
  void openDrawer();
  void closeDrawer();
  bool drawerOpen() const;
  // The drawer's slide; nullptr before loading ends.
  QVariantAnimation* drawerSlide() const;
  // Closed, and the page under the drawer still being drawn again, a band a frame.
  bool drawerSettling() const;

  // The swipe handler: true switches the hidden mode on and says so.
  void onSwipe(bool completed);

signals:
  void panelHeightChanged(double height);
  // The panel height or the window's wideness changed.
  void panelLayoutChanged(const talmora::PanelLayout& layout);
  void loadedChanged(bool loaded);
  void narrowWindowChanged(bool narrow);

protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void buildPage();
  void refresh();
  void applyTheme();
  void retranslate();
  // Sets the badge's text and sizes its box to it.
  void showBadge();
  void updateGeometryDependent();
  void fitWeaponBox();

  std::function<void()> onImportUid_;
  QStackedLayout* stack_ = nullptr;
  QWidget* spinner_ = nullptr;
  QWidget* page_ = nullptr;
  QWidget* appBar_ = nullptr;
  QToolButton* menuButton_ = nullptr;
  FitLabel* title_ = nullptr;
  static constexpr int kBadgeWidth = 120;
  static constexpr int kBadgeInset = 4;  // beside the text of a widened badge
  FitLabel* badge_ = nullptr;
  QWidget* badgeCard_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QWidget* gridHost_ = nullptr;
  ResponsiveGridLayout* grid_ = nullptr;
  QWidget* weaponBox_ = nullptr;
  QWidget* weaponColumn_ = nullptr;  // the box's scrolling column: weapon above artifacts
  QWidget* cells_[5] = {};
  QWidget* panels_[8] = {};
  DrawerOverlay* drawer_ = nullptr;
  QPointer<SidePanel> sidePanel_;  // the drawer's content, once built
  CustomGestureDetector* gestures_ = nullptr;
  PanelLayout layout_;
  bool narrow_ = true;
  bool loaded_ = false;
  QPointer<QPropertyAnimation> scrollAnimation_;
};

}  // namespace talmora
