/*
 * Base of the options panel tiles. The constructor builds an expansion tile with selectable title
 * text in its head. A subclass then calls makeView for the body and supplies refresh(), which
 * works out a section model and passes it to showSection. State changes call refresh, held back
 * while updateCanWait allows it. Language changes retranslate the title and the view in place.
 */
#include "components/option_tile.h"

#include <QLabel>
#include <QVBoxLayout>

#include "options/options_model.h"
#include "platform/translator.h"
#include "services/state_bridge.h"
#include "widgets/expansion_tile.h"
#include "widgets/paint/held_update.h"
#include "widgets/options_view.h"
#include "widgets/paint/row_text.h"
#include "widgets/paint/text_style.h"

namespace talmora {

OptionTile::OptionTile(const QString& objectName, const QString& sectionKey, bool open, QWidget* parent)
    : QWidget(parent) {
  setObjectName(objectName);
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  tile_ = new ExpansionTile(this);
  tile_->setProperty("sectionKey", sectionKey);
  title_ = selectableText(tile_->head(), 15);
  title_->setObjectName(QStringLiteral("sectionTitle"));
  tile_->headLayout()->addWidget(title_);
  tile_->setOpen(open);
  col->addWidget(tile_);

  // Below the view, the tile works its model out when it comes up or the program rests.
  connect(&StateBridge::instance(), &StateBridge::stateChanged, this, [this] {
    if (updateCanWait(this))
      holdUpdate(this, [this] { refresh(); });
    else
      refresh();
  });
  connect(&Translator::instance(), &Translator::localeChanged, this, &OptionTile::retranslate);
}

void OptionTile::makeView(OptionHandlers handlers) {
  view_ = new OptionsView(std::move(handlers), tile_->body());
  tile_->bodyLayout()->addWidget(view_);
}

void OptionTile::showSection(const options::SectionModel* s) {
  // Every call counts as a redraw, even one with no section.
  ++refreshes_;
  if (!s) return;
  // The title text is set again only when the section's label changed.
  if (titleText_ != s->title) {
    titleText_ = s->title;
    title_->setText(translatedLabel(titleText_));
  }
  view_->setNodes(s->body);
}

QString OptionTile::title() const { return title_->text(); }

void OptionTile::retranslate() {
  // This uses view_, so makeView must have run before any locale change arrives.
  title_->setText(translatedLabel(titleText_));
  view_->retranslate();
}

}  // namespace talmora
