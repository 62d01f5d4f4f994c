#include "record/build_record.h"

#include <array>

#include "calc/global_state.h"

namespace talmora {

namespace {

#define TALMORA_RECORD_VALUE(name) RecordValue{#name, &Values::name}

const std::array kRecordValues{
    TALMORA_RECORD_VALUE(vsetOn),
    TALMORA_RECORD_VALUE(pyro2On),
    TALMORA_RECORD_VALUE(hydro2On),
    TALMORA_RECORD_VALUE(tena4pOn),
    TALMORA_RECORD_VALUE(nob4pOn),
    TALMORA_RECORD_VALUE(cryo2On),
    TALMORA_RECORD_VALUE(geo2On),
    TALMORA_RECORD_VALUE(dendro2On),
    TALMORA_RECORD_VALUE(dendro2p1On),
    TALMORA_RECORD_VALUE(dendro2p2On),
    TALMORA_RECORD_VALUE(deepwood4On),
    TALMORA_RECORD_VALUE(zhonglieOn),
    TALMORA_RECORD_VALUE(dragonslayerOn),
    TALMORA_RECORD_VALUE(bennetbasicatk),
    TALMORA_RECORD_VALUE(kujobasicatk),
    TALMORA_RECORD_VALUE(bennetqlv),
    TALMORA_RECORD_VALUE(kujoelv),
    TALMORA_RECORD_VALUE(bennetqOn),
    TALMORA_RECORD_VALUE(bennetc1On),
    TALMORA_RECORD_VALUE(kujoeOn),
    TALMORA_RECORD_VALUE(kazuhatOn),
    TALMORA_RECORD_VALUE(kazuhaem),
    TALMORA_RECORD_VALUE(allthingsareoftheearthOn),
    TALMORA_RECORD_VALUE(baizhuhp),
    TALMORA_RECORD_VALUE(superconductOn),
    TALMORA_RECORD_VALUE(raideneOn),
    TALMORA_RECORD_VALUE(raidenelv),
    TALMORA_RECORD_VALUE(goroue1On),
    TALMORA_RECORD_VALUE(goroue3On),
    TALMORA_RECORD_VALUE(goroutalentOn),
    TALMORA_RECORD_VALUE(gorouelv),
    TALMORA_RECORD_VALUE(shenheepressOn),
    TALMORA_RECORD_VALUE(shenheeholdOn),
    TALMORA_RECORD_VALUE(shenheqOn),
    TALMORA_RECORD_VALUE(shenheatk),
    TALMORA_RECORD_VALUE(shenheelv),
    TALMORA_RECORD_VALUE(shenheqlv),
    TALMORA_RECORD_VALUE(yunjinqOn),
    TALMORA_RECORD_VALUE(yunjinqlv),
    TALMORA_RECORD_VALUE(yunjindef),
    TALMORA_RECORD_VALUE(yunjinpartynum),
    TALMORA_RECORD_VALUE(yunjinc2On),
    TALMORA_RECORD_VALUE(monaqlv),
    TALMORA_RECORD_VALUE(monaqOn),
    TALMORA_RECORD_VALUE(elegyfortheendbuffOn),
    TALMORA_RECORD_VALUE(freedomswornbuffOn),
    TALMORA_RECORD_VALUE(elegyfortheendref),
    TALMORA_RECORD_VALUE(freedomswornref),
    TALMORA_RECORD_VALUE(faruzanqlv),
    TALMORA_RECORD_VALUE(faruzanqOn),
    TALMORA_RECORD_VALUE(faruzantalentOn),
    TALMORA_RECORD_VALUE(faruzanbasicatk),
    TALMORA_RECORD_VALUE(faruzanc6On),
    TALMORA_RECORD_VALUE(gorouc6On),
    TALMORA_RECORD_VALUE(kujouc6On),
    TALMORA_RECORD_VALUE(mikascount),
    TALMORA_RECORD_VALUE(mikasOn),
    TALMORA_RECORD_VALUE(mikac6On),
    TALMORA_RECORD_VALUE(nahidaconstellation2On1),
    TALMORA_RECORD_VALUE(nahidaconstellation2On2),
    TALMORA_RECORD_VALUE(manualatkOn),
    TALMORA_RECORD_VALUE(manualatk),
    TALMORA_RECORD_VALUE(manualbasicatkOn),
    TALMORA_RECORD_VALUE(manualbasicatk),
    TALMORA_RECORD_VALUE(manualatkpercentOn),
    TALMORA_RECORD_VALUE(manualatkpercent),
    TALMORA_RECORD_VALUE(manualCRpercentOn),
    TALMORA_RECORD_VALUE(manualCRpercent),
    TALMORA_RECORD_VALUE(manualCDpercentOn),
    TALMORA_RECORD_VALUE(manualCDpercent),
    TALMORA_RECORD_VALUE(manualEMOn),
    TALMORA_RECORD_VALUE(manualEM),
    TALMORA_RECORD_VALUE(manualDMGpercentOn),
    TALMORA_RECORD_VALUE(manualDMGpercent),
    TALMORA_RECORD_VALUE(manualresdebuffOn),
    TALMORA_RECORD_VALUE(manualresdebuff),
    TALMORA_RECORD_VALUE(manualhppercentOn),
    TALMORA_RECORD_VALUE(manualhppercent),
    TALMORA_RECORD_VALUE(manualdefpercentOn),
    TALMORA_RECORD_VALUE(manualdefpercent),
    TALMORA_RECORD_VALUE(manualERpercentOn),
    TALMORA_RECORD_VALUE(manualERpercent),
    TALMORA_RECORD_VALUE(manualnormalatk),
    TALMORA_RECORD_VALUE(manualchargedatk),
    TALMORA_RECORD_VALUE(manualplungeatk),
    TALMORA_RECORD_VALUE(manualelementalskill),
    TALMORA_RECORD_VALUE(manualelementalburst),
};
static_assert(kRecordValues.size() == 87);

#undef TALMORA_RECORD_VALUE

constexpr std::array kSubStats{
    ArtifactAttr::atkPercent, ArtifactAttr::hpPercent, ArtifactAttr::defPercent,
    ArtifactAttr::crPercent,  ArtifactAttr::cdPercent, ArtifactAttr::em,
    ArtifactAttr::erPercent,  ArtifactAttr::hp,        ArtifactAttr::atk,
    ArtifactAttr::def,
};

std::string slotNumberText(ArtifactType type) { return std::to_string(info(type).slotNumber); }

}  // namespace

std::span<const RecordValue> recordValues() { return kRecordValues; }

std::span<const ArtifactAttr> recordSubStats() { return kSubStats; }

std::string slotKeyLetter(ArtifactType type) { return std::string(name(type).substr(0, 1)); }

std::string starKey(ArtifactType type) { return slotKeyLetter(type) + "star"; }

std::string levelKey(ArtifactType type) { return slotKeyLetter(type) + "lv"; }

std::string mainStatKey(ArtifactType type) {
    return "artifact" + slotNumberText(type) + "mainstatcat";
}

std::string subStatValueKey(ArtifactType type, ArtifactAttr attr) {
    return "stat" + slotNumberText(type) + std::string(info(attr).exportKey);
}

std::string subStatOnKey(ArtifactType type, ArtifactAttr attr) {
    return subStatValueKey(type, attr) + "On";
}

nlohmann::ordered_json exportdata() {
    const GlobalState& gs = GlobalState::instance();
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    record["character"] = gs.currentCharacter();
    record["level"] = gs.level();
    record["normalatklv"] = gs.natkLv();
    record["eskilllv"] = gs.eskillLv();
    record["eburstlv"] = gs.eburstLv();
    record["Constellation"] = gs.cons();
    record["weapon"] = gs.weaponSelect();
    record["weaponlv"] = gs.weaponLv();
    record["weaponref"] = gs.weaponRef();
    record["artifactAselect"] = gs.artifactSetA();
    record["artifactBselect"] = gs.artifactSetB();
    record["enemylv"] = gs.enemyLevel();
    record["enemydefinput"] = gs.enemyDefence();
    record["enemytype"] = gs.enemyType();

    const Values& v = vals();
    for (const RecordValue& rv : kRecordValues) {
        std::visit([&](auto member) { record[std::string(rv.key)] = v.*member; }, rv.member);
    }

    for (ArtifactType type : allValues<ArtifactType>()) {
        const ArtifactAttribute& slot = gs.getArtifactAttribute(type);
        record[starKey(type)] = slot.star;
        record[levelKey(type)] = slot.level;
        record[mainStatKey(type)] = std::string(name(slot.mainAttr));
        for (ArtifactAttr attr : kSubStats) {
            const bool on = slot.isAttrOn(attr);
            record[subStatOnKey(type, attr)] = on;
            record[subStatValueKey(type, attr)] = on ? slot.getAttrValue(attr) : 0.0;
        }
    }
    return record;
}

std::string exportText() { return exportdata().dump(); }

}  // namespace talmora
