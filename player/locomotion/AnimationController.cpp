/*
 * Sets up and resets the locomotion driver of a body: it finds the components, caches the animator
 * parameter ids, derives the flight speeds from the player's stats and turns the capsule between
 * upright and lying. Initialization runs ComponentInitialize first, because SetUpAnimator ends in
 * UpdatePlayerStats, which needs the player reference found there. Most methods tolerate an absent
 * component by skipping the work that needs it. Reset returns the state to its starting values and
 * then passes the cleared input through Move.
 */
#include "player/locomotion/AnimationController.hpp"

#include <string>

#include "engine/animation/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "player/body/Player.hpp"
#include "player/locomotion/AnimatorParameters.hpp"
#include "player/rope/Rope.hpp"
#include "player/sensors/ClimbingSensors.hpp"
#include "player/sensors/SurfaceSensor.hpp"
#include "player/stats/StatsList.hpp"
#include "weapons/holder/WeaponController.hpp"

namespace Game::Character::CharacterController {

// The strings are the lookup keys for callers that use names, so renaming a method here must go
// together with the clips and delayed calls that use it.
ENGINE_REGISTER_TYPE(Game::Character::CharacterController::AnimationController,
                     "Game.Character.CharacterController.AnimationController", engine::Behaviour) {
    // Called by name: delayed vehicle-clip ends and animation events (the
    // vehicle clips, the smash, the climb-over clips, the rope flight).
    t.method("ExitAnimEnd", &Game::Character::CharacterController::AnimationController::ExitAnimEnd);
    t.method("ExitAnimStart", &Game::Character::CharacterController::AnimationController::ExitAnimStart);
    t.method("StartTweak", &Game::Character::CharacterController::AnimationController::StartTweak);
    t.method("Smash", &Game::Character::CharacterController::AnimationController::Smash);
    t.method("ClimbStart", &Game::Character::CharacterController::AnimationController::ClimbStart);
    t.method("ClimbEnd", &Game::Character::CharacterController::AnimationController::ClimbEnd);
    t.method("RopeFlyReshoot", &Game::Character::CharacterController::AnimationController::RopeFlyReshoot);
}

namespace param = AnimatorParameters;
using Enums::AnimState;

// Passes the references to body parts, buttons and the prefab through the clone map, so that a
// copied body can work with its own parts. A new reference field of that kind needs a line here
// too. The camera transform is not in the list; Initialization fetches it from the render system.
void AnimationController::remapReferences(const engine::CloneMap& map) {
    CharacterModel = map.map(CharacterModel);
    SurfaceSensor = map.map(SurfaceSensor);
    MainAnimator = map.map(MainAnimator);
    capsule = map.map(capsule);
    rbody = map.map(rbody);
    coll = map.map(coll);
    player = map.map(player);
    weaponController = map.map(weaponController);
    SmashPrefab = map.map(SmashPrefab);
    climbingSensors = map.map(climbingSensors);
    lookTargetTransform = map.map(lookTargetTransform);
    rope = map.map(rope);
    SprintButton = map.map(SprintButton);
    for (engine::Ref<engine::GameObject>& button : ShootRopeButtons) button = map.map(button);
    for (engine::Ref<engine::GameObject>& button : FlyInputs) button = map.map(button);
}

void AnimationController::Initialization() {
    ComponentInitialize();
    SetUpAnimator();
    // Without a render system or a main camera the camera transform keeps its previous value.
    if (engine::RenderSystem* render = engine::renderOrNull())
        if (engine::Camera* camera = render->mainCamera())
            cameraTransform = engine::Ref<engine::Transform>(&camera->transform());
    const engine::ProjectSettings& settings = engine::Engine::current().settings();
    SimpleObjectsLH = settings.layerFromName("SimpleStaticObject");
    ComplexObjectsLH = settings.layerFromName("ComplexStaticObject");
}

// Leaves out SetUpAnimator, so child animators stay as they are; the camera, the layer numbers and
// the speeds derived from stats are not refreshed either.
void AnimationController::InicializeWithoutDestroyChildAnimator() { ComponentInitialize(); }

// Looks up most components anew on each call, but keeps a SurfaceSensor and a MainAnimator that
// are already assigned. It can run again on the same body.
void AnimationController::ComponentInitialize() {
    engine::GameObject& body = gameObject();
    rbody = engine::Ref<engine::Rigidbody>(body.get<engine::Rigidbody>());
    // Takes the drag the body has at this moment as its default, so this must run while the drag
    // is not temporarily altered.
    if (engine::Rigidbody* rb = rbody.get()) defaultDrag = rb->drag();
    coll = engine::Ref<engine::Collider>(body.get<engine::Collider>());
    weaponController = engine::Ref<Game::WeaponController>(body.get<Game::WeaponController>());
    player = engine::Ref<Game::Player>(body.getInParent<Game::Player>());
    // A body with no Player on itself or above it counts as an NPC here.
    isPlayer = player.alive();
    if (!SurfaceSensor) SurfaceSensor = engine::Ref<Game::SurfaceSensor>(body.getInChildren<Game::SurfaceSensor>(true));
    if (!MainAnimator) MainAnimator = engine::Ref<engine::Animator>(body.getInChildren<engine::Animator>(true));

    // The cast yields null for a missing collider as well as for one of another shape, and both
    // end in the error below.
    capsule = engine::Ref<engine::CapsuleCollider>(dynamic_cast<engine::CapsuleCollider*>(coll.get()));
    if (engine::CapsuleCollider* c = capsule.get()) {
        originalHeight = c->height();
        // Half the height as centre puts the capsule's lower end at the body's origin: a height of
        // 2 gives a centre at 1 and a span from 0 to 2.
        c->setCenter(engine::Vec3::up() * (originalHeight * 0.5f));
    } else {
        // Set-up goes on after the error; the capsule reference stays empty, and the methods that
        // turn the capsule then do nothing.
        engine::log::error(" collider cannot be cast to CapsuleCollider", this);
    }
    computeParameterIds();
    climbingSensors = engine::Ref<Game::ClimbingSensors>(body.getInChildren<Game::ClimbingSensors>(true));
}

// Moves the avatar of the first child animator that has one onto the body's own animator and
// destroys that child component, so that one animator drives the model. MainAnimator is replaced
// by the body's own animator, even if ComponentInitialize had found another.
void AnimationController::SetUpAnimator() {
    engine::Animator* own = gameObject().get<engine::Animator>();
    MainAnimator = engine::Ref<engine::Animator>(own);
    for (engine::Animator* child : gameObject().getAllInChildren<engine::Animator>(true)) {
        // The search can return the body's own animator too; skipping it keeps it from being
        // destroyed as its own child.
        if (child == own || !child->avatar()) continue;
        if (own) own->setAvatar(child->avatar());
        engine::Engine::current().world().destroy(*child);
        // Only one avatar is adopted; further child animators stay untouched.
        break;
    }
    UpdatePlayerStats();
}

// Swaps the reference only; avatars and child animators are left alone.
void AnimationController::SetAnimator(engine::Animator* newAnimator) {
    MainAnimator = engine::Ref<engine::Animator>(newAnimator);
}

// Clears the input, the movement amounts and the velocities, and marks the body as grounded.
void AnimationController::Reset() {
    // The engine's animator records no playback, so there is none to stop.
    input.AttackState.Aim = false;
    input.crouch = false;
    input.jump = false;
    input.die = false;
    input.shootRope = false;
    AnimOnGround = true;
    animState = defAnimState;
    SetHasWall(false);
    strafeAmount = 0.0f;
    forwardAmount = 0.0f;
    turnAmount = 0.0f;
    velocity = engine::Vec3::zero();
    prevFallVelocity = engine::Vec3::zero();
    // The sensor is set to agree with AnimOnGround above, so that driver and sensor both start
    // from the ground.
    if (Game::SurfaceSensor* sensor = SurfaceSensor.get()) sensor->SetAboveGround(true);
    IsSuperFlying = false;
    // Comes last so that Move works from the cleared fields and the default state rather than from
    // leftovers.
    Move(input);
}

void AnimationController::onPhysicsStep() {
    FUCounts += 1.0f;
    if (UseSuperFly) AutoResetButtonsState(FlyInputs, FlyInputsCDstart, FlyInputsCD);
}

// Scales from the default speeds, not the current ones, so repeated calls do not compound. With a
// default of 20 and a multiplier of 1.5, flying forward becomes 30 and strafing or flying
// backwards 15. Without a player all values stay as they are.
void AnimationController::UpdatePlayerStats() {
    const Game::Player* p = player.get();
    if (!p) return;
    meleeWeaponAttackSpeedMultipler = p->stats.GetPlayerStat(StatsList::MeleeWeaponAttackSpeed);
    const float flySpeedMult = p->stats.GetPlayerStat(StatsList::SuperFlySpeedMult);
    SuperFlySpeed = SuperFlyDefaultSpeed * flySpeedMult;
    SuperFlyStrafeSpeed = SuperFlySpeed * 0.5f;
    SuperFlyBackwardsSpeed = SuperFlySpeed * 0.5f;
    SuperFlySprintSpeed = SuperFlyDefaultSprintSpeed * flySpeedMult;
}

// Does nothing when the capsule is already upright, so a centre set elsewhere, as in
// ComponentInitialize, then survives.
void AnimationController::SetCapsuleToVertical() {
    engine::CapsuleCollider* c = capsule.get();
    if (!c || c->direction() == 1) return;
    c->setDirection(1);
    c->setCenter({0.0f, 1.0f, 0.0f});
}

// Has no such early exit: the direction and centre are written again on each call.
void AnimationController::SetCapsuleToHorizontal() {
    engine::CapsuleCollider* c = capsule.get();
    if (!c) return;
    c->setDirection(2);
    c->setCenter({0.0f, 0.55f, 0.0f});
}

// The flag is kept for later flights, but reaches the player at once only while super flight is
// on. A change made on the ground alters just the stored flag.
void AnimationController::SetCollisionInvulStatus(bool status) {
    if (status == RDCollInvulOnFly) return;
    RDCollInvulOnFly = status;
    if (IsSuperFlying)
        if (Game::Player* p = player.get()) p->SetRDCollInvul(status);
}

// Follows the same pattern as SetCollisionInvulStatus, for explosions; an unchanged status returns
// before the player is touched.
void AnimationController::SetExplosionInvulStatus(bool status) {
    if (status == RDExpInvulOnFly) return;
    RDExpInvulOnFly = status;
    if (IsSuperFlying)
        if (Game::Player* p = player.get()) p->SetRDExpInvul(status);
}

// Zeroes the normal and only raises a request flag; the animator is not touched here.
void AnimationController::ResetCollisionNormal() {
    collisionNormal = engine::Vec3::zero();
    resetNearWalls = true;
}

// The hash must come from the same name hashing as in computeParameterIds. Without an animator the
// call has no effect.
void AnimationController::SetAnimation(int hash, bool value) {
    if (engine::Animator* a = MainAnimator.get()) a->setBool(hash, value);
}

// The aiming states MoveAim and FlyAim are excluded although their plain counterparts allow
// rotation, and so are jumping, climbing, obstacles, vehicles and death.
bool AnimationController::CanRotate() const {
    return animState == AnimState::Move || animState == AnimState::Crouch || animState == AnimState::Fly;
}

// Hashes each parameter name once so that later animator calls can pass a number instead of text.
// It must run before the ids are used, which is why ComponentInitialize calls it; a new parameter
// needs its own line here.
void AnimationController::computeParameterIds() {
    using engine::Animator;
    ForwardHash = Animator::stringToHash(param::kForward);
    TurnHash = Animator::stringToHash(param::kTurn);
    CrouchHash = Animator::stringToHash(param::kCrouch);
    OnGroundHash = Animator::stringToHash(param::kOnGround);
    JumpHash = Animator::stringToHash(param::kJump);
    JumpLegHash = Animator::stringToHash(param::kJumpLeg);
    StrafeHash = Animator::stringToHash(param::kStrafe);
    StrafeDirHash = Animator::stringToHash(param::kStrafeDir);
    SprintHash = Animator::stringToHash(param::kSprint);
    ResetHash = Animator::stringToHash(param::kReset);
    DieHash = Animator::stringToHash(param::kDie);
    ClimbLowHash = Animator::stringToHash(param::kClimbLow);
    ClimbMediumHash = Animator::stringToHash(param::kClimbMedium);
    ClimbHighHash = Animator::stringToHash(param::kClimbHigh);
    DoMeleeHash = Animator::stringToHash(param::kDoMelee);
    MeleeHash = Animator::stringToHash(param::kMelee);
    RangedWeaponTypeHash = Animator::stringToHash(param::kRangedWeaponType);
    RangedWeaponShootHash = Animator::stringToHash(param::kRangedWeaponShoot);
    RangedWeaponRechargeHash = Animator::stringToHash(param::kRangedWeaponRecharge);
    GetInVehicleHash = Animator::stringToHash(param::kGetIn);
    GetOutVehicleHash = Animator::stringToHash(param::kGetOut);
    JumpOutVehicleHash = Animator::stringToHash(param::kJumpOut);
    ForceGetVehicleHash = Animator::stringToHash(param::kForceGet);
    MeleeWeaponTypeHash = Animator::stringToHash(param::kMeleeWeaponType);
    IsMovingHash = Animator::stringToHash(param::kIsMoving);
    MeleeWeaponAttackSpeedHash = Animator::stringToHash(param::kMeleeWeaponAttackSpeed);
    StartInCarHash = Animator::stringToHash(param::kStartInCar);
    DeadInCarHash = Animator::stringToHash(param::kDeadInCar);
    VehicleTypeHash = Animator::stringToHash(param::kVehicleType);
    CharacterLeftFromVehicleHash = Animator::stringToHash(param::kCharacterLeftFromVehicle);
    NearWallHash = Animator::stringToHash(param::kNearWall);
    IsOnWaterHash = Animator::stringToHash(param::kIsOnWater);
    ShootRopeFlyHash = Animator::stringToHash(param::kShootRopeFly);
    ShootRopeDragHash = Animator::stringToHash(param::kShootRopeDrag);
    FlyingHash = Animator::stringToHash(param::kFlying);
    RopeFailHash = Animator::stringToHash(param::kRopeFail);
    GlidingHash = Animator::stringToHash(param::kGliding);
    IsFlyingHash = Animator::stringToHash(param::kIsFlying);
    GroundedSpeedMultiplierHash = Animator::stringToHash(param::kGroundedSpeedMultiplier);
    DoSmashHash = Animator::stringToHash(param::kDoSmash);
}

}  // namespace Game::Character::CharacterController
