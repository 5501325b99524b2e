#pragma once
#include "engine/physics/Collider.hpp"

namespace engine {

// A sphere of `radius` around `center` (scaled by the largest axis of the object's scale).
class SphereCollider : public Collider {
    ENGINE_TYPE(SphereCollider)
    SphereCollider() = default;
    SphereCollider(const SphereCollider&) = default;

    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);
    float radius() const { return radius_; }
    // A negative or non-finite radius is refused (warning).
    void setRadius(float radius);

    ColliderShape shape() const override;

private:
    Vec3 center_{};
    float radius_ = 0.5f;
};

}  // namespace engine
