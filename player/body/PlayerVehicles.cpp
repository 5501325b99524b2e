// The player's body in and out of vehicles: its parts and physics, the
// forced, instant and animated entries and exits, the jump out of a moving
// vehicle, and the pooled driver status that stands in for it while driving.
#include <string>

#include "engine/core/Log.hpp"

#include "camera/manager/CameraManager.hpp"
#include "city/DriverStatus.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/host/Engine.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/routine/RoutineScheduler.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/body/Player.hpp"
#include "player/locomotion/AnimationController.hpp"
#include "player/sensors/DontGoThroughThings.hpp"
#include "vehicles/CharacterSensor.hpp"
#include "vehicles/DrivableVehicle.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"
#include "vehicles/VehicleSpecific.hpp"
#include "weapons/holder/WeaponController.hpp"

namespace Game {

using Character::CharacterController::AnimationController;

namespace {

// Speed multiplier of the vehicle's velocity given to a thrown-out ragdoll,
// and the upward part of that push.
constexpr float kThrowOutSpeedFactor = 3.0f;
constexpr float kThrowOutLift = 0.2f;

}  // namespace

// Switches the parts that must not act on a seated body (driver, collider, guard, sensor, physics)
// by one flag, then picks one of three ways. Going out with a blocked door, a crash or no exit
// animation is forced. Getting in after the walk to the car has timed out, or without an enter
// animation, is instant. The rest is animated.
void Player::GetInOutVehicle(bool isInOut, bool force, DrivableVehicle& vehicle, bool crash) {
    const bool out = !isInOut;
    AnimationController* driver = animController.get();
    if (driver) driver->setEnabled(out);
    if (engine::Collider* c = collider.get()) c->setEnabled(out);
    if (DontGoThroughThings* guard = dontGoThroughThings.get()) guard->setEnabled(out);
    if (Game::CharacterSensor* sensor = CharacterSensor.get()) sensor->gameObject().setActive(out);
    // A transformer keeps its kinematic state as it is; for other bodies physics stops on entry
    // and starts again on exit.
    if (engine::Rigidbody* rb = rigidbody.get(); rb && !IsTransformer) rb->setIsKinematic(isInOut);

    WeaponController* weapons = weaponController();
    engine::Animator* animator = gameObject().get<engine::Animator>();
    if (isInOut) {
        // The exit half below does not enable the player again. ForcedOutOfTheVehicle does it for
        // a forced exit, and the animated one leaves it to the end of the exit animation.
        setEnabled(false);
        if (engine::ParticleSystem* effect = WaterEffect.get()) effect->emission.enabled = false;
        if (weapons) weapons->HideWeapon();
    } else {
        // EnterToVehicleInstantly may have left the animator off, so it has to run again before an
        // exit is animated.
        if (animator) animator->setEnabled(true);
        // With an exit animation the weapon stays put away here. A crash skips that animation, so
        // the weapon can be shown at once.
        if (weapons && (!vehicle.HasExitAnimation() || crash)) weapons->ShowWeapon();
    }

    engine::Vec3 offset;
    // On entry the test is skipped and nothing fills the offset; on exit it is the vehicle's
    // answer for where the body can stand.
    const bool doorBlocked = out && vehicle.IsDoorBlockedOffset(BlockedLayerMask, transform(), offset, false);
    if (out && (doorBlocked || crash || !vehicle.HasExitAnimation())) {
        ForcedOutOfTheVehicle(offset, vehicle);
        vehicle.ResetDriver();
    } else if (isInOut && (MoveToCarTimer >= MoveToCarTimeout || !vehicle.HasEnterAnimation())) {
        EnterToVehicleInstantly(vehicle);
        // Cleared once the entry is done, so that the next walk to a vehicle does not start with
        // the timeout already reached.
        MoveToCarTimer = 0.0f;
    } else {
        vehicle.AnimateGetInOut(true);
        // The side is judged from where the body stands now, so this comes before the line that
        // moves it to the exit position.
        const bool left = vehicle.PointOnTheLeft(transform().position() + offset);
        if (out && !IsTransformer) transform().setPosition(vehicle.GetExitPosition(left));
        // The body rides parented to the vehicle; the driver's exit
        // animation end takes it out again.
        if (isInOut) transform().setParent(&vehicle.transform());
        if (driver) driver->GetInOutVehicle(vehicle.GetVehicleType(), isInOut, force, left, false, false);
        if (out) vehicle.ResetDriver();
    }

    if (weapons) weapons->CheckReloadOnWakeUp();
    // Raised for all three ways, after the body has been placed or its animation requested, so a
    // listener must not take it as the end of an animation.
    PlayerGetInOutVehicleEvent.raise(isInOut);
}

// Seats the player within this call, with no clip played. A transformer is not parented or moved,
// and a vehicle that controls the player's animations itself gets no seat pose from here.
void Player::EnterToVehicleInstantly(DrivableVehicle& vehicle) {
    vehicle.AnimateGetInOut(false);
    if (engine::Animator* animator = gameObject().get<engine::Animator>()) animator->setEnabled(false);
    if (!IsTransformer) {
        const auto& points = vehicle.VehiclePoints.EnterFromPositions;
        // The first entry point may be missing because the list is empty or because its reference
        // is; either way the vehicle's own position is used.
        const engine::Transform* first = points.empty() ? nullptr : points.front().get();
        transform().setParent(&vehicle.transform());
        transform().setPosition(first ? first->position() : vehicle.transform().position());
        transform().setRotation(engine::Quat::identity());
    }
    if (!vehicle.IsControlsPlayerAnimations()) {
        if (AnimationController* driver = animController.get()) driver->SetGetInTrigger(vehicle);
        // The animator must be off before the bones are posed below, as a running one would write
        // its own pose over them.
        if (engine::Animator* animator = gameObject().get<engine::Animator>()) animator->setEnabled(false);
        // The hips go onto the seat and the skeleton takes the seat's pose at once.
        if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance()) {
            engine::Transform* hips = interactions->characterHips.get();
            const engine::Transform* seat = interactions->driverHips.get();
            // Both ends are needed for the pose. If either is missing, the body stays where it was
            // placed above.
            if (hips && seat) {
                interactions->MoveCharacterToSitPosition(*hips, *seat, 1.0f);
                interactions->TweakingSkeleton(*hips, *seat, 1.0f);
            }
        }
    }
}

