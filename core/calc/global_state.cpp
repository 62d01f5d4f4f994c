/*
 * Holds the single calculation state and passes every change on to listeners. Storage, start
 * values and the notify-kind setters are generated from state_fields.inc by redefining per-column
 * macros around each include. Setters end in notifyListeners. A live QuietScope turns that call
 * into a pending flag, kept in shared depth and flag members, until the outermost scope ends. The
 * constructor's listener links the state to the stat engine: it runs the installed function only
 * once allLoaded() holds.
 */
#include "calc/global_state.h"

#include <algorithm>
#include <utility>

#include "calc/phase_clock.h"
#include "catalogue/logging.h"
#include "catalogue/managers.h"

namespace talmora {

GlobalState& GlobalState::instance() {
  static GlobalState state;
  return state;
}

GlobalState::GlobalState() {
  _setStartValues();
  // Registered after the start values are set, so it gets id 0 and sits at index 0; reset keeps
  // exactly that entry.
  addListener([this] { _onNotify(); });
}

namespace {

// The top-level value that keeps a field of the `value` kind.
Text& keptIn_currentCharacter() { return vals().currentcharacter; }

}  // namespace

void GlobalState::_setStartValues() {
  // Resetting the struct restores every notify and own field; the value-kind fields live outside
  // it and are written by the macro below.
  _fields = StateFields{};
#define TALMORA_START_notify(name, start)
#define TALMORA_START_own(name, start)
// Each value-kind line of state_fields.inc needs a keptIn_<name> helper in this file, as
// currentcharacter has above, or this expansion does not compile.
#define TALMORA_START_value(name, start) keptIn_##name() = start;
#define TALMORA_STATE_FIELD(name, Name, type, start, setter, key, absent, check, low, high) \
  TALMORA_START_##setter(name, start)
#include "calc/state_fields.inc"
#undef TALMORA_STATE_FIELD
#undef TALMORA_START_value
#undef TALMORA_START_own
#undef TALMORA_START_notify
  _artifacts.clear();
  _artifacts.emplace(ArtifactType::flower, ArtifactAttribute(ArtifactAttr::hp));
  _artifacts.emplace(ArtifactType::plume, ArtifactAttribute(ArtifactAttr::atk));
  _artifacts.emplace(ArtifactType::sands, ArtifactAttribute(ArtifactAttr::atkPercent));
  _artifacts.emplace(ArtifactType::goblet, ArtifactAttribute(ArtifactAttr::cryoDmg));
  _artifacts.emplace(ArtifactType::circlet, ArtifactAttribute(ArtifactAttr::crPercent));
  _enemyResistance = {
      {ElementType::physical, 10}, {ElementType::fire, 10}, {ElementType::water, 10}, {ElementType::grass, 10},
      {ElementType::electric, 10}, {ElementType::wind, 10}, {ElementType::ice, 10},   {ElementType::rock, 10},
  };
  _buffs.clear();
}

void GlobalState::reset() {
  _setStartValues();
  _engine = nullptr;
  // Shrinking to one keeps the constructor's listener, so a later notify still reaches _onNotify;
  // with _engine cleared, that then runs nothing.
  if (_listeners.size() > 1) _listeners.resize(1);
}

// ---- Listeners -----------------------------------------------------------------

GlobalState::ListenerId GlobalState::addListener(Listener listener) {
  // Ids come from a counter that only grows, so a removed id is not handed out again.
  ListenerId id = _nextListenerId++;
  _listeners.emplace_back(id, std::move(listener));
  return id;
}

void GlobalState::removeListener(ListenerId id) {
  std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
}

void GlobalState::notifyListeners() {
  // Inside a quiet scope the call is only recorded; the outermost scope's destructor replays it
  // once.
  if (_quietDepth > 0) {
    _quietNotified = true;
    return;
  }
  // A listener may add or remove listeners; run the ones registered now.
  auto current = _listeners;
  for (auto& [id, listener] : current) {
    if (listener) listener();
  }
}

GlobalState::QuietScope::QuietScope(EngineRun run) {
  GlobalState& gs = instance();
  ++gs._quietDepth;
  if (run == EngineRun::always) gs._quietRunsEngine = true;
}

GlobalState::QuietScope::~QuietScope() {
  GlobalState& gs = instance();
  // Inner scopes only decrement; the pending notify and the engine run wait for depth zero.
  if (--gs._quietDepth > 0) return;
  const bool runs = std::exchange(gs._quietRunsEngine, false);
  if (std::exchange(gs._quietNotified, false)) gs.notifyListeners();
  // Once everything is loaded, the engine is left to the first listener, which the notify above
  // reaches only if something inside notified; before that, an always scope runs it directly.
  if (runs && !gs.allLoaded()) gs.runEngine();
}

void GlobalState::setEngine(std::function<void()> engine) { _engine = std::move(engine); }

void GlobalState::runEngine() {
  const phase::Scope timed(phase::Phase::engine);
  if (_engine) _engine();
}

void GlobalState::_onNotify() {
  // Before all three loaded flags are set, notifications reaching this listener change state
  // without running the engine.
  if (allLoaded()) runEngine();
}

// ---- Setters -------------------------------------------------------------------

void GlobalState::setCnMode(bool value) {
  _fields.cnMode = value;
  logging::logger().debug(std::string("change cn mode: ") + (value ? "true" : "false"));
  notifyListeners();
}

#define TALMORA_SETTER_own(Name, name, type)
#define TALMORA_SETTER_value(Name, name, type)
// Only notify-kind fields get a setter generated here; the own and value kinds expand to nothing,
// so their setters are written separately, as setCurrentCharacter is below.
#define TALMORA_SETTER_notify(Name, name, type) \
  void GlobalState::set##Name(type value) {     \
    _fields.name = std::move(value);            \
    notifyListeners();                          \
  }
