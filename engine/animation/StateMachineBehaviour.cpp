/*
 * Keeps a process-wide table from class names to factories, filled by add and read by create to
 * make instances.
 */
#include "engine/animation/StateMachineBehaviour.hpp"

#include <map>

#include "engine/core/Log.hpp"

namespace engine {
namespace {

// Built on first call, so registrations during static initialisation find it ready in whatever
// order source files initialise. std::less<> allows lookup by string_view without a temporary
// string.
std::map<std::string, StateMachineBehaviours::Factory, std::less<>>& factories() {
    static std::map<std::string, StateMachineBehaviours::Factory, std::less<>> map;
    return map;
}

}  // namespace

bool StateMachineBehaviours::add(std::string name, Factory factory) {
    if (!factory) return false;
    auto [it, added] = factories().emplace(std::move(name), factory);
    if (!added) log::error("The state machine behaviour " + it->first + " is registered twice.");
    return added;
}

bool StateMachineBehaviours::has(std::string_view name) { return factories().find(name) != factories().end(); }

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviours::create(std::string_view name) {
    const auto it = factories().find(name);
    if (it == factories().end()) return nullptr;
    std::unique_ptr<StateMachineBehaviour> made = it->second();
    // Set after construction, so className() is still empty inside the behaviour's constructor.
    if (made) made->className_ = it->first;
    return made;
}

}  // namespace engine