// Puts the player back on foot within this call. The offset is added to the vehicle's world
// position: a vehicle at (10, 0, 5) with the offset (2, 0, 0) leaves the body at (12, 0, 5).
void Player::ForcedOutOfTheVehicle(engine::Vec3 offset, DrivableVehicle& vehicle) {
    // Detached before it is placed, so the vehicle no longer carries the body along.
    transform().setParent(nullptr);
    if (engine::Animator* animator = gameObject().get<engine::Animator>()) animator->rebind();
    vehicle.AnimateGetInOut(false);
    setEnabled(true);
    transform().setPosition(vehicle.transform().position() + offset);
    if (AnimationController* driver = animController.get()) {
        // Start and end run back to back, which completes the exit without a clip; JumpOutRoutine
        // makes the same two calls with the animation's length between them.
        driver->ExitAnimStart();
        driver->ExitAnimEnd();
    }
}

// The vehicle given here is used only to release its driver and may be null. The routine does not
// receive it and works with the interactions manager's last drivable vehicle instead.
void Player::JumpOutFromVehicle(bool canWakeUp, float animationTimeLength, bool isReplaceOnRagdoll,
                                bool lookOnVehicleFirst, bool jumpInAir, bool revertYRotateOnFinish,
                                DrivableVehicle* vehicle) {
    (void)lookOnVehicleFirst;  // always passed on as false
    // This return also skips ResetDriver, so a transformer's call changes nothing.
    if (IsTransformer) return;
    startRoutine(JumpOutRoutine(canWakeUp, animationTimeLength, isReplaceOnRagdoll, jumpInAir, revertYRotateOnFinish),
                 "JumpOutRoutine");
    if (vehicle) vehicle->ResetDriver();
}

