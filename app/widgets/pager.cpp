/*
 * Shows a page indicator between previous and next arrow buttons and turns arrow clicks into page
 * requests. A click goes through step(), which checks bounds, moves page_, redraws and then emits
 * pageRequested; setPage() and setPageCount() only store and redraw. refresh() derives the
 * "page/count" text and both buttons' enabled states from page_ and pageCount_, without clamping
 * either.
 */
#include "widgets/pager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/translator.h"
#include "widgets/glyph_icon.h"

namespace talmora {

namespace {

// Builds an arrow button drawn in translucent black; when disabled, only its outline fades.
QPushButton* arrowButton(Glyph glyph, const char* name, QWidget* parent) {
  auto* b = new QPushButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setIcon(glyphIcon(glyph, QColor(0, 0, 0, 170)));
  b->setIconSize(QSize(24, 24));
  b->setCursor(Qt::PointingHandCursor);
  b->setStyleSheet(
      QStringLiteral("QPushButton { border: 1px solid rgba(0,0,0,60); border-radius: 4px;"
                     " background: transparent; padding: 4px; }"
                     "QPushButton:disabled { border-color: rgba(0,0,0,25); }"));
  return b;
}

}  // namespace

Pager::Pager(QWidget* parent) : QWidget(parent) {
  setFixedSize(320, 40);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 2, 0, 2);
  previous_ = arrowButton(Glyph::arrowLeft, "previousPage", this);
  previous_->setAccessibleName(translate("Previous page"));
  next_ = arrowButton(Glyph::arrowRight, "nextPage", this);
  next_->setAccessibleName(translate("Next page"));
  label_ = new QLabel(this);
  label_->setObjectName(QStringLiteral("pageLabel"));
  label_->setAlignment(Qt::AlignCenter);
  row->addWidget(previous_, 1);
  row->addWidget(label_, 1);
  row->addWidget(next_, 1);
  connect(previous_, &QPushButton::clicked, this, [this] { step(-1); });
  connect(next_, &QPushButton::clicked, this, [this] { step(1); });
  refresh();
}

void Pager::setPage(int page) {
  page_ = page;
  refresh();
}

void Pager::setPageCount(int count) {
  pageCount_ = count;
  refresh();
}

QString Pager::labelText() const { return label_->text(); }

void Pager::step(int delta) {
  const int target = page_ + delta;
  // This checks the bounds on each click, whether or not refresh() has disabled the button: at
  // page 3 of 3, +1 returns early; at page 1, -1 gives target 0 and returns.
  if (target < 1 || (delta > 0 && page_ >= pageCount_)) return;
  page_ = target;
  refresh();
  emit pageRequested(page_);
}

void Pager::refresh() {
  label_->setText(QStringLiteral("%1/%2").arg(page_).arg(pageCount_));
  previous_->setEnabled(page_ > 1);
  next_->setEnabled(page_ < pageCount_);
}

}  // namespace talmora
