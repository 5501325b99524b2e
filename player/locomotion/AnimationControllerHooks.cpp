// The locomotion driver's hooks for the vehicle side, the transformer and the
// abilities: the get-in and get-out clips with the lock that keeps the
// player's own logic off while they play, the seated start, the instant
// entry, the seat-alignment flag; and the ground smash's blast.
#include <array>
#include <vector>

#include "engine/animation/Animator.hpp"
#include "engine/animation/AnimatorStateInfo.hpp"
#include "engine/host/Engine.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/aiming/TargetManager.hpp"
#include "player/body/Player.hpp"
#include "player/damage/HitEntity.hpp"
#include "player/locomotion/AnimationController.hpp"
#include "vehicles/DrivableVehicle.hpp"
#include "weapons/explosions/Explosion.hpp"

namespace Game::Character::CharacterController {

namespace {

// When a vehicle clip's end runs: its length x the exit share, from the first
// clip playing on the base layer; one frame's time when none plays.
float exitDelay(const engine::Animator& animator) {
    std::vector<engine::AnimatorClipInfo> clips;
    animator.currentClips(AnimationController::BaseLayer, clips);
    // A clip of 2 seconds with an exit share of 0.9 gives a delay of 1.8 seconds.
    if (!clips.empty() && clips.front().clip)
        return clips.front().clip->length * AnimationController::ExitTimeMultipler;
    return engine::Engine::current().time().delta();
}

}  // namespace

// Feeds the animator for both directions, but takes the isGetinOutState lock just for getting out,
// where ExitAnimEnd is scheduled to release it. Getting in returns after its trigger, and the lock
// is then left to ExitAnimStart.
void AnimationController::GetInOutVehicle(Game::VehicleType vehicleType, bool isGettingIn, bool force, bool isLeft,
                                          bool jump, bool jumpInAir) {
    engine::Animator* a = MainAnimator.get();
    if (!a) return;
    a->setInt(VehicleTypeHash, static_cast<int>(vehicleType));
    a->setBool(CharacterLeftFromVehicleHash, isLeft);
    a->setBool(JumpOutVehicleHash, jump);
    if (isGettingIn) {
        a->setTrigger(GetInVehicleHash);
        a->setBool(ForceGetVehicleHash, force);
        return;
    }
    a->setTrigger(GetOutVehicleHash);
    // A jump out leaves the force flag at its last value. A jump in the air also clears the ground
    // flag here, without waiting for UpdateAnimator to feed it.
    if (!jump) a->setBool(ForceGetVehicleHash, force);
    else if (jumpInAir) a->setBool(OnGroundHash, false);
    // With an inactive animator object neither the lock nor its release is set up, so the two stay
    // paired.
    if (!a->gameObject().activeInHierarchy()) return;
    isGetinOutState = true;
    callLater("ExitAnimEnd", exitDelay(*a));
}

// Takes the same lock as getting out, so onRootMotion leaves the body alone until the scheduled
// ExitAnimEnd.
void AnimationController::StartInCar(Game::VehicleType vehicleType, bool force, bool driverDead) {
    engine::Animator* a = MainAnimator.get();
    if (!a) return;
    a->setInt(VehicleTypeHash, static_cast<int>(vehicleType));
    a->setBool(ForceGetVehicleHash, force);
    a->setBool(DeadInCarHash, driverDead);
    a->setTrigger(StartInCarHash);
    isGetinOutState = true;
    callLater("ExitAnimEnd", exitDelay(*a));
}

// Sets the trigger and the vehicle type alone; the side, jump and force flags keep what an earlier
// call gave them.
void AnimationController::SetGetInTrigger(const Game::DrivableVehicle& vehicle) {
    engine::Animator* a = MainAnimator.get();
    if (!a) return;
    a->setTrigger(GetInVehicleHash);
    a->setInt(VehicleTypeHash, static_cast<int>(vehicle.GetVehicleType()));
}

void AnimationController::ExitAnimEndDelay(float delay) { callLater("ExitAnimEnd", delay); }

// Does nothing while the lock is held, so a repeated call, or one during a get-out already under
// way, does not disable the player again.
void AnimationController::ExitAnimStart() {
    if (isGetinOutState) return;
    if (Game::Player* p = player.get()) p->setEnabled(false);
    isGetinOutState = true;
}

// Undoes the lock once. A late or second call finds isGetinOutState false and returns, so the
// weapon, the parent and the rotation are not touched again. Without a player the lock stays set.
void AnimationController::ExitAnimEnd() {
    Game::Player* p = player.get();
    if (!isGetinOutState || !p) return;
    p->setEnabled(true);
    if (engine::Collider* c = p->collider.get()) c->setEnabled(true);
    p->ShowWeapon();
    // A transformer keeps its parent; any other player is detached from it before the rotation is
    // reset.
    if (!p->IsTransformer) p->transform().setParent(nullptr);
    p->ResetRotation();
    isGetinOutState = false;
}

void AnimationController::NotAnimatedGetInOutVehicle(bool on, engine::GameObject* hidedObject) {
    // The flag is inverted: on hides the object and off shows it again.
    if (hidedObject) hidedObject->setActive(!on);
}

void AnimationController::Smash() {
    const engine::GameObject* prefab = SmashPrefab.get();
    if (!prefab) return;
    const engine::Transform& t = transform();
    // The offset follows the body's own axes. With SmashOffset (0, 0, 2) and a body facing world
    // +x, the blast appears 2 units along +x.
    const engine::Vec3 at =
        t.position() + t.right() * SmashOffset.x + t.up() * SmashOffset.y + t.forward() * SmashOffset.z;
    engine::GameObject& blast =
        Game::GlobalComponent::PoolManager::Instance().GetFromPool(*prefab, at, engine::Quat::identity());
    if (Game::Explosion* explosion = blast.get<Game::Explosion>()) {
        // The body's own object goes into the spared list, besides being handed over as the
        // blast's Human.
        engine::GameObject* const spared[] = {&gameObject()};
        explosion->Init(gameObject().get<Game::Human>(), spared);
    }
}

// Lets UpdateAnimator choose a punch over a smash. One ray is cast and its hit alone is judged, so
// another object on the shooting layers in between hides a target behind it.
bool AnimationController::HasRobotInFront() const {
    const TargetManager* aiming = TargetManager::Instance();
    if (!aiming) return false;
    const Game::HitEntity* self = gameObject().get<Game::HitEntity>();
    // The length of the offset serves as the height: (0, 1.5, 0) starts the ray 1.5 above the
    // position. Without a HitEntity it starts at the position itself.
    const float shootHeight = self ? self->NPCShootVectorOffset().magnitude() : 0.0f;
    const engine::Transform& t = transform();
    const auto hit = engine::physics().raycast(t.position() + engine::Vec3::up() * shootHeight, t.forward(), 4.0f,
                                               aiming->ShootingLayerMask);
    const engine::Collider* c = hit ? hit->collider.get() : nullptr;
    return c && (c->gameObject().compareTag("Player") || c->gameObject().compareTag("Robot"));
}

// Forces Crouch when there is no room to stand. UpdateAnimState picks a state anew on its next
// run, so without crouch input this has to be repeated as long as the ceiling is low.
void AnimationController::PreventStandingInLowHeadroom() {
    const engine::CapsuleCollider* c = capsule.get();
    const engine::Rigidbody* rb = rbody.get();
    if (input.crouch || !c || !rb) return;
    // With a radius of 0.4 and a height of 1.8 the sphere has radius 0.2, its centre sweeps from
    // 0.2 to 1.8 above the position and its top reaches 2.0.
    const float r = c->radius() * 0.5f;
    // Only solid ground above counts: not what already touches the start
    // sphere (the ground he stands on), not the body's own colliders (its
    // sensors sit inside the capsule), not trigger volumes.
    std::array<engine::RaycastHit, 8> hits;
    const int n =
        engine::physics().sphereCastInto(hits, rb->position() + engine::Vec3::up() * r, r, engine::Vec3::up(),
                                         originalHeight - r, engine::LayerMask{}, engine::TriggerPolicy::Ignore);
    const engine::Transform& self = transform();
    for (int i = 0; i < n; ++i) {
        const engine::RaycastHit& hit = hits[static_cast<std::size_t>(i)];
        const engine::Collider* other = hit.collider.get();
        if (hit.distance <= 0.0f || !other || other->transform().isChildOf(self)) continue;
        animState = Enums::AnimState::Crouch;
        return;
    }
}

}  // namespace Game::Character::CharacterController
