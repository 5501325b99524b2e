#pragma once
// The components of an animated object that take the animator's callbacks
// (RootMotionHandler, IkHandler), found by one pass of casts and kept until
// the object's component list changes. Each check compares the object's
// components stamp with the one the table was built at: one compare instead
// of a cross-cast per component.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Behaviour;
class Component;
class GameObject;
class IkHandler;
class RootMotionHandler;

class AnimatorHandlers {
public:
    struct Entry {
        std::size_t index = 0;  // in the object's component list
        Component* component = nullptr;
        Behaviour* behaviour = nullptr;  // the component as a behaviour; null when it is none
        RootMotionHandler* rootMotion = nullptr;
        IkHandler* ik = nullptr;
    };

    // Rebuilds the table when `object`'s components are not the ones it was
    // built from. True when it rebuilt.
    bool refresh(const GameObject& object);
    // The component list is still the one the table was built from.
    bool upToDate(const GameObject& object) const;
    // Empties the table; the next refresh rebuilds it.
    void clear();

    // In component order.
    const std::vector<Entry>& rootMotion() const { return rootMotion_; }
    const std::vector<Entry>& ik() const { return ik_; }

    // The first entry of `list` past component index `index`; list.size() when there is none.
    static std::size_t firstAfter(const std::vector<Entry>& list, std::size_t index);

private:
    std::uint64_t stamp_ = 0;  // the object's components stamp when the table was built
    std::vector<Entry> rootMotion_;
    std::vector<Entry> ik_;
    bool built_ = false;
};

}  // namespace engine
