#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/routine/Routine.hpp"
#include "vehicles/DrivableVehicle.hpp"

namespace engine {
class WheelCollider;
}

namespace Game {

class SteeringWheels;

// The world object of a car: wheel colliders, roll stabilisation, the
// ground test by wheels, door animations for NPC passengers, and no entering
// while a door animation plays or while the car sinks.
class DrivableCar : public DrivableVehicle {
    ENGINE_TYPE(DrivableCar)

    engine::Ref<Game::SteeringWheels> steeringWheels;
    // The pooled model copy used for a door animation while nobody drives.
    engine::Ref<VehicleSpecific> vehicleSpecific;
    // A door animation is running.
    bool whileDoorOpenLock = false;
    std::vector<engine::Ref<engine::WheelCollider>> wheels;
    bool HasEnterAnim = true;
    bool HasExitAnim = true;

    DrivableCar() = default;
    DrivableCar(const DrivableCar&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    VehicleType GetVehicleType() const override { return VehicleType::Car; }
    bool HasEnterAnimation() const override { return HasEnterAnim; }
    bool HasExitAnimation() const override { return HasExitAnim; }
    bool IsControlsPlayerAnimations() const override { return false; }
    // Not while a door animation plays, nor while sinking; else the base test.
    bool IsAbleToEnter() const override;
    void DeInit() override;
    void Drive(Player& driver) override;
    // The brakes are released before the rope pulls.
    void Drag(const engine::RaycastHit& hit, engine::Rigidbody& source) override;
    // Rolls the car back toward upright while it stands on its wheels.
    void ApplyStabilization(float force) override;
    // On the ground when any wheel touches it.
    void CheckLocationOnGround() override;
    // The door animation of an NPC passenger getting out of a car nobody drives.
    void OpenVehicleDoor(VehicleDoor door, bool isGettingIn) override;

    void onWake() override;

private:
    void ReturnDoorCopy();
    void OnDoorCopyReturned(engine::GameObject& copy);
    engine::Routine DoorAnimation(float delay);
};

// The car form of the car-robot transformer: always enterable, animated by
// the transformer itself, and hurting its player driver when it sinks deep.
class DrivableCarForTransformer : public DrivableCar {
    ENGINE_TYPE(DrivableCarForTransformer)

    // Damage per second of a player driver sinking, and the height below which the car counts as sunk.
    static constexpr float DamagePerDrow = 10.0f;
    static constexpr float waterDepth = -14.0f;

    DrivableCarForTransformer() = default;
    DrivableCarForTransformer(const DrivableCarForTransformer&) = default;

    bool HasEnterAnimation() const override { return false; }
    bool HasExitAnimation() const override { return false; }
    bool IsControlsPlayerAnimations() const override { return true; }
    bool IsAbleToEnter() const override { return true; }
    // The base set-up without a random paint, without a health refill and
    // with the water sensor only when it is already set.
    void Init() override;
    void onPhysicsStep() override;
};

}  // namespace Game
