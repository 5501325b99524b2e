#pragma once
#include "camera/input/InputFilter.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class NavMeshAgent;
}  // namespace engine

namespace Game {
class HitEntity;
class Human;
}  // namespace Game

namespace Game::Character::Input {
class InputManager;
}  // namespace Game::Character::Input

namespace Game::Character::CharacterController {

class AnimationController;

// Walks a humanoid body along the navigation mesh for the click-to-move input
// presets: a waypoint input sets a destination or picks an enemy to attack,
// and under the RPG preset the move stick sets a destination 10 m ahead.
// Every frame the agent's steering becomes one input record for the body's
// locomotion driver, so the body moves as the player's does. It needs a
// navigation agent, an AnimationController and a Human on its own object.
//
// Without a path (arrived, or a goal off the mesh's reach after the agent
// stopped at the nearest reachable point) the body stands and looks ahead.
class AIController : public engine::Behaviour {
    ENGINE_TYPE(AIController)

    // Distance at which the body stops and attacks its enemy.
    float AttackDistance = 5.0f;
    // A new destination closer than this to the current one is ignored.
    float TargetChangeTolerance = 1.0f;
    // Height of the look point above the body.
    float TargetLookOffset = 1.4f;

    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<AnimationController> animController;
    // Current destination.
    engine::Vec3 targetPos;
    engine::Ref<Game::Character::Input::InputManager> inputManager;
    engine::Ref<Game::Human> human;
    // Smooths the walking direction: 10 samples, weight 1.
    Game::Character::Input::InputFilter velocityFilter;
    // The enemy picked by a waypoint click; none without one.
    engine::Ref<Game::HitEntity> enemyTarget;
    // The enemy is within AttackDistance.
    bool attackEnemy = false;
    // The destination came from the move stick.
    bool stickMove = false;

    AIController() = default;
    AIController(const AIController&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // Enables or disables the walker and its agent; the destination becomes
    // the body's position.
    void Activate(bool status);
    // A target farther than TargetChangeTolerance from the destination
    // becomes the destination of the walker and of the agent; then, without
    // an enemy and unless the stick set it, the ground marker (when there is
    // one) is projected at it in white.
    void SetTarget(engine::Vec3 target);
    // Adds (v.x, v.z) to the filter; the filtered value as a horizontal unit
    // vector, zero when shorter than 0.00001.
    engine::Vec3 SmoothVelocityVector(engine::Vec3 v);

    void onWake() override;
    // Reads the waypoint and stick inputs, follows or attacks the enemy,
    // turns the agent's steering into a move and hands the driver its record.
    void onUpdate() override;
};

}  // namespace Game::Character::CharacterController
