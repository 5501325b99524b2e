#pragma once
#include <span>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/physics/QueryTypes.hpp"
#include "player/damage/DamageType.hpp"
#include "player/damage/ForceMultipliers.hpp"
#include "weapons/explosions/Effect.hpp"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace Game {

class HitEntity;

// How a collider inside a blast is treated.
enum class ExplodableTypes : int {
    None = 0,
    Rigidbody = 1,
    HitEntity = 2,
    BodyPartDMGReceiver = 3,
    PDO = 4,
    Ragdoll = 5,
    RagdollReciever = 6,
};

// A pooled blast. The caller takes it from the pool, places it and calls one
// Init: the blast plays its effect, damages everything around it at once and
// goes back to the pool before Init returns.
//
// Damage and force fall off linearly with the distance from the centre to
// the nearest point of each collider's bounds; each entity is struck at most
// once per blast, and nothing behind a wall of the blocker layers is struck.
class Explosion : public Effect {
    ENGINE_TYPE(Explosion)

    // Bodies lighter than this are not pushed.
    static constexpr float MinMassToBeExploded = 4.5f;
    // Room for the struck entities that every blast starts with.
    static constexpr int StruckCapacity = 100;

    engine::LayerMask AffectedLayerMask;
    engine::LayerMask ExplosionBlockerLayerMask = engine::LayerMask::none();
    // The visual effect handed to the effect player; may be empty.
    engine::Ref<engine::GameObject> ExplosionFxPrefab;
    float ExplosionRange = 10.0f;
    float MaxDamage = 100.0f;
    Game::DamageType DamageType = Game::DamageType::Explosion;
    // Struck bodies become ragdolls and struck vehicles are pushed.
    bool ChangeHumanOnRagdoll = false;
    float MaxForce = 1000.0f;
    Game::ForceMultipliers ForceMultipliers;
    // Credited with the damage.
    engine::Ref<HitEntity> explosionInitiator;
    // The target being processed.
    engine::Vec3 currentTargetPos;
    engine::Vec3 currentDirection;
    float currentMaxDamage = 0.0f;
    float currentForce = 0.0f;
    float currentDistance = 0.0f;
    float currentDamage = 0.0f;
    // Entities struck by the blast that runs.
    std::vector<engine::Ref<HitEntity>> explodedEntities;
    std::vector<engine::Ref<HitEntity>> explodedRagdollStatus;

    Explosion() = default;
    Explosion(const Explosion&) = default;

    using Effect::Init;
    // The ignored objects and everything below them are skipped.
    void Init(HitEntity* initiator, std::span<engine::GameObject* const> ignored = {});
    void Init(HitEntity* initiator, float maxDamage, float explosionRange,
              std::span<engine::GameObject* const> ignored = {});
    void Init(HitEntity* initiator, float maxDamage, float explosionRange, float explosionForce,
              std::span<engine::GameObject* const> ignored = {});
    // A line from the blast to targetPos meets the blocker layers.
    bool TargetIsBlocked(engine::Vec3 targetPos) const;

    void remapReferences(const engine::CloneMap& map) override;

private:
    void Explode(std::span<engine::GameObject* const> ignored);
    void ProcessCollider(engine::Collider& collider);
    ExplodableTypes Classify(const engine::Collider& collider) const;
    // Damages the entity once per blast and, with ChangeHumanOnRagdoll,
    // throws a standing body as a ragdoll or pushes a ragdoll or a vehicle.
    void StrikeEntity(HitEntity* entity);
    // An impulse (and an impulsive torque unless zero) on a body of at least
    // MinMassToBeExploded that the blast reaches.
    void PushBody(engine::Rigidbody* body, engine::Vec3 force, engine::Vec3 torque);
    static bool IsIgnored(const engine::GameObject& o, std::span<engine::GameObject* const> ignored);

    // The colliders in the blast. It starts with room for StruckCapacity and
    // doubles when a query fills it, so a blast takes every collider and a
    // pooled explosion keeps what it has grown to.
    std::vector<engine::Ref<engine::Collider>> found = std::vector<engine::Ref<engine::Collider>>(StruckCapacity);
};

}  // namespace Game
