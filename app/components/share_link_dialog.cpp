/*
 * Shows a share link as selectable plain text, with buttons to open it or copy it. Opening first
 * checks that the URL opener can handle the link; if it cannot, the failure is logged and false is
 * returned. Otherwise the launch and any error report are left to openLinkOrReport. Copying puts
 * the link on the clipboard and shows a confirmation.
 */
#include "components/share_link_dialog.h"

#include <QLabel>
#include <QVBoxLayout>

#include <chrono>

#include "catalogue/logging.h"
#include "platform/clipboard.h"
#include "platform/link_launch.h"
#include "platform/message_bar.h"
#include "platform/translator.h"
#include "platform/url_opener.h"
#include "widgets/glyph_button.h"
#include "widgets/paint/text_style.h"

namespace talmora {

namespace {

constexpr std::chrono::seconds kCopiedMessageDuration{4};

}  // namespace

ShareLinkDialog::ShareLinkDialog(const QString& link, QWidget* parent) : QDialog(parent), link_(link) {
  setObjectName(QStringLiteral("shareLinkDialog"));
  setWindowTitle(translate("Share Link:"));
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(8, 8, 8, 8);
  col->setSpacing(0);
  auto* title = new QLabel(translate("Share Link:"), this);
  setTextStyle(title, 20);
  col->addWidget(title);
  col->addSpacing(8);
  auto* text = new QLabel(link_, this);
  text->setObjectName(QStringLiteral("shareLink"));
  makeSelectable(text);
  // Plain text format, so a link containing markup characters is shown exactly as it is.
  text->setTextFormat(Qt::PlainText);
  setTextStyle(text, 15);
  text->setStyleSheet(QStringLiteral("color: black;"));
  col->addWidget(text);
  col->addSpacing(10);
  open_ = glyphButton(Glyph::link, "Open Link", this);
  styleGlyphButton(open_);
  col->addWidget(open_);
  col->addSpacing(10);
  copy_ = glyphButton(Glyph::copy, "Copy Link", this);
  styleGlyphButton(copy_);
  col->addWidget(copy_);
  connect(open_, &QPushButton::clicked, this, [this] { openLink(); });
  connect(copy_, &QPushButton::clicked, this, [this] { copyLink(); });
}

QPushButton* ShareLinkDialog::openButton() const { return open_; }
QPushButton* ShareLinkDialog::copyButton() const { return copy_; }

bool ShareLinkDialog::openLink() {
  if (!UrlOpener::canOpen(link_)) {
    logging::logger().error("Could not launch " + link_.toStdString());
    return false;
  }
  return openLinkOrReport(this, link_);
}

void ShareLinkDialog::copyLink() {
  Clipboard::setText(link_);
  // The confirmation is shown on the parent widget when there is one, else on the dialog itself,
  // and stays for four seconds.
  QWidget* target = parentWidget() ? parentWidget() : this;
  showMessage(target, translate("Copied to your clipboard !"), MessageKind::confirm, kCopiedMessageDuration);
}

}  // namespace talmora
