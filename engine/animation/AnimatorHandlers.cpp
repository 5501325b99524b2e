/*
 * Casts an object's components to the two callback interfaces once and keeps the hits in two lists
 * until the components stamp moves. The entries hold raw pointers, so refresh() comes before a
 * walk over either list.
 */
#include "engine/animation/AnimatorHandlers.hpp"

#include "engine/animation/IkHandler.hpp"
#include "engine/animation/RootMotionHandler.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/GameObject.hpp"

namespace engine {
// built_ is tested as well because a cleared table has stamp 0, which alone could match an
// object's.
bool AnimatorHandlers::upToDate(const GameObject& object) const { return built_ && object.componentsStamp() == stamp_; }

bool AnimatorHandlers::refresh(const GameObject& object) {
    if (upToDate(object)) return false;
    const auto& components = object.components();
    rootMotion_.clear();
    ik_.clear();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        auto* rootMotion = dynamic_cast<RootMotionHandler*>(c);
        auto* ik = dynamic_cast<IkHandler*>(c);
        if (!rootMotion && !ik) continue;
        const Entry entry{i, c, dynamic_cast<Behaviour*>(c), rootMotion, ik};
        // A component that implements both interfaces lands in both lists.
        if (rootMotion) rootMotion_.push_back(entry);
        if (ik) ik_.push_back(entry);
    }
    stamp_ = object.componentsStamp();
    built_ = true;
    return true;
}

void AnimatorHandlers::clear() {
    stamp_ = 0;
    rootMotion_.clear();
    ik_.clear();
    built_ = false;
}

std::size_t AnimatorHandlers::firstAfter(const std::vector<Entry>& list, std::size_t index) {
    std::size_t k = 0;
    while (k < list.size() && list[k].index <= index) ++k;
    return k;
}

}  // namespace engine
