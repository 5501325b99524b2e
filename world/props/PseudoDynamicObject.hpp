#pragma once
#include <memory>

#include "engine/core/Ref.hpp"
#include "engine/math/Quat.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/physics/ContactListener.hpp"
#include "engine/scene/Behaviour.hpp"
#include "player/abilities/IDraggable.hpp"
#include "world/props/PdoConfiguration.hpp"

namespace engine {
class Animation;
class Rigidbody;
}  // namespace engine

namespace Game {

// A static city prop that turns into a physics body on demand (struck hard
// enough, kicked, exploded, pulled by the rope) and takes its place again
// when its object is switched off.
//
// Static (no body, its animation playing) -> dynamic (own body of the class's
// mass, animation off) -> static again when the object leaves the active
// hierarchy. While enabled it is on its class's list, whose speed limit the
// props' manager applies every physics step.
class PseudoDynamicObject : public engine::Behaviour, public IDraggable, public engine::ContactListener {
    ENGINE_TYPE(PseudoDynamicObject)

    std::shared_ptr<PdoConfiguration> m_Config;
    // The prop's own legacy animation (a swinging sign, a turning fan), if any.
    engine::Ref<engine::Animation> m_Animation;
    engine::Vec3 initialPosition;
    engine::Quat initialRotation;
    // The body added on demand; none while static.
    engine::Ref<engine::Rigidbody> ownRigidbody;
    bool alreadyDynamic = false;

    PseudoDynamicObject() = default;
    PseudoDynamicObject(const PseudoDynamicObject&) = default;

    // Records the place the prop returns to and finds its animation.
    void onWake() override;
    // Animation on again; listed with its class.
    void onEnable() override;
    // Off its class's list. A prop whose object went inactive loses its body
    // and goes back to its place, its animation on again.
    void onDisable() override;
    // A body striking the static prop with an impulse of at least the class's
    // StayImpulse frees it and keeps the speed it had before the strike.
    void onContactBegin(const engine::Contact& contact) override;

    // Makes the prop physical (once; its animation off) and applies force and
    // torque as impulses.
    void ReplaceOnDynamic(engine::Vec3 force, engine::Vec3 torque);
    // The rope's pull: physical, then one velocity change at its position of
    // up x 5 minus the rope's direction x its force scale, so it flies up and
    // toward the hero.
    void Drag(const engine::RaycastHit& hit, engine::Rigidbody& source) override;

    void remapReferences(const engine::CloneMap& map) override;

private:
    void SetAnimationEnabled(bool enabled);
};

}  // namespace Game
