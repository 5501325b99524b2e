#pragma once
#include "engine/physics/Collider.hpp"

namespace engine {

// A box of `size` (edge lengths, local space) around `center`.
class BoxCollider : public Collider {
    ENGINE_TYPE(BoxCollider)
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;

    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);
    Vec3 size() const { return size_; }
    // Negative edges are taken as their absolute values; non-finite ones are refused (warning).
    void setSize(Vec3 size);

    ColliderShape shape() const override;

private:
    Vec3 center_{};
    Vec3 size_{1.0f, 1.0f, 1.0f};
};

}  // namespace engine
