// The damage panel of the start build (ganyu) on the shipped catalogue, line by line
// against the damage formula called with the terms each line lists.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/damage.h"
#include "calc/global_state.h"
#include "calc/load_sequence.h"
#include "calc/variables.h"
#include "catalogue/logging.h"
#include "lines/skill_damage.h"
#include "text/number_text.h"

using namespace talmora;
using namespace talmora::lines;

namespace {

class DefaultBuildLinesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        logging::logger().setSink([](const std::string&) {});
        resetValues();
        GlobalState::instance().reset();
        initData();
    }
    static void TearDownTestSuite() {
        resetValues();
        GlobalState::instance().reset();
    }
};

std::vector<DamageRow> damageRows(const PanelModel& p) {
    std::vector<DamageRow> out;
    const auto add = [&](const auto& rows) {
        for (const RowModel& r : rows) {
            if (const auto* d = std::get_if<DamageRow>(&r)) out.push_back(*d);
        }
    };
    for (const ItemModel& item : p.items) {
        if (const auto* d = std::get_if<DamageRow>(&item)) out.push_back(*d);
        if (const auto* t = std::get_if<TileModel>(&item)) {
            add(t->head);
            add(t->children);
        }
    }
    return out;
}

struct Hit {
    std::string label;
    std::vector<std::vector<BaseSectionItem>> rows;  // one row, or the rows of a summed line
    std::vector<double> extras;
    const char* elem;
    const char* kind;
    double factor;
};

void expectRows(const std::vector<DamageRow>& got, const std::vector<Hit>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        const Hit& h = want[i];
        EXPECT_EQ(got[i].label.text(), h.label) << i;
        const char* modes[] = {"nc", "exp", "c"};
        for (std::size_t m = 0; m < 3; ++m) {
            double sum = 0.0;
            for (const auto& terms : h.rows) sum += calcDMG(terms, h.extras, h.elem, h.kind, modes[m]) * h.factor;
            EXPECT_GT(sum, 0.0) << h.label;
            EXPECT_DOUBLE_EQ(got[i].values[m], sum) << h.label << " " << modes[m];
            EXPECT_EQ(got[i].texts[m], formatFixed(sum, 1)) << h.label;
        }
    }
}

TEST_F(DefaultBuildLinesTest, GanyuLinesMatchTheFormula) {
    const Values& v = vals();
    ASSERT_EQ(v.currentcharacter, "10000037");
    ASSERT_GT(v.ganyuChargedAimShootRatio, 0.0);
    const SkillDamageModel m = buildSkillDamageModel();
    const double melt = 1.5 * v.meltBonus / 100;
    const std::string meltLabel = "Melt:(" + formatFixed(1.5 * v.meltBonus, 1) + "%)";
    const auto r = [](double ratio) { return std::vector<BaseSectionItem>{{ratio, "allatk"}}; };
    const auto label = [](const char* key, double ratio) { return std::string(key) + ":(" + formatDouble(ratio) + "%)"; };

    std::vector<Hit> normal = {
        {label("Charged Aim Shoot Damage", v.ganyuChargedAimShootRatio), {r(v.ganyuChargedAimShootRatio)}, {}, "cryo", "charged", 1},
        {meltLabel, {r(v.ganyuChargedAimShootRatio)}, {}, "cryo", "charged", melt},
    };
    const double hits[] = {v.hit1Ratio, v.hit2Ratio, v.hit3Ratio, v.hit4Ratio, v.hit5Ratio, v.hit6Ratio};
    for (int i = 0; i < 6; ++i) {
        const std::string key = std::to_string(i + 1) + "-Hit Damage";
        normal.push_back({label(key.c_str(), hits[i]), {r(hits[i])}, {}, "physical", "normal", 1});
    }
    normal.push_back({label("Aim Shoot Damage", v.aimShootRatio), {r(v.aimShootRatio)}, {}, "physical", "normal", 1});
    normal.push_back({label("Plunge Damage", v.plungeRatio), {r(v.plungeRatio)}, {}, "physical", "plunge", 1});
    normal.push_back({label("Low Plunge Damage", v.lowPlungeRatio), {r(v.lowPlungeRatio)}, {}, "physical", "plunge", 1});
    normal.push_back({label("High Plunge Damage", v.highPlungeRatio), {r(v.highPlungeRatio)}, {}, "physical", "plunge", 1});
    normal.push_back({label("Frostflake Arrow", v.ganyuFrostflakeArrowRatio), {r(v.ganyuFrostflakeArrowRatio)}, {}, "cryo", "charged", 1});
    normal.push_back({meltLabel, {r(v.ganyuFrostflakeArrowRatio)}, {}, "cryo", "charged", melt});
    const std::vector<double> amos = {v.amosExtraChargedDmgBonus};
    normal.push_back({label("Frostflake Bloom", v.ganyuFrostflakeArrowBloomRatio), {r(v.ganyuFrostflakeArrowBloomRatio)}, amos, "cryo", "charged", 1});
    normal.push_back({meltLabel, {r(v.ganyuFrostflakeArrowBloomRatio)}, amos, "cryo", "charged", melt});

    std::vector<DamageRow> got = damageRows(*m.panel(PanelKind::normal));
    ASSERT_EQ(got.size(), normal.size() + 2);
    const DamageRow all = got[got.size() - 2];
    const DamageRow allMelt = got.back();
    got.resize(normal.size());
    expectRows(got, normal);
    // The summed line: arrow without and bloom with the extra bonus.
    const char* modes[] = {"nc", "exp", "c"};
    for (std::size_t i = 0; i < 3; ++i) {
        const double sum = calcDMG(r(v.ganyuFrostflakeArrowRatio), std::vector<double>{}, "cryo", "charged", modes[i]) +
                           calcDMG(r(v.ganyuFrostflakeArrowBloomRatio), amos, "cryo", "charged", modes[i]);
        EXPECT_DOUBLE_EQ(all.values[i], sum);
        EXPECT_DOUBLE_EQ(allMelt.values[i],
                         calcDMG(r(v.ganyuFrostflakeArrowRatio), std::vector<double>{}, "cryo", "charged", modes[i]) * melt +
                             calcDMG(r(v.ganyuFrostflakeArrowBloomRatio), amos, "cryo", "charged", modes[i]) * melt);
    }

    expectRows(damageRows(*m.panel(PanelKind::skill)),
               {{label("Trail of the Qilin DMG", v.ganyuTrailOfTheQilinRatio), {r(v.ganyuTrailOfTheQilinRatio)}, {}, "cryo", "skill", 1},
                {meltLabel, {r(v.ganyuTrailOfTheQilinRatio)}, {}, "cryo", "skill", melt}});
    expectRows(damageRows(*m.panel(PanelKind::burst)),
               {{label("Celestial Shower/per Ice Shard", v.ganyuCelestialShowerRatio), {r(v.ganyuCelestialShowerRatio)}, {}, "cryo", "burst", 1},
                {meltLabel, {r(v.ganyuCelestialShowerRatio)}, {}, "cryo", "burst", melt}});

    const BarRow& hp = std::get<BarRow>(m.panel(PanelKind::skill)->items.front());
    EXPECT_EQ(hp.label.text(), "Trail of the Qilin HP:(" + formatFixed(v.ganyuTrailOfTheQilinHp, 1) + ")");
    EXPECT_DOUBLE_EQ(hp.width, v.ganyuTrailOfTheQilinHp / 500);
}

}  // namespace
