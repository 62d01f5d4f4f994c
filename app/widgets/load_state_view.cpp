/*
 * Stacks a spinner and a failure panel in one centred column and shows only one of them at a time.
 * showBusy shows the spinner; showFailure shows the panel with its title, reason and button texts.
 * failed() reports which of the two was called last. A click on the Retry button is forwarded as
 * retryClicked.
 */
#include "widgets/load_state_view.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/theme.h"
#include "platform/translator.h"
#include "widgets/busy_spinner.h"

namespace talmora {

LoadStateView::LoadStateView(QWidget* parent) : QWidget(parent) {
  auto* col = new QVBoxLayout(this);
  col->setAlignment(Qt::AlignCenter);
  spinner_ = new BusySpinner(ThemeSwitcher::instance().colors().primary, this);
  spinner_->setObjectName(QStringLiteral("loadSpinner"));
  col->addWidget(spinner_, 0, Qt::AlignCenter);

  failure_ = new QWidget(this);
  failure_->setObjectName(QStringLiteral("loadFailure"));
  auto* fcol = new QVBoxLayout(failure_);
  fcol->setAlignment(Qt::AlignCenter);
  title_ = new QLabel(failure_);
  title_->setObjectName(QStringLiteral("failureTitle"));
  QFont f = title_->font();
  f.setPixelSize(18);
  f.setWeight(QFont::Medium);
  title_->setFont(f);
  title_->setAlignment(Qt::AlignCenter);
  reason_ = new QLabel(failure_);
  reason_->setObjectName(QStringLiteral("failureReason"));
  // The reason is plain text, so any markup in it is shown literally.
  reason_->setTextFormat(Qt::PlainText);
  reason_->setWordWrap(true);
  reason_->setAlignment(Qt::AlignCenter);
  reason_->setStyleSheet(QStringLiteral("color: rgba(0,0,0,150);"));
  retry_ = new QPushButton(failure_);
  retry_->setObjectName(QStringLiteral("retryButton"));
  retry_->setCursor(Qt::PointingHandCursor);
  fcol->addWidget(title_);
  fcol->addWidget(reason_);
  fcol->addWidget(retry_, 0, Qt::AlignCenter);
  col->addWidget(failure_, 0, Qt::AlignCenter);
  connect(retry_, &QPushButton::clicked, this, &LoadStateView::retryClicked);
  // The view starts busy, with the failure panel hidden.
  showBusy();
}

void LoadStateView::showBusy() {
  failed_ = false;
  failure_->hide();
  spinner_->show();
}

void LoadStateView::showFailure(const QString& reason) {
  failed_ = true;
  // The texts are translated on every call, so a failure shown after a language change uses the
  // new language.
  title_->setText(translate("Failed to load"));
  reason_->setText(reason);
  retry_->setText(translate("Retry"));
  spinner_->hide();
  failure_->show();
}

QString LoadStateView::reason() const { return reason_->text(); }

}  // namespace talmora
