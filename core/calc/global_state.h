#pragma once

// The calculation state of the running program: the build the user is looking at,
// the active data-driven buffs, the bar scales and the catalogue-loaded flags.
// Every setter stores its value and then notifies the listeners synchronously, in
// registration order; inside a QuietScope it only stores, and the scope's end notifies
// once. The first listener, registered by the constructor, runs the
// installed stat engine once the three loaded flags are set. The fields are declared
// once in state_fields.inc; storage, start values, accessors and ranges derive from it.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "calc/buff.h"
#include "calc/variables.h"
#include "catalogue/artifact_attribute.h"
#include "catalogue/character_ids.h"
#include "catalogue/enums.h"
#include "catalogue/weapon_ids.h"

namespace talmora {

// Where a field of state_fields.inc is kept, by its setter column: in StateFields, or
// (value) in the top-level values.
#define TALMORA_STATE_STORED_notify(type, name, start) type name = start;
#define TALMORA_STATE_STORED_own(type, name, start) type name = start;
#define TALMORA_STATE_STORED_value(type, name, start)
#define TALMORA_STATE_GETTER_notify(type, name) \
  Get<type> name() const { return _fields.name; }
#define TALMORA_STATE_GETTER_own(type, name) TALMORA_STATE_GETTER_notify(type, name)
#define TALMORA_STATE_GETTER_value(type, name) Get<type> name() const;

// The fields declared in state_fields.inc that GlobalState keeps itself, with their
// start values. The current character is kept once, in the top-level value
// currentcharacter.
struct StateFields {
#define TALMORA_STATE_FIELD(name, Name, type, start, setter, key, absent, check, low, high) \
  TALMORA_STATE_STORED_##setter(type, name, start)
#include "calc/state_fields.inc"
#undef TALMORA_STATE_FIELD
};

// The range of the control that writes a field (a slider's or a field's bounds).
struct FieldRange {
  Int low;
  Int high;
  bool contains(Int value) const { return value >= low && value <= high; }
};

namespace stateRange {
#define TALMORA_STATE_FIELD(name, Name, type, start, setter, key, absent, check, low, high) \
  inline constexpr FieldRange name{low, high};
#include "calc/state_fields.inc"
#undef TALMORA_STATE_FIELD
}  // namespace stateRange

class GlobalState {
public:
  using Listener = std::function<void()>;
  using ListenerId = std::size_t;

  // The one process-wide instance, created on first use.
  static GlobalState& instance();

  GlobalState(const GlobalState&) = delete;
  GlobalState& operator=(const GlobalState&) = delete;

  // ---- Listeners ---------------------------------------------------------
  ListenerId addListener(Listener listener);
  void removeListener(ListenerId id);
  // Calls every listener in registration order; inside a quiet scope, only marks that
  // the scope's end notifies.
  void notifyListeners();

  // What the end of a quiet scope does about the engine, beyond notifying: nothing more
  // (the first listener runs it once the catalogue is loaded), or run it even before.
  enum class EngineRun : unsigned char { whenLoaded, always };

  // While one lives, writes store without notifying. The end of the outermost scope
  // notifies once when anything inside notified, so that a bulk write (a record, an
  // import, one user action of several writes) runs the engine once.
  class QuietScope {
  public:
    explicit QuietScope(EngineRun run = EngineRun::whenLoaded);
    ~QuietScope();
    QuietScope(const QuietScope&) = delete;
    QuietScope& operator=(const QuietScope&) = delete;
  };

  // The stat engine the first listener runs; the composition root installs it
  // (buildcalc). An empty function leaves none.
  void setEngine(std::function<void()> engine);
  // Runs the engine once, whatever the loaded flags (nothing without an engine).
  void runEngine();
  // Whether the three loaded flags are set.
  bool allLoaded() const { return _fields.characterLoaded && _fields.weaponLoaded && _fields.artifactLoaded; }

  // Restores every start value, drops every listener but the first and the
  // installed engine. Does not notify. For tests.
  void reset();

  // ---- Fields: name() and setName(value), one pair per line of state_fields.inc
  template <class T>
  using Get = std::conditional_t<std::is_same_v<T, std::string>, const T&, T>;
#define TALMORA_STATE_FIELD(name, Name, type, start, setter, key, absent, check, low, high) \
  TALMORA_STATE_GETTER_##setter(type, name) void set##Name(type value);
#include "calc/state_fields.inc"
#undef TALMORA_STATE_FIELD

  // All fields it keeps itself at once.
  const StateFields& fields() const { return _fields; }

