#pragma once
#include <string_view>

#include "engine/core/Ref.hpp"
#include "engine/math/Vec3.hpp"
#include "city/npc/BaseStatusNPC.hpp"
#include "player/abilities/IDraggable.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Game {

class CharacterWaterSensor;
class RagdollWakeUper;

// The damageable side of a humanoid NPC. It sits on the NPC's root with its
// BaseNPC; hits raise the alarm and book crimes against the player, water
// drowns it, collisions, speed and the rope knock it over, and a
// knock-down swaps the animated body for a pooled physical ragdoll placed at
// its pose: one that may get up again (its wake-up component carries the
// health meanwhile) or, for a body that cannot get up, the death ragdoll of
// its last damage type.
//
// Standing -> ragdolled (the NPC's object is off, currentRagdoll is set) ->
// standing again through the wake-up, or dead (the ragdoll stays marked,
// the NPC goes back to its pool).
class HumanoidStatusNPC : public BaseStatusNPC, public IDraggable {
    ENGINE_TYPE(HumanoidStatusNPC)

    // Health lost per drowning step, times the step's multiplier.
    static constexpr float DeductedHpForDrowning = 12.0f;
    static constexpr float VelocityTreshold = 30.0f;
    static constexpr float VelocityReduction = 5.0f;
    static constexpr std::string_view HipsPath = "metarig/hips";

    // The layer "SmallDynamic" ragdolls lie on; -1 until the first status wakes.
    static inline int SmallDynamicLayerNumber = -1;

    // --- fields, in declared order ---------------------------------------------------
    engine::Ref<CharacterWaterSensor> WaterSensor;
    // Whether collisions, speed and the rope may knock the NPC over.
    bool Ragdollable = true;
    // Template of the ragdoll body.
    engine::Ref<engine::GameObject> Ragdoll;
    // Seconds a dead ragdoll stays before it goes back to its pool; 0 or less keeps it.
    float RagdollDestroyTime = 0.0f;
    // Template of the wake-up component of a ragdoll that may get up.
    engine::Ref<engine::GameObject> RagdollWakeUper;
    // A transformer never takes the damage-specific ragdoll.
    bool IsTransformer = false;
    float LastWaterHeight = 0.0f;
    engine::Ref<engine::GameObject> currentRagdoll;
    engine::Ref<Game::RagdollWakeUper> currentWakeUper;
    engine::Vec3 ragdollStartVelocity;

    HumanoidStatusNPC() = default;
    HumanoidStatusNPC(const HumanoidStatusNPC&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // The base's set-up, and the layer "SmallDynamic" once.
    void onWake() override;

    // Pool take: health refilled, registered, the water sensor set up.
    // Pool return: out of water, the ragdoll forgotten. A ragdoll that may
    // still get up as this NPC ends as a dead body instead, so that it
    // never wakes an NPC that is back in its pool.
    void Init() override;
    void DeInit() override;

    // A hit by the player books an attack on a human; then the alarm around
    // the NPC and the damage.
    void OnHit(DamageType damageType, HitEntity* owner, float damage, engine::Vec3 hitPos, engine::Vec3 hitVector,
               float defenceReduction) override;
    // A kill by the player is a crime; a standing body falls as a ragdoll
    // that will not get up, a lying one's wake-up ends as dead; then the
    // death and the NPC goes back to its pool.
    void OnDie() override;
    // A step in water: Water damage of multiplier x DeductedHpForDrowning,
    // without an attacker; the surface height is kept for the ragdoll.
    void Drowning(float waterHeight, float drowningDamageCounter) override;
    // A hard knock or too much speed: a ragdollable NPC falls as a ragdoll
    // that may get up (unless the knock killed it).
    void OnCollisionSpecific(const engine::Contact* collision) override;
    // The rope: a ragdollable NPC turns to its Smart controller, falls and
    // its hips are pulled toward the hero.
    void Drag(const engine::RaycastHit& hit, engine::Rigidbody& source) override;

    void ReplaceOnRagdoll(bool canWakeUp);
    // The swap, then an impulse of `force` on the ragdoll's hips body.
    void ReplaceOnRagdoll(bool canWakeUp, engine::Vec3 force);
    // The swap for a body left with `health`: one at 0 or below cannot get
    // up; one that can carries that health while it lies.
    void ReplaceOnRagdoll(float health, engine::GameObject*& ragdoll);
    // The swap itself; `ragdoll` gets the ragdoll, or nullptr when none was
    // swapped in (no template, or one already stands in).
    void ReplaceOnRagdoll(bool canWakeUp, engine::GameObject*& ragdoll);

    // The "metarig/hips" transform of the current ragdoll, or nullptr.
    engine::Transform* GetRagdollHips() const;

private:
    void replace(bool canWakeUp, float wakeHealth, engine::GameObject*& ragdoll);
    // The ragdoll's objects take the pose of the same-named objects of the
    // model, and then, once simulated, the start velocity.
    void CopyTransformRecurse(const engine::Transform& model, engine::GameObject& ragdoll) const;
    void CopyVelocityRecurse(const engine::Transform& model, engine::GameObject& ragdoll) const;
    static engine::Transform* hipsOf(const engine::GameObject& ragdoll);
};

}  // namespace Game
