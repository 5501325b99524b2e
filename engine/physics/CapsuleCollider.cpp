/*
 * Guards and stores the capsule's parameters, and describes them to the physics side as a
 * ColliderShape. An accepted value goes into its field and then through shapeChanged(), which
 * rebuilds the collider if it is in a world; a refused one leaves both the field and the built
 * shape alone.
 */
#include "engine/physics/CapsuleCollider.hpp"

#include <cmath>

#include "engine/core/Log.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::CapsuleCollider, "engine.CapsuleCollider", engine::Collider) {}

void CapsuleCollider::setCenter(Vec3 center) {
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
        log::warning("CapsuleCollider center must be finite; it stays as it was.", this);
        return;
    }
    center_ = center;
    shapeChanged();
}

void CapsuleCollider::setRadius(float radius) {
    // NaN is not below zero, so the sign test alone would let it through; zero passes.
    if (!std::isfinite(radius) || radius < 0.0f) {
        log::warning("CapsuleCollider radius must be finite and not negative; it stays as it was.", this);
        return;
    }
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    if (!std::isfinite(height) || height < 0.0f) {
        log::warning("CapsuleCollider height must be finite and not negative; it stays as it was.", this);
        return;
    }
    height_ = height;
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    if (axis < 0 || axis > 2) {
        log::warning("CapsuleCollider direction must be 0 (x), 1 (y) or 2 (z); it stays as it was.", this);
        return;
    }
    direction_ = axis;
    shapeChanged();
}

// Height and radius go out as set, even when they conflict: scaledDimensions() settles a height
// below twice the radius.
ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center_;
    s.radius = radius_;
    s.height = height_;
    s.axis = direction_;
    return s;
}

}  // namespace engine
