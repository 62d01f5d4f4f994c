#include "components/analysis_dialog.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include "calc/variables.h"
#include "platform/message_bar.h"
#include "platform/theme.h"
#include "platform/translator.h"
#include "services/catalogue_access.h"
#include "widgets/analysis_option_view.h"
#include "widgets/image_view.h"
#include "widgets/scroll_area.h"

namespace talmora {

namespace {

// Room kept for the window's frame and title bar, which the screen's free area has to hold too.
constexpr int kFrameAllowance = 40;
// Options scale down to fit the screen's height no further than this; below, they scroll.
constexpr double kLeastHeightScale = 0.7;

// The widest an option may be drawn in a window of this width.
int optionWidthFor(const QWidget* parent) {
  const QWidget* win = parent ? parent->window() : nullptr;
  int width = win ? win->width() : 0;
  if (width <= 0) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    width = screen ? screen->availableGeometry().width() : 800;
  }
  return std::max(120, width - 96);
}

// The height the dialog may take on the screen it opens on, frame included.
int dialogHeightFor(const QWidget* parent) {
  const QScreen* screen = parent && parent->window() ? parent->window()->screen() : nullptr;
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry().height() - kFrameAllowance : 600;
}

}  // namespace

AnalysisDialog::AnalysisDialog(lines::AnalysisModel model, QWidget* parent)
    : QDialog(parent), model_(std::move(model)) {
  setObjectName("analysisDialog");
  setWindowTitle(translate("Panel Analysis"));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(24, 24, 24, 16);
  lay->setSpacing(8);
  auto* title = new QLabel(translate("Panel Analysis"), this);
  title->setObjectName("analysisTitle");
  QFont tf = title->font();
  tf.setPixelSize(20);
  tf.setWeight(QFont::Medium);
  title->setFont(tf);
  lay->addWidget(title);

  const std::string& id = vals().currentcharacter;
  AnalysisOptionLook look;
  look.avatar = loadAssetPixmap(characterImageUrl(id));
  look.avatarName = characterDisplayName(id, Translator::instance().languageCode());
  look.avatarColor = characterTileColor(id);
  look.pairColor = ThemeSwitcher::instance().colors().onError;
  // The options stand in a column that scrolls when even scaled down they are taller than the
  // screen allows.
  auto* scroll = makeScrollArea(this);
  scroll->setObjectName("analysisScroll");
  auto* column = new QWidget(scroll);
  auto* options = new QVBoxLayout(column);
  options->setContentsMargins(0, 0, 0, 0);
  options->setSpacing(lay->spacing());
  const int maxWidth = optionWidthFor(parent);
  for (const lines::AnalysisOption& option : model_.options) {
    auto* view = new AnalysisOptionView(option, look, column);
    view->setMaxWidth(maxWidth);
    connect(view, &Tappable::clicked, this, [this] {
      result_ = QStringLiteral("user1");
      accept();
    });
    views_.push_back(view);
    options->addWidget(view, 0, Qt::AlignHCenter);
  }
  options->addStretch(1);
  scroll->setWidget(column);
  lay->addWidget(scroll, 1);

  // All options share one scale that fits them into the screen's height as well as the
  // window's width, down to a least scale that keeps the rows readable; the strip of the
  // dialog's messages takes its part of that height.
  MessageBarHost::of(this)->giveStrip();
  const QMargins m = lay->contentsMargins() + contentsMargins();
  const int maxHeight = dialogHeightFor(parent);
  // The column's height on screen, and what its options may take of it between their gaps.
  const int area = maxHeight - m.top() - m.bottom() - title->sizeHint().height() - lay->spacing();
  const int room = area - options->spacing() * std::max(0, static_cast<int>(views_.size()) - 1);
  double tall = 0;
  for (const AnalysisOptionView* view : views_) tall += view->sizeHint().height();
  if (tall > room && room > 0) {
    // One pixel an option is left for the rounding up of its scaled size.
    const double fit = std::max(kLeastHeightScale, (room - static_cast<double>(views_.size())) / tall);
    for (AnalysisOptionView* view : views_) {
      const lines::AnalysisOption& o = view->option();
      view->setMaxSize(QSizeF(o.width, o.height) * (view->scale() * fit));
    }
  }
  int width = 0;
  for (const AnalysisOptionView* view : views_) width = std::max(width, view->sizeHint().width());
  column->adjustSize();
  scroll->setMinimumWidth(width + scroll->verticalScrollBar()->sizeHint().width());
  scroll->setMinimumHeight(std::min(column->sizeHint().height(), std::max(0, area)));
  setMaximumHeight(maxHeight);
}

}  // namespace talmora
