/*
 * Runs one ride on a vehicle, from borrowing its model data to handing it back. Init fills the
 * references that the other methods read, then sets up controls, camera and engine sound; DeInit
 * empties the vehicle references again. In between, onPhysicsStep decides from the water state
 * whether the engine is on. Most steps are virtual, so a derived logic can replace them while the
 * order in Init stays the same.
 */
#include "vehicles/core/VehicleController.hpp"

#include "camera/input/Controls.hpp"
#include "camera/modes/CameraMode.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/body/Player.hpp"
#include "player/sensors/WaterSensor.hpp"
#include "ui/game/DangerIndicator.hpp"
#include "vehicles/DrivableVehicle.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"
#include "vehicles/VehicleSpecific.hpp"
#include "vehicles/car/CarSpecific.hpp"
#include "vehicles/core/VehicleSound.hpp"
#include "world/music/RadioManager.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::VehicleController, "Game.VehicleController", engine::Behaviour) {}

using GlobalComponent::PoolManager;

void VehicleController::remapReferences(const engine::CloneMap& map) {
    EngineAudioSource = map.map(EngineAudioSource);
    BrakeAudioSource = map.map(BrakeAudioSource);
}

void VehicleController::Init(Game::DrivableVehicle& vehicle) {
    if (const Game::VehicleSpecific* prefab = vehicle.VehicleSpecificPrefab.get()) {
        Game::VehicleSpecific* copy = PoolManager::Instance().GetFromPool(*prefab);
        VehicleSpecific = engine::Ref<Game::VehicleSpecific>(copy);
        if (copy) {
            // The copy is parented without keeping its world pose and then zeroed, so it sits
            // exactly on this object whatever pose it had in the pool.
            copy->transform().setParent(&transform(), false);
            copy->transform().setLocalPosition(engine::Vec3::zero());
            copy->transform().setLocalRotation(engine::Quat::identity());
        }
    }
    engine::Rigidbody* body = vehicle.GetMainRigidbody();
    MainRigidbody = engine::Ref<engine::Rigidbody>(body);
    // Read before ApplyCenterOfMass below, so the body's own centre is kept and not the vehicle's
    // adjusted one.
    if (body) primordialCenterOfMass = body->centerOfMass();
    DrivableVehicle = engine::Ref<Game::DrivableVehicle>(&vehicle);
    Controls::SetControlsByVehicle(GetVehicleType());
    SetCameraFollowTarget(vehicle);
    player = engine::Ref<Game::Player>(PlayerInteractionsManager::CurrentPlayer());
    vehicle.ApplyCenterOfMass(vehicle.VehiclePoints.CenterOfMass.get());
    engine::AudioSource* engineSource = EngineAudioSource.get();
    const VehicleSound* sounds = vehicle.SoundsPrefab.get();
    // The sound set decides whether the engine source plays at all: no set, an empty list or a
    // null first clip leaves it unstarted.
    if (engineSource && sounds && !sounds->EngineSounds.empty() && sounds->EngineSounds.front()) {
        // The clip comes from the model data's own engine clips; model data
        // that is no car's sets none.
        const auto* car = dynamic_cast<const CarSpecific*>(vehicle.VehicleSpecificPrefab.get());
        if (car && !car->EngineSounds.empty()) engineSource->setClip(car->EngineSounds.front());
        engineSource->play();
    }
    IsInitialized = true;
}

void VehicleController::Animate(Game::DrivableVehicle&) {}

void VehicleController::DeInit(std::function<void()> callbackAfterDeInit) {
    IsInitialized = false;
    if (engine::AudioSource* engineSource = EngineAudioSource.get()) {
        engineSource->stop();
        engineSource->setClip(nullptr);
    }
    MainRigidbody = engine::Ref<engine::Rigidbody>();
    DrivableVehicle = engine::Ref<Game::DrivableVehicle>();
    // The pool manager is looked up without insisting on one, so when it is gone the model is
    // simply forgotten. The references are empty before the callback runs, so the callback sees a
    // controller with no vehicle.
    if (Game::VehicleSpecific* model = VehicleSpecific.get())
        if (PoolManager* pools = PoolManager::InstanceOrNull()) pools->ReturnToPool(*model);
    VehicleSpecific = engine::Ref<Game::VehicleSpecific>();
    if (callbackAfterDeInit) callbackAfterDeInit();
}

void VehicleController::StopVehicle(bool) {}

void VehicleController::Particles(const engine::Contact&) {}

void VehicleController::EnableEngine() { engineEnabled = true; }

void VehicleController::DisableEngine() {
    // onPhysicsStep repeats Drowning on every step in deep water; this return keeps the radio from
    // being switched off again each time.
    if (!engineEnabled) return;
    engineEnabled = false;
    if (RadioManager* radio = RadioManager::Instance()) radio->DisableRadio();
}

void VehicleController::Drowning() { DisableEngine(); }

void VehicleController::SetCameraFollowTarget(Game::DrivableVehicle& vehicle) {
    CameraManager* cameras = CameraManager::Instance();
    if (!cameras) return;
    cameras->SetCameraTarget(&vehicle.transform());
    if (CameraMode* mode = cameras->SetMode(CameraModeType, true)) mode->SetCameraConfigMode(ConfigName);
}

void VehicleController::onPhysicsStep() {
    Game::Player* driver = player.get();
    // The stats advance even when no vehicle is set.
    if (driver) driver->stats.stamina.DoFixedUpdate(), driver->Health.DoFixedUpdate();
    const Game::DrivableVehicle* vehicle = DrivableVehicle.get();
    const WaterSensor* sensor = vehicle ? vehicle->WaterSensor.get() : nullptr;
    // Touching water is not enough: the vehicle must also be flagged as deep. A missing vehicle or
    // sensor counts as dry, so the overlay is hidden and the engine flag comes back on by itself.
    if (sensor && sensor->InWater() && vehicle->DeepInWater) {
        Drowning();
        if (driver)
            if (DangerIndicator* danger = DangerIndicator::Instance()) danger->Activate();
    } else {
        EnableEngine();
        if (driver)
            if (DangerIndicator* danger = DangerIndicator::Instance()) danger->Deactivate();
    }
}

}  // namespace Game
