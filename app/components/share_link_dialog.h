#pragma once

#include <QDialog>
#include <QString>

class QPushButton;

namespace talmora {

class FilledButton;

// The dialog that shows a shared build's link with "Open Link" and "Copy Link".
class ShareLinkDialog : public QDialog {
  Q_OBJECT
public:
  ShareLinkDialog(const QString& link, QWidget* parent = nullptr);

  QString link() const { return link_; }
  QPushButton* openButton() const;
  QPushButton* copyButton() const;

  // Opens the link in the system browser when it can be opened; false otherwise.
  bool openLink();
  void copyLink();

private:
  QString link_;
  FilledButton* open_;
  FilledButton* copy_;
};

}  // namespace talmora
