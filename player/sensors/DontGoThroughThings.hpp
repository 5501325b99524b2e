#pragma once
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/physics/QueryTypes.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace Game {

// Keeps a fast body from passing through thin colliders between two physics
// steps: when the body moved farther in one step than its smallest half
// extent, a ray along the move from the previous position finds what it
// went through, and the body is put back just in front of it. Code that
// moves the body on purpose (a resurrection, a teleport) sets
// previousPosition to the new place so that the jump is not taken for a pass.
class DontGoThroughThings : public engine::Behaviour {
    ENGINE_TYPE(DontGoThroughThings)

public:
    // Layers the body must not pass through.
    engine::LayerMask layerMask;
    // Share of the smallest half extent kept between the body and what it hit.
    float skinWidth = 0.1f;
    // Where the body was at the end of the last step.
    engine::Vec3 previousPosition;

    DontGoThroughThings() = default;
    DontGoThroughThings(const DontGoThroughThings&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // The body's rigid body and collider, the extents, and the start position.
    void onStart() override;
    void onPhysicsStep() override;

private:
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<engine::Collider> ownCollider;
    float minimumExtent = 0.0f;
    float partialExtent = 0.0f;
    float sqrMinimumExtent = 0.0f;
};

}  // namespace Game
