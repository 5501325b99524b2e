/*
 * Compares a body's position in each physics step with the one kept from the step before, and
 * casts a ray along the move when it was longer than the collider's smallest half extent. onStart
 * must run first, since it finds the rigid body and collider and derives the extents that the step
 * reads. previousPosition links the steps: it is the ray's start and is renewed at the end of each
 * completed check.
 */
#include "player/sensors/DontGoThroughThings.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::DontGoThroughThings, "Game.DontGoThroughThings", engine::Behaviour) {}

void DontGoThroughThings::remapReferences(const engine::CloneMap& map) {
    body = map.map(body);
    ownCollider = map.map(ownCollider);
}

void DontGoThroughThings::onStart() {
    body = engine::Ref<engine::Rigidbody>(gameObject().get<engine::Rigidbody>());
    ownCollider = engine::Ref<engine::Collider>(gameObject().get<engine::Collider>());
    const engine::Rigidbody* rb = body.get();
    previousPosition = rb ? rb->position() : transform().position();
    if (const engine::Collider* c = ownCollider.get()) {
        const engine::Vec3 e = c->bounds().extents;
        minimumExtent = std::min({e.x, e.y, e.z});
    }
    // With a smallest half extent of 0.5 and skinWidth 0.1 this is 0.45. Both derived values are
    // fixed here, so a later change of skinWidth has no effect on them.
    partialExtent = minimumExtent * (1.0f - skinWidth);
    sqrMinimumExtent = minimumExtent * minimumExtent;
}

void DontGoThroughThings::onPhysicsStep() {
    engine::Rigidbody* rb = body.get();
    // Without a collider minimumExtent stays 0, which turns the whole check off.
    if (!rb || minimumExtent <= 0.0f) return;
    const engine::Vec3 position = rb->position();
    const engine::Vec3 movement = position - previousPosition;
    const float sqrMovement = movement.sqrMagnitude();
    // Comparing squares spares the root for short moves, and passing the test means length is
    // above 0 for the division below.
    if (sqrMovement > sqrMinimumExtent) {
        const float length = std::sqrt(sqrMovement);
        const engine::Vec3 direction = movement / length;
        std::array<engine::RaycastHit, 4> hits;
        const int count = engine::physics().raycastInto(hits, previousPosition, direction, length, layerMask,
                                                        engine::TriggerPolicy::Ignore);
        for (int i = 0; i < count; ++i) {
            const engine::RaycastHit& hit = hits[static_cast<std::size_t>(i)];
            // The body's own colliders move with it and are no wall.
            if (hit.rigidbody.get() == rb || hit.collider.get() == ownCollider.get()) continue;
            // A hit 3 along the move with partialExtent 0.45 puts the body at 2.55.
            rb->setPosition(hit.point - direction * partialExtent);
            break;
        }
    }
    // Read back from the body, so a correction made above becomes the start of the next ray.
    previousPosition = rb->position();
}

}  // namespace Game
