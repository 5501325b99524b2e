#pragma once
// Delivery of animation events: the event's method, found by name in the
// type registry, is called with the event's argument on every component of
// the animated object that has it. A routine method is started on its
// behaviour. No receiver at all logs
//   "AnimationEvent '<method>' has no receiver! Are you missing a component?"
#include "engine/animation/AnimationClip.hpp"
#include "engine/scene/GameObject.hpp"

namespace engine {
namespace detail {
// Calls the method on one component; false when its type has no such method.
// An exception from the method is logged and counts as delivered.
bool deliverAnimationEvent(Component& component, const AnimationEvent& event);
void reportUnreceivedAnimationEvent(const AnimationEvent& event, const Object* context);
}  // namespace detail

// Sends `event` to the components of `object`. `stillValid()` is asked after
// each call; once it reads false (the sender was destroyed or changed by the
// method), delivery stops and this returns false.
template <class Valid>
bool sendAnimationEvent(GameObject& object, const AnimationEvent& event, const Object* context, Valid&& stillValid) {
    bool received = false;
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component* c = object.components()[i].get();
        if (!c || !detail::deliverAnimationEvent(*c, event)) continue;
        received = true;
        if (!stillValid()) return false;
    }
    if (!received) detail::reportUnreceivedAnimationEvent(event, context);
    return true;
}

}  // namespace engine
