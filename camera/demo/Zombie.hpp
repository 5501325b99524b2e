#pragma once
#include "camera/demo/EnemyAI.hpp"

namespace engine {
class Animator;
}

namespace Game::Character::Extras {

// The walking-dead enemy: an animator blends its gait by "Speed" (0 idle,
// 0.5 walk, 1 run), limping when it is injured (chosen at start with even odds).
class Zombie : public EnemyAI {
    ENGINE_TYPE(Zombie)

    engine::Ref<engine::Animator> animator;
    bool injured = false;

    Zombie() = default;
    Zombie(const Zombie&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // The enemy's start; then the animator (own or in children) without root motion, and the limp.
    void onStart() override;
    // The enemy's death, one more zombie on the score display, then the animator's "Die".
    void OnDie() override;
    // Smooths the speed toward the state's target and feeds the animator.
    void UpdateAnimState() override;

    // The walking speed at a gait speed: 2 x speed up to 0.5, then 0.5 + (speed - 0.5) x 7.
    static float AgentSpeedFor(float speed);
};

}  // namespace Game::Character::Extras
