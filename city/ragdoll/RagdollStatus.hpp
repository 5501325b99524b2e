#pragma once
#include "engine/core/Ref.hpp"
#include "player/damage/HitEntity.hpp"

namespace engine {
class Rigidbody;
}

namespace Game {

// The damageable entity of a knocked-down body lying as a ragdoll that may
// get up again: it carries the body's health while the real body is off.
//
// Here: the entity itself and its ragdoll's body (what a blast pushes).
// Setting up its bone receivers, the rest check before getting up and
// forwarding death to the real body are still to come.
class RagdollStatus : public HitEntity {
    ENGINE_TYPE(RagdollStatus)

    RagdollStatus() = default;
    RagdollStatus(const RagdollStatus&) = default;

    // The rigid body the status sits on or below (the ragdoll's hips);
    // nullptr when there is none.
    engine::Rigidbody* MainRigidbody() const;
};

}  // namespace Game
