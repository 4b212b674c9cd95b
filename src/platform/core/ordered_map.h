/*
 * Pairs a list that holds the entries in order with a hash index from key to list position, so a
 * lookup need not walk the list. New keys enter through operator[], and erasing or clearing
 * changes both containers together. OrderedSet wraps the map with a bool it ignores.
 */
#pragma once
// Insertion-ordered map and set. Iteration follows insertion order; assigning to an existing key
// keeps its place; an erased key leaves the order of the others unchanged, and re-inserting it puts
// it last.
#include <cstddef>
#include <list>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace platform {

template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
 public:
  using value_type = std::pair<const K, V>;
  using iterator = typename std::list<value_type>::iterator;
  using const_iterator = typename std::list<value_type>::const_iterator;

  OrderedMap() = default;
  // Refilled entry by entry, because a copied index would hold iterators into the other map's
  // list.
  OrderedMap(const OrderedMap& o) {
    for (const auto& kv : o) Set(kv.first, kv.second);
  }
  OrderedMap& operator=(const OrderedMap& o) {
    // Without this test a self-assignment would clear its own source.
    if (this != &o) {
      Clear();
      for (const auto& kv : o) Set(kv.first, kv.second);
    }
    return *this;
  }
  // Moving a list keeps its iterators valid, so the moved index still fits.
  OrderedMap(OrderedMap&&) noexcept = default;
  OrderedMap& operator=(OrderedMap&&) noexcept = default;

  V& operator[](const K& k) {
    auto it = index_.find(k);
    if (it != index_.end()) return it->second->second;
    items_.emplace_back(k, V{});
    auto last = std::prev(items_.end());
    index_.emplace(k, last);
    return last->second;
  }
  void Set(const K& k, V v) { (*this)[k] = std::move(v); }
  // Adds only when absent; returns false when the key was there.
  bool TryAdd(const K& k, V v) {
    // The existing value stays, and v is dropped.
    if (Contains(k)) return false;
    Set(k, std::move(v));
    return true;
  }
  bool Contains(const K& k) const { return index_.count(k) != 0; }
  V* Find(const K& k) {
    auto it = index_.find(k);
    return it == index_.end() ? nullptr : &it->second->second;
  }
  const V* Find(const K& k) const {
    auto it = index_.find(k);
    return it == index_.end() ? nullptr : &it->second->second;
  }
  const V& At(const K& k) const {
    const V* v = Find(k);
    if (!v) throw std::out_of_range("OrderedMap::At");
    return *v;
  }
  bool Erase(const K& k) {
    auto it = index_.find(k);
    if (it == index_.end()) return false;
    // k may refer to the key inside this node, so the index entry is erased by iterator and k is
    // not read again.
    items_.erase(it->second);
    index_.erase(it);
    return true;
  }
  void Clear() {
    items_.clear();
    index_.clear();
  }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

 private:
  std::list<value_type> items_;
  std::unordered_map<K, iterator, Hash> index_;
};

template <class K, class Hash = std::hash<K>>
class OrderedSet {
 public:
  bool Add(const K& k) { return map_.TryAdd(k, true); }
  bool Contains(const K& k) const { return map_.Contains(k); }
  bool Remove(const K& k) { return map_.Erase(k); }
  void Clear() { map_.Clear(); }
  std::size_t size() const { return map_.size(); }
  // fn must not remove the key it is given, since the loop steps on from that node.
  template <class Fn>
  void ForEach(Fn fn) const {
    for (const auto& kv : map_) fn(kv.first);
  }

 private:
  OrderedMap<K, bool, Hash> map_;
};

}  // namespace platform
