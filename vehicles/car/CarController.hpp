#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Ref.hpp"
#include "player/stats/StatsList.hpp"
#include "vehicles/core/VehicleController.hpp"

namespace engine {
class GameObject;
class PhysicsMaterial;
class WheelCollider;
}  // namespace engine

namespace Game {

class CarSpecific;
class VehicleSound;
class VehicleStatus;

// The driving logic of a car while the player drives it: it reads the
// throttle and steering axes, pushes and turns the body, drives and brakes
// the wheels, shifts six virtual gears, shapes the engine's pitch and clip
// per gear, lights the tail lights and plays the brake sound, throws sparks
// on grazing contacts and plays the door animation of getting in and out.
// Speeds here are km/h (forward velocity x 3.6).
class CarController : public VehicleController {
    ENGINE_TYPE(CarController)

    static constexpr std::string_view SteerAxeName = "Horizontal";
    static constexpr std::string_view ThrottleAxeName = "Vertical";
    static constexpr float SteerMaxAngle = 30.0f;
    static constexpr float EngineTorque = 30000.0f;
    static constexpr float PullForce = 800000.0f;
    static constexpr float RotateForce = 1000.0f;
    static constexpr float StabilizationForce = 3000000.0f;
    static constexpr float IdleEnginePitch = 0.3f;
    static constexpr int GearsCount = 6;
    static constexpr float BrakeTorque = 100.0f;
    static constexpr float normalizedImpactAngle = 0.7f;
    static constexpr float minScratchVelocity = 3.0f;
    static constexpr float lastGearOverallPercentage = 0.3f;
    static constexpr float StartPitch = 0.7f;
    static constexpr float relativeSpeedForStrongHit = 30.0f;

    // Sparks of grazing contacts.
    engine::Ref<engine::GameObject> ScratchParticles;
    // Signed forward speed, updated each physics step.
    float speed = 0.0f;
    // Put on the status's main collider when the car is stopped.
    std::shared_ptr<engine::PhysicsMaterial> standartFrictionMaterial;
    engine::Ref<CarSpecific> carSpecific;
    engine::Ref<VehicleStatus> vehicleStatus;
    std::vector<engine::Ref<engine::WheelCollider>> wheels;
    std::vector<engine::Ref<engine::WheelCollider>> steerWheels;
    engine::Ref<VehicleSound> vehicleSound;
    // The vehicle's completion callback, kept while the door animation plays.
    std::function<void()> deInitAction;
    int currGear = 0;
    float speedToNextGear = 0.0f;
    // Pull multiplier: 0.5 just after an upshift, easing back to 1.
    float gearEffect = 1.0f;
    float shiftGearTimer = 0.0f;
    float shiftGearTimeOut = 0.9f;
    float averageSpeed = 0.0f;
    bool reducePitch = false;
    bool isBraking = false;
    bool inited = false;
    // Read by the motorcycle's logic.
    float hitTimer = 1.0f;
    float timeForTrack = 1.0f;
    float speedThrowDifference = 5.0f;
    float inputThrowDifference = 3.0f;

    CarController() = default;
    CarController(const CarController&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    Game::VehicleType GetVehicleType() const override { return Game::VehicleType::Car; }
    // The base start, then the wheels, the model data's sounds and the gear
    // ranges for the top speed; the ride starts in gear 0.
    void Init(Game::DrivableVehicle& vehicle) override;
    // Opens the left door for getting in, when the model data has a door animator.
    void Animate(Game::DrivableVehicle& vehicle) override;
    // Stops the car; with a door animator (and animations on) the base
    // de-initialisation and the callback follow GetOutAnimationTime later.
    using VehicleController::DeInit;
    void DeInit(std::function<void()> callbackAfterDeInit) override;
    void CompleteDeInitNow() override;
    // Wheels braked, friction material on; with inMoment the body stops dead.
    void StopVehicle(bool inMoment) override;
    // Sparks where a contact slides faster than 3 (alignment above 0.7).
    void Particles(const engine::Contact& collision) override;
    // At least one wheel touches the ground.
    bool EnabledToExit() const override;
    void Drowning() override;

    virtual void ProceedEnginePitchSound(float throttle);
    virtual void ShiftGears(float throttle);
    virtual void BrakeEffect();

    // The vehicle's top speed (halved in reverse) x the player's driving stat.
    float CalcMaxSpeed(bool reverse) const;
    float CalcSpeedKmh() const;
    // Every wheel touches the ground (also true without wheels).
    bool OnGround() const;
    // The engine clip of the gear (clamped to the clips there are), with the
    // gear-shift sound on a change.
    void ProceedEngineSound(int gear);
    // The base de-initialisation with the kept callback, after the door animation.
    void DeferredDeInit();
    // The "Hit" sound and sparks at the position.
    void OnHit(engine::Vec3 position);

    void onPhysicsStep() override;
    // The steering axis turns the steered wheels.
    void onUpdate() override;

private:
    // The player's stat; 1 without a player.
    float PlayerStat(StatsList stat) const;
    void ForgetRide();
};

}  // namespace Game
