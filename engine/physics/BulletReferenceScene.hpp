#pragma once
// A scene built straight on Bullet, without this layer's components, sync,
// forces or callbacks: the floor a physics step of the layer is measured
// against in the benchmarks. It mirrors what the layer does per step in the
// cheapest Bullet way: one ray and a spring force per wheel, velocities set on
// the characters, closest-hit rays; its static objects sleep in the
// broadphase's static tree, as the layer's do.
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Vec3.hpp"

namespace engine {

struct ReferenceSceneLayout {
    struct Box {
        Vec3 position;
        Vec3 halfExtents;
    };
    struct Car {
        Vec3 position;
        Vec3 halfExtents;  // the chassis box, centred on the body
        float mass = 1000.0f;
        std::vector<Vec3> wheels;  // wheel centres in the car's frame
        float wheelRadius = 0.4f;
        float suspensionDistance = 0.3f;
        float spring = 35000.0f;
        float damper = 4500.0f;
        float targetPosition = 0.5f;
    };
    struct Character {
        Vec3 position;
        float radius = 0.4f;
        float height = 1.8f;  // end to end
        float mass = 80.0f;
    };
    float groundHalfSize = 100.0f;  // a flat two-triangle mesh at y = 0
    std::vector<Box> statics;
    std::vector<Car> cars;
    std::vector<Character> characters;
    Vec3 gravity{0.0f, -9.81f, 0.0f};
};

class BulletReferenceScene {
public:
    explicit BulletReferenceScene(const ReferenceSceneLayout& layout);
    ~BulletReferenceScene();
    BulletReferenceScene(const BulletReferenceScene&) = delete;
    BulletReferenceScene& operator=(const BulletReferenceScene&) = delete;

    // Horizontal velocity for character i (its vertical velocity is kept).
    void setCharacterVelocity(std::size_t i, Vec3 horizontal);
    // Closest-hit rays straight down from each origin; returns how many hit.
    int castDownRays(std::span<const Vec3> origins, float length) const;
    // Wheel rays and suspension forces, then one Bullet step of dt.
    void step(float dt);
    // Rebuilds both broadphase trees top-down (btDbvtBroadphase::optimize),
    // the one tuning a bare Bullet program would add once its statics have
    // settled in the tree of fixed objects (after a few steps).
    void optimizeBroadphase();
    Vec3 carPosition(std::size_t i) const;
    Vec3 characterPosition(std::size_t i) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
