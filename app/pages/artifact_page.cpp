/*
 * Detail page of one artifact set. The constructor shows a header at once, from the catalogue
 * entry when one exists, and defers the remote load to the event loop. After loading, buildContent
 * lays out the set's pieces in two columns beside the set name and one card per bonus. The widgets
 * it creates are kept so that retranslate and applyColors can update them in place. The page
 * colours come from the set's image and recolour the frame, the cards, the name and each piece's
 * tile.
 */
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
  // The catalogue's entry for the id is preferred for the header; the passed entry is the
  // fallback.
  shown_ = header ? header : entry_;
  frame_ = addDetailFrame(this, "artifact", id_, entryName(shown_), entryImage(shown_), true);
  frame_->setLayoutHook([this](QSize w) { layoutFor(w); });
  // A zero-delay timer runs the remote load after the constructor returns, so the header shows
  // before loading starts.
  QTimer::singleShot(0, this, &ArtifactPage::load);
  connect(&Translator::instance(), &Translator::localeChanged, this, &ArtifactPage::retranslate);
}

void ArtifactPage::retranslate() {
  frame_->setHeaderName(entryName(shown_));
  // Before a successful load nothing but the header exists, so only the header is renamed.
  if (!set_) return;
  name_->setText(entryName(set_));
  const std::vector<std::string> names = wiki::setPieceNames(set_->entity, currentEntryLanguage());
  // Both loops stop at the shorter list, so a language with fewer names or bonuses leaves the
  // extra widgets as they are.
  for (std::size_t i = 0; i < std::min(names.size(), pieceViews_.size()); ++i)
    pieceViews_[i]->setNameTile(qstr(names[i]), dark_);
  const std::vector<wiki::SetBonus> bonuses = wiki::setBonuses(set_->entity, currentEntryLanguage());
  for (std::size_t i = 0; i < std::min(bonuses.size(), bonuses_.size()); ++i) {
    bonuses_[i].first->setText(qstr(bonuses[i].pieces) + translate("-Pieces"));
    bonuses_[i].second->setText(qstr(bonuses[i].text));
  }
}

void ArtifactPage::load() {
  // On failure loadDetail returns false, and neither content nor colours are set up.
  if (!loadDetail(frame_, "artifact", [this] { set_ = ArtifactManager::loadFromRemote(entry_); })) return;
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
  const std::vector<std::string> names = wiki::setPieceNames(e, currentEntryLanguage());
  // Two columns: pieces 0 to 2, then pieces 3 and 4; a set with fewer images just ends a column
  // early.
  for (const auto& [start, end] : {std::pair<std::size_t, std::size_t>{0, 3}, {3, 5}}) {
    auto* c = new QVBoxLayout();
    c->addStretch(1);
    for (std::size_t i = start; i < std::min(images.size(), end); ++i) {
      ImageOptions o;
      o.width = 100;
      o.fit = ImageFit::contain;
      o.remote = true;
      // Without its picture, a piece shows its name.
      ImageView* piece = getImageComponent(qstr(images[i]), o, pieces);
      piece->setObjectName("setPiece");
      // The tile starts grey. applyColors recolours every piece's tile to the page's dark colour
      // once the colours are known.
      if (i < names.size()) piece->setNameTile(qstr(names[i]), QColor(0x75, 0x75, 0x75));
      pieceViews_.push_back(piece);
      c->addWidget(piece);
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
  name_ = new QLabel(entryName(set_), text);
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
    auto* title = new QLabel(qstr(b.pieces) + translate("-Pieces"), card);
    QFont tf = title->font();
    tf.setBold(true);
    title->setFont(tf);
    title->setStyleSheet("color: white;");
    auto* body = new QLabel(qstr(b.text), card);
    body->setWordWrap(true);
    body->setStyleSheet("color: white;");
    // Each bonus text is capped at ten lines of its font's line spacing.
    body->setMaximumHeight(body->fontMetrics().lineSpacing() * 10);
    cv->addWidget(title);
    cv->addWidget(body);
    tv->addWidget(card);
    cards_.push_back(card);
    bonuses_.emplace_back(title, body);
  }
  // A set without bonuses shows a single no-data line in place of the cards.
  if (bonuses.empty()) {
    auto* none = noDataLine(text, QColor(0, 0, 0, 140));
    none->setAlignment(Qt::AlignCenter);
    tv->addWidget(none);
  }
  tv->addStretch(1);
  grid->addWidget(text, GridSpan{12, 12, 12, 4, 4});
  cells_.push_back(text);
  // Applies the colours held now, which may still be the defaults, because extraction only starts
  // after buildContent returns.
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

QStringList ArtifactPage::pieceNames() const {
  QStringList out;
  for (const ImageView* piece : pieceViews_) out << piece->tileName();
  return out;
}

void ArtifactPage::applyColors(const QColor& dark, const QColor& light) {
  dark_ = dark;
  light_ = light;
  applyPageColors(frame_, cards_, name_, dark, light);
  // Each tile keeps its current text and only takes the new dark colour.
  for (ImageView* piece : pieceViews_) piece->setNameTile(piece->tileName(), dark);
}

void ArtifactPage::layoutFor(QSize window) {
  // Both cells get the column height computed from the window's width and height.
  const auto height = wiki::detailColumnHeight(window.width(), window.height());
  setCellHeights(cells_, height);
}

}  // namespace talmora
