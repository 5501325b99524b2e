#pragma once
#include <cstddef>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

class Behaviour;
class Component;

// The components of one world by the classes and interfaces they are looked
// up by. The first search for a type lists the components that are one (by
// class or interface); from then on the list follows components joining and
// leaving the world, so a search by type costs the few components of that
// type, whether one is found or none, instead of a walk of every object.
class ComponentsByType {
public:
    struct Member {
        Component* component = nullptr;
        Behaviour* behaviour = nullptr;  // the same component when it is a behaviour
    };
    // Whether a component is of the type a list holds.
    using Matcher = bool (*)(const Component&);

    template <class T>
    static bool isA(const Component& component) {
        return dynamic_cast<const T*>(&component) != nullptr;
    }
    // A number for each type searched for, the same in every world.
    template <class T>
    static std::size_t idOf() {
        static const std::size_t id = nextId();
        return id;
    }

    // The list of the type `id`, or nullptr when it has not been made yet.
    const std::vector<Member>* find(std::size_t id) const {
        return id < lists_.size() && lists_[id].matches ? &lists_[id].members : nullptr;
    }
    // Starts the list of the type `id`; the caller then adds the components
    // already in the world with addIfMatching.
    void startList(std::size_t id, Matcher matches);
    void addIfMatching(std::size_t id, Component& component);

    // A component joined the world, or leaves it (not found: nothing happens).
    void add(Component& component);
    void remove(const Component& component);
    // Forgets every list (the world is going away).
    void clear();

private:
    static std::size_t nextId();
    struct List {
        Matcher matches = nullptr;
        std::vector<Member> members;
    };
    // The lists a component of this class belongs to, worked out from the
    // first one seen of the class after the last list was started.
    const std::vector<std::size_t>& listsOf(const Component& component);

    std::vector<List> lists_;  // by type id; empty ones not started
    std::vector<std::size_t> started_;
    std::unordered_map<const std::type_info*, std::vector<std::size_t>> listsOfClass_;
};

}  // namespace engine
