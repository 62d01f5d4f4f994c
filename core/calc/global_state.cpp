#include "calc/global_state.h"

#include <algorithm>

#include "calc/buildcalc.h"
#include "catalogue/logging.h"
#include "catalogue/managers.h"

namespace talmora {

GlobalState& GlobalState::instance() {
    static GlobalState state;
    return state;
}

GlobalState::GlobalState() {
    _setStartValues();
    _engine = buildcalc;
    addListener([this] { _onNotify(); });
}

void GlobalState::_setStartValues() {
    _cnMode = false;
    _characterLoaded = false;
    _weaponLoaded = false;
    _artifactLoaded = false;
    _currentCharacter = "10000037";
    _level = 80;
    _natkLv = 8;
    _eskillLv = 8;
    _eburstLv = 8;
    _cons = 0;
    _weaponSelect = "15502";
    _weaponLv = 80;
    _weaponRef = 1;
    _artifactSetA = "blizzard";
    _artifactSetB = "blizzard";
    _artifacts.clear();
    _artifacts.emplace(ArtifactType::flower, ArtifactAttribute(ArtifactAttr::hp));
    _artifacts.emplace(ArtifactType::plume, ArtifactAttribute(ArtifactAttr::atk));
    _artifacts.emplace(ArtifactType::sands, ArtifactAttribute(ArtifactAttr::atkPercent));
    _artifacts.emplace(ArtifactType::goblet, ArtifactAttribute(ArtifactAttr::cryoDmg));
    _artifacts.emplace(ArtifactType::circlet, ArtifactAttribute(ArtifactAttr::crPercent));
    _enemyLevel = 80;
    _enemyType = 1;
    _enemyDefence = 0;
    _enemyResistance = {
        {ElementType::physical, 10}, {ElementType::fire, 10},     {ElementType::water, 10},
        {ElementType::grass, 10},    {ElementType::electric, 10}, {ElementType::wind, 10},
        {ElementType::ice, 10},      {ElementType::rock, 10},
    };
    _buffs.clear();
    _dmgScale = 10;
    _statScale = 10;
}

void GlobalState::reset() {
    _setStartValues();
    _engine = buildcalc;
    if (_listeners.size() > 1) _listeners.resize(1);
}

// ---- Listeners -----------------------------------------------------------------

GlobalState::ListenerId GlobalState::addListener(Listener listener) {
    ListenerId id = _nextListenerId++;
    _listeners.emplace_back(id, std::move(listener));
    return id;
}

void GlobalState::removeListener(ListenerId id) {
    std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
}

void GlobalState::notifyListeners() {
    // A listener may add or remove listeners; run the ones registered now.
    auto current = _listeners;
    for (auto& [id, listener] : current) {
        if (listener) listener();
    }
}

void GlobalState::setEngine(std::function<void()> engine) {
    _engine = engine ? std::move(engine) : std::function<void()>(buildcalc);
}

void GlobalState::runEngine() {
    if (_engine) _engine();
}

void GlobalState::_onNotify() {
    if (allLoaded()) runEngine();
}

// ---- Setters -------------------------------------------------------------------

void GlobalState::setCnMode(bool value) {
    _cnMode = value;
    logging::logger().debug(std::string("change cn mode: ") + (value ? "true" : "false"));
    notifyListeners();
}

#define TALMORA_SETTER(Name, field, Type) \
    void GlobalState::set##Name(Type value) { \
        field = std::move(value); \
        notifyListeners(); \
    }

TALMORA_SETTER(CharacterLoaded, _characterLoaded, bool)
TALMORA_SETTER(WeaponLoaded, _weaponLoaded, bool)
TALMORA_SETTER(ArtifactLoaded, _artifactLoaded, bool)
TALMORA_SETTER(CurrentCharacter, _currentCharacter, std::string)
TALMORA_SETTER(Level, _level, Int)
TALMORA_SETTER(NatkLv, _natkLv, Int)
TALMORA_SETTER(EskillLv, _eskillLv, Int)
TALMORA_SETTER(EburstLv, _eburstLv, Int)
TALMORA_SETTER(Cons, _cons, Int)
TALMORA_SETTER(WeaponSelect, _weaponSelect, std::string)
TALMORA_SETTER(WeaponLv, _weaponLv, Int)
TALMORA_SETTER(WeaponRef, _weaponRef, Int)
TALMORA_SETTER(ArtifactSetA, _artifactSetA, std::string)
TALMORA_SETTER(ArtifactSetB, _artifactSetB, std::string)
TALMORA_SETTER(EnemyLevel, _enemyLevel, Int)
TALMORA_SETTER(EnemyType, _enemyType, Int)
TALMORA_SETTER(EnemyDefence, _enemyDefence, Int)
TALMORA_SETTER(DmgScale, _dmgScale, Int)
TALMORA_SETTER(StatScale, _statScale, Int)

#undef TALMORA_SETTER

