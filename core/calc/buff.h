#pragma once

// Data-driven buffs read from "assets/bufflist.json" and their process-wide pool.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace talmora {

// Where a buff comes from; the value names are the words of the list's "source".
enum class BuffSource { weapon, artifact, selfTalent, selfConstellation, otherCharacter, custom };

// How a buff is shown.
enum class BuffDisplay { none, staticFilterChip };

std::string_view name(BuffSource v);
std::string_view name(BuffDisplay v);
// "BuffSource.weapon", "BuffDisplay.none"
std::string toString(BuffSource v);
std::string toString(BuffDisplay v);

// Keys a buff with this display must carry in its display parameters.
std::span<const std::string> requiredParams(BuffDisplay v);

// The first value whose name equals the word; custom / none otherwise.
BuffSource buffSourceFromName(std::string_view word);
BuffDisplay buffDisplayFromName(std::string_view word);

class Buff {
public:
  explicit Buff(std::string id);

  std::string id;
  std::string belongTo;
  BuffSource source = BuffSource::custom;
  BuffDisplay display = BuffDisplay::none;
  nlohmann::ordered_json displayParams = nlohmann::ordered_json::object();
  std::int64_t order = 0;

  // Buffs are the same buff when their ids are equal.
  bool operator==(const Buff& other) const { return id == other.id; }

  // "id, belongTo, source, display, [required, ...], {key: value, ...}, order"
  std::string toString() const;
};

struct BuffHash {
  std::size_t operator()(const Buff& b) const { return std::hash<std::string>{}(b.id) + 629; }
};

class BuffPool {
public:
  // Reads and registers "assets/bufflist.json" through the catalogue's asset reader.
  // Throws on an unreadable file or a malformed list; buffs registered before the
  // faulty entry stay.
  static void init();
  // Same, from the list's text.
  static void initFromText(const std::string& text);

  // Whether the buff's display parameters hold every key its display requires.
  static bool isValid(const Buff& buff);

  // The constellation buffs of one character, by order, file order on ties.
  static std::vector<Buff> getSelfConstellationBuff(const std::string& characterId);

  // Every registered buff in registration order.
  static const std::vector<Buff>& buffs();
  // Whether a buff with this id is registered.
  static bool contains(const std::string& id);

  // Empties the pool (tests only).
  static void clearForTests();

private:
  static void _registerBuff(Buff buff);
};

}  // namespace talmora
