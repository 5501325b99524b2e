/*
 * Holds a box collider's centre and size, turning away non-finite vectors before either field
 * changes, and copies both as they stand into a ColliderShape; each accepted change ends in
 * shapeChanged().
 */
#include "engine/physics/BoxCollider.hpp"

#include <cmath>

#include "engine/core/Log.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::BoxCollider, "engine.BoxCollider", engine::Collider) {}

namespace {
bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void BoxCollider::setCenter(Vec3 center) {
    if (!finite(center)) {
        log::warning("BoxCollider center must be finite; it stays as it was.", this);
        return;
    }
    center_ = center;
    shapeChanged();
}

void BoxCollider::setSize(Vec3 size) {
    if (!finite(size)) {
        log::warning("BoxCollider size must be finite; it stays as it was.", this);
        return;
    }
    // Signs are dropped only after the finite check: {-2, 1, 3} is stored as {2, 1, 3}, and a zero
    // edge stays zero.
    size_ = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
    shapeChanged();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center_;
    s.size = size_;
    return s;
}

}  // namespace engine
