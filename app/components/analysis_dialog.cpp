#include "components/analysis_dialog.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

#include "calc/variables.h"
#include "platform/theme.h"
#include "platform/translator.h"
#include "services/catalogue_access.h"
#include "widgets/analysis_option_view.h"
#include "widgets/image_view.h"

namespace talmora {

namespace {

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
  const int maxWidth = optionWidthFor(parent);
  for (const lines::AnalysisOption& option : model_.options) {
    auto* view = new AnalysisOptionView(option, look, this);
    view->setMaxWidth(maxWidth);
    connect(view, &Tappable::clicked, this, [this] {
      result_ = QStringLiteral("user1");
      accept();
    });
    views_.push_back(view);
    lay->addWidget(view, 0, Qt::AlignHCenter);
  }
  lay->addStretch(1);
}

}  // namespace talmora
