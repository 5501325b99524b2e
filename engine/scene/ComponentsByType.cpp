/*
 * Keeps one list of components for each type searched for, updated as components join and leave. A
 * second table remembers which lists each concrete class belongs to, so the matchers need not run
 * for every component added.
 */
#include "engine/scene/ComponentsByType.hpp"

#include <algorithm>
#include <atomic>

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Component.hpp"

namespace engine {

std::size_t ComponentsByType::nextId() {
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

void ComponentsByType::startList(std::size_t id, Matcher matches) {
    // Ids are shared by all instances, so the lists can have gaps: id 5 arriving at two slots
    // makes six, and slots 2 to 4 stay without a matcher. Growing may move the lists, so pointers
    // from an earlier find must not be kept.
    if (id >= lists_.size()) lists_.resize(id + 1);
    lists_[id].matches = matches;
    started_.push_back(id);
    // The classes' lists of lists lack the new one: work them out again.
    listsOfClass_.clear();
}

void ComponentsByType::addIfMatching(std::size_t id, Component& component) {
    List& list = lists_[id];
    if (list.matches(component)) list.members.push_back({&component, dynamic_cast<Behaviour*>(&component)});
}

const std::vector<std::size_t>& ComponentsByType::listsOf(const Component& component) {
    auto [it, isNew] = listsOfClass_.try_emplace(&typeid(component));
    // An empty result is remembered too, so a class in no list is tested once until another list
    // starts.
    if (isNew)
        for (std::size_t id : started_)
            if (lists_[id].matches(component)) it->second.push_back(id);
    return it->second;
}

void ComponentsByType::add(Component& component) {
    if (started_.empty()) return;
    const std::vector<std::size_t>& ids = listsOf(component);
    if (ids.empty()) return;
    Behaviour* behaviour = dynamic_cast<Behaviour*>(&component);
    for (std::size_t id : ids) lists_[id].members.push_back({&component, behaviour});
}

void ComponentsByType::remove(const Component& component) {
    if (started_.empty()) return;
    // The lookup uses the dynamic type, so the component must not have begun its destructor yet.
    for (std::size_t id : listsOf(component)) {
        std::vector<Member>& members = lists_[id].members;
        auto it = std::find_if(members.begin(), members.end(),
                               [&component](const Member& m) { return m.component == &component; });
        // Erasing in place keeps the remaining members in order.
        if (it != members.end()) members.erase(it);
    }
}

void ComponentsByType::clear() {
    lists_.clear();
    started_.clear();
    listsOfClass_.clear();
}

}  // namespace engine
