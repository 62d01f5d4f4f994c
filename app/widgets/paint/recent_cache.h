#pragma once

#include <cstddef>
#include <list>
#include <unordered_map>
#include <utility>

namespace talmora {

// The values made last, most recent first; the oldest leaves when more than
// `capacity` are kept. find() returns nullptr when the key is not kept.
template <typename Key, typename Value, typename Hash>
class RecentCache {
public:
  explicit RecentCache(std::size_t capacity) : capacity_(capacity) {}

  const Value* find(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    return &it->second->second;
  }

  void add(Key key, Value value) {
    if (auto it = index_.find(key); it != index_.end()) {
      order_.erase(it->second);
      index_.erase(it);
    }
    order_.emplace_front(std::move(key), std::move(value));
    index_[order_.front().first] = order_.begin();
    if (order_.size() > capacity_) {
      index_.erase(order_.back().first);
      order_.pop_back();
    }
  }

private:
  std::size_t capacity_;
  std::list<std::pair<Key, Value>> order_;
  std::unordered_map<Key, typename decltype(order_)::iterator, Hash> index_;
};

}  // namespace talmora
