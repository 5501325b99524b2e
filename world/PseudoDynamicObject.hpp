#pragma once
#include <memory>

#include "engine/core/Ref.hpp"
#include "engine/math/Quat.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"
#include "world/PdoConfiguration.hpp"

namespace engine {
class Rigidbody;
}

namespace Game {

// A static city prop that turns into a physics body on demand (struck,
// kicked, exploded) and takes its place again when its object is switched
// off.
//
// Static (no body) -> dynamic (own body of the class's mass) -> static again
// when the object leaves the active hierarchy.
//
// Here: turning physical and the reset. The prop's animation, the collision
// threshold, the rope's pull and the class's speed limit are still to come.
class PseudoDynamicObject : public engine::Behaviour {
    ENGINE_TYPE(PseudoDynamicObject)

    std::shared_ptr<PdoConfiguration> m_Config;
    engine::Vec3 initialPosition;
    engine::Quat initialRotation;
    // The body added on demand; none while static.
    engine::Ref<engine::Rigidbody> ownRigidbody;
    bool alreadyDynamic = false;

    PseudoDynamicObject() = default;
    PseudoDynamicObject(const PseudoDynamicObject&) = default;

    // Records the place the prop returns to.
    void onWake() override;
    // A prop whose object went inactive loses its body and goes back to its place.
    void onDisable() override;

    // Makes the prop physical (once) and applies force and torque as impulses.
    void ReplaceOnDynamic(engine::Vec3 force, engine::Vec3 torque);

    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
