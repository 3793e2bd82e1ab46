#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace nimbrel {

/// Raised when a key that a map already holds is added again.
class DuplicateKeyError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

/// A small map that keeps its entries in the order their keys were first added, so that the battle's
/// ships, beacons and users are walked in the order they joined. Keys are compared with ==, one by one:
/// it is meant for the few dozen entries of a battle, not for large tables.
///
/// Adding or removing while walking the map invalidates the walk; walk a copy when the walk may change it.
template <class K, class V>
class OrderedMap {
 public:
  using Entry = std::pair<K, V>;
  using iterator = typename std::vector<Entry>::iterator;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  /// Adds at the end; false, changing nothing, when the key is already there.
  bool TryAdd(K key, V value) {
    if (Contains(key)) return false;
    entries.emplace_back(std::move(key), std::move(value));
    return true;
  }
  /// Throws DuplicateKeyError when the key is already there.
  void Add(K key, V value) {
    if (!TryAdd(std::move(key), std::move(value))) throw DuplicateKeyError("the key is already in the map");
  }
  /// Replaces the value of a key where it stands, or adds the key at the end.
  void Set(const K& key, V value) {
    if (V* held = Find(key)) {
      *held = std::move(value);
    } else {
      entries.emplace_back(key, std::move(value));
    }
  }
  bool Remove(const K& key) {
    const auto at = Locate(key);
    if (at == entries.end()) return false;
    entries.erase(at);
    return true;
  }
  void Clear() { entries.clear(); }

  bool Contains(const K& key) const { return Locate(key) != entries.end(); }
  /// The value of the key, or null when the map does not hold it.
  V* Find(const K& key) {
    const auto at = Locate(key);
    return at == entries.end() ? nullptr : &at->second;
  }
  const V* Find(const K& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
  /// Throws std::out_of_range when the map does not hold the key.
  V& At(const K& key) {
    V* held = Find(key);
    if (!held) throw std::out_of_range("the key is not in the map");
    return *held;
  }
  const V& At(const K& key) const { return const_cast<OrderedMap*>(this)->At(key); }

  size_t Size() const { return entries.size(); }
  bool Empty() const { return entries.empty(); }
  iterator begin() { return entries.begin(); }
  iterator end() { return entries.end(); }
  const_iterator begin() const { return entries.begin(); }
  const_iterator end() const { return entries.end(); }

 private:
  iterator Locate(const K& key) {
    return std::find_if(entries.begin(), entries.end(),
                        [&](const Entry& entry) { return entry.first == key; });
  }
  const_iterator Locate(const K& key) const { return const_cast<OrderedMap*>(this)->Locate(key); }

  std::vector<Entry> entries;
};

}  // namespace nimbrel
