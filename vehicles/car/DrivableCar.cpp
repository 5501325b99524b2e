/*
 * Runs a car as a world object and lends it a pooled model copy for door animations while nobody
 * drives it. OpenVehicleDoor hides the simple model, attaches the copy and starts a timed routine;
 * returning the copy, by the routine, Drive or DeInit, fires a pool event that undoes this state.
 * The wheel list gathered in onWake feeds the ground test, the roll torque and the brake release.
 * CheckLocationOnGround must have run before ApplyStabilization, which does nothing while OnGround
 * is false.
 */
#include "vehicles/car/DrivableCar.hpp"

#include "city/DriverStatus.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/time/Time.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/body/Player.hpp"
#include "player/sensors/WaterSensor.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"
#include "vehicles/VehicleStatus.hpp"
#include "vehicles/car/CarSpecific.hpp"
#include "vehicles/car/SteeringWheels.hpp"
#include "vehicles/core/VehicleController.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::DrivableCar, "Game.DrivableCar", Game::DrivableVehicle) {}
ENGINE_REGISTER_TYPE(Game::DrivableCarForTransformer, "Game.DrivableCarForTransformer", Game::DrivableCar) {}

using GlobalComponent::PoolManager;

void DrivableCar::remapReferences(const engine::CloneMap& map) {
    DrivableVehicle::remapReferences(map);
    steeringWheels = map.map(steeringWheels);
    vehicleSpecific = map.map(vehicleSpecific);
    for (auto& wheel : wheels) wheel = map.map(wheel);
}

void DrivableCar::onWake() {
    DrivableVehicle::onWake();
    steeringWheels = engine::Ref<SteeringWheels>(gameObject().get<SteeringWheels>());
    if (!steeringWheels) engine::log::warning("Drivable car without steeringWheels");
    // The list is rebuilt from the children, so wheels already in it, such as those a clone brings
    // along, are not entered twice.
    wheels.clear();
    for (engine::WheelCollider* wheel : gameObject().getAllInChildren<engine::WheelCollider>(true))
        wheels.emplace_back(wheel);
    if (wheels.empty()) engine::log::error("Drivable car without wheels");
}

bool DrivableCar::IsAbleToEnter() const {
    return !whileDoorOpenLock && DrivableVehicle::IsAbleToEnter() && !DeepInWater;
}

// The lock and the reference are not reset here: that happens in OnDoorCopyReturned, which the
// pool calls for this copy. Without a copy or a pool nothing changes.
void DrivableCar::ReturnDoorCopy() {
    if (VehicleSpecific* copy = vehicleSpecific.get())
        if (PoolManager* pools = PoolManager::InstanceOrNull()) pools->ReturnToPool(*copy);
}

void DrivableCar::DeInit() {
    // The copy hangs under the car's body, so it goes back to the pool before the base takes the
    // car down.
    ReturnDoorCopy();
    DrivableVehicle::DeInit();
}

void DrivableCar::Drive(Player& driver) {
    ReturnDoorCopy();
    DrivableVehicle::Drive(driver);
}

void DrivableCar::Drag(const engine::RaycastHit& hit, engine::Rigidbody& source) {
    for (const auto& ref : wheels)
        if (engine::WheelCollider* wheel = ref.get()) wheel->setBrakeTorque(0.0f);
    DrivableVehicle::Drag(hit, source);
}

void DrivableCar::CheckLocationOnGround() {
    // A car without wheels counts as off the ground here, while CarController::OnGround is true in
    // that case.
    OnGround = false;
    for (const auto& ref : wheels)
        if (const engine::WheelCollider* wheel = ref.get(); wheel && wheel->isGrounded()) OnGround = true;
}

// Sums each wheel's suspension travel times its sideways distance from the centre of mass and
// applies the result as torque about the car's forward axis. Wheels on opposite sides have
// opposite signs, so equal travel cancels out. With wheels 0.8 to either side, travel 0.5 on the
// left and 0.25 on the right gives 0.4 - 0.2 = 0.2 times force.
void DrivableCar::ApplyStabilization(float force) {
    if (!OnGround) return;
    engine::Rigidbody* body = GetMainRigidbody();
    if (!body) return;
    const engine::Transform* centre = VehiclePoints.CenterOfMass.get();
    const engine::Vec3 c = centre ? centre->position() : body->position();
    const engine::Vec3 right = body->transform().right();
    float sum = 0.0f;
    for (const auto& ref : wheels) {
        const engine::WheelCollider* wheel = ref.get();
        // Travel is divided by the suspension distance below, so a wheel with none is skipped.
        if (!wheel || wheel->suspensionDistance() <= 0.0f) continue;
        const engine::Vec3 at = wheel->transform().position();
        const float travel = engine::magnitude(wheel->worldPose().position - at) / wheel->suspensionDistance();
        sum += travel * engine::dot(c - at, right);
    }
    body->addRelativeTorque(engine::Vec3::forward() * (sum * force));
}

