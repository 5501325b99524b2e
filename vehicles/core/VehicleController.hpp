#pragma once
#include <functional>
#include <string>

#include "camera/manager/CameraManager.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"
#include "vehicles/VehicleType.hpp"

namespace engine {
class AudioSource;
class Rigidbody;
struct Contact;
}  // namespace engine

namespace Game {

class DrivableVehicle;
class Player;
class VehicleSpecific;

// The base of the pooled driving logics. A vehicle takes one from the pool
// when a driver gets in (Init) and gives it back when he gets out (DeInit):
// while it rides it reads the controls, moves the body, plays the engine,
// switches the on-screen controls and the camera, and handles sinking.
class VehicleController : public engine::Behaviour {
    ENGINE_TYPE(VehicleController)

    static constexpr float MagicConstant = 0.083f;

    // The camera mode and its configuration used while driving.
    CameraManager::Type CameraModeType = CameraManager::Type::ThirdPersonVehicle;
    std::string ConfigName = "Default";
    Game::VehicleType VehicleType = Game::VehicleType::Car;
    engine::Ref<engine::AudioSource> EngineAudioSource;
    engine::Ref<engine::AudioSource> BrakeAudioSource;
    // The player character, set on Init.
    engine::Ref<Game::Player> player;
    // Between Init and the start of DeInit.
    bool IsInitialized = false;
    engine::Ref<engine::Rigidbody> MainRigidbody;
    engine::Ref<Game::DrivableVehicle> DrivableVehicle;
    // The body's centre of mass as found on Init.
    engine::Vec3 primordialCenterOfMass;
    // The pooled model data of this ride; none for a vehicle without a template.
    engine::Ref<Game::VehicleSpecific> VehicleSpecific;
    bool engineEnabled = true;

    VehicleController() = default;
    VehicleController(const VehicleController&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    virtual Game::VehicleType GetVehicleType() const { return VehicleType; }
    // Starts the ride on the vehicle: the pooled model data, the body, the
    // on-screen controls and camera of the kind, the engine sound.
    virtual void Init(Game::DrivableVehicle& vehicle);
    // Called by the player side after Drive to start the get-in animation.
    virtual void Animate(Game::DrivableVehicle& vehicle);
    void DeInit() { DeInit(nullptr); }
    // Ends the ride; calls callbackAfterDeInit exactly once when done (at
    // once here; a kind that animates a door calls it later).
    virtual void DeInit(std::function<void()> callbackAfterDeInit);
    virtual void StopVehicle(bool inMoment);
    // A contact that sounded on the vehicle (the car throws sparks).
    virtual void Particles(const engine::Contact& collision);
    virtual void EnableEngine();
    // Switches the engine off (and the radio with it) when it is on.
    virtual void DisableEngine();
    // Whether the driver may get out now.
    virtual bool EnabledToExit() const { return true; }
    virtual void DropFrom() {}
    virtual void Drowning();
    // The camera follows the vehicle in this logic's mode and configuration.
    virtual void SetCameraFollowTarget(Game::DrivableVehicle& vehicle);
    // Finishes at once a de-initialisation that is still waiting (a door
    // animation), for a vehicle that is removed meanwhile; nothing here.
    virtual void CompleteDeInitNow() {}

    // The player's stats regenerate; a vehicle deep in water drowns the engine
    // and shows the danger overlay, otherwise the engine runs.
    void onPhysicsStep() override;
};

}  // namespace Game
