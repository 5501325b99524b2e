/*
 * Stores a centre and radius and describes them as a sphere, before the object's scale is applied.
 * Each accepted change is followed by shapeChanged(), while a refused one leaves the shape alone.
 */
#include "engine/physics/SphereCollider.hpp"

#include <cmath>

#include "engine/core/Log.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::SphereCollider, "engine.SphereCollider", engine::Collider) {}

void SphereCollider::setCenter(Vec3 center) {
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
        log::warning("SphereCollider center must be finite; it stays as it was.", this);
        return;
    }
    center_ = center;
    shapeChanged();
}

void SphereCollider::setRadius(float radius) {
    // A radius of zero is accepted here, unlike in WheelCollider::setRadius.
    if (!std::isfinite(radius) || radius < 0.0f) {
        log::warning("SphereCollider radius must be finite and not negative; it stays as it was.", this);
        return;
    }
    radius_ = radius;
    shapeChanged();
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center_;
    s.radius = radius_;
    return s;
}

}  // namespace engine
