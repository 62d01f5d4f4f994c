#include "pages/artifact_page.h"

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

namespace talmora {

ArtifactPage::ArtifactPage(ArtifactPtr entry, QWidget* parent)
    : QWidget(parent), entry_(std::move(entry)), id_(entry_ ? entry_->entity.id : std::string()) {
  setObjectName("artifactPage");
  const ArtifactPtr header = ArtifactManager::findArtifact(id_);
  const ArtifactPtr shown = header ? header : entry_;
  logging::logger().info("navigate to artifact: " + id_);
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  frame_ = new DetailFrame(this);
  if (shown) frame_->setHeader(qs(shown->getName(getLanguageCode().toStdString())), qs(shown->entity.imageurl), true);
  frame_->setLayoutHook([this](QSize w) { layoutFor(w); });
  col->addWidget(frame_);
  QTimer::singleShot(0, this, &ArtifactPage::load);
}

void ArtifactPage::load() {
  try {
    set_ = ArtifactManager::loadFromRemote(entry_);
  } catch (const std::exception& e) {
    logging::logger().error("load artifact detail exception: " + std::string(e.what()));
    frame_->showFailure(translate("This entry could not be read from the catalogue."));
    return;
  }
  buildContent();
  extractPageColors(this, set_->entity.imageurl,
                    [this](const QColor& dark, const QColor& light) { applyColors(dark, light); });
}

void ArtifactPage::buildContent() {
  const ArtifactEntity& e = set_->entity;
  auto* content = new QWidget();
  auto* grid = new ResponsiveGridLayout(content);

  // The pieces: the first three on the left, the next two on the right.
  auto* pieces = new QWidget(content);
  auto* pv = new QVBoxLayout(pieces);
  pv->setContentsMargins(10, 100, 10, 10);
  auto* pr = new QHBoxLayout();
  pr->addStretch(1);
  const std::vector<std::string> images = wiki::setPieceImages(e);
  for (const auto& [start, end] : {std::pair<std::size_t, std::size_t>{0, 3}, {3, 5}}) {
    auto* c = new QVBoxLayout();
    c->addStretch(1);
    for (std::size_t i = start; i < std::min(images.size(), end); ++i) {
      ImageOptions o;
      o.width = 100;
      o.fit = ImageFit::contain;
      o.remote = true;
      c->addWidget(getImageComponent(qs(images[i]), o, pieces));
    }
    c->addStretch(1);
    pr->addLayout(c);
  }
  pr->addStretch(1);
  pv->addLayout(pr, 1);
  grid->addWidget(pieces, GridSpan{12, 12, 12, 8, 8});
  cells_.push_back(pieces);

  // The name and one card per bonus.
  auto* text = new QWidget(content);
  auto* tv = new QVBoxLayout(text);
  tv->setContentsMargins(10, 110, 10, 10);
  tv->setSpacing(10);
  name_ = new QLabel(qs(set_->getName(getLanguageCode().toStdString())), text);
  QFont nf = name_->font();
  nf.setPixelSize(26);
  nf.setBold(true);
  name_->setFont(nf);
  name_->setAlignment(Qt::AlignCenter);
  name_->setWordWrap(true);
  tv->addWidget(name_);
  const std::vector<wiki::SetBonus> bonuses = wiki::setBonuses(e, currentEntryLanguage());
  for (const wiki::SetBonus& b : bonuses) {
    auto* card = new GradientBox(dark_, text);
    card->setObjectName("bonusCard");
    auto* cv = new QVBoxLayout(card);
    cv->setContentsMargins(12, 10, 12, 10);
    auto* title = new QLabel(qs(b.pieces) + translate("-Pieces"), card);
    QFont tf = title->font();
    tf.setBold(true);
    title->setFont(tf);
    title->setStyleSheet("color: white;");
    auto* body = new QLabel(qs(b.text), card);
    body->setWordWrap(true);
    body->setStyleSheet("color: white;");
    body->setMaximumHeight(body->fontMetrics().lineSpacing() * 10);
    cv->addWidget(title);
    cv->addWidget(body);
    tv->addWidget(card);
    cards_.push_back(card);
    bonuses_.emplace_back(title, body);
  }
  if (bonuses.empty()) {
    auto* none = noDataLine(text, QColor(0, 0, 0, 140));
    none->setAlignment(Qt::AlignCenter);
    tv->addWidget(none);
  }
  tv->addStretch(1);
  grid->addWidget(text, GridSpan{12, 12, 12, 4, 4});
  cells_.push_back(text);
  applyColors(dark_, light_);
  frame_->setContent(content);
}

QStringList ArtifactPage::bonusTitles() const {
  QStringList out;
  for (const auto& [t, b] : bonuses_) out << t->text();
  return out;
}

QStringList ArtifactPage::bonusTexts() const {
  QStringList out;
  for (const auto& [t, b] : bonuses_) out << b->text();
  return out;
}

void ArtifactPage::applyColors(const QColor& dark, const QColor& light) {
  dark_ = dark;
  light_ = light;
  frame_->setHeaderColor(dark);
  frame_->setTint(light);
  for (GradientBox* b : cards_) b->setColor(dark);
  if (name_) name_->setStyleSheet(QStringLiteral("color: %1;").arg(dark.name()));
}

void ArtifactPage::layoutFor(QSize window) {
  const auto height = wiki::detailColumnHeight(window.width(), window.height());
  for (QWidget* c : cells_) {
    if (height) {
      c->setFixedHeight(int(*height));
    } else {
      c->setMinimumHeight(0);
      c->setMaximumHeight(QWIDGETSIZE_MAX);
    }
  }
}

}  // namespace talmora
