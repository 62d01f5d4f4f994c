#pragma once

#include <QString>

class QWidget;

namespace talmora {

// Opens a web link through UrlOpener. A refused address shows "Could not launch" and the
// link in a red message bar over the window of `from`; an address nothing on the machine
// could open says so in the bar, which offers to copy the address. The bar lasts 4 s, or
// until the page of `from` closes, and follows the interface language. True when opened.
bool openLinkOrReport(QWidget* from, const QString& link);

}  // namespace talmora
