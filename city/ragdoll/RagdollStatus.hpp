#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/routine/Routine.hpp"
#include "player/damage/HitEntity.hpp"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace Game {

class CharacterWaterSensor;
class RagdollDamageReciever;
class RagdollWakeUper;

// The damageable entity of a knocked-down body lying as a ragdoll that may
// get up again. It sits with the ragdoll's wake-up component (under the
// hips) and carries the body's health and defence while the real body is
// switched off; it equips the ragdoll's main bones with receivers that turn
// hits on them into its damage, decides once a second whether every main
// bone has come to rest so that the body can get up, and forwards death to
// the real body.
//
// Registered with the entity registry as a living ragdoll from Init to
// DeInit; its receivers exist only in between.
class RagdollStatus : public HitEntity {
    ENGINE_TYPE(RagdollStatus)

    // Speeds (m/s) at or below which every main bone counts as resting.
    static constexpr float CanNotWakeUpSpeedPlayer = 0.3f;
    static constexpr float CanNotWakeUpSpeedNpc = 0.1f;
    static constexpr float BeginCheckWakeUpAbilityTime = 1.0f;
    static constexpr float CheckWakeUpAbilityPeriod = 1.0f;
    static constexpr float HeadDamageMultiplier = 5.0f;
    static constexpr float DefaultDamageMultiplier = 1.0f;
    static constexpr std::string_view HeadName = "head";
    static constexpr std::string_view ChestName = "chest";
    // Share of a push the struck bone takes over the others.
    static constexpr float ToSpecificBodyForceCounter = 1.5f;
    // The main bones that get a receiver, in this order. A skeleton named
    // otherwise has its main bones found through its animator's avatar.
    static constexpr std::array<std::string_view, 7> SourcedBonesNames = {
        "hips", "head", "chest", "upper_arm.L", "upper_arm.R", "shin.L", "shin.R"};

    // --- fields, in declared order ---------------------------------------------------
    engine::Ref<RagdollWakeUper> wakeUper;
    // Template of the sensor attached to the chest; none attaches nothing.
    engine::Ref<engine::GameObject> BoneSource;
    // Optional: keeps the ragdoll's water state.
    engine::Ref<CharacterWaterSensor> WaterSensor;
    std::vector<engine::Ref<RagdollDamageReciever>> damageRecievers;
    float canNotWakeUpSpeed = CanNotWakeUpSpeedNpc;
    engine::Ref<engine::GameObject> mainRootObject;
    std::vector<engine::Ref<engine::Rigidbody>> rigidbodies;

    RagdollStatus() = default;
    RagdollStatus(const RagdollStatus&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // Its own start-up does nothing (the wake-up component sets it up).
    void onStart() override {}

    // Takes the body's health, defence and faction for the ragdoll under
    // `root`, registers it as a living ragdoll and puts a receiver on each
    // of its main bones (the head's hits count five times).
    void Init(float maxHealth, float currentHealth, const Game::Defence& defence, engine::GameObject& root,
              Game::Faction faction);
    // Starts the rest check when the status's object is active.
    void CheckWakeUpAbility();
    // The receivers go (their sensors back to the pool), the bodies are
    // forgotten, and the ragdoll leaves the registry.
    void DeInit();
    // The hit of HitEntity, with the body taking over the ability credit
    // first; then the wake-up component hears of it.
    void OnHit(DamageType damageType, HitEntity* owner, float damage, engine::Vec3 hitPos, engine::Vec3 hitVector,
               float defenceReduction) override;
    // Dead; the body dies by this status's last attacker. Unless the body
    // is the player (whose death sequence takes over), the ragdoll ends as dead.
    void OnDie() override;
    // Water reaches the ragdoll: its wake-up component floats it; a body
    // still alive drowns (dies) and every body of the ragdoll stops.
    void Drowning(float waterHeight, float drowningDamageCounter) override;
    // A velocity change on every body of the ragdoll: force x 1.5 on the
    // struck body, force on the others.
    void ApplyForce(const engine::Rigidbody* hitBody, engine::Vec3 force);

    // The rigid body the status sits on or below (the ragdoll's hips);
    // nullptr when there is none.
    engine::Rigidbody* MainRigidbody() const;

private:
    // Once a second from the first second on: up when every receiver's
    // body is slow enough, else one more try of the wake-up component.
    engine::Routine RestCheck();
};

}  // namespace Game
