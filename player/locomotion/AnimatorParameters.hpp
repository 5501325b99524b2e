#pragma once
// The names of the hero's animator parameters, as the locomotion driver and
// the abilities set them. The hero's controller asset defines each of them
// with its kind (content/animation/AnimatorNames.hpp lists the kinds, and the
// content tests check every name against the asset).
#include <string_view>

namespace Game::Character::CharacterController::AnimatorParameters {

inline constexpr std::string_view kForward = "Forward";
inline constexpr std::string_view kTurn = "Turn";
inline constexpr std::string_view kCrouch = "Crouch";
inline constexpr std::string_view kOnGround = "OnGround";
inline constexpr std::string_view kJump = "Jump";
inline constexpr std::string_view kJumpLeg = "JumpLeg";
inline constexpr std::string_view kStrafe = "Strafe";
inline constexpr std::string_view kStrafeDir = "StrafeDir";
inline constexpr std::string_view kSprint = "Sprint";
inline constexpr std::string_view kReset = "Reset";
inline constexpr std::string_view kDie = "Die";
inline constexpr std::string_view kClimbLow = "ClimbLow";
inline constexpr std::string_view kClimbMedium = "ClimbMedium";
inline constexpr std::string_view kClimbHigh = "ClimbHigh";
inline constexpr std::string_view kDoMelee = "DoMelee";
inline constexpr std::string_view kMelee = "Melee";
inline constexpr std::string_view kRangedWeaponType = "RangedWeaponType";
inline constexpr std::string_view kRangedWeaponShoot = "RangedWeaponShoot";
inline constexpr std::string_view kRangedWeaponRecharge = "RangedWeaponRecharge";
inline constexpr std::string_view kGetIn = "GetIn";
inline constexpr std::string_view kGetOut = "GetOut";
inline constexpr std::string_view kJumpOut = "JumpOut";
inline constexpr std::string_view kForceGet = "ForceGet";
inline constexpr std::string_view kMeleeWeaponType = "MeleeWeaponType";
inline constexpr std::string_view kIsMoving = "IsMoving";
inline constexpr std::string_view kMeleeWeaponAttackSpeed = "MeleeWeaponAttackSpeed";
inline constexpr std::string_view kStartInCar = "StartInCar";
inline constexpr std::string_view kDeadInCar = "DeadInCar";
inline constexpr std::string_view kVehicleType = "VehicleType";
inline constexpr std::string_view kCharacterLeftFromVehicle = "CharacterLeftFromVehicle";
inline constexpr std::string_view kNearWall = "NearWall";
inline constexpr std::string_view kIsOnWater = "IsOnWater";
inline constexpr std::string_view kShootRopeFly = "ShootRopeFly";
inline constexpr std::string_view kShootRopeDrag = "ShootRopeDrag";
inline constexpr std::string_view kFlying = "Flying";
inline constexpr std::string_view kRopeFail = "RopeFail";
inline constexpr std::string_view kGliding = "Gliding";
inline constexpr std::string_view kIsFlying = "IsFlying";
inline constexpr std::string_view kGroundedSpeedMultiplier = "GroundedSpeedMultiplier";
inline constexpr std::string_view kDoSmash = "DoSmash";
// The super kick's trigger.
inline constexpr std::string_view kDoAbility = "DoAbility";
// The super-landing ability's flag.
inline constexpr std::string_view kUseSuperheroLandings = "UseSuperheroLandings";
// Speed of the shooting state: 1 / the weapon's attack delay.
inline constexpr std::string_view kShootSpeed = "ShootSpeed";

}  // namespace Game::Character::CharacterController::AnimatorParameters
