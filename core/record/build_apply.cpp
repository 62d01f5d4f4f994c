#include "record/build_apply.h"

#include <array>
#include <limits>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

#include "calc/enemy_resistance.h"
#include "calc/global_state.h"
#include "calc/switches.h"
#include "calc/variables.h"
#include "catalogue/artifact_attribute.h"
#include "catalogue/logging.h"
#include "catalogue/managers.h"
#include "record/build_record.h"
#include "text/number_text.h"

namespace talmora {

using json = nlohmann::ordered_json;

BuildRecordError::BuildRecordError(std::string key, const std::string& reason)
    : std::runtime_error(key.empty() ? "invalid build record: " + reason
                                     : "invalid build record: \"" + key + "\" " + reason),
      _key(std::move(key)) {}

namespace {

// A record value in the order of application, with the number field it refills.
struct ApplyValue {
    RecordValue value;
    std::optional<RecordField> field;
};

#define TALMORA_PLAIN(name) ApplyValue{RecordValue{#name, &Values::name}, std::nullopt}
#define TALMORA_FIELD(name, field) ApplyValue{RecordValue{#name, &Values::name}, RecordField::field}

const std::array kApplyValues{
    TALMORA_PLAIN(vsetOn),
    TALMORA_PLAIN(pyro2On),
    TALMORA_PLAIN(hydro2On),
    TALMORA_PLAIN(tena4pOn),
    TALMORA_PLAIN(nob4pOn),
    TALMORA_PLAIN(cryo2On),
    TALMORA_PLAIN(geo2On),
    TALMORA_PLAIN(dendro2On),
    TALMORA_PLAIN(dendro2p1On),
    TALMORA_PLAIN(dendro2p2On),
    TALMORA_PLAIN(deepwood4On),
    TALMORA_PLAIN(zhonglieOn),
    TALMORA_PLAIN(dragonslayerOn),
    TALMORA_FIELD(bennetbasicatk, usualBuffs),
    TALMORA_FIELD(kujobasicatk, usualBuffs),
    TALMORA_PLAIN(bennetqlv),
    TALMORA_PLAIN(kujoelv),
    TALMORA_PLAIN(bennetqOn),
    TALMORA_PLAIN(bennetc1On),
    TALMORA_PLAIN(kujoeOn),
    TALMORA_PLAIN(kazuhatOn),
    TALMORA_FIELD(kazuhaem, usualBuffs),
    TALMORA_PLAIN(allthingsareoftheearthOn),
    TALMORA_FIELD(baizhuhp, usualBuffs),
    TALMORA_PLAIN(superconductOn),
    TALMORA_PLAIN(raideneOn),
    TALMORA_PLAIN(raidenelv),
    TALMORA_PLAIN(goroue1On),
    TALMORA_PLAIN(goroue3On),
    TALMORA_PLAIN(goroutalentOn),
    TALMORA_PLAIN(gorouelv),
    TALMORA_PLAIN(shenheepressOn),
    TALMORA_PLAIN(shenheeholdOn),
    TALMORA_PLAIN(shenheqOn),
    TALMORA_FIELD(shenheatk, usualBuffs),
    TALMORA_PLAIN(shenheelv),
    TALMORA_PLAIN(shenheqlv),
    TALMORA_PLAIN(yunjinqOn),
    TALMORA_PLAIN(yunjinqlv),
    TALMORA_FIELD(yunjindef, usualBuffs),
    TALMORA_PLAIN(yunjinpartynum),
    TALMORA_PLAIN(yunjinc2On),
    TALMORA_PLAIN(monaqlv),
    TALMORA_PLAIN(monaqOn),
    TALMORA_PLAIN(elegyfortheendbuffOn),
    TALMORA_PLAIN(freedomswornbuffOn),
    TALMORA_PLAIN(elegyfortheendref),
    TALMORA_PLAIN(freedomswornref),
    TALMORA_PLAIN(faruzanqlv),
    TALMORA_PLAIN(faruzanqOn),
    TALMORA_PLAIN(faruzantalentOn),
    TALMORA_FIELD(faruzanbasicatk, usualBuffs),
    TALMORA_PLAIN(faruzanc6On),
    TALMORA_PLAIN(gorouc6On),
    TALMORA_PLAIN(kujouc6On),
    TALMORA_PLAIN(mikascount),
    TALMORA_PLAIN(mikasOn),
    TALMORA_PLAIN(mikac6On),
    TALMORA_PLAIN(nahidaconstellation2On1),
    TALMORA_PLAIN(nahidaconstellation2On2),
    TALMORA_PLAIN(manualatkOn),
    TALMORA_FIELD(manualatk, manual),
    TALMORA_PLAIN(manualbasicatkOn),
    TALMORA_FIELD(manualbasicatk, manual),
    TALMORA_PLAIN(manualatkpercentOn),
    TALMORA_FIELD(manualatkpercent, manual),
    TALMORA_PLAIN(manualhppercentOn),
    TALMORA_FIELD(manualhppercent, manual),
    TALMORA_PLAIN(manualdefpercentOn),
    TALMORA_FIELD(manualdefpercent, manual),
    TALMORA_PLAIN(manualERpercentOn),
    TALMORA_FIELD(manualERpercent, manual),
    TALMORA_PLAIN(manualCRpercentOn),
    TALMORA_FIELD(manualCRpercent, manual),
    TALMORA_PLAIN(manualCDpercentOn),
    TALMORA_FIELD(manualCDpercent, manual),
    TALMORA_PLAIN(manualEMOn),
    TALMORA_FIELD(manualEM, manual),
    TALMORA_PLAIN(manualDMGpercentOn),
    TALMORA_FIELD(manualDMGpercent, manual),
    TALMORA_PLAIN(manualresdebuffOn),
    TALMORA_FIELD(manualresdebuff, manual),
    TALMORA_FIELD(manualnormalatk, customMultiplier),
    TALMORA_FIELD(manualchargedatk, customMultiplier),
    TALMORA_FIELD(manualplungeatk, customMultiplier),
    TALMORA_FIELD(manualelementalskill, customMultiplier),
    TALMORA_FIELD(manualelementalburst, customMultiplier),
};
static_assert(kApplyValues.size() == 87);

#undef TALMORA_PLAIN
#undef TALMORA_FIELD

// Party levels the engine looks up in a table: the record must hold a key of it.
struct TableKey {
    Int Values::*member;
    const KeyedTable* table;
};

const std::array kTableKeys{
    TableKey{&Values::bennetqlv, &bennetqlvtoratio},
    TableKey{&Values::kujoelv, &kujoelvtoratio},
    TableKey{&Values::raidenelv, &raidenelvtoratio},
    TableKey{&Values::gorouelv, &gorouelvtodef},
    TableKey{&Values::shenheelv, &shenheelvtoratio},
    TableKey{&Values::shenheqlv, &shenheqlvtoratio},
    TableKey{&Values::yunjinqlv, &yunjinqlvtoratio},
    TableKey{&Values::yunjinpartynum, &yunjinpartynumtoratio},
    TableKey{&Values::monaqlv, &monaqlvtoratio},
    TableKey{&Values::faruzanqlv, &faruzanqlvtoratio},
};

// ---- Reading typed members --------------------------------------------------------

// The member, or nullptr when it is absent or null.
const json* member(const json& data, const std::string& key) {
    auto it = data.find(key);
    if (it == data.end() || it->is_null()) return nullptr;
    return &*it;
}

const json& required(const json& data, const std::string& key) {
    const json* v = member(data, key);
    if (v == nullptr) throw BuildRecordError(key, "is missing");
    return *v;
}

std::string textOf(const json& v, const std::string& key) {
    if (!v.is_string()) throw BuildRecordError(key, "is not a text");
    return v.get<std::string>();
}

Int intOf(const json& v, const std::string& key) {
    if (!v.is_number_integer()) throw BuildRecordError(key, "is not an integer");
    if (v.is_number_unsigned() &&
        v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) {
        throw BuildRecordError(key, "is out of range");
    }
    return v.get<Int>();
}

double realOf(const json& v, const std::string& key) {
    if (!v.is_number_float()) throw BuildRecordError(key, "is not a real number");
    return v.get<double>();
}

double numberOf(const json& v, const std::string& key) {
    if (!v.is_number()) throw BuildRecordError(key, "is not a number");
    return v.get<double>();
}

bool boolOf(const json& v, const std::string& key) {
    if (!v.is_boolean()) throw BuildRecordError(key, "is not true or false");
    return v.get<bool>();
}

Int intInRange(const json& data, const std::string& key, Int low, Int high) {
    const Int value = intOf(required(data, key), key);
    if (value < low || value > high) {
        throw BuildRecordError(key, "is out of range (" + formatInt(low) + " to " +
                                        formatInt(high) + ")");
    }
    return value;
}

// ---- The checked record -------------------------------------------------------------

struct SlotPlan {
    ArtifactType type;
    int star = 5;
    int level = 20;
    ArtifactAttr mainAttr = ArtifactAttr::hp;
    std::array<bool, 10> on{};
    std::array<double, 10> value{};
};

using PlainValue = std::variant<bool, Int, double>;

struct Plan {
    std::string character;
    int themeId = 0;
    std::string weapon;
    Int level = 0, natkLv = 0, eskillLv = 0, eburstLv = 0, cons = 0;
    Int weaponLv = 0, weaponRef = 0;
    std::string setA, setB;
    std::vector<SlotPlan> slots;
    Int enemyLevel = 80, enemyType = 1, enemyDefence = 0;
    // One entry per apply value; nullopt where the record lacks the key.
    std::array<std::optional<PlainValue>, kApplyValues.size()> values{};
};

std::string mapped(const std::string& key, const OrderedMap<std::string, std::string>& names) {
    const std::string* id = names.find(key);
    return id != nullptr ? *id : key;
}

bool inMainStatTable(Int star, Int level) {
    return mainStatValue(ArtifactAttr::hp, static_cast<int>(star), static_cast<int>(level))
        .has_value();
}

SlotPlan readSlot(const json& data, ArtifactType type) {
    SlotPlan slot;
    slot.type = type;
    const std::string sKey = starKey(type);
    const std::string lKey = levelKey(type);
    const Int star = intOf(required(data, sKey), sKey);
    const Int level = intOf(required(data, lKey), lKey);
    if (star < 0 || star > 9 || !inMainStatTable(star, 1)) {
        throw BuildRecordError(sKey, "is not a star rating of the main-stat table");
    }
    if (level < 0 || level > 99 || !inMainStatTable(star, level)) {
        throw BuildRecordError(lKey, "is not a level of the main-stat table");
    }
    slot.star = static_cast<int>(star);
    slot.level = static_cast<int>(level);

    if (type == ArtifactType::flower) {
        slot.mainAttr = ArtifactAttr::hp;
    } else if (type == ArtifactType::plume) {
        slot.mainAttr = ArtifactAttr::atk;
    } else {
        const std::string mKey = mainStatKey(type);
        const json& v = required(data, mKey);
        const auto allowed = info(type).allowedMainAttrs;
        if (v.is_number_integer()) {
            const Int k = intOf(v, mKey);
            if (k < 1 || k > static_cast<Int>(allowed.size())) {
                throw BuildRecordError(mKey, "is not a main stat of the slot");
            }
            slot.mainAttr = allowed[static_cast<std::size_t>(k - 1)];
        } else if (v.is_string()) {
            auto attr = enumFromName<ArtifactAttr>(v.get<std::string>());
            if (!attr) throw BuildRecordError(mKey, "names no stat");
            slot.mainAttr = *attr;
        } else {
            throw BuildRecordError(mKey, "is neither an integer nor a text");
        }
    }

    const auto subStats = recordSubStats();
    for (std::size_t i = 0; i < subStats.size(); ++i) {
        const std::string onKey = subStatOnKey(type, subStats[i]);
        const std::string valueKey = subStatValueKey(type, subStats[i]);
        slot.on[i] = boolOf(required(data, onKey), onKey);
        slot.value[i] = numberOf(required(data, valueKey), valueKey);
    }
    return slot;
}

Plan readPlan(const json& data) {
    if (!data.is_object()) throw BuildRecordError("", "is not a JSON object");
    const GlobalState& gs = GlobalState::instance();
    Plan plan;

    const json* character = member(data, "character");
    plan.character = character != nullptr ? textOf(*character, "character")
                                           : gs.currentCharacter();
    plan.character = mapped(plan.character, characterIdByShortName());
    const json* weapon = member(data, "weapon");
    plan.weapon = weapon != nullptr ? textOf(*weapon, "weapon") : gs.weaponSelect();
    plan.weapon = mapped(plan.weapon, weaponIdByShortName());

    try {
        plan.themeId = info(CharacterManager::getCharacter(plan.character)->elementType).themeId;
    } catch (const std::exception&) {
        throw BuildRecordError("character", "names no character of the catalogue");
    }

    plan.level = intInRange(data, "level", 1, 90);
    plan.natkLv = intInRange(data, "normalatklv", 1, 15);
    plan.eskillLv = intInRange(data, "eskilllv", 1, 15);
    plan.eburstLv = intInRange(data, "eburstlv", 1, 15);
    plan.cons = intInRange(data, "Constellation", 0, 6);

    try {
        WeaponManager::getWeapon(plan.weapon);
    } catch (const std::exception&) {
        throw BuildRecordError("weapon", "names no weapon of the catalogue");
    }

    plan.weaponLv = intInRange(data, "weaponlv", 1, 90);
    plan.weaponRef = intInRange(data, "weaponref", 1, 5);
    plan.setA = textOf(required(data, "artifactAselect"), "artifactAselect");
    plan.setB = textOf(required(data, "artifactBselect"), "artifactBselect");

    for (ArtifactType type : allValues<ArtifactType>()) plan.slots.push_back(readSlot(data, type));

    if (const json* v = member(data, "enemylv")) plan.enemyLevel = intOf(*v, "enemylv");
    if (const json* v = member(data, "enemytype")) plan.enemyType = intOf(*v, "enemytype");
    if (findEnemy(plan.enemyType) == nullptr) {
        throw BuildRecordError("enemytype", "is not an enemy type");
    }
    if (const json* v = member(data, "enemydefinput")) {
        plan.enemyDefence = intOf(*v, "enemydefinput");
    }

    for (std::size_t i = 0; i < kApplyValues.size(); ++i) {
        const RecordValue& rv = kApplyValues[i].value;
        const std::string key(rv.key);
        const json* v = member(data, key);
        if (v == nullptr) continue;
        std::visit(
            [&](auto m) {
                using T = std::remove_cvref_t<decltype(std::declval<Values&>().*m)>;
                if constexpr (std::is_same_v<T, bool>) {
                    plan.values[i] = boolOf(*v, key);
                } else if constexpr (std::is_same_v<T, Int>) {
                    const Int value = intOf(*v, key);
                    for (const TableKey& tk : kTableKeys) {
                        if (std::holds_alternative<Int Values::*>(rv.member) &&
                            std::get<Int Values::*>(rv.member) == tk.member &&
                            !tk.table->contains(value)) {
                            throw BuildRecordError(key, "is not a level of its table");
                        }
                    }
                    plan.values[i] = value;
                } else {
                    plan.values[i] = realOf(*v, key);
                }
            },
            rv.member);
    }
    return plan;
}

std::string fieldText(const PlainValue& value) {
    if (const Int* i = std::get_if<Int>(&value)) return formatInt(*i);
    if (const double* d = std::get_if<double>(&value)) return formatDouble(*d);
    return std::get<bool>(value) ? "true" : "false";
}

}  // namespace

void checkBuildRecord(const json& data) { readPlan(data); }

void BuildApplication::setBuild(const std::string& text) const {
    json data;
    try {
        data = json::parse(text);
    } catch (const json::exception&) {
        throw BuildRecordError("", "is not JSON");
    }
    setBuild(data);
}

void BuildApplication::setBuild(const json& data) const {
    const Plan plan = readPlan(data);
    GlobalState& gs = GlobalState::instance();
    Values& v = vals();

    v.currentcharacter = plan.character;
    gs.setCurrentCharacter(plan.character);
    switchTheme(plan.themeId);
    markRebuild();

    gs.setLevel(plan.level);
    gs.setNatkLv(plan.natkLv);
    gs.setEskillLv(plan.eskillLv);
    gs.setEburstLv(plan.eburstLv);
    gs.setCons(plan.cons);

    gs.setWeaponSelect(plan.weapon);
    weaponstatcontrol();
    gs.setWeaponLv(plan.weaponLv);
    gs.setWeaponRef(plan.weaponRef);

    gs.setArtifactSetA(plan.setA);
    gs.setArtifactSetB(plan.setB);
    artifactstatcontrol("A", plan.setA);
    artifactstatcontrol("B", plan.setB);

    const auto subStats = recordSubStats();
    for (const SlotPlan& slot : plan.slots) {
        gs.setArtifactStar(slot.type, slot.star);
        gs.setArtifactLevel(slot.type, slot.level);
        gs.setArtifactMainAttr(slot.type, slot.mainAttr);
        for (std::size_t i = 0; i < subStats.size(); ++i) {
            gs.setArtifactAttrOn(slot.type, subStats[i], slot.on[i]);
            gs.setArtifactAttrValue(slot.type, subStats[i], slot.value[i]);
        }
    }

    gs.setEnemyLevel(plan.enemyLevel);
    gs.setEnemyType(plan.enemyType);
    gs.setEnemyDefence(plan.enemyDefence);

    for (std::size_t i = 0; i < kApplyValues.size(); ++i) {
        const ApplyValue& av = kApplyValues[i];
        const auto& value = plan.values[i];
        if (value) {
            std::visit(
                [&](auto m) {
                    using T = std::remove_cvref_t<decltype(v.*m)>;
                    v.*m = std::get<T>(*value);
                },
                av.value.member);
        }
        if (av.value.key == "bennetbasicatk") {
            logging::logger().info(value ? fieldText(*value) : "null");
        }
        if (!av.field) continue;
        if (value) {
            setFieldText(*av.field, av.value.key, fieldText(*value));
        } else if (av.value.key == "manualEM") {
            setFieldText(*av.field, av.value.key, formatInt(v.manualEM));
        }
    }

    markRebuild();
    gs.runEngine();
}

}  // namespace talmora
