#pragma once
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace Game {

// A dictionary that enumerates its entries in insertion order, as the game's
// stored dictionaries and loadout maps expect. Lookups are linear: these maps
// hold tens to a few hundred entries.
template <class K, class V>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& e : entries) InsertOrAssign(e.first, e.second);
    }

    // The value under `key`; a missing key is added at the end with V{}.
    V& operator[](const K& key) {
        if (V* v = Find(key)) return *v;
        entries_.emplace_back(key, V{});
        return entries_.back().second;
    }

    // nullptr when the key is absent.
    V* Find(const K& key) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const value_type& e) { return e.first == key; });
        return it == entries_.end() ? nullptr : &it->second;
    }
    const V* Find(const K& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
    bool Contains(const K& key) const { return Find(key) != nullptr; }

    // Replaces the value of an existing key in place, or appends the entry.
    // Returns true when the key was new.
    bool InsertOrAssign(const K& key, V value) {
        if (V* v = Find(key)) {
            *v = std::move(value);
            return false;
        }
        entries_.emplace_back(key, std::move(value));
        return true;
    }

    // Returns true when the key was there; the other entries keep their order.
    bool Erase(const K& key) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const value_type& e) { return e.first == key; });
        if (it == entries_.end()) return false;
        entries_.erase(it);
        return true;
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.entries_ == b.entries_; }

private:
    std::vector<value_type> entries_;
};

}  // namespace Game
