#pragma once

#include <QWidget>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "widgets/paint/layout_hold.h"

namespace talmora {

// The widgets of a list of models, kept by key from one model to the next. For each
// item, in order:
//   1. the slot shown with its key keeps showing it, when it fits the item;
//   2. else, where the item may take another's widget, the first slot left over from
//      the last list that fits it, then a parked spare (its own key's first);
//   3. else a new slot is made.
// Slots left over are parked (hidden, kept as spares) or dropped; when the order
// changed, the widgets are placed again; made or unparked widgets are shown, the
// layouts around held until the list is done.
//
// A policy says what its family's items and widgets are:
//   using Item; struct Slot { std::string key; QWidget* widget; ... } (movable)
//   static constexpr bool parks;                   left-overs wait as spares, else dropped
//   std::string key(const Item&)                   what names an item (repeats numbered)
//   bool fits(const Slot&, const Item&)            the slot's widget can show the item
//   bool reusable(const Item&)                     the item may take another key's slot
//   void make(Slot&, const Item&, Args...)         fills a new slot (its key set)
//   void update(Slot&, const Item&, Args...)       a kept slot shows its item again
//   void rebind(Slot&, const Item&, Args...)       a slot taken over (its key set anew)
//   void park(Slot&), void drop(Slot&)             a left-over slot hidden or deleted
//   void place(const std::vector<QWidget*>&)       the widgets in the list's order
template <typename Policy>
class KeyedList {
public:
  using Item = typename Policy::Item;
  using Slot = typename Policy::Slot;

  explicit KeyedList(Policy policy) : policy_(std::move(policy)) {}
  KeyedList(const KeyedList&) = delete;
  KeyedList& operator=(const KeyedList&) = delete;

  template <typename... Args>
  void apply(const std::vector<Item>& items, const Args&... args) {
    LayoutHold hold;
    constexpr std::size_t none = std::size_t(-1);
    const std::size_t count = items.size();
    const std::vector<std::string> keys = keysOf(items);

    // The slots kept by their keys.
    std::unordered_map<std::string_view, std::size_t> old;
    old.reserve(slots_.size());
    for (std::size_t i = 0; i < slots_.size(); ++i) old.emplace(slots_[i].key, i);
    std::vector<std::size_t> kept(count, none);
    std::vector<bool> taken(slots_.size(), false);
    for (std::size_t n = 0; n < count; ++n) {
      const auto it = old.find(keys[n]);
      if (it == old.end() || taken[it->second] || !policy_.fits(slots_[it->second], items[n])) continue;
      kept[n] = it->second;
      taken[it->second] = true;
    }

    std::vector<Slot> next;
    next.reserve(count);
    std::vector<QWidget*> unhidden;
    bool reordered = count != slots_.size();
    std::size_t firstFree = 0;
    for (std::size_t n = 0; n < count; ++n) {
      const Item& item = items[n];
      if (kept[n] != none) {
        if (kept[n] != n) reordered = true;
        next.push_back(std::move(slots_[kept[n]]));
        policy_.update(next.back(), item, args...);
        continue;
      }
      const bool reusable = policy_.reusable(item);
      std::size_t other = none;
      if (reusable) {
        while (firstFree < slots_.size() && taken[firstFree]) ++firstFree;
        for (std::size_t j = firstFree; j < slots_.size(); ++j) {
          if (taken[j] || !policy_.fits(slots_[j], item)) continue;
          other = j;
          taken[j] = true;
          break;
        }
      }
      if (other != none) {
        if (other != n) reordered = true;
        next.push_back(std::move(slots_[other]));
      } else if (const auto spare = takeSpare(keys[n], item, reusable); spare != spares_.end()) {
        reordered = true;
        next.push_back(std::move(*spare));
        spares_.erase(spare);
        unhidden.push_back(next.back().widget);
      } else {
        reordered = true;
        next.emplace_back();
        next.back().key = keys[n];
        policy_.make(next.back(), item, args...);
        unhidden.push_back(next.back().widget);
        continue;
      }
      next.back().key = keys[n];
      policy_.rebind(next.back(), item, args...);
    }

    for (std::size_t i = 0; i < slots_.size(); ++i) {
      if (taken[i]) continue;
      if constexpr (Policy::parks) {
        policy_.park(slots_[i]);
        spares_.push_back(std::move(slots_[i]));
      } else {
        policy_.drop(slots_[i]);
      }
    }
    slots_ = std::move(next);
    if (reordered) {
      std::vector<QWidget*> widgets;
      widgets.reserve(slots_.size());
      for (const Slot& s : slots_) widgets.push_back(s.widget);
      policy_.place(widgets);
    }
    for (QWidget* w : unhidden)
      if (w->isHidden()) hold.show(w);
  }

  // The shown slots, in order, and the parked ones.
  const std::vector<Slot>& shown() const { return slots_; }
  std::vector<Slot>& shown() { return slots_; }
  const std::vector<Slot>& spares() const { return spares_; }

  // The shown slot of a key; nullptr when none shows.
  const Slot* find(std::string_view key) const {
    const auto it = std::find_if(slots_.begin(), slots_.end(), [key](const Slot& s) { return s.key == key; });
    return it == slots_.end() ? nullptr : &*it;
  }

  // Runs `f` on every slot, shown or parked.
  template <typename F>
  void forEach(F&& f) {
    for (std::vector<Slot>* list : {&slots_, &spares_})
      for (Slot& s : *list) f(s);
  }

  Policy& policy() { return policy_; }
  const Policy& policy() const { return policy_; }

private:
  std::vector<std::string> keysOf(const std::vector<Item>& items) const {
    std::vector<std::string> keys;
    keys.reserve(items.size());
    std::unordered_map<std::string, int> seen;
    for (const Item& item : items) {
      std::string key = policy_.key(item);
      if (const int repeat = seen[key]++; repeat > 0) {
        key += '#';
        key += std::to_string(repeat);
      }
      keys.push_back(std::move(key));
    }
    return keys;
  }

  // A parked slot for the item: its own key's, else (when the item may take another
  // key's) the first that fits. A spare of the key that no longer fits is dropped.
  typename std::vector<Slot>::iterator takeSpare(const std::string& key, const Item& item, bool reusable) {
    auto own = std::find_if(spares_.begin(), spares_.end(), [&key](const Slot& s) { return s.key == key; });
    if (own != spares_.end()) {
      if (policy_.fits(*own, item)) return own;
      policy_.drop(*own);
      spares_.erase(own);
    }
    if (!reusable) return spares_.end();
    return std::find_if(spares_.begin(), spares_.end(), [&](const Slot& s) { return policy_.fits(s, item); });
  }

  Policy policy_;
  std::vector<Slot> slots_;
  std::vector<Slot> spares_;
};

}  // namespace talmora
