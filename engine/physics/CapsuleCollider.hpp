#pragma once
#include "engine/physics/Collider.hpp"

namespace engine {

// A capsule around `center` along the local axis `direction` (0 x, 1 y,
// 2 z): `height` from end to end, caps included; a height below twice the
// radius makes a sphere.
class CapsuleCollider : public Collider {
    ENGINE_TYPE(CapsuleCollider)
    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider&) = default;

    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);
    float radius() const { return radius_; }
    // A negative or non-finite radius is refused (warning).
    void setRadius(float radius);
    float height() const { return height_; }
    // A negative or non-finite height is refused (warning).
    void setHeight(float height);
    int direction() const { return direction_; }
    // 0, 1 or 2; anything else is refused (warning).
    void setDirection(int axis);

    ColliderShape shape() const override;

private:
    Vec3 center_{};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
