#pragma once
#include <array>
#include <functional>
#include <vector>

#include "engine/animation/Animator.hpp"
#include "engine/animation/IkHandler.hpp"
#include "engine/animation/RootMotionHandler.hpp"
#include "engine/core/Ref.hpp"
#include "engine/event/Event.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/physics/ContactListener.hpp"
#include "engine/physics/QueryTypes.hpp"
#include "engine/scene/Behaviour.hpp"
#include "player/locomotion/AdvancedSettings.hpp"
#include "player/locomotion/AnimState.hpp"
#include "player/locomotion/ControllerInput.hpp"
#include "player/locomotion/RopeShootState.hpp"
#include "player/sensors/Obstacle.hpp"
#include "vehicles/VehicleType.hpp"

namespace engine {
class Animator;
class CapsuleCollider;
class Collider;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Game {
class ClimbingSensors;
class DrivableVehicle;
class Player;
class Rope;
class SurfaceSensor;
class WeaponController;
}  // namespace Game

namespace Game::Character::CharacterController {

// The hero's locomotion and animation driver: once per physics step its owner
// hands it one Input, and it moves the body and feeds the animator.
//
// Here: the set-up, the reset, the stats it takes from the player, the
// capsule, the flight protections, the queries, the events; the step on
// foot: the state switch, the move conversion and turning, the ground check,
// jumps, falls, glides and landings, the friction, the animator feed, the
// root motion and the head look, the ground smash and the vehicle and ability
// hooks (AnimationControllerHooks.cpp); and the stages of super flight
// (AnimationControllerSuperFly.cpp), wall and obstacle climbing
// (AnimationControllerClimb.cpp) and the rope (AnimationControllerRope.cpp),
// with what the body's contacts do to them (AnimationControllerContacts.cpp).
class AnimationController : public engine::Behaviour,
                            public engine::RootMotionHandler,
                            public engine::IkHandler,
                            public engine::ContactListener {
    ENGINE_TYPE(AnimationController)

    using OnFallImpact = std::function<void(engine::Vec3 velocityVector)>;
    using Jumping = engine::Event<>;
    using SuperFlyDelegate = engine::Event<>;

    // Reach and height handed to the obstacle finder.
    static constexpr float MaxmaxHeightObstacle = 3.0f;
    // Share of a vehicle animation's clip after which its end runs.
    static constexpr float ExitTimeMultipler = 0.7f;
    // The animator layer whose state is inspected.
    static constexpr int BaseLayer = 0;

    // --- tuning (scene data) ---------------------------------------------------
    // Upward speed of a jump, m/s.
    float jumpPower = 12.0f;
    // Horizontal speed at take-off, and the air control's target speed.
    float airSpeed = 6.0f;
    // Glide speed along the facing, and the glide's steering speed from the move input.
    float superheroAirSpeed = 5.0f;
    float superheroFastAirSpeed = 10.0f;
    // Air-control blend rate per second.
    float airControl = 2.0f;
    // Extra gravity factor while airborne.
    float gravityMultiplier = 1.0f;
    // Scale of the move inputs when not sprinting.
    float moveToSprintMultiplier = 0.8f;
    float moveSpeedMultiplier = 1.0f;
    float animSpeedMultiplier = 1.0f;
    AdvancedSettings advancedSettings;
    engine::LayerMask ObstaclesLayerMask;
    bool EnableClimbWalls = false;
    bool EnableClimbOverObstacles = false;
    // Climbing speed scaled by speed buffs; the climbing motion does not read it.
    float ClimbingSpeed = 2.0f;
    // Impulse away from a wall on a jump off it.
    float JumpOffTheWallForce = 500.0f;
    // A surface is climbable when |normal . up| is below this.
    float climbDotParameter = 0.5f;
    // Speed pressing the body into the wall while climbing.
    float ClimbingForwardSpeed = 3.0f;
    // The on-screen rope buttons and sprint button.
    std::vector<engine::Ref<engine::GameObject>> ShootRopeButtons;
    engine::Ref<engine::GameObject> SprintButton;
    bool useRope = false;
    // Walls the rope pulls the body to, layers that stop a rope ray, things it drags.
    engine::LayerMask WallsLayerMask;
    engine::LayerMask DoNotShootThroughThisLayerMask;
    engine::LayerMask DragLayerMask;
    // Horizontal reach of the rope.
    float maxRopeXZDistance = 100.0f;
    // Impulse at the start of a rope flight, and the pull per physics step during it.
    float ropeStartForce = 1000.0f;
    float ropeForce = 800.0f;
    // Seconds from a drag shot, and from a wall shot, to the pull.
    float dragDelay = 0.5f;
    float flyStartDelay = 0.4f;
    // The rope visual and the times handed to it.
    engine::Ref<Game::Rope> rope;
    float ropeExpandTime = 0.2f;
    float ropeStraighteningTime = 0.2f;
    // Seconds between rope shots, and the stamina one shot takes.
    float cooldownTime = 1.0f;
    float StaminaCost = 0.0f;
    // Between the rope's aim point on a wall and the body's arrival point.
    engine::Vec3 targetOffset{0.0f, 1.0f, 0.0f};
    bool UseSuperFly = false;
    // On-screen buttons swapped when flight starts or stops, and the least time between swaps.
    std::vector<engine::Ref<engine::GameObject>> FlyInputs{engine::Ref<engine::GameObject>(),
                                                           engine::Ref<engine::GameObject>()};
    float FlyInputsCD = 1.0f;
    // Pitch limit near ground or water, degrees.
    float MaxAngleNearTheGround = 5.0f;
    float SuperFlyDefaultSpeed = 10.0f;
    float SuperFlySpeed = 10.0f;
    float SuperFlyBackwardsSpeed = 5.0f;
    float SuperFlyStrafeSpeed = 5.0f;
    float SuperFlyDefaultSprintSpeed = 30.0f;
    float SuperFlySprintSpeed = 30.0f;
    // A fall to ragdoll does not end the player's flying move state.
    bool KeepFlyingAfterRagdoll = true;
    // No ragdoll from explosions / collisions while super flying.
    bool RDExpInvulOnFly = false;
    bool RDCollInvulOnFly = false;
    bool UseRopeWhileFlying = false;
    // Turn blend rate in normal flight.
    float FlyRotationLerpMult = 10.0f;
    // Height above which a flying hero is hurt, and the damage per second there.
    float MaxHigh = 100.0f;
    float OverHighDamagePerTic = 25.0f;
    // The visible model under the body.
    engine::Ref<engine::GameObject> CharacterModel;
    // Separate gravity factors for rising (any state but Move) and falling (Move).
    bool useGravityMults = false;
    float jumpGravityMultiplier = 1.0f;
    float fallGravityMultiplier = 1.0f;
    // Cap of the downward speed.
    float MaxFallSpeed = 110.0f;
    // Downward speed that ends a jump's rise, and the one that starts a glide.
    float jumpToFallSpeed = 3.0f;
    float fallToGlideSpeed = 10.0f;
    // Free fall below the feet needed to glide.
    float MinHeightForGlide = 5.0f;
    // Draws the head-room ray of the jump test.
    bool DebugLog = false;
    // The ground smash's pooled blast (none: the body always punches), and
    // where it goes along the body's right, up and forward axes.
    engine::Ref<engine::GameObject> SmashPrefab;
    engine::Vec3 SmashOffset{0.0f, 0.0f, 1.0f};

    // --- links and state ---------------------------------------------------------
    // The single landing listener.
    OnFallImpact OnFallImpactCallback;
    // Set by an animation event; read and cleared by the vehicle side.
    bool tweakStart = false;
    bool AnimOnGround = false;
    engine::Ref<Game::SurfaceSensor> SurfaceSensor;
    engine::Ref<engine::Animator> MainAnimator;
    bool useIKLook = true;
    SuperFlyDelegate StartSuperFlyEvent;
    SuperFlyDelegate StopSuperFlyEvent;
    bool isAiming = false;
    float originalHeight = 0.0f;
    // Time of the last step spent airborne.
    float lastAirTime = 0.0f;
    // Sign applied to the animator's turn parameter.
    int turnAnimMult = 1;
    // The melee trigger parameter is raised.
    bool meleePerformed = false;
    // The camera is in its flight mode because of a glide.
    bool flyCameraEnabled = false;
    // Optional object to look at.
    engine::Ref<engine::Transform> lookTargetTransform;
    engine::Ref<engine::CapsuleCollider> capsule;
    Input input;
    float forwardAmount = 0.0f;
    float turnAmount = 0.0f;
    float strafeAmount = 0.0f;
    engine::Vec3 lookPos;
    Enums::AnimState animState = Enums::AnimState::Move;
    engine::Vec3 velocity;
    bool isGetinOutState = false;
    engine::Ref<engine::Rigidbody> rbody;
    engine::Ref<engine::Collider> coll;
    bool IsSuperFlying = false;
    bool ropeIsActive = false;
    bool isPlayer = false;
    engine::Ref<Game::Player> player;
    engine::Ref<Game::WeaponController> weaponController;
    float meleeWeaponAttackSpeedMultipler = 1.0f;
    float defaultDrag = 1.0f;
    engine::Vec3 prevFallVelocity;
    float FUCounts = 0.0f;
    bool resetNearWalls = false;
    Enums::AnimState defAnimState = Enums::AnimState::Move;
    int SimpleObjectsLH = -1;
    int ComplexObjectsLH = -1;
    bool _hasWall = false;
    engine::Ref<Game::ClimbingSensors> climbingSensors;
    // Obstacle climbing: the last obstacle found, the approach's smoothing
    // state, the pending climb trigger, the approach's smoothing-time factor,
    // and whether the climb clip has reached its moving part.
    Game::Obstacle obstacle;
    engine::Vec3 obstacleVelocity;
    bool climbTrigger = false;
    int climbTriggerHash = 0;
    float climbVelocity = 0.0f;
    bool startClimbEvent = false;
    // Wall climbing: the averaged wall normal, the climb-to-top move running,
    // and two walls touched at an inner corner.
    engine::Vec3 WallNormal;
    bool tweening = false;
    bool reverseTurn = false;
    // The rope: time of the last shot that hit, its target, the attachment
    // point on a dragged object, the time of the last shot, the stage.
    float startTime = 0.0f;
    engine::RaycastHit target;
    engine::Vec3 movingTargetOffset;
    float cooldownStartTime = 0.0f;
    Enums::RopeShootState ropeState = Enums::RopeShootState::Default;
    bool _gliding = false;
    // Time of the last swap of the flight buttons.
    float FlyInputsCDstart = 0.0f;
    // Direction of the last impulse from a static object while flying.
    engine::Vec3 collisionNormal;
    engine::Ref<engine::Transform> cameraTransform;
    bool flyNearWalls = false;
    // Delay accumulator for showing the rope buttons.
    float activateTimer = 0.0f;
    Jumping JumpEvent;

    // The animator parameter ids, computed at set-up.
    int ForwardHash = 0, TurnHash = 0, CrouchHash = 0, OnGroundHash = 0, JumpHash = 0, JumpLegHash = 0, StrafeHash = 0,
        StrafeDirHash = 0, SprintHash = 0, ResetHash = 0, DieHash = 0, ClimbLowHash = 0, ClimbMediumHash = 0,
        ClimbHighHash = 0, DoMeleeHash = 0, MeleeHash = 0, RangedWeaponTypeHash = 0, RangedWeaponShootHash = 0,
        RangedWeaponRechargeHash = 0, GetInVehicleHash = 0, GetOutVehicleHash = 0, JumpOutVehicleHash = 0,
        ForceGetVehicleHash = 0, MeleeWeaponTypeHash = 0, IsMovingHash = 0, MeleeWeaponAttackSpeedHash = 0,
        StartInCarHash = 0, DeadInCarHash = 0, VehicleTypeHash = 0, CharacterLeftFromVehicleHash = 0, NearWallHash = 0,
        IsOnWaterHash = 0, ShootRopeFlyHash = 0, ShootRopeDragHash = 0, FlyingHash = 0, RopeFailHash = 0,
        GlidingHash = 0, IsFlyingHash = 0, GroundedSpeedMultiplierHash = 0, DoSmashHash = 0;

    AnimationController() = default;
    AnimationController(const AnimationController&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // --- set-up ------------------------------------------------------------------
    // The whole set-up, once, from the player initialiser: ComponentInitialize,
    // SetUpAnimator, the main camera's transform and the two static layers.
    void Initialization();
    // ComponentInitialize alone.
    void InicializeWithoutDestroyChildAnimator();
    // Takes the body's rigid body (its drag becomes defaultDrag), collider and
    // Player (from the parents), the surface sensor and animator from the
    // children unless set, and the climbing sensors; the collider must be a
    // capsule, whose height becomes originalHeight and whose centre goes to
    // half that height; then the parameter ids.
    void ComponentInitialize();
    // The animator on the body becomes the main one; the first child animator
    // with an avatar hands its avatar over and is destroyed; then the stats.
    void SetUpAnimator();
    void SetAnimator(engine::Animator* newAnimator);

    // Back to standing on the ground in the default state: no aim, crouch,
    // jump, death or rope input, no wall, zero amounts, velocity and sampled
    // fall velocity, the surface sensor above ground, no super flight.
    void Reset();
    // One step: state switch, move conversion and turning, ground check and
    // friction, grounded or airborne velocities, animator feed; the working
    // velocity is then written back to the rigid body. Nothing without an
    // animator. An input with a non-finite vector is refused whole (logged),
    // so no NaN ever reaches the body.
    void Move(const Input& newInput);

    // Counts physics steps for the fall-velocity sampling.
    void onPhysicsStep() override;

    // The player's stats: melee speed and the flight speeds.
    void UpdatePlayerStats();
    // Capsule along y with its centre at (0, 1, 0), unless it already is along y.
    void SetCapsuleToVertical();
    // Capsule along z with its centre at (0, 0.55, 0).
    void SetCapsuleToHorizontal();
    // The flight protections; while super flying each change takes or
    // releases one count of the player's matching knock-down protection.
    void SetCollisionInvulStatus(bool status);
    void SetExplosionInvulStatus(bool status);
    // Forgets the last wall impulse of flight and forces one near-walls step.
    void ResetCollisionNormal();
    // Sets a bool animator parameter by id (nothing without an animator).
    void SetAnimation(int hash, bool value);

    // --- vehicle and ability hooks ---------------------------------------------
    // The get-in or get-out clip: "VehicleType", "CharacterLeftFromVehicle",
    // "JumpOut"; getting in fires "GetIn" with "ForceGet" = force; getting out
    // fires "GetOut" ("ForceGet" = force without a jump, "OnGround" off for a
    // jump out in the air) and, when the animator's object is active, sets
    // the vehicle lock and ends it after the clip's length x 0.7.
    void GetInOutVehicle(Game::VehicleType vehicleType, bool isGettingIn, bool force, bool isLeft, bool jump,
                         bool jumpInAir);
    // Seated start in a vehicle: the "StartInCar" clip under the lock, ended
    // after the clip's length x 0.7.
    void StartInCar(Game::VehicleType vehicleType, bool force, bool driverDead);
    // An instant entry: "GetIn" with the vehicle's kind.
    void SetGetInTrigger(const Game::DrivableVehicle& vehicle);
    // ExitAnimEnd after `delay` seconds (scaled time).
    void ExitAnimEndDelay(float delay);
    // Takes the lock: the Player is disabled (nothing when already locked).
    void ExitAnimStart();
    // Releases the lock (only while it is held and a Player exists): the
    // Player and its collider enabled, its weapon shown, its transform out of
    // its parent unless it is a transformer, its rotation kept to the yaw.
    void ExitAnimEnd();
    // An entry without animation: hides `hidedObject` when on, shows it otherwise.
    void NotAnimatedGetInOutVehicle(bool on, engine::GameObject* hidedObject);
    // The seating clip's event: the vehicle side blends the hips to the seat.
    void StartTweak() { tweakStart = true; }

    // The smash clip's event: the pooled blast at SmashOffset, started as
    // this body's, the body itself spared.
    void Smash();
    // Something tagged "Player" or "Robot" first on a 4 m ray ahead from the
    // body's shoot height, on the aiming service's shooting layers.
    bool HasRobotInFront() const;
    // Not part of the step: a ceiling closer than the standing capsule above
    // the body makes it crouch (unless it already crouches).
    void PreventStandingInLowHeadroom();

    // --- the step's parts -------------------------------------------------------
    void UpdateAnimState();
    void ConvertMoveInput();
    void TurnTowardsCameraForward();
    void ScaleCapsule();
    void ApplyExtraTurnRotation();
    void AnimOnGroundCheck();
    void SetFriction();
    void HandleGroundedVelocities();
    void HandleAirborneVelocities();
    bool CanJump() const;
    bool ShouldStickToTheGround() const;
    bool EnoughHeightForGlide() const;
    void SetGliding(bool flag);
    void UpdateAnimator();

    // Root motion becomes rigid-body velocity (nothing during a vehicle animation).
    void onRootMotion(engine::Animator& animator) override;
    // The head look toward the look point.
    void onIkPass(engine::Animator& animator, int layer) override;

    // --- queries -----------------------------------------------------------------
    engine::Transform* lookTarget() const;
    void SetlookTarget(engine::Transform* target);
    bool CanShootInCurrentState() const;
    bool NeedSpeedCheckInCurrentState() const;
    bool NeedCollisionCheckInCurrentState() const;
    bool IsGettingInOrOut() const { return isGetinOutState; }
    Enums::AnimState CurAnimState() const { return animState; }
    // x: move speed multiplier, y: animation speed multiplier.
    engine::Vec2 SpeedMults() const { return {moveSpeedMultiplier, animSpeedMultiplier}; }
    void SetSpeedMults(engine::Vec2 value) {
        moveSpeedMultiplier = value.x;
        animSpeedMultiplier = value.y;
    }
    bool IsWallClimbing() const { return animState == Enums::AnimState::WallClimb; }
    bool IsRopeFlying() const { return ropeIsActive; }
    bool CanStartSuperFly() const { return animState != Enums::AnimState::WallClimb && !ropeIsActive; }
    float AirSpeed() const { return airSpeed; }
    void SetAirSpeed(float value) { airSpeed = value; }
    bool hasWall() const { return _hasWall; }
    // Switching on (off) puts the current camera mode in its "WallClimb" ("Default") configuration.
    void SetHasWall(bool value);
    bool FlyNearWalls() const { return flyNearWalls; }
    bool IsGliding() const { return _gliding; }
    void SetIsGliding(bool value) { _gliding = value; }
    bool IsAming() const { return isAiming; }
    float GetForwardAmount() const { return forwardAmount; }
    float GetStrafeAmount() const { return strafeAmount; }
    // True in Move, Crouch and Fly.
    bool CanRotate() const;

    // --- super flight (AnimationControllerSuperFly.cpp) -------------------------
    // Starts flight when the player has switched to flying, stops it when he
    // has switched back; a glide ends when flight is asked for.
    void ManageSuperFlying();
    void StartSuperFlying();
    void StopSuperFlying();
    // The flight's turn and velocity, from the root-motion callback; `d` is
    // the look direction in body space.
    void SuperFlyMovement(engine::Vec3 d);
    // Inverts every button's active state when `cooldown` has passed since
    // `startTime` and returns now; otherwise returns `startTime`.
    static float SwitchButtonsState(std::vector<engine::Ref<engine::GameObject>>& buttons, float startTime,
                                    float cooldown);
    // Shows every button again when the first is hidden and `cooldown` has passed.
    static void AutoResetButtonsState(std::vector<engine::Ref<engine::GameObject>>& buttons, float startTime,
                                      float cooldown);

    // --- climbing (AnimationControllerClimb.cpp) ----------------------------------
    // |normal . up| < climbDotParameter.
    bool IsClimbAngle(engine::Vec3 normal) const;
    // The obstacle-climb gate: unlocked, jump held, in Move, MoveAim or a
    // vehicle animation, no rope action, on the ground.
    bool CanClimb() const;
    // Animation events of the climb-over clips: the moving part starts, the clip ends.
    void ClimbStart();
    void ClimbEnd();
    // Back to the default state, the wall sensors off for a while, an impulse along the wall normal.
    void JumpOffTheWall();
    // The obstacle search of the step (not while super flying).
    void CheckObstacles();
    // The wall-climb check of the step (the player, unlocked, not super flying).
    void CheckWallClimb();
    void CheckClimbSensors();

    // --- the rope (AnimationControllerRope.cpp) ------------------------------------
    // Unit vector from the rigid body to the target point (zero when nearer than 1e-5), and the distance.
    engine::Vec3 TargetDirection() const;
    float TargetDistance() const;
    // False while a rope clip ("RopeDrag" or "Fail") plays on the base layer.
    bool RopeAnimationsFinished() const;
    // Stage Default, then a new shot.
    void RopeFlyReshoot();
    // The rope stage of the step.
    void UpdateRope();
    void ShootRope();
    // Drops a rope drag that has been shot but has not pulled yet: the rope
    // is put away and the driver takes no more rope action from it.
    void ResetDrag();
    // The delayed showing of one hidden rope button.
    void ActivateObjectWithDelay(engine::GameObject& button, float delay);

    // Flight collisions with static objects, rope-flight collisions with
    // walls, and facing the wall while climbing.
    void onContactBegin(const engine::Contact& contact) override;
    void onContactStay(const engine::Contact& contact) override;
    void onContactEnd(const engine::Contact& contact) override;

private:
    void beginRopeFly();
    void beginRopeDrag();
    void ropeFlyStart();
    void ropeFlying();
    void finishRopeFly();
    void cancelRopeFly();
    void ropeDrag();
    void endRopeAction();
    void updateRopeButtons();
    // The rope-shot sound at the body, through the point-sound manager.
    void playRopeShotSound();
    // Faces the wall from the contact's points (climbing only).
    void faceWall(const engine::Contact& contact);
    bool onStaticLayer(const engine::Contact& contact) const;
    void computeParameterIds();
    // The parameters the animator feed sets every step, each kept as a
    // handle so the animator finds it without a look-up.
    enum Feed {
        FeedFlying,
        FeedNearWall,
        FeedGliding,
        FeedStrafe,
        FeedStrafeDir,
        FeedForward,
        FeedIsOnWater,
        FeedSprint,
        FeedIsFlying,
        FeedGroundedSpeedMultiplier,
        FeedIsMoving,
        FeedTurn,
        FeedCrouch,
        FeedReset,
        FeedDie,
        FeedOnGround,
        FeedJump,
        FeedJumpLeg,
        FeedDoSmash,
        FeedDoMelee,
        FeedMeleeWeaponAttackSpeed,
        FeedMelee,
        FeedMeleeWeaponType,
        FeedRangedWeaponShoot,
        FeedRangedWeaponType,
        FeedRangedWeaponRecharge,
        FeedCount
    };
    std::array<engine::Animator::Parameter, FeedCount> feed_{};
    // The handle of `which` for the parameter id `id` (the id fields are public: a changed one is followed).
    engine::Animator::Parameter& feed(Feed which, int id);
    bool playerSwims() const;
    float frameTime() const;
    float now() const;
};

}  // namespace Game::Character::CharacterController