void DrivableCar::OnDoorCopyReturned(engine::GameObject&) {
    whileDoorOpenLock = false;
    vehicleSpecific = engine::Ref<VehicleSpecific>();
    // The simple model comes back only while there is no controller.
    if (!controller)
        if (engine::GameObject* simple = SimpleModel.get()) simple->setActive(true);
}

void DrivableCar::OpenVehicleDoor(VehicleDoor door, bool isGettingIn) {
    const VehicleSpecific* prefab = VehicleSpecificPrefab.get();
    // One door animation at a time: a second call is ignored until the current copy has gone back,
    // and a driven car takes none.
    if (controller || vehicleSpecific || !prefab) return;
    PoolManager& pools = PoolManager::Instance();
    VehicleSpecific* copy = pools.GetFromPool(*prefab);
    if (!copy) return;
    vehicleSpecific = engine::Ref<VehicleSpecific>(copy);
    whileDoorOpenLock = true;
    // Registered for this copy, so whichever path returns it also releases the lock and empties
    // the reference.
    pools.AddBeforeReturnEvent(*copy, PoolManager::PoolEvent(*this, &DrivableCar::OnDoorCopyReturned));
    if (engine::GameObject* simple = SimpleModel.get()) simple->setActive(false);
    engine::Rigidbody* body = GetMainRigidbody();
    engine::Transform& parent = body ? body->transform() : transform();
    copy->transform().setParent(&parent, false);
    // A pooled copy may still have the local pose of its last use, so it is reset to sit exactly
    // on the body.
    copy->transform().setLocalPosition(engine::Vec3::zero());
    copy->transform().setLocalRotation(engine::Quat::identity());
    // Used for models that are not a CarSpecific; a car brings its own duration.
    float delay = 1.0f;
    if (const auto* car = dynamic_cast<const CarSpecific*>(copy)) {
        delay = car->GetOutAnimationTime;
        if (engine::Animator* animator = car->CarAnimator.get()) {
            animator->setBool(CarSpecific::EnterInCarAnimatorBool, isGettingIn);
            animator->setTrigger(door == VehicleDoor::RightDoor ? CarSpecific::RightDoorOpenTrigger
                                                                : CarSpecific::LeftDoorOpenTrigger);
        }
    }
    startRoutine(DoorAnimation(delay));
}

// Entering is allowed again halfway through, and the copy is returned at the end: a delay of 3
// unlocks after 1.5 seconds and returns after 3. Drive or DeInit can return the copy during either
// wait, so each step first compares the field with the copy remembered at the start and does
// nothing if it is empty or holds another.
engine::Routine DrivableCar::DoorAnimation(float delay) {
    const engine::Ref<VehicleSpecific> copy = vehicleSpecific;
    co_await engine::WaitSeconds{delay * 0.5f};
    if (copy && vehicleSpecific == copy) whileDoorOpenLock = false;
    co_await engine::WaitSeconds{delay * 0.5f};
    if (copy && vehicleSpecific == copy) ReturnDoorCopy();
}

// --- the transformer's car -----------------------------------------------------

void DrivableCarForTransformer::Init() {
    // Checked before anything is set up, so a car that fails here is left untouched.
    if (!VehicleControllerPrefab)
        throw engine::Error(std::string(gameObject().name()) + " DrivableVehicle is missing VehicleControllerPrefab");
    if (VehicleStatus* status = GetVehicleStatus()) status->Initialization(false, true);
    ApplyCenterOfMass(VehiclePoints.CenterOfMass.get());
    ChangeColor(m_Renderers);
    if (Game::WaterSensor* sensor = WaterSensor.get()) sensor->Init();
}

void DrivableCarForTransformer::onPhysicsStep() {
    DriverStatus* driver = CurrentDriver.get();
    const VehicleSpecific* model = VehicleSpecificPrefab.get();
    const float halfHeight = model ? model->MaxHeight * 0.5f : 0.0f;
    const bool playerDrives = driver && driver->Driver && driver->Driver->get<Player>();
    // The test uses the top of the model, not its origin: with a MaxHeight of 2 the car counts as
    // sunk below y = -15. Without a model prefab the origin itself is compared.
    if (playerDrives && transform().position().y + halfHeight < waterDepth) {
        const float dt = engine::Engine::current().time().delta();
        // Scaled by the step time, so a step of 0.02 seconds costs 0.2 health points' worth of
        // damage.
        driver->OnHit(DamageType::Water, nullptr, dt * DamagePerDrow, engine::Vec3::zero(), engine::Vec3::zero(),
                      0.0f);
    }
    DrivableCar::onPhysicsStep();
}

}  // namespace Game
