#pragma once
#include <span>
#include <string_view>

#include "engine/math/Vec3.hpp"
#include "engine/physics/QueryTypes.hpp"

namespace engine {
class Collider;
}

namespace Game {

class Config;

// Base of the view tests of the camera collision: how far behind the looked-at
// point the camera may stand along the view direction.
class ViewCollision {
public:
    // How a collider is treated by the camera.
    enum class CollisionClass : int {
        Collision = 0,         // blocks the view
        Trigger = 1,           // ignored: a trigger
        Ignore = 2,            // ignored
        IgnoreTransparent = 3  // does not block; faded out
    };

    explicit ViewCollision(Config* config_ = nullptr) : config(config_) {}
    virtual ~ViewCollision() = default;

    Config* config = nullptr;

    // The allowed distance from `origin` against `direction` (towards the
    // camera), at most `wantedDistance` and at least "MinDistance".
    virtual float Process(engine::Vec3 origin, engine::Vec3 direction, float wantedDistance) = 0;

    // First match wins: a trigger; an object whose IgnoreCollision works for
    // the current camera mode, or that carries the ignore tag; an object with
    // TransparentCollision or the transparent tag; otherwise Collision.
    static CollisionClass GetCollisionClass(const engine::Collider& collider, std::string_view ignoreTag,
                                            std::string_view transparentTag);
    // Hands the collider's object to the transparency manager.
    static void UpdateTransparency(const engine::Collider& collider);

protected:
    ViewCollision(const ViewCollision&) = default;
    ViewCollision& operator=(const ViewCollision&) = default;

    // The shared ending of the tests: walks the hits nearest first; the
    // nearest blocking one gives its distance minus `kept`, see-through ones
    // are faded; the result starts at the wanted distance and ends in
    // ["MinDistance", wanted].
    float walkHits(std::span<const engine::RaycastHit> hits, float wantedDistance, float kept) const;
    // Reads a distance parameter of the collision configuration.
    float param(std::string_view key, float fallback) const;
};

}  // namespace Game
