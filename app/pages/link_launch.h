#pragma once

#include <QString>

class QWidget;

namespace talmora {

// Opens a web link through UrlOpener; a refused or failed one shows "Could not launch"
// and the link in a red message bar over the window of `from`. True when opened.
bool openLinkOrReport(QWidget* from, const QString& link);

}  // namespace talmora