#define TALMORA_STATE_FIELD(name, Name, type, start, setter, key, absent, check, low, high) \
  TALMORA_SETTER_##setter(Name, name, type)
#include "calc/state_fields.inc"
#undef TALMORA_STATE_FIELD
#undef TALMORA_SETTER_notify
#undef TALMORA_SETTER_own
#undef TALMORA_SETTER_value

const std::string& GlobalState::currentCharacter() const { return keptIn_currentCharacter(); }

void GlobalState::setCurrentCharacter(std::string value) {
  keptIn_currentCharacter() = std::move(value);
  notifyListeners();
}

// ---- Loading and buffs ---------------------------------------------------------

void GlobalState::setLoaded() {
  // All three flags drop before the notify, so _onNotify sees allLoaded() false and does not run
  // the engine for this change.
  _fields.characterLoaded = false;
  _fields.weaponLoaded = false;
  _fields.artifactLoaded = false;
  notifyListeners();
}

void GlobalState::updateBuff() { notifyListeners(); }

void GlobalState::addBuff(const Buff& buff) {
  // A buff already present is not added again, keeping one entry per equal buff, but listeners are
  // notified either way.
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

ArtifactAttribute& GlobalState::getArtifactAttribute(ArtifactType type) { return _artifacts.at(type); }

// map::at throws std::out_of_range for a type without a slot; _setStartValues creates five slots.
const ArtifactAttribute& GlobalState::getArtifactAttribute(ArtifactType type) const { return _artifacts.at(type); }

ArtifactAttr GlobalState::getArtifactMainAttr(ArtifactType type) const { return getArtifactAttribute(type).mainAttr; }

int GlobalState::getArtifactLevel(ArtifactType type) const { return getArtifactAttribute(type).level; }

int GlobalState::getArtifactStar(ArtifactType type) const { return getArtifactAttribute(type).star; }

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
  // The -1 fills the switch position; setArtifactAttrOn passes -1 as the value, which the header's
  // rule leaves unstored.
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
    // Main-only kinds are skipped; every other kind gets switch 0 and value 0, with one notify
    // after the loop.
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
  // Scales the summed value by base: a sum of 0.466 with base 800 gives 372.8.
  return getSumMainArtifactAttrValue(attr) * base;
}

double GlobalState::getSumArtifactAttrValueByBase(ArtifactAttr attr, double base) const {
  return getSumArtifactAttrValue(attr) * base;
}

// ---- Base stats ----------------------------------------------------------------

Int GlobalState::getCharacterBaseAtk() const {
  return CharacterManager::getCharacter(currentCharacter())->getBaseAtk(_fields.level);
}

Int GlobalState::getCharacterBaseDef() const {
  return CharacterManager::getCharacter(currentCharacter())->getBaseDef(_fields.level);
}

Int GlobalState::getCharacterBaseHp() const {
  return CharacterManager::getCharacter(currentCharacter())->getBaseHp(_fields.level);
}

Int GlobalState::getWeaponAtk() const {
  return WeaponManager::getWeapon(_fields.weaponSelect)->getAtk(_fields.weaponLv);
}

// ---- Enemy resistance ----------------------------------------------------------

Int GlobalState::getEnemyResistance(ElementType element) const {
  // A linear scan over the stored pairs; an element never stored, such as diy unless it was set,
  // yields 0.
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
  // An element without an entry is appended, so the vector keeps one pair per element and later
  // reads find it.
  _enemyResistance.emplace_back(element, value);
}

}  // namespace talmora
