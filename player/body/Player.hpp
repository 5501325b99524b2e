#pragma once
#include <memory>
#include <vector>

#include "camera/input/InputFilter.hpp"
#include "engine/core/Ref.hpp"
#include "engine/event/Event.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/physics/QueryTypes.hpp"
#include "engine/routine/Routine.hpp"
#include "player/body/Human.hpp"
#include "player/stats/StatsManager.hpp"

namespace engine {
class AudioClip;
class AudioSource;
class Collider;
class GameObject;
class NavMeshAgent;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Game::Character::Input {
class InputManager;
}

namespace Game {

class CameraMode;
class CharacterSensor;
class DontGoThroughThings;
class DrivableVehicle;
class DriverStatus;
class PlayerInteractionsManager;
class PlayerStoreProfile;
class StatBar;
class SurfaceSensor;
class WeaponController;

// The hero's body: a humanoid body that reads the input hub, spends stamina,
// flies, swims, lands, enters and leaves vehicles, dies and is resurrected.
// Many bodies of this class can exist (the default one and switched ones);
// the current one is the player manager's.
//
// Here: the data, the set-up, the stats applied to the body, the landing
// handlers, the health gain of kits and pickups, the drowning check and the
// small queries; the per-step update (PlayerStep.cpp), the vehicle side
// (PlayerVehicles.cpp) and the body's death and resurrection (PlayerDeath.cpp).
class Player : public Human {
    ENGINE_TYPE(Player)

    // Least vertical landing speed (m/s) that hurts.
    static constexpr float FallVelocityTreshhold = 10.0f;
    static constexpr float MoveToCarTimeout = 10.0f;
    // Forward speed (km/h) of the vehicle walked to above which the wait restarts.
    static constexpr float BlocketMoveToCarSpeed = 7.0f;
    static constexpr float StaminaRefillDelayTimeout = 1.5f;
    static constexpr float RangeToStop = 15.0f;
    static constexpr float DistanceForDoor = 0.5f;

    // The layer "SmallDynamic"; -1 until the first player starts.
    static inline int smallDynamicLayerNumber = -1;

    enum class MoveState : int { Default = 0, Aim = 1, Crouch = 2, Sprint = 3, Fly = 4, FlySprint = 5, FlyAim = 6 };

    // The inputs read in the current physics step.
    struct Inputs {
        bool crouch = false;
        engine::Vec2 moveInput;
        bool sprint = false;
        bool reset = false;
        bool jump = false;
        bool shootRope = false;
        bool fly = false;
    };

    using PlayerEnableDisableDelegate = engine::Event<>;
    using PlayerGetInOutVehicle = engine::Event<bool>;

