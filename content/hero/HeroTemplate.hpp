#pragma once
// The hero's templates and his place in the game scene.
//
// "Hero" is the default hero body: a capsule on a rigid body on the
// "Character" layer, tagged "Player", with the hero's animator controller and
// the humanoid skeleton (Mixamo naming: "Model/Armature/mixamorig:Hips/...")
// as its visible model; the locomotion driver, the player with its stats from
// the "UpgradeList" asset, the navigation agent kept for walking to cars, the
// anti-tunnelling guard against the static layers, the store profile, the
// action controller, the set-up record and the initialiser; and as children the surface sensor, the vehicle-entry sensor,
// the climbing sensors, the kick's reach with the super kick (off until the
// kick ability switches it on), and the water ring. "HeroRagdoll" is his
// ragdoll: the same skeleton with a body and a collider on the hips, chest,
// head and limbs, jointed to the bone above, and a switched-off animator
// for getting up. "RagdollWakeUper" is the wake-up component (with its
// ragdoll status and the get-up controller) that a knocked-down hero's
// ragdoll takes from the pool.
#include <string_view>

#include "engine/math/Quat.hpp"
#include "engine/math/Vec3.hpp"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content::hero {

inline constexpr std::string_view kHeroTemplate = "Hero";
inline constexpr std::string_view kHeroRagdollTemplate = "HeroRagdoll";
// The component that gets a knocked-down body up from its ragdoll.
inline constexpr std::string_view kRagdollWakeUperTemplate = "RagdollWakeUper";
// Seconds of the blend from the lying pose into the get-up animation.
inline constexpr float kGetUpBlendTime = 0.5f;
// The hero's mass, kilograms (a fall's damage grows with it).
inline constexpr float kHeroMass = 80.0f;
inline constexpr float kCapsuleRadius = 0.3f;
inline constexpr float kCapsuleHeight = 1.8f;

// Puts the hero into a scene being built: the scene-wide managers the hero
// needs (pools, the death manager, the vehicle side), a "PlayerSpawn" point
// at `position` holding a copy of the hero template, then the player manager,
// which takes that body as the default hero and sets it up when the scene's
// objects wake. Returns the hero's body.
engine::GameObject& spawnHero(engine::Scene& scene, engine::Vec3 position,
                              engine::Quat rotation = engine::Quat::identity());

}  // namespace content::hero
