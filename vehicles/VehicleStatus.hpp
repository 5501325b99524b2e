#pragma once
#include <array>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/routine/Routine.hpp"
#include "player/damage/HitEntity.hpp"

namespace engine {
class Collider;
class GameObject;
class ParticleSystem;
class Rigidbody;
}  // namespace engine

namespace Game {

class DrivableVehicle;
class DriverStatus;
class IgnoreCollision;

// The damageable part of a vehicle, on a child object of its world object:
// every hit the vehicle takes lands here. It shows smoke by the remaining
// health, sets the vehicle on fire at critical damage (10 health a second
// until death or repair), makes the player's attacks on a driven vehicle an
// attack on its driver, and on death kills the driver, leaves a wreck, sets
// off an explosion and gives the vehicle back to its pool. While someone
// drives, its colliders are ignored by the camera's collision.
class VehicleStatus : public HitEntity {
    ENGINE_TYPE(VehicleStatus)

    static constexpr float DeadVelocity = 250000.0f;
    static constexpr float CorpseVelocityPower = 10.0f;
    // Damage and period of the burning.
    static constexpr float BurningDamage = 10.0f;
    static constexpr float BurningPeriod = 1.0f;

    enum class SmokeState : int { None = 0, Low = 1, Medium = 2, Critical = 3 };
    struct Smoke {
        SmokeState State = SmokeState::None;
        engine::Ref<engine::GameObject> SmokeParticle;
    };
    struct SmokeRate {
        float healthFraction;
        SmokeState state;
    };
    // Health fractions tested in this order; the first one exceeded gives the state.
    static constexpr std::array<SmokeRate, 4> SmokeRates{{{0.75f, SmokeState::None},
                                                          {0.5f, SmokeState::Low},
                                                          {0.25f, SmokeState::Medium},
                                                          {0.0f, SmokeState::Critical}}};

    // The vehicle protects its driver.
    bool IsArmored = false;
    // Further colliders hidden from the camera's collision.
    std::vector<engine::Ref<engine::Collider>> AdditionalColliders;
    // The wreck template and its offset from the vehicle's position.
    engine::Ref<engine::GameObject> DestroyReplace;
    engine::Vec3 DestroyOffset;
    // Where smoke is attached; no smoke at all without it.
    engine::Ref<engine::GameObject> SmokePoint;
    std::vector<Smoke> CarSmokes;
    // The explosion template of the death.
    engine::Ref<engine::GameObject> Explosion;
    // How long the wreck stays, in seconds.
    float ReplacementDestroyTime = 5.0f;
    engine::Ref<DrivableVehicle> rootDrivableVehicle;
    engine::Ref<engine::GameObject> rootObject;
    SmokeState currentSmokeState = SmokeState::None;
    engine::Ref<engine::GameObject> destroyedObject;
    engine::Ref<engine::GameObject> currentSmoke;
    std::vector<engine::Ref<engine::ParticleSystem>> currentSmokeParticleSystems;
    // The vehicle is on fire.
    bool burned = false;
    std::vector<engine::Ref<IgnoreCollision>> ignoreCollisionsInstance;

    VehicleStatus() = default;
    VehicleStatus(const VehicleStatus&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // The outermost vehicle world object above the status (the status's own
    // object included); nullptr outside a vehicle.
    DrivableVehicle* RootVehicle() const;
    // The rigid body on the root vehicle's object; nullptr when there is none.
    engine::Rigidbody* RootRigidbody() const;

    // Health over its maximum rounded to a tenth, halves to even.
    float HealthProcent() const;
    DriverStatus* GetVehicleDriver() const;

    // The base set-up (registration always on); with setUpHealth, full health
    // and its smoke; alive; the main collider found when missing.
    void Initialization(bool setUpHealth, bool registerInManager) override;
    // The hit, then the smoke by health (critical sets the car on fire), and a
    // player's hit on a driven vehicle that is not his an attack on its driver.
    void OnHit(DamageType damageType, HitEntity* owner, float damage, engine::Vec3 hitPos, engine::Vec3 hitVector,
               float defenceReduction) override;
    // The sparks hit effect at the hit position.
    void SpecifficEffect(engine::Vec3 hitPos) override;
    // The driver dies with the vehicle, then the wreck, the explosion and the
    // vehicle's removal (nothing of these without both templates).
    void OnDie() override;
    // Health changes by the amount; a burning vehicle stops burning and its
    // engine runs again.
    void Repair(float amount);
    // Marks the status's and the additional colliders' objects as ignored by
    // the camera's collision, until RemoveCameraIgnoreCollision or the
    // vehicle's return to its pool.
    void SetCameraIgnoreCollision();
    void RemoveCameraIgnoreCollision();
    // The smoke template of the state; nullptr when there is none.
    engine::GameObject* GetCurrentSmoke(SmokeState state) const;
    void UpdateSmokeState();
    // Sets the vehicle on fire once.
    void IgniteCar();

    void onEnable() override;
    void onStart() override;

private:
    void FindVehicle();
    void OnVehicleReturned(engine::GameObject& vehicle);
    void OnVehicleReturnedRemoveMarks(engine::GameObject& vehicle);
    void PlaceWreck();
    void DeInitOnExplosion();
    engine::Routine Burning();
};

}  // namespace Game
