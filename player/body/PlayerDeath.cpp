// The body side of the hero's death and resurrection: the death (in a
// vehicle or on foot), the corpse ragdoll, and the resurrection in place.
#include "camera/input/Controls.hpp"
#include "camera/manager/CameraManager.hpp"
#include "camera/modes/CameraMode.hpp"
#include "city/ragdoll/RagdollWakeUper.hpp"
#include "city/traffic/TrafficManager.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerDieManager.hpp"
#include "player/locomotion/AnimationController.hpp"
#include "player/rope/Rope.hpp"
#include "player/sensors/SurfaceSensor.hpp"
#include "ui/minimap/MiniMap.hpp"
#include "vehicles/CharacterSensor.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"
#include "vehicles/Transformer.hpp"
#include "weapons/holder/WeaponController.hpp"

namespace Game {

using Character::CharacterController::AnimationController;

void Player::OnDie() {
    if (!Dead) OnDieAction(false);
}

void Player::OnDieAction(bool notDie) {
    if (notDie) return;
    Dead = true;
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    if (interactions && interactions->inVehicle) {
        interactions->DieInCar();
    } else {
        // With Dead already set the core's death steps (registry, DiedEvent,
        // the kill event) are skipped: only the body's own death runs.
        Human::OnDie();
        if (PlayerDieManager* dieManager = PlayerDieManager::Instance()) dieManager->OnPlayerDie();
    }
    if (IsTransformer)
        if (Game::Transformer* t = Transformer.get()) t->DeInit();
}

void Player::OnDieSpecific() {
    if (!currentRagdoll) {
        engine::GameObject* ragdoll = nullptr;
        ReplaceOnRagdoll(false, ragdoll, IsSwiming);
        return;
    }
    // Knocked down: the lying ragdoll ends as dead and stays until the resurrection.
    if (Game::RagdollWakeUper* wakeUper = CurrentWakeUper()) wakeUper->DeInitRagdoll(true, false, false);
}

void Player::ReplaceOnRagdoll(bool canWakeUp, engine::GameObject*& initRagdoll, bool isDrowning) {
    SetSprintShake(false);
    const AnimationController* driver = animController.get();
    if (!driver || !driver->KeepFlyingAfterRagdoll) ResetMoveState();
    Human::ReplaceOnRagdoll(canWakeUp, initRagdoll, isDrowning);
}

void Player::ResetRagdoll() {
    if (!currentRagdoll) return;
    if (Game::RagdollWakeUper* wakeUper = CurrentWakeUper()) wakeUper->DeInitRagdoll(Dead, false, true);
    // A ragdoll without a wake-up (or one it left lying) goes, so the body stands alone again.
    if (currentRagdoll) ClearCurrentRagdoll();
}

void Player::Resurrect(bool reg) {
    (void)reg;
    Human::Resurrect(true);
    ClearCurrentRagdoll();
    stopAllRoutines();
    MoveToCar = false;
    engine::GameObject& body = gameObject();
    body.setActive(true);
    transform().setParent(nullptr);
    if (engine::Collider* c = collider.get()) c->setEnabled(true);
    if (engine::Rigidbody* rb = rigidbody.get()) {
        rb->setIsKinematic(false);
        rb->setVelocity(engine::Vec3::zero());
        rb->setAngularVelocity(engine::Vec3::zero());
    }
    if (Game::CharacterSensor* sensor = CharacterSensor.get()) sensor->gameObject().setActive(true);
    setEnabled(true);
    Dead = false;
    Health.Setup();
    stats.stamina.Setup();
    if (WeaponController* weapons = weaponController()) weapons->CheckReloadOnWakeUp();
    if (engine::Animator* animator = body.get<engine::Animator>()) {
        animator->setEnabled(true);
        animator->rebind();
    }
    AnimationController* driver = animController.get();
    if (driver) {
        driver->setEnabled(true);
        if (Rope* line = driver->rope.get()) line->Disable();
        driver->Reset();
        driver->ClimbEnd();
    }
    if (CameraManager* cameras = CameraManager::Instance()) {
        cameras->SetCameraTarget(&transform());
        cameras->ResetCameraMode();
        if (CameraMode* start = cameras->ActivateModeOnStart.get()) start->SetCameraConfigMode("Default");
        if (CameraMode* current = cameras->GetCurrentCameraMode()) current->Reset();
    }
    if (MiniMap* map = MiniMap::Instance()) map->Target = engine::Ref<engine::GameObject>(&body);
    if (TrafficManager* traffic = TrafficManager::InstanceOrNull()) traffic->ResetTransformersSpawnTime();
    ResetMoveState();
    Controls::SetControlsSubPanel(ControlsType::Character, 0);
    if (SurfaceSensor* sensor = surfaceSensor()) sensor->Reset();
    if (driver) driver->ResetCollisionNormal();
    // A transformer body stands up as the robot, out of a change of form it
    // died in.
    if (IsTransformer) {
        if (Game::Transformer* t = Transformer.get()) t->Init(TransformerForm::Robot);
        if (driver) driver->ExitAnimEnd();
    }
}

}  // namespace Game