// Runs in three stages: start the jump animation, place the body at the jump-out point after a
// physics step, and restore collider, physics and control once the animation time has passed. The
// ragdoll and the turn come last, as they work on the restored body.
engine::Routine Player::JumpOutRoutine(bool canWakeUp, float animationTimeLength, bool isReplaceOnRagdoll,
                                       bool jumpInAir, bool revertYRotateOnFinish) {
    AnimationController* driver = animController.get();
    if (driver) {
        driver->tweakStart = false;
        driver->setEnabled(true);
    }
    if (engine::Animator* animator = gameObject().get<engine::Animator>()) animator->setEnabled(true);
    if (driver) driver->ExitAnimStart();
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    // Kept as a reference and tested again after the waits, because the routine lives on over many
    // frames. Without a manager or a last vehicle it is empty, and the steps that need it are
    // skipped.
    const engine::Ref<DrivableVehicle> vehicle(interactions ? interactions->LastDrivableVehicle.get() : nullptr);
    // The side is fixed to the left here, whereas the animated exit in GetInOutVehicle works it
    // out from the body's position.
    if (driver && vehicle) driver->GetInOutVehicle(vehicle->GetVehicleType(), false, false, true, true, jumpInAir);
    co_await engine::WaitPhysicsStep{};

    if (vehicle)
        if (const engine::Transform* jumpOut = vehicle->VehiclePoints.JumpOutPosition.get(); jumpOut && !Dead)
            transform().setPosition(jumpOut->position());
    if (CameraManager* cameras = CameraManager::Instance()) cameras->SetCameraTarget(&transform());
    co_await engine::WaitSeconds{animationTimeLength};

    // Up to this point the body keeps the parent it had, so one still attached to the vehicle
    // travels with it during the animation.
    transform().setParent(nullptr);
    if (engine::Collider* c = collider.get()) c->setEnabled(true);
    if (engine::Rigidbody* rb = rigidbody.get()) rb->setIsKinematic(false);
    setEnabled(true);
    if (Game::CharacterSensor* sensor = CharacterSensor.get()) sensor->gameObject().setActive(true);
    if (driver) driver->ExitAnimEnd();

    if (isReplaceOnRagdoll) {
        engine::GameObject* ragdoll = nullptr;
        ReplaceOnRagdoll(canWakeUp, ragdoll, false);
        // The hips belong to the ragdoll, so they are asked for only after the replacement.
        // Without them the camera stays on the body and no push is given.
        engine::Transform* hips = GetRagdollHips();
        if (CameraManager* cameras = CameraManager::Instance(); cameras && hips) cameras->SetCameraTarget(hips);
        if (hips)
            if (engine::Rigidbody* hipsBody = hips->gameObject().get<engine::Rigidbody>()) {
                const engine::Vec3 carVelocity =
                    vehicle && vehicle->MainRigidbody ? vehicle->MainRigidbody->velocity() : engine::Vec3::zero();
                // A velocity change ignores the body's mass. A car moving at (0, 0, 10) gives the
                // hips (0, 0.2, 30); without a vehicle or its rigidbody only the 0.2 upwards
                // remains.
                hipsBody->addForce(carVelocity * kThrowOutSpeedFactor + engine::Vec3::up() * kThrowOutLift,
                                   engine::ForceMode::VelocityChange);
            }
    }
    if (revertYRotateOnFinish) {
        // Half a turn: a body facing (0, 0, 1) ends up facing (0, 0, -1). The camera reads the
        // forward direction afterwards, so it takes the new one.
        transform().setRotation(engine::Quat::lookRotation(-transform().forward(), engine::Vec3::up()));
        if (engine::Transform* camera = cam.get())
            camera->setRotation(engine::Quat::lookRotation(transform().forward(), engine::Vec3::up()));
    }
    // Switched on only now, after the placement and the turn are finished.
    if (DontGoThroughThings* guard = dontGoThroughThings.get()) guard->setEnabled(true);
    ResetRotation();
}

// On an inactive object the offset is dropped, not kept for later.
void Player::ApplyOffset(engine::Vec3 offset) {
    if (gameObject().activeInHierarchy()) startRoutine(ApplyOffsetRoutine(offset), "ApplyOffset");
}