    // --- scene data and state, in declared order ------------------------------------
    // Move vector used while walking to a car when the steering direction vanishes.
    engine::Vec3 fakeRunningVector{0.4f, 0.0f, 0.0f};
    bool DebugLog = false;
    // The player's stats, with the stamina stat.
    StatsManager stats;
    // Panting sound when stamina is low.
    engine::Ref<engine::AudioSource> StaminaAduioSource;
    // The walk input halves speed when false, restores full speed when true.
    bool WalkByDefault = false;
    bool MoveToCar = false;
    engine::Ref<engine::Transform> CarToMove;
    // Used only for walking to a car; kept disabled otherwise.
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::Collider> collider;
    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Ref<Game::CharacterSensor> CharacterSensor;
    // Layers that block a vehicle door.
    engine::LayerMask BlockedLayerMask;
    float StaminaPerSprint = 0.4f;
    // Replaced by the stat SuperFlySprintStaminaCost.
    float StaminaPerFlySprint = 0.4f;
    float StaminaPerSwim = 0.4f;
    float StaminaPerJump = 5.0f;
    // Remaining pause before stamina regenerates.
    float StaminaRefillDelay = 1.5f;
    float TimeForStaminaSound = 2.0f;
    // The superhero landing makes an explosion.
    bool UseSuperLandingExplosion = false;
    engine::Ref<engine::GameObject> LandingExplosionPrefab;
    engine::Vec3 LandingExplosionOffset{0.0f, 0.03f, 0.0f};
    // Least weighted landing speed of a superhero landing.
    float TriggerSpeed = 5.0f;
    // Per-axis weights of the landing velocity.
    engine::Vec3 TriggerSpeedMults{0.0f, 1.0f, 0.0f};
    engine::Vec3 ExplosionOffset{0.0f, -0.1f, 0.0f};
    // The driver status taken while driving.
    engine::Ref<engine::GameObject> DriverStatusPrefab;
    // The driver status in use while driving, and its scene object.
    engine::Ref<Game::DriverStatus> InitiatedDriverStatus;
    engine::Ref<engine::GameObject> initiatedDriverStatusGO;
    // Flight loops (read from the default body).
    std::vector<std::shared_ptr<engine::AudioClip>> FlySounds;
    PlayerEnableDisableDelegate PlayerDisableEvent;
    PlayerEnableDisableDelegate PlayerEnableEvent;
    // Point 100 m along the look vector.
    engine::Vec3 lookPos;
    // The rendering camera's transform; none until the camera sets it.
    engine::Ref<engine::Transform> cam;
    engine::Vec3 camForward;
    engine::Vec3 move;
    engine::Ref<Character::Input::InputManager> inputManager;
    // Smooths the walk-to-car direction.
    Character::Input::InputFilter velocityFilter;
    MoveState state = MoveState::Default;
    float MoveToCarTimer = 0.0f;
    Inputs inputs;
    // The camera manager's current mode, taken every step.
    engine::Ref<CameraMode> mode;
    engine::Ref<PlayerInteractionsManager> playerInteractionsManager;
    // The body's anti-tunnelling component; off while the body rides a vehicle.
    engine::Ref<Game::DontGoThroughThings> dontGoThroughThings;
    // The stamina bar, when the stamina's display is one; blinks while stamina runs low.
    engine::Ref<Game::StatBar> staminaStatBar;
    float timerForStaminaSound = 0.0f;
    float prevSwitchWeapon = 0.0f;
    engine::Ref<PlayerStoreProfile> playerProfile;
    // Raised after entering (true) or leaving (false) a vehicle.
    PlayerGetInOutVehicle PlayerGetInOutVehicleEvent;
    // Time of the last switch between walking and flight.
    float moveStateSwitchTime = 0.0f;
    // The base state: Default or Fly.
    MoveState defMoveState = MoveState::Default;
    bool needToSwitchDefMoveState = false;
    bool nearWalls = false;
    bool FlyingSound = false;