  // One slot per ArtifactType, iterated flower, plume, sands, goblet, circlet.
  const std::map<ArtifactType, ArtifactAttribute>& artifacts() const { return _artifacts; }

  // Element -> resistance, in the order physical, fire, water, grass, electric,
  // wind, ice, rock (no entry for diy).
  const std::vector<std::pair<ElementType, Int>>& enemyResistance() const { return _enemyResistance; }

  // Active buffs in insertion order, at most one per id.
  const std::vector<Buff>& buffs() const { return _buffs; }

  // ---- Loading and buffs -----------------------------------------------------
  // Clears the three loaded flags, then notifies.
  void setLoaded();
  // Notifies, after top-level switches were changed elsewhere.
  void updateBuff();
  void addBuff(const Buff& buff);
  void removeBuff(const Buff& buff);
  bool hasBuff(const Buff& buff) const;
  bool hasBuffById(const std::string& id) const;

  // ---- Artifact slots --------------------------------------------------------
  // The live slot.
  ArtifactAttribute& getArtifactAttribute(ArtifactType type);
  const ArtifactAttribute& getArtifactAttribute(ArtifactType type) const;
  ArtifactAttr getArtifactMainAttr(ArtifactType type) const;
  int getArtifactLevel(ArtifactType type) const;
  int getArtifactStar(ArtifactType type) const;
  void setArtifactMainAttr(ArtifactType type, ArtifactAttr attr);
  void setArtifactLevel(ArtifactType type, int level);
  void setArtifactStar(ArtifactType type, int star);
  // Stores the value when it is 0 or more; notifies in any case.
  void setArtifactAttrValue(ArtifactType type, ArtifactAttr attr, double value);
  void setArtifactAttrOn(ArtifactType type, ArtifactAttr attr, bool on);
  // Clears the ten sub-stat kinds of the slot; one notification.
  void resetArtifactAttr(ArtifactType type);

  double getMainArtifactAttrValue(ArtifactType type, ArtifactAttr attr) const;
  double getSumMainArtifactAttrValue(ArtifactAttr attr) const;
  double getSumArtifactAttrValue(ArtifactAttr attr) const;
  double getSumMainArtifactAttrValueByBase(ArtifactAttr attr, double base) const;
  double getSumArtifactAttrValueByBase(ArtifactAttr attr, double base) const;

  // ---- Base stats of the current build (catalogue lookups; throw like the managers)
  Int getCharacterBaseAtk() const;
  Int getCharacterBaseDef() const;
  Int getCharacterBaseHp() const;
  Int getWeaponAtk() const;

  // ---- Enemy resistance --------------------------------------------------------
  // 0 for an element without an entry.
  Int getEnemyResistance(ElementType element) const;
  // Stores without notifying (the engine's resistance step only).
  void setEnemyResistance(ElementType element, Int value);

private:
  GlobalState();
  void _setStartValues();
  void _onNotify();

  StateFields _fields;
  std::map<ArtifactType, ArtifactAttribute> _artifacts;
  std::vector<std::pair<ElementType, Int>> _enemyResistance;
  std::vector<Buff> _buffs;

  std::vector<std::pair<ListenerId, Listener>> _listeners;
  ListenerId _nextListenerId = 0;
  std::function<void()> _engine;
  int _quietDepth = 0;
  bool _quietNotified = false;
  bool _quietRunsEngine = false;
};

// A whole-number field as a control or a reader binds it: its range, its getter and its
// setter (which notifies). One per whole-number line of state_fields.inc.
struct IntField {
  FieldRange range;
  Int (GlobalState::*get)() const;
  void (GlobalState::*set)(Int);
};

namespace stateField {
#define TALMORA_STATE_INT_FIELD_Int(name, Name) \
  inline constexpr IntField name{stateRange::name, &GlobalState::name, &GlobalState::set##Name};
#define TALMORA_STATE_INT_FIELD_bool(name, Name)
#define TALMORA_STATE_INT_FIELD_Text(name, Name)
#define TALMORA_STATE_FIELD(name, Name, type, start, setter, key, absent, check, low, high) \
  TALMORA_STATE_INT_FIELD_##type(name, Name)
#include "calc/state_fields.inc"
#undef TALMORA_STATE_FIELD
#undef TALMORA_STATE_INT_FIELD_Text
#undef TALMORA_STATE_INT_FIELD_bool
#undef TALMORA_STATE_INT_FIELD_Int
}  // namespace stateField

}  // namespace talmora
