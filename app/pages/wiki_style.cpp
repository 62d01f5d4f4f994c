/*
 * Turns catalogue colour names, star counts and elements into QColors through the theme swatches,
 * and holds small helpers the wiki pages share: colour mixes, the interface and entry languages,
 * stat labels and the translated no-data line.
 */
#include "pages/wiki_style.h"

#include "platform/theme.h"
#include "platform/translator.h"

namespace talmora {

QColor wikiColor(const wiki::NamedColor& c) { return swatchColor(c.swatch, c.shade).value_or(QColor(Qt::transparent)); }

std::optional<QColor> rarityQColor(std::int64_t stars) {
  if (const wiki::RarityColor* r = wiki::rarityColor(stars)) return wikiColor(r->color);
  return std::nullopt;
}

std::optional<QColor> rarityPaleColor(std::int64_t stars) {
  if (const wiki::RarityColor* r = wiki::rarityColor(stars)) return wikiColor(r->pale);
  return std::nullopt;
}

QColor elementColor(ElementType e) { return elementShade(e, 500); }

QColor elementShade(ElementType e, int shade) {
  // An element whose swatch name is not among the shades falls back to grey at the same shade.
  if (const ColorShades* s = shades::byName(info(e).groundSwatch.name)) return s->shade(shade);
  return shades::grey().shade(shade);
}

// Each channel is scaled by 0.6 and alpha resets to opaque: (200, 100, 50) becomes (120, 60, 30).
QColor darkened(const QColor& c) { return QColor(int(c.red() * 0.6), int(c.green() * 0.6), int(c.blue() * 0.6)); }

QColor tintOverWhite(const QColor& c, double opacity) {
  // Example: a channel of 0 at opacity 0.45 gives 255 − 255 × 0.45 = 140.25, rounded to 140.
  const auto mix = [opacity](int v) { return int(std::lround(255 + (v - 255) * opacity)); };
  return QColor(mix(c.red()), mix(c.green()), mix(c.blue()));
}

QColor groundUnderWhite(const QColor& c) { return readableOn(c, Qt::white); }

std::string interfaceLanguageCode() { return Translator::instance().languageCode().toStdString(); }

wiki::EntryLanguage currentEntryLanguage() { return wiki::entryLanguage(translate("Star").toStdString()); }

QString statLabel(const wiki::StatRow& row) {
  QString label = translate(row.label.c_str());
  if (row.labelPercent) label += "%";
  return label;
}

QLabel* noDataLine(QWidget* parent, const QColor& color) {
  auto* l = new QLabel(translate(wiki::kNoData), parent);
  l->setObjectName("noData");
  QFont f = l->font();
  f.setItalic(true);
  l->setFont(f);
  l->setStyleSheet(QStringLiteral("color: %1;").arg(color.name(QColor::HexArgb)));
  // The label is the connection's context, so the retranslation stops once the label is destroyed.
  QObject::connect(&Translator::instance(), &Translator::localeChanged, l,
                   [l] { l->setText(translate(wiki::kNoData)); });
  return l;
}

}  // namespace talmora