engine::Routine Player::ApplyOffsetRoutine(engine::Vec3 offset) {
    co_await engine::WaitEndOfFrame{};
    // The position is read after the wait, so movement made during the frame is kept: a body that
    // goes from x 5 to x 6 before the frame ends lands at 8 with an offset of 2.
    transform().setPosition(transform().position() + offset);
}

// Getting in takes a driver status from the pool, ties it to this vehicle and remembers it.
// Getting out only hands it back, and the hook registered on entry undoes the ties.
void Player::ProceedDriverStatus(DrivableVehicle& vehicle, bool isGettingIn, float delayedActivateTime) {
    GlobalComponent::PoolManager& pools = GlobalComponent::PoolManager::Instance();
    if (!isGettingIn) {
        // A copy: the seat's before-return hook clears the member itself.
        const engine::Ref<engine::GameObject> seat = initiatedDriverStatusGO;
        // With no seat remembered, as on a second call for getting out, nothing happens.
        if (seat) pools.ReturnToPool(seat);
        return;
    }
    const engine::GameObject* prefab = DriverStatusPrefab.get();
    if (!prefab) {
        engine::log::error("Player: no driver status template to sit in the vehicle with", this);
        return;
    }
    engine::GameObject& seat = pools.GetFromPool(*prefab);
    DriverStatus* status = seat.get<DriverStatus>();
    if (!status) {
        engine::log::error("Player: the driver status template has no DriverStatus", this);
        // The object is already out of the pool, so it must go back before giving up. No hook is
        // registered yet and the vehicle is untouched.
        pools.ReturnToPool(engine::Ref<engine::GameObject>(&seat));
        return;
    }
    const engine::Ref<DrivableVehicle> vehicleRef(&vehicle);
    const engine::Ref<DriverStatus> statusRef(status);
    const engine::Ref<Player> self(this);
    // The undoing hangs on the return itself, so it runs whoever returns the seat. It holds
    // references, since the vehicle or the player may be gone by then.
    pools.AddBeforeReturnEvent(engine::Ref<engine::GameObject>(&seat),
                               [vehicleRef, statusRef, self](engine::GameObject&) {
                                   if (DriverStatus* s = statusRef.get())
                                       if (DrivableVehicle* v = vehicleRef.get())
                                           s->DamageEvent.remove(*v, &DrivableVehicle::OnDriverStatusDamageEvent);
                                   if (Player* p = self.get()) {
                                       p->initiatedDriverStatusGO = engine::Ref<engine::GameObject>();
                                       p->InitiatedDriverStatus = engine::Ref<DriverStatus>();
                                   }
                               });
    seat.transform().setParent(&vehicle.transform(), false);
    const VehicleSpecific* model = vehicle.VehicleSpecificPrefab.get();
    // A vehicle without a specific model seats the status at its own origin, unrotated.
    seat.transform().setLocalPosition(model ? model->PlayerDriverStatusPosition : engine::Vec3::zero());
    seat.transform().setLocalRotation(model ? model->PlayerDriverStatusRotation : engine::Quat::identity());
    status->DamageEvent.add(vehicle, &DrivableVehicle::OnDriverStatusDamageEvent);
    status->Init(gameObject(), vehicle.DriverIsVulnerable);
    vehicle.CurrentDriver = statusRef;
    initiatedDriverStatusGO = engine::Ref<engine::GameObject>(&seat);
    InitiatedDriverStatus = statusRef;
    if (delayedActivateTime > 0.0f) {
        seat.setActive(false);
        // The method is found by this name, so the text must change together with the method. A
        // delay of zero or less leaves the seat's active state alone.
        callLater("DelayedDriverStatusActivator", delayedActivateTime);
    }
}

void Player::DelayedDriverStatusActivator() {
    // The seat may have gone back to the pool during the delay; the member is then empty and
    // nothing is activated.
    if (engine::GameObject* seat = initiatedDriverStatusGO.get()) seat->setActive(true);
}

}  // namespace Game