// ---- Loading and buffs ---------------------------------------------------------

void GlobalState::setLoaded() {
    _characterLoaded = false;
    _weaponLoaded = false;
    _artifactLoaded = false;
    notifyListeners();
}

void GlobalState::updateBuff() { notifyListeners(); }

void GlobalState::addBuff(const Buff& buff) {
    if (!hasBuff(buff)) _buffs.push_back(buff);
    notifyListeners();
}

void GlobalState::removeBuff(const Buff& buff) {
    std::erase(_buffs, buff);
    notifyListeners();
}

bool GlobalState::hasBuff(const Buff& buff) const {
    return std::find(_buffs.begin(), _buffs.end(), buff) != _buffs.end();
}

bool GlobalState::hasBuffById(const std::string& id) const { return hasBuff(Buff(id)); }

// ---- Artifact slots ------------------------------------------------------------

ArtifactAttribute& GlobalState::getArtifactAttribute(ArtifactType type) {
    return _artifacts.at(type);
}

const ArtifactAttribute& GlobalState::getArtifactAttribute(ArtifactType type) const {
    return _artifacts.at(type);
}

ArtifactAttr GlobalState::getArtifactMainAttr(ArtifactType type) const {
    return getArtifactAttribute(type).mainAttr;
}

int GlobalState::getArtifactLevel(ArtifactType type) const {
    return getArtifactAttribute(type).level;
}

int GlobalState::getArtifactStar(ArtifactType type) const {
    return getArtifactAttribute(type).star;
}

void GlobalState::setArtifactMainAttr(ArtifactType type, ArtifactAttr attr) {
    getArtifactAttribute(type).mainAttr = attr;
    notifyListeners();
}

void GlobalState::setArtifactLevel(ArtifactType type, int level) {
    getArtifactAttribute(type).level = level;
    notifyListeners();
}

void GlobalState::setArtifactStar(ArtifactType type, int star) {
    getArtifactAttribute(type).star = star;
    notifyListeners();
}

void GlobalState::setArtifactAttrValue(ArtifactType type, ArtifactAttr attr, double value) {
    getArtifactAttribute(type).setSecondary(attr, -1, value);
    notifyListeners();
}

void GlobalState::setArtifactAttrOn(ArtifactType type, ArtifactAttr attr, bool on) {
    getArtifactAttribute(type).setSecondary(attr, on ? 1 : 0, -1);
    notifyListeners();
}

void GlobalState::resetArtifactAttr(ArtifactType type) {
    ArtifactAttribute& slot = getArtifactAttribute(type);
    for (ArtifactAttr attr : allValues<ArtifactAttr>()) {
        if (!info(attr).mainOnly) slot.setSecondary(attr, 0, 0.0);
    }
    notifyListeners();
}

double GlobalState::getMainArtifactAttrValue(ArtifactType type, ArtifactAttr attr) const {
    return getArtifactAttribute(type).getMainAttrValue(attr);
}

double GlobalState::getSumMainArtifactAttrValue(ArtifactAttr attr) const {
    double sum = 0.0;
    for (const auto& [type, slot] : _artifacts) sum += slot.getMainAttrValue(attr);
    return sum;
}

double GlobalState::getSumArtifactAttrValue(ArtifactAttr attr) const {
    double sum = 0.0;
    for (const auto& [type, slot] : _artifacts) sum += slot.getAttrValue(attr);
    return sum;
}

double GlobalState::getSumMainArtifactAttrValueByBase(ArtifactAttr attr, double base) const {
    return getSumMainArtifactAttrValue(attr) * base;
}

double GlobalState::getSumArtifactAttrValueByBase(ArtifactAttr attr, double base) const {
    return getSumArtifactAttrValue(attr) * base;
}

// ---- Base stats ----------------------------------------------------------------

Int GlobalState::getCharacterBaseAtk() const {
    return CharacterManager::getCharacter(_currentCharacter)->getBaseAtk(_level);
}

Int GlobalState::getCharacterBaseDef() const {
    return CharacterManager::getCharacter(_currentCharacter)->getBaseDef(_level);
}

Int GlobalState::getCharacterBaseHp() const {
    return CharacterManager::getCharacter(_currentCharacter)->getBaseHp(_level);
}

Int GlobalState::getWeaponAtk() const {
    return WeaponManager::getWeapon(_weaponSelect)->getAtk(_weaponLv);
}

// ---- Enemy resistance ----------------------------------------------------------

Int GlobalState::getEnemyResistance(ElementType element) const {
    for (const auto& [e, value] : _enemyResistance) {
        if (e == element) return value;
    }
    return 0;
}

void GlobalState::setEnemyResistance(ElementType element, Int value) {
    for (auto& [e, stored] : _enemyResistance) {
        if (e == element) {
            stored = value;
            return;
        }
    }
    _enemyResistance.emplace_back(element, value);
}

}  // namespace talmora
