#pragma once

// Colours and small pieces shared by the wiki's grids and pages.

#include <QColor>
#include <QLabel>
#include <QString>

#include <optional>
#include <string>

#include "catalogue/enums.h"
#include "platform/translator.h"
#include "wiki/wiki_detail.h"
#include "wiki/wiki_grid.h"

namespace talmora {

// The theme colour of a named swatch shade; transparent when unknown.
QColor wikiColor(const wiki::NamedColor& c);
// A star count's colour and its pale shade; nothing outside 1..5.
std::optional<QColor> rarityQColor(std::int64_t stars);
std::optional<QColor> rarityPaleColor(std::int64_t stars);
// An element's swatch colour and a shade of it.
QColor elementColor(ElementType e);
QColor elementShade(ElementType e, int shade);
// The colour mixed 40 % of the way towards black.
QColor darkened(const QColor& c);
// `c` at `opacity` over white.
QColor tintOverWhite(const QColor& c, double opacity);
// `c`, or the closest darker colour of its hue on which white text reads: the ground of
// the pages' white texts, whatever colour an element or a picture gives them.
QColor groundUnderWhite(const QColor& c);

// The language of the entries' own texts, from the translation of "Star".
wiki::EntryLanguage currentEntryLanguage();
// A stat row's label: the translation, and "%" after it when the row says so.
QString statLabel(const wiki::StatRow& row);

// "en", "zh" or "ja": the interface language, which entry names follow.
std::string interfaceLanguageCode();
// An entry's name in the interface language and its picture path; "" without an entry.
template <class Ptr>
QString entryName(const Ptr& entry) {
  return entry ? QString::fromStdString(entry->getName(interfaceLanguageCode())) : QString();
}
template <class Ptr>
QString entryImage(const Ptr& entry) {
  return entry ? QString::fromStdString(entry->entity.imageurl) : QString();
}
// The one muted line where the catalogue lacks a part of an entry; white on the boxes.
inline const QColor kMutedWhite(255, 255, 255, 170);
QLabel* noDataLine(QWidget* parent, const QColor& color = kMutedWhite);

}  // namespace talmora
