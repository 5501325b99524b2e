#pragma once
// The names that game code and the authored animation assets under
// resources/Animation/ share: controller resource paths, layers, parameters
// (with their kinds), the states game code looks at, the methods that clips
// call by animation event, the state behaviour classes the assets name, and
// the bones of the humanoid skeletons. Game code spells a name through these
// constants, never as a repeated literal; content tests check every one of
// them against the loaded assets and the skeleton builder.
//
// Header only and light: game folders may include it without linking content.
#include <string_view>

#include "player/locomotion/AnimatorParameters.hpp"

namespace content::animator {

enum class ParameterKind { Float, Int, Bool, Trigger };

struct ParameterName {
    std::string_view name;
    ParameterKind kind;
};

// A state that game code tests by name, in the layer that holds it.
struct StateName {
    std::string_view layer;
    std::string_view name;
};

inline constexpr std::string_view kBaseLayer = "Base Layer";
inline constexpr std::string_view kUpperBodyLayer = "UpperBody";

// --- the hero's locomotion controller ----------------------------------------------

namespace hero {

inline constexpr std::string_view kController = "Animation/Hero/HeroController";

// The parameters the locomotion driver writes are its own names (its folder
// is below this one); they are read here as `hero::param`.
namespace param = ::Game::Character::CharacterController::AnimatorParameters;

namespace state {
// Jumps start only from it.
inline constexpr std::string_view kGrounded = "Grounded";
// No new rope shot while either plays.
inline constexpr std::string_view kRopeDrag = "RopeDrag";
inline constexpr std::string_view kFail = "Fail";
}  // namespace state

namespace event {
inline constexpr std::string_view kClimbStart = "ClimbStart";
inline constexpr std::string_view kClimbEnd = "ClimbEnd";
inline constexpr std::string_view kSmash = "Smash";
inline constexpr std::string_view kExitAnimStart = "ExitAnimStart";
inline constexpr std::string_view kStartTweak = "StartTweak";
}  // namespace event

namespace behaviour {
inline constexpr std::string_view kShootingAssistant = "Game.ShootingAssistant";
inline constexpr std::string_view kMeleeHitAssistant = "Game.MeleeHitAssistant";
}  // namespace behaviour

inline constexpr ParameterName kParameters[] = {
    {param::kForward, ParameterKind::Float},
    {param::kTurn, ParameterKind::Float},
    {param::kCrouch, ParameterKind::Bool},
    {param::kOnGround, ParameterKind::Bool},
    {param::kJump, ParameterKind::Float},
    {param::kJumpLeg, ParameterKind::Float},
    {param::kStrafe, ParameterKind::Bool},
    {param::kStrafeDir, ParameterKind::Float},
    {param::kSprint, ParameterKind::Bool},
    {param::kReset, ParameterKind::Trigger},
    {param::kDie, ParameterKind::Trigger},
    {param::kClimbLow, ParameterKind::Trigger},
    {param::kClimbMedium, ParameterKind::Trigger},
    {param::kClimbHigh, ParameterKind::Trigger},
    {param::kDoMelee, ParameterKind::Bool},
    {param::kMelee, ParameterKind::Int},
    {param::kRangedWeaponType, ParameterKind::Int},
    {param::kRangedWeaponShoot, ParameterKind::Bool},
    {param::kRangedWeaponRecharge, ParameterKind::Bool},
    {param::kGetIn, ParameterKind::Trigger},
    {param::kGetOut, ParameterKind::Trigger},
    {param::kJumpOut, ParameterKind::Bool},
    {param::kForceGet, ParameterKind::Bool},
    {param::kMeleeWeaponType, ParameterKind::Int},
    {param::kIsMoving, ParameterKind::Bool},
    {param::kMeleeWeaponAttackSpeed, ParameterKind::Float},
    {param::kStartInCar, ParameterKind::Trigger},
    {param::kDeadInCar, ParameterKind::Bool},
    {param::kVehicleType, ParameterKind::Int},
    {param::kCharacterLeftFromVehicle, ParameterKind::Bool},
    {param::kNearWall, ParameterKind::Bool},
    {param::kIsOnWater, ParameterKind::Bool},
    {param::kShootRopeFly, ParameterKind::Trigger},
    {param::kShootRopeDrag, ParameterKind::Trigger},
    {param::kFlying, ParameterKind::Bool},
    {param::kRopeFail, ParameterKind::Trigger},
    {param::kGliding, ParameterKind::Bool},
    {param::kIsFlying, ParameterKind::Bool},
    {param::kGroundedSpeedMultiplier, ParameterKind::Float},
    {param::kDoSmash, ParameterKind::Bool},
    {param::kDoAbility, ParameterKind::Trigger},
    {param::kUseSuperheroLandings, ParameterKind::Bool},
    {param::kShootSpeed, ParameterKind::Float},
};

inline constexpr StateName kStates[] = {
    {kBaseLayer, state::kGrounded},
    {kBaseLayer, state::kRopeDrag},
    {kBaseLayer, state::kFail},
};

inline constexpr std::string_view kEvents[] = {
    event::kClimbStart, event::kClimbEnd, event::kSmash, event::kExitAnimStart, event::kStartTweak,
};

inline constexpr std::string_view kBehaviours[] = {behaviour::kShootingAssistant, behaviour::kMeleeHitAssistant};

}  // namespace hero

// --- getting up from a ragdoll -----------------------------------------------------------

namespace getup {

// What a ragdoll's animator plays while the body gets up (the hero's and the
// NPCs' ragdolls share it): it lies until one of the two flags is set.
inline constexpr std::string_view kController = "Animation/Humanoid/GetUp/GetUpController";

namespace param {
inline constexpr std::string_view kGetUpFromBack = "GetUpFromBack";
inline constexpr std::string_view kGetUpFromChest = "GetUpFromChest";
}  // namespace param

namespace state {
inline constexpr std::string_view kLying = "Lying";
inline constexpr std::string_view kGetUpFromBack = "GetUpFromBack";
inline constexpr std::string_view kGetUpFromChest = "GetUpFromChest";
}  // namespace state

// The clips' lengths in seconds (the wake-up component hands the body back
// after them).
inline constexpr float kFromBackLength = 2.4f;
inline constexpr float kFromChestLength = 2.0f;

inline constexpr ParameterName kParameters[] = {
    {param::kGetUpFromBack, ParameterKind::Bool},
    {param::kGetUpFromChest, ParameterKind::Bool},
};

inline constexpr StateName kStates[] = {
    {kBaseLayer, state::kLying},
    {kBaseLayer, state::kGetUpFromBack},
    {kBaseLayer, state::kGetUpFromChest},
};

}  // namespace getup

// --- city NPCs -------------------------------------------------------------------------

namespace npc {

// What a calm NPC plays: standing and walking to its move point.
inline constexpr std::string_view kCalmController = "Animation/NPC/NpcCalmController";
// What the fight-or-flee controller hands the NPC's animator.
inline constexpr std::string_view kSmartController = "Animation/NPC/NpcSmartController";

namespace param {
inline constexpr std::string_view kWalk = "Walk";

inline constexpr std::string_view kForward = "Forward";
inline constexpr std::string_view kTurn = "Turn";
inline constexpr std::string_view kOnGround = "OnGround";
inline constexpr std::string_view kStrafe = "Strafe";
inline constexpr std::string_view kStrafeDir = "StrafeDir";
inline constexpr std::string_view kDoMelee = "DoMelee";
inline constexpr std::string_view kMelee = "Melee";
// Robots only.
inline constexpr std::string_view kDoSmash = "DoSmash";
inline constexpr std::string_view kRangedWeaponType = "RangedWeaponType";
inline constexpr std::string_view kRangedWeaponShoot = "RangedWeaponShoot";
inline constexpr std::string_view kRangedWeaponRecharge = "RangedWeaponRecharge";
// A forced exit from a vehicle is playing while it is set.
inline constexpr std::string_view kForceGet = "ForceGet";
inline constexpr std::string_view kMeleeWeaponType = "MeleeWeaponType";
inline constexpr std::string_view kIsMoving = "IsMoving";
inline constexpr std::string_view kStartInCar = "StartInCar";
inline constexpr std::string_view kDeadInCar = "DeadInCar";
inline constexpr std::string_view kVehicleType = "VehicleType";
inline constexpr std::string_view kShootSpeed = "ShootSpeed";
}  // namespace param

namespace event {
inline constexpr std::string_view kSmash = "Smash";
}

namespace behaviour {
inline constexpr std::string_view kShootingAssistant = "Game.NPCShootingAssistant";
inline constexpr std::string_view kMeleeHitAssistant = "Game.NPCMeleeHitAssistant";
inline constexpr std::string_view kForceGetOutReset = "Game.ForceGetOutReset";
}  // namespace behaviour

inline constexpr ParameterName kCalmParameters[] = {{param::kWalk, ParameterKind::Bool}};

inline constexpr ParameterName kSmartParameters[] = {
    {param::kForward, ParameterKind::Float},
    {param::kTurn, ParameterKind::Float},
    {param::kOnGround, ParameterKind::Bool},
    {param::kStrafe, ParameterKind::Bool},
    {param::kStrafeDir, ParameterKind::Float},
    {param::kDoMelee, ParameterKind::Bool},
    {param::kMelee, ParameterKind::Int},
    {param::kDoSmash, ParameterKind::Bool},
    {param::kRangedWeaponType, ParameterKind::Int},
    {param::kRangedWeaponShoot, ParameterKind::Bool},
    {param::kRangedWeaponRecharge, ParameterKind::Bool},
    {param::kForceGet, ParameterKind::Bool},
    {param::kMeleeWeaponType, ParameterKind::Int},
    {param::kIsMoving, ParameterKind::Bool},
    {param::kStartInCar, ParameterKind::Trigger},
    {param::kDeadInCar, ParameterKind::Bool},
    {param::kVehicleType, ParameterKind::Int},
    {param::kShootSpeed, ParameterKind::Float},
};

inline constexpr std::string_view kSmartEvents[] = {event::kSmash};

inline constexpr std::string_view kSmartBehaviours[] = {behaviour::kShootingAssistant, behaviour::kMeleeHitAssistant,
                                                        behaviour::kForceGetOutReset};

}  // namespace npc

// --- mission bosses ------------------------------------------------------------------

namespace boss {

inline constexpr std::string_view kController = "Animation/Boss/BossController";
// The clip slot each attack replaces through an override controller.
inline constexpr std::string_view kActionSlot = "DummyAction";
// The name the boss's override controller goes by.
inline constexpr std::string_view kOverrideName = "OverridedAnimator";

namespace param {
inline constexpr std::string_view kVelocity = "Velocity";
inline constexpr std::string_view kDoAction = "DoAction";
inline constexpr std::string_view kDie = "Die";
}  // namespace param

namespace state {
inline constexpr std::string_view kLocomotion = "Locomotion";
// Plays the slot kActionSlot.
inline constexpr std::string_view kAction = "Action";
}  // namespace state

namespace event {
inline constexpr std::string_view kStartAction = "StartAction";
// The attack's key frame: the shot is made here.
inline constexpr std::string_view kAction = "Action";
// The attack is over: the boss is free again.
inline constexpr std::string_view kEndAction = "EndAction";
}  // namespace event

// The attack clips of the boss weapons (clip resources).
namespace attack {
inline constexpr std::string_view kSmash = "Animation/Boss/Attacks/SmashAttack";
inline constexpr std::string_view kRocket = "Animation/Boss/Attacks/RocketAttack";
inline constexpr std::string_view kLaserRing = "Animation/Boss/Attacks/LaserRingAttack";
}  // namespace attack

inline constexpr ParameterName kParameters[] = {
    {param::kVelocity, ParameterKind::Float},
    {param::kDoAction, ParameterKind::Bool},
    {param::kDie, ParameterKind::Bool},
};

inline constexpr StateName kStates[] = {{kBaseLayer, state::kLocomotion}, {kBaseLayer, state::kAction}};

inline constexpr std::string_view kEvents[] = {event::kStartAction, event::kAction, event::kEndAction};

inline constexpr std::string_view kAttacks[] = {attack::kSmash, attack::kRocket, attack::kLaserRing};

}  // namespace boss

// --- humanoid skeletons ------------------------------------------------------------------
// Paths run from the model object (the skeleton root's parent).

namespace bones {

// The skeleton of the hero's and the NPCs' models.
inline constexpr std::string_view kMetarig = "metarig";
inline constexpr std::string_view kHips = "hips";
inline constexpr std::string_view kSpine = "spine";
inline constexpr std::string_view kChest = "chest";
inline constexpr std::string_view kHead = "head";
inline constexpr std::string_view kHipsPath = "metarig/hips";
inline constexpr std::string_view kRightHandPath = "metarig/hips/spine/chest/shoulder.R/upper_arm.R/forearm.R/hand.R";
inline constexpr std::string_view kLeftHandPath = "metarig/hips/spine/chest/shoulder.L/upper_arm.L/forearm.L/hand.L";

// Points under the hands that weapons and the rope hang on.
inline constexpr std::string_view kWeaponsPlaceholder = "WeaponsPlaceholder";          // right hand
inline constexpr std::string_view kHookPlaceholder = "HookPlaceholder";                // right hand
inline constexpr std::string_view kLeftWeaponsPlaceholder = "LeftWeaponsPlaceholder";  // left hand

// The bones of a ragdoll that take damage, in this order.
inline constexpr std::string_view kDamageBones[] = {"hips",        "head",   "chest", "upper_arm.L",
                                                    "upper_arm.R", "shin.L", "shin.R"};

// The other naming of the hero's skeleton: "Armature" with "mixamorig:" bones.
inline constexpr std::string_view kArmature = "Armature";
inline constexpr std::string_view kMixamoHips = "mixamorig:Hips";
inline constexpr std::string_view kMixamoHipsPath = "Armature/mixamorig:Hips";

}  // namespace bones

}  // namespace content::animator
