#pragma once
#include <string_view>

#include "engine/core/Ref.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/physics/ContactListener.hpp"
#include "engine/scene/Behaviour.hpp"
#include "player/damage/ForceMultipliers.hpp"
#include "world/sound/TypeOfSound.hpp"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace Game::Character::CharacterController {
class AnimationController;
}

namespace Game {

class HitEntity;
class Player;

// The hero's super kick: a bought ability on a child of the hero that
// carries a trigger in front of him. While he stands on the ground next to
// something kickable and has the stamina, the kick button shows; pressing it
// plays the kick animation and, TimeOffsetForAnimation seconds later, hurls
// the target away and damages it. What the target is follows the layer of
// its collider: characters, small dynamic objects (props, ragdolls) or big
// dynamic objects (vehicles, heavy bodies).
//
// Idle (no target) -> target in range and conditions met: button shown ->
// press: 3 s cool-down, kick state, animation -> the push and the damage,
// kick state cleared -> the cool-down runs out in the physics steps. The
// target changes only when the old one leaves the trigger, goes inactive or
// moves beyond MaxKickDistance.
class SuperKick : public engine::Behaviour, public engine::ContactListener {
    ENGINE_TYPE(SuperKick)

    using AnimationControllerType = Character::CharacterController::AnimationController;

    // The virtual button that fires the kick.
    static constexpr std::string_view SuperKickAxisName = "SuperKick";
    // The farthest a target may be from the hero, in metres.
    static constexpr float MaxKickDistance = 5.0f;
    // The cool-down a kick starts, in seconds.
    static constexpr float KickCooldown = 3.0f;

    // True from a press until the push, or until the target is forgotten;
    // vehicles cannot be entered meanwhile. It belongs to the running engine
    // (a new engine starts with it off).
    static bool isInKickState();
    static void SetIsInKickState(bool value);

    // The on-screen kick button (scene data).
    engine::Ref<engine::GameObject> SuperKickButton;
    // Delay from the press to the push.
    float TimeOffsetForAnimation = 0.5f;
    float kickDamage = 100.0f;
    float HorizontalPushForce = 700.0f;
    float VerticalPushForce = 250.0f;
    // When set, the push is multiplied by the target's mass, so every body
    // gets the same change of speed.
    bool IgnoreMass = true;
    // Stamina a kick needs and costs.
    int staminaForKick = 50;
    ForceMultipliers multipliers;
    int CharacterLayerIndex = 15;
    int SmallDynamicLayerIndex = 12;
    int BigDynamicLayerIndex = 13;
    // The current target.
    engine::Ref<engine::Collider> targetCollider;
    // Where the damage of the last kick was reported: the target collider's
    // point nearest to the kick object.
    engine::Vec3 hitPosition;
    // The last measured distance from the hero to the target.
    float distance = 0.0f;
    // The cool-down; a kick is possible only while it is below 0.
    float kickTimer = 0.0f;
    // The conditions of the last checks.
    bool isAbleToKick = false;
    bool isGrounded = false;
    bool isEnoughStamina = false;
    bool isEnoughClose = false;
    // The hero's locomotion driver (among the parents) and the hero.
    engine::Ref<AnimationControllerType> animationController;
    engine::Ref<Game::Player> player;

    SuperKick() = default;
    SuperKick(const SuperKick&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // Finds the locomotion driver among the parents and the current player
    // (the player manager's, else the one among the parents).
    void onStart() override;
    // Every frame: KickConditions, EnableButton, KickProcessing, then the
    // stamina check without spending.
    void onUpdate() override;
    // Every physics step: GroundCheck, DistanceCheck, then the cool-down runs.
    void onPhysicsStep() override;
    // A collider in the trigger becomes the target when there is none.
    void onTriggerStay(engine::Collider& other) override;
    // The target leaving the trigger is forgotten.
    void onTriggerEnd(engine::Collider& other) override;

    // Called when the hero is switched or reset: no kick possible, no kick
    // state, the button hidden.
    void Reset();

    // The hero stands on the ground and is not swimming.
    void GroundCheck();
    // With a target: measures the distance; a target beyond MaxKickDistance
    // is forgotten.
    void DistanceCheck();
    // Whether the hero has staminaForKick stamina; with `spend`, takes it off.
    void StaminaProcessing(bool spend);
    // Forgets a target gone inactive, then decides isAbleToKick.
    void KickConditions();
    // The button shows exactly while a kick is possible.
    void EnableButton();
    // On a press of the kick button while a kick is possible: the kick
    // starts after the interstitial request of "gameplay_kick_button".
    void KickProcessing();
    // Cool-down, kick state, animation, the push scheduled, stamina taken.
    void KickStart();
    // The push and the damage, by the target's layer.
    void MainKickBehaviour();
    // Gives the body the kick's force (times the multiplier, and its mass
    // with IgnoreMass) at the kick object's position + (0, 1, 0), and a small
    // spin; ends the kick state.
    void Push(engine::Rigidbody& body, float multiplier);

private:
    // Forgets the target; the kick state ends with it.
    void ForgetTarget();
    void KickCharacter(engine::Rigidbody* body);
    void KickSmallDynamic(engine::Rigidbody* body);
    void KickBigDynamic(engine::Rigidbody* body);
    // The kick's damage to the victim: melee, by the hero, along his forward axis.
    void Damage(HitEntity& victim);
    // The kind of kick sound at the kick object, through the point-sound manager.
    void PlayKickSound(TypeOfSound sound);
};

}  // namespace Game
