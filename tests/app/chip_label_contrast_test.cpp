// Every chip with a text label reads on its fill, selected and not, in every theme: the
// wiki grids' element and weapon-type chips, and the options' and usual buffs' chips in
// every fill their tables give them. Read on the pixels drawn on screen.

#include <QtTest>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/input_fixture.h"
#include "catalogue/logging.h"
#include "catalogue/managers.h"
#include "options/options_panel.h"
#include "pages/wiki_chip_row.h"
#include "platform/theme.h"
#include "platform/translator.h"
#include "record/user_actions.h"
#include "services/build_application.h"
#include "support/scoped_platform.h"
#include "widgets/chip.h"
#include "widgets/paint/row_text.h"

using namespace talmora;

namespace {

// The label's contrast on the chip's fill as drawn in `window`: the fill is the colour most
// of the label's box shows, the label its pixel that stands out most from it.
struct Reading {
  double ratio = 0;
  QColor ink, fill;
};
Reading labelContrast(QWidget* window, QWidget* chip, const QRect& labelBox) {
  const QRect box(chip->mapTo(window, labelBox.topLeft()), labelBox.size());
  const QImage shot = window->grab(box).toImage().convertToFormat(QImage::Format_RGB32);
  std::map<QRgb, int> counts;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) ++counts[shot.pixel(x, y)];
  Reading r;
  if (counts.empty()) return r;
  r.fill = QColor(std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                    return a.second < b.second;
                  })->first);
  for (const auto& [rgb, n] : counts) {
    if (const double c = contrastRatio(QColor(rgb), r.fill); c > r.ratio) {
      r.ratio = c;
      r.ink = QColor(rgb);
    }
  }
  return r;
}

QString fault(const QString& what, bool selected, const Reading& r) {
  return QStringLiteral("%1 %2: %3 : 1 (%4 on %5)")
      .arg(what, selected ? QStringLiteral("selected") : QStringLiteral("unselected"))
      .arg(r.ratio, 0, 'f', 2)
      .arg(r.ink.name(), r.fill.name());
}

// One look for each distinct fill any option chip takes: each character's, weapon's and
// set's blocks, the usual buffs, the manual and custom values.
std::vector<Chip::Look> everyOptionChipFill() {
  const auto parts = [](const colour::Colour& c) { return std::tuple(static_cast<int>(c.swatch), c.shade, c.rgb); };
  std::map<std::tuple<std::tuple<int, int, std::uint32_t>, std::tuple<int, int, std::uint32_t>, bool>, Chip::Look>
      looks;
  const auto collect = [&looks, &parts] {
    const options::OptionsModel model = options::buildOptionsModel();
    for (const options::ControlModel* m : model.controls()) {
      if (!options::isChip(m->kind)) continue;
      const bool choice = m->kind == options::Kind::choiceChip || m->kind == options::Kind::toggleChip;
      const auto key = std::tuple(parts(m->selectedColour), parts(m->unselectedColour), choice);
      if (looks.count(key)) continue;
      Chip::Look look;
      look.text = translatedLabel(m->label);
      look.selectedFill = paletteColor(m->selectedColour);
      look.unselectedFill = paletteColor(m->unselectedColour);
      look.style = choice ? Chip::Style::choice : Chip::Style::filter;
      looks.emplace(key, look);
    }
  };
  for (const auto& [id, c] : CharacterManager::getCharacters()) {
    selectCharacter(id, userActionHooks());
    collect();
  }
  for (const auto& [id, wpn] : WeaponManager::getWeapons()) {
    selectWeapon(id);
    collect();
  }
  for (const auto& [key, set] : ArtifactManager::getArtifacts()) {
    selectArtifactSet("A", key);
    selectArtifactSet("B", key);
    collect();
  }
  std::vector<Chip::Look> out;
  for (auto& [key, look] : looks) out.push_back(look);
  return out;
}

}  // namespace

class ChipLabelContrastTest : public QObject {
  Q_OBJECT
  test::ScopedPreferences prefs_;
  std::vector<Chip::Look> optionLooks_;

private slots:
  void initTestCase() {
    logging::logger().setSink([](const std::string&) {});
    Translator::instance().setLocale("en", nullptr);
    inputtest::freshState();
    optionLooks_ = everyOptionChipFill();
    QVERIFY(optionLooks_.size() > 1);
  }

  void cleanupTestCase() { ThemeSwitcher::instance().setThemeId(ThemeSwitcher::kDefaultThemeId); }

  void labelsReadOnTheirFills_data() {
    QTest::addColumn<int>("theme");
    for (int id = 0; id <= 8; ++id) QTest::addRow("theme %d", id) << id;
  }

  void labelsReadOnTheirFills() {
    QFETCH(int, theme);
    ThemeSwitcher::instance().setThemeId(theme);
    QStringList faults;

    // The wiki grids' chip rows as the pages show them.
    for (const wiki::GridKind kind : {wiki::GridKind::characters, wiki::GridKind::weapons}) {
      QWidget page;
      auto* row = new WikiChipRow(wiki::gridChips(kind), &page);
      row->resize(row->widget()->width(), row->sizeHint().height());
      page.resize(row->size());
      page.show();
      QVERIFY(QTest::qWaitForWindowExposed(&page));
      for (WikiChip* chip : row->chips()) {
        if (chip->chip().kind == wiki::ChipKind::rarity) continue;  // a star drawn in its colour, no label
        for (const bool selected : {false, true}) {
          chip->setChecked(selected);
          QCoreApplication::processEvents();
          // The label's box: the chip inside its rounded ends.
          const QRect label = chip->rect().adjusted(chip->height() / 2, 4, -chip->height() / 2, -4);
          const Reading r = labelContrast(&page, chip, label);
          if (r.ratio < kTextContrast - 0.005) faults << fault(chip->accessibleName(), selected, r);
        }
      }
    }

    // A chip in each fill of the options' and usual buffs' tables.
    QWidget card;
    auto* chip = new Chip(&card);
    card.resize(600, 80);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    for (Chip::Look look : optionLooks_) {
      for (const bool selected : {false, true}) {
        look.selected = selected;
        chip->setLook(look);
        chip->resize(chip->sizeHint());
        QCoreApplication::processEvents();
        // The label's box: inside the padding.
        const QRect label = chip->rect().adjusted(12, 6, -12, -6);
        const Reading r = labelContrast(&card, chip, label);
        if (r.ratio < kTextContrast - 0.005) faults << fault(look.text, selected, r);
      }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
  }
};

QTEST_MAIN(ChipLabelContrastTest)

#include "chip_label_contrast_test.moc"
