/*
 * Keeps entries in a vector of key/value pairs, which fixes the iteration order, and an
 * unordered_map from each key to its place in that vector for lookups. Nothing is removed except
 * by clear, so places never shift and every stored index stays valid. Insertion appends to both;
 * replacement writes through the index.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace talmora {

// A map that keeps its keys in insertion order. Replacing a value keeps the
// key's first position.
template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
public:
  using Entry = std::pair<K, V>;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  // Inserts or replaces.
  void set(const K& key, V value) {
    if (V* existing = find(key)) {
      *existing = std::move(value);
      return;
    }
    // The index is recorded before the append, so it equals the new entry's place: with three
    // entries, the new key maps to 3.
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
  }

  // A missing key is appended with a value-initialised V, the way std::map's operator[] behaves.
  V& operator[](const K& key) {
    if (V* existing = find(key)) return *existing;
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, V{});
    return entries_.back().second;
  }

  // Pointers returned here, and references from operator[], can dangle after a later insertion
  // because the vector may reallocate.
  const V* find(const K& key) const {
    const auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  V* find(const K& key) {
    const auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  bool contains(const K& key) const { return index_.count(key) != 0; }
  const V& at(const K& key) const {
    if (const V* v = find(key)) return *v;
    throw std::out_of_range("key not found");
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() {
    entries_.clear();
    index_.clear();
  }

  const std::vector<Entry>& entries() const { return entries_; }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

  // Compares pairs in order, so the same pairs inserted in a different order are unequal.
  bool operator==(const OrderedMap& other) const { return entries_ == other.entries_; }

private:
  std::vector<Entry> entries_;
  std::unordered_map<K, std::size_t, Hash> index_;
};

}  // namespace talmora