    Player() = default;
    Player(const Player&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // --- properties ---------------------------------------------------------------------
    bool IsFlying() const { return defMoveState == MoveState::Fly; }
    // Flying above the driver's maximum flight height.
    bool ToHighToFly() const;
    bool IsSprinting() const { return state == MoveState::Sprint || state == MoveState::FlySprint; }
    // The body's forward without a camera; else the camera's forward, mirrored
    // to the body's front half when it points behind the body.
    engine::Vec3 LookVector() const;

    // --- set-up ---------------------------------------------------------------------------
    // The "SmallDynamic" layer once, and the vehicle-side manager.
    void onStart() override;
    // The body's enable, PlayerEnableEvent, then the capsule upright.
    void onEnable() override;
    // PlayerDisableEvent.
    void onDisable() override;
    // The humanoid set-up, the stats and their application, health filled to
    // the Health stat with its regeneration, registration as a player, the
    // walk-to-car filter, the body's parts (a missing navigation agent is
    // logged), the input hub, the landing handler, the base state, the jump's
    // stamina cost and the water effect off.
    void Initialization(bool setUpHealth, bool reg) override;
    // Applies the stats to the body: health maximum (current refilled with
    // resetCurrent, else kept and capped) and regeneration, the flying sprint
    // cost, the bullet, energy and explosion defences, stamina, then the
    // driver's stats. Runs at set-up and when stats or equipment change.
    void UpdateStats(bool resetCurrent);
    // Installs the driver's landing callback: the superhero landing while that
    // ability is on, else the ordinary one.
    void UpdateOnFallImpact();
    // An ordinary landing: above 10 m/s vertical speed, out of water, an
    // anonymous Collision hit of (v - 10)^2 x mass / 75 and, unless
    // collision-immune, a fall as a ragdoll that can wake up; then, once the
    // level is more than 5 s old, the camera's landing dip for v.
    void OnFallImpact(engine::Vec3 velocityVector);
    // A superhero landing: nothing in the first 2 s after the level loaded;
    // from the weighted landing speed TriggerSpeed up, out of water, the
    // camera's landing dip for that speed and the landing explosion. No damage.
    void OnFallImpactSuperhero(engine::Vec3 velocityVector);
    // When set up and switched on, a landing explosion from the pool at the
    // body's position on the ground height, shifted by LandingExplosionOffset,
    // set off as this body's (which it spares).
    void LandingExplosion();
    // The camera's landing dip (Fall) for a landing at that speed; nothing
    // without the camera's effect manager.
    void PlayFallEffect(float impactVelocity);

    // --- small operations -----------------------------------------------------------------
    // Health.Change(amount), clamped to the maximum; the driver status in use
    // and the lying ragdoll's status gain the same amount.
    void AddHealth(float amount);
    // Only a debug line: a lost weapon changes nothing yet.
    void LostCurrentWeapon();
    // Shows the weapon in hand (the body's weapon holder, when it has one).
    void ShowWeapon();
    // Keeps only the body's yaw: pitch and roll become 0.
    void ResetRotation();
    // Poses the model from another pose object.
    void BakeRootModelOnPose(engine::GameObject& newPose);
    // The jump's cost: StaminaPerJump taken from stamina, refill paused for 1.5 s.
    void ChangeStaminaForJump();

    // True, after a Water hit without owner of maximum health / DamagePerDrow
    // times the step, when the body's surface sensor reports water, the body
    // is not flying and it is a transformer, sits in a vehicle, or swims with
    // no stamina left.
    bool CheckDrowning();

    // --- the per-step update (PlayerStep.cpp) ----------------------------------------------
    // One physics step: the humanoid step, the flight ceiling, swimming and
    // drowning, the water effect; then (unless remote) the inputs, stamina,
    // regeneration, the walk to a car, footsteps, the walk factor, the reset
    // input, the attack, the move state and its camera and panel changes,
    // the aim, the look point, and one input record for the driver.
    void onPhysicsStep() override;
    // Stamina of this step: regeneration after the refill pause, the costs of
    // swimming and sprinting, a sprint dropped for want of stamina (the
    // stamina's display hears of the shortfall), full forward while
    // sprinting, the panting sound and the blinking bar below 15 %.
    void ProceedStamina();
    // The move vector from the stick and the camera; or, while walking to a
    // car, the walk's steering, timeout and end.
    void MoveToCarFunction(engine::Vec2 moveInput);
    // Adds (v.x, v.z) to the walk's filter; the filtered value as a
    // horizontal unit vector, zero when at most 0.00001 long.
    engine::Vec3 SmoothVelocityVector(engine::Vec3 v);
    // In flight the flight loop, else the humanoid footsteps.
    void Footsteps() override;
    // Only refreshes IsSwiming (which pulls the body to the swimming height).
    void Swim() override;
    // Swimming: not flying, not a transformer, in water and the surface more
    // than |SwimOffset| above the body; the body is pulled to its swimming height.
    bool CheckSwiming();
    // Base state Default and the rope drag reset.
    void ResetMoveState();
    // Ignored against "SmallDynamic" and while swimming; with super landing
    // on, only "BigDynamic" counts; else the humanoid handling.
    void onContactBegin(const engine::Contact& contact) override;
    void OnCollisionSpecific(const engine::Contact& contact) override;
    // Only when the driver needs a speed check in its state.
    void VelocityCheck() override;

    // --- vehicles (PlayerVehicles.cpp) ---------------------------------------------------------
    // Enters (isInOut true) or leaves a vehicle: the body's parts and physics,
    // then a forced exit, an instant entry or the animated one, and the
    // common end (reload check, PlayerGetInOutVehicleEvent).
    void GetInOutVehicle(bool isInOut, bool force, DrivableVehicle& vehicle, bool crash);
    // Seats the body at once at the vehicle's first enter position.
    void EnterToVehicleInstantly(DrivableVehicle& vehicle);
    // Puts the body out at the vehicle's position + offset at once.
    void ForcedOutOfTheVehicle(engine::Vec3 offset, DrivableVehicle& vehicle);
    // Nothing for a transformer body; else the jump-out routine (and the
    // vehicle's driver reset when a vehicle is given).
    void JumpOutFromVehicle(bool canWakeUp, float animationTimeLength, bool isReplaceOnRagdoll, bool lookOnVehicleFirst,
                            bool jumpInAir, bool revertYRotateOnFinish, DrivableVehicle* vehicle);
    // At the end of the frame, moves the body by offset (only while active).
    void ApplyOffset(engine::Vec3 offset);
    // Getting in: a pooled driver status in the vehicle's driver seat, whose
    // damage reaches the vehicle; getting out: that status goes back.
    void ProceedDriverStatus(DrivableVehicle& vehicle, bool isGettingIn, float delayedActivateTime);
    // Activates the driver status object if it still exists.
    void DelayedDriverStatusActivator();

    // --- death and resurrection (PlayerDeath.cpp) ------------------------------------------
    // When not yet dead: OnDieAction(false).
    void OnDie() override;
    // Marks the body dead, then the vehicle side's death in a vehicle, or the
    // humanoid death and the scene's death sequence; a transformer is shut down.
    void OnDieAction(bool notDie);
    // A final ragdoll, or the lying ragdoll's wake-up ended as dead; the
    // player's body never goes back to a pool.
    void OnDieSpecific() override;
    // The hero leaves nothing behind when he dies.
    void DropPickup() override {}
    // The sprint shake stops and the base state resets (unless the driver
    // keeps flying after ragdolls), then the humanoid swap.
    void ReplaceOnRagdoll(bool canWakeUp, engine::GameObject*& initRagdoll, bool isDrowning) override;
    using Human::ReplaceOnRagdoll;
    // Ends a lying ragdoll's wake-up (dead flag = Dead) at once.
    void ResetRagdoll();
    // Back on his feet where he is: the core resurrection, then every part of
    // the body, the driver, the camera and the base state reset.
    void Resurrect(bool reg) override;

private:
    // The jump out of a moving vehicle (see JumpOutFromVehicle).
    engine::Routine JumpOutRoutine(bool canWakeUp, float animationTimeLength, bool isReplaceOnRagdoll, bool jumpInAir,
                                   bool revertYRotateOnFinish);
    engine::Routine ApplyOffsetRoutine(engine::Vec3 offset);
    // The camera mode's configuration mode (nothing without a camera mode).
    void SetCameraConfigMode(std::string_view configuration);
    // The move state's camera configuration, and the sprint shake.
    void OnMoveStateChanged(MoveState previous, const AttackState& attack);
    // Starts the looping sprint shake of the camera, or stops it (nothing
    // without the camera's effect manager).
    void SetSprintShake(bool playing);
    // The body's weapon controller, fetched on first use.
    WeaponController* weaponController();
    engine::Ref<Game::WeaponController> weaponController_;
    // The near-walls state of the last step, to tell its changes.
    bool lastFlyNearWalls = false;

    // The body's own surface sensor: the driver's, else the first one in its hierarchy.
    SurfaceSensor* surfaceSensor() const;
};

}  // namespace Game
