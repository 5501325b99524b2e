#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/ProjectSettings.hpp"
#include "engine/host/EngineModule.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/physics/PhysicsMaterial.hpp"
#include "engine/physics/PhysicsQueries.hpp"

namespace engine {

namespace detail {
struct PhysicsImpl;
}  // namespace detail

// The physics module: one simulated world with 32 layers and a collision
// matrix, the bodies, colliders, wheels and joints of the enabled components,
// the queries, and the trigger and contact callbacks.
//
// Add it to the engine before the scene's physics components are enabled
// (components look for it when they are enabled). Each physics step of the
// host runs simulate(fixedStep) after the behaviours' physics-step callbacks:
//  1. moved transforms are read (teleports, kinematic targets, moved statics),
//     layer changes and pending joints are applied;
//  2. wheels apply their suspension and tyre forces;
//  3. accumulated forces, gravity and drag update the velocities;
//  4. one simulation step of exactly dt, in one substep;
//  5. dynamic bodies write their poses to their transforms;
//  6. trigger callbacks, then contact callbacks (see ContactListener).
class PhysicsWorld final : public EngineModule, public PhysicsQueries {
public:
    explicit PhysicsWorld(const ProjectSettings& settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void onPhysicsSimulate(Engine& engine) override;
    // One physics step of dt seconds (> 0), as described above.
    void simulate(float dt);
    // Reads moved transforms into the simulation now, so queries see them
    // before the next step.
    void syncTransforms();

    Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 gravity);

    // The collision matrix (layers mod 32); changes apply from the next step.
    bool layersCollide(int a, int b) const;
    void setLayersCollide(int a, int b, bool collide);

    // What TriggerPolicy::Global means for queries; true (Collide) by default.
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void setQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

    // Used by colliders without a material of their own.
    const PhysicsMaterial& defaultMaterial() const { return defaultMaterial_; }
    void setDefaultMaterial(const PhysicsMaterial& material) { defaultMaterial_ = material; }

    std::size_t bodyCount() const;
    std::size_t colliderCount() const;
    // Blocks Bullet took from the heap in this process so far (all worlds);
    // its small blocks are recycled (see BulletHeap.cpp), so steady steps,
    // objects joining and leaving included, take none.
    static std::uint64_t bulletAllocationCount();

    // The internals, for the physics components.
    detail::PhysicsImpl& impl() const { return *impl_; }

protected:
    void castRay(Vec3 origin, Vec3 direction, float start, float end, LayerMask mask, bool hitTriggers,
                 HitSink& sink) const override;
    void castSphere(Vec3 origin, float radius, Vec3 direction, float start, float end, LayerMask mask, bool hitTriggers,
                    HitSink& sink) const override;
    void overlap(const Volume& volume, LayerMask mask, bool hitTriggers, ColliderSink& sink) const override;
    bool collidersBounds(Vec3& min, Vec3& max) const override;
    bool queriesHitTriggersByDefault() const override { return queriesHitTriggers_; }

private:
    std::unique_ptr<detail::PhysicsImpl> impl_;
    Vec3 gravity_;
    bool queriesHitTriggers_ = true;
    PhysicsMaterial defaultMaterial_;
};

// The current engine's physics world; throws Error when the engine has none.
PhysicsWorld& physics();

}  // namespace engine
