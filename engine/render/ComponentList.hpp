#pragma once
#include <algorithm>
#include <cstddef>
#include <deque>
#include <vector>

#include "engine/core/Ref.hpp"

namespace engine {

// The components a module looks after (enabled cameras, playing particle
// systems, audio sources), in the order they joined. Entries are handles, so a
// component freed without leaving the list (the host tearing down) is simply
// skipped and dropped; the list never points at freed memory.
template <class T>
class ComponentList {
public:
    // Makes room for `count` components and the first walk's snapshot of
    // them, so that the list and its walks allocate nothing until it holds more.
    void reserve(std::size_t count) {
        items_.reserve(count);
        if (snapshots_.empty()) snapshots_.emplace_back();
        snapshots_.front().reserve(count);
    }
    // Appends `c`; false when it is already listed.
    bool add(T& c) {
        if (contains(c)) return false;
        items_.push_back(Ref<T>(c));
        return true;
    }
    // False when `c` was not listed.
    bool remove(const T& c) {
        auto it = std::find_if(items_.begin(), items_.end(), [&](const Ref<T>& r) { return r.get() == &c; });
        if (it == items_.end()) return false;
        items_.erase(it);
        return true;
    }
    bool contains(const T& c) const {
        return std::any_of(items_.begin(), items_.end(), [&](const Ref<T>& r) { return r.get() == &c; });
    }
    // The live components in joining order (a snapshot: callers may change the
    // list while they walk it).
    std::vector<T*> items() {
        prune();
        std::vector<T*> out;
        out.reserve(items_.size());
        for (const Ref<T>& r : items_) out.push_back(r.get());
        return out;
    }
    // Calls f(T&) for each live component in joining order, over a snapshot
    // taken first, so f may change the list; walks may nest. After the first
    // walks have sized their snapshots, a walk allocates nothing.
    template <class F>
    void forEach(F&& f) {
        prune();
        if (depth_ == snapshots_.size()) snapshots_.emplace_back();
        std::vector<T*>& snapshot = snapshots_[depth_];  // a deque: stays put while deeper walks add theirs
        snapshot.clear();
        for (const Ref<T>& r : items_) snapshot.push_back(r.get());
        struct Depth {
            std::size_t& depth;
            ~Depth() { --depth; }
        } nested{++depth_};
        for (T* c : snapshot)
            if (c) f(*c);
    }
    // The first live component that `pred(const T&)` accepts; nullptr when none.
    template <class P>
    T* findFirst(P&& pred) {
        for (const Ref<T>& r : items_)
            if (T* c = r.get(); c && pred(*c)) return c;
        return nullptr;
    }
    std::size_t size() {
        prune();
        return items_.size();
    }

private:
    void prune() {
        items_.erase(std::remove_if(items_.begin(), items_.end(), [](const Ref<T>& r) { return !r.alive(); }),
                     items_.end());
    }

    std::vector<Ref<T>> items_;
    std::deque<std::vector<T*>> snapshots_;  // one per walk depth, reused
    std::size_t depth_ = 0;
};

}  // namespace engine
