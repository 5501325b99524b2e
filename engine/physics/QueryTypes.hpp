#pragma once
#include <cstdint>

#include "engine/core/Ref.hpp"
#include "engine/math/Vec3.hpp"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// Whether a query reports trigger colliders. Global follows the world's
// setting (PhysicsWorld::setQueriesHitTriggers), which is Collide unless
// changed: triggers are reported and callers filter them.
enum class TriggerPolicy : std::uint8_t { Global, Collide, Ignore };

// The layers a query looks at: bit i set means layer i is seen. The default
// sees every layer but 2 ("Ignore Raycast").
struct LayerMask {
    std::uint32_t bits = ~(1u << 2);

    constexpr LayerMask() = default;
    constexpr LayerMask(std::uint32_t b) : bits(b) {}
    static constexpr LayerMask all() { return LayerMask(0xFFFFFFFFu); }
    static constexpr LayerMask none() { return LayerMask(0u); }
    // Only the given layer (taken mod 32).
    static constexpr LayerMask only(int layer) { return LayerMask(1u << (static_cast<unsigned>(layer) & 31u)); }

    // The layer is taken mod 32.
    constexpr bool contains(int layer) const { return ((bits >> (static_cast<unsigned>(layer) & 31u)) & 1u) != 0; }
};

// One hit of a ray or a sweep.
struct RaycastHit {
    Vec3 point;             // world position of the hit
    Vec3 normal;            // unit surface normal there, facing the caster
    float distance = 0.0f;  // along the cast direction from the origin, >= 0
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;  // empty for a collider without a body
    Ref<Transform> transform;  // the body's transform, else the collider's
};

}  // namespace engine
