#pragma once

// The calculation state of the running program: the build the user is looking at,
// the active data-driven buffs, the bar scales and the catalogue-loaded flags.
// Every setter stores its value and then notifies the listeners synchronously, in
// registration order. The first listener, registered by the constructor, runs the
// stat engine once the three loaded flags are set.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "calc/buff.h"
#include "calc/variables.h"
#include "catalogue/artifact_attribute.h"
#include "catalogue/enums.h"

namespace talmora {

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
    // Calls every listener in registration order.
    void notifyListeners();

    // The stat engine the first listener runs (buildcalc unless replaced).
    // Passing an empty function restores buildcalc.
    void setEngine(std::function<void()> engine);
    // Runs the engine once, whatever the loaded flags.
    void runEngine();
    // Whether the three loaded flags are set.
    bool allLoaded() const { return _characterLoaded && _weaponLoaded && _artifactLoaded; }

    // Restores every start value, drops every listener but the first and restores
    // the engine to buildcalc. Does not notify. For tests.
    void reset();

    // ---- Fields and setters --------------------------------------------------
    bool cnMode() const { return _cnMode; }
    void setCnMode(bool value);

    bool characterLoaded() const { return _characterLoaded; }
    void setCharacterLoaded(bool value);
    bool weaponLoaded() const { return _weaponLoaded; }
    void setWeaponLoaded(bool value);
    bool artifactLoaded() const { return _artifactLoaded; }
    void setArtifactLoaded(bool value);

    const std::string& currentCharacter() const { return _currentCharacter; }
    void setCurrentCharacter(std::string value);
    Int level() const { return _level; }
    void setLevel(Int value);
    Int natkLv() const { return _natkLv; }
    void setNatkLv(Int value);
    Int eskillLv() const { return _eskillLv; }
    void setEskillLv(Int value);
    Int eburstLv() const { return _eburstLv; }
    void setEburstLv(Int value);
    Int cons() const { return _cons; }
    void setCons(Int value);

    const std::string& weaponSelect() const { return _weaponSelect; }
    void setWeaponSelect(std::string value);
    Int weaponLv() const { return _weaponLv; }
    void setWeaponLv(Int value);
    Int weaponRef() const { return _weaponRef; }
    void setWeaponRef(Int value);

    const std::string& artifactSetA() const { return _artifactSetA; }
    void setArtifactSetA(std::string value);
    const std::string& artifactSetB() const { return _artifactSetB; }
    void setArtifactSetB(std::string value);

    // One slot per ArtifactType, iterated flower, plume, sands, goblet, circlet.
    const std::map<ArtifactType, ArtifactAttribute>& artifacts() const { return _artifacts; }

    Int enemyLevel() const { return _enemyLevel; }
    void setEnemyLevel(Int value);
    Int enemyType() const { return _enemyType; }
    void setEnemyType(Int value);
    Int enemyDefence() const { return _enemyDefence; }
    void setEnemyDefence(Int value);

    // Element -> resistance, in the order physical, fire, water, grass, electric,
    // wind, ice, rock (no entry for diy).
    const std::vector<std::pair<ElementType, Int>>& enemyResistance() const {
        return _enemyResistance;
    }

    // Active buffs in insertion order, at most one per id.
    const std::vector<Buff>& buffs() const { return _buffs; }

    Int dmgScale() const { return _dmgScale; }
    void setDmgScale(Int value);
    Int statScale() const { return _statScale; }
    void setStatScale(Int value);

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

    bool _cnMode = false;
    bool _characterLoaded = false;
    bool _weaponLoaded = false;
    bool _artifactLoaded = false;
    std::string _currentCharacter;
    Int _level = 0;
    Int _natkLv = 0;
    Int _eskillLv = 0;
    Int _eburstLv = 0;
    Int _cons = 0;
    std::string _weaponSelect;
    Int _weaponLv = 0;
    Int _weaponRef = 0;
    std::string _artifactSetA;
    std::string _artifactSetB;
    std::map<ArtifactType, ArtifactAttribute> _artifacts;
    Int _enemyLevel = 0;
    Int _enemyType = 0;
    Int _enemyDefence = 0;
    std::vector<std::pair<ElementType, Int>> _enemyResistance;
    std::vector<Buff> _buffs;
    Int _dmgScale = 0;
    Int _statScale = 0;

    std::vector<std::pair<ListenerId, Listener>> _listeners;
    ListenerId _nextListenerId = 0;
    std::function<void()> _engine;
};

}  // namespace talmora
