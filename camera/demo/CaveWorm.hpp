#pragma once
#include "camera/demo/EnemyAI.hpp"
#include "engine/animation/AnimationClip.hpp"

namespace Game::Character::Extras {

// The burrowing enemy: four clips of the legacy clip player (own or in
// children) show its state; it crawls at its smoothed speed.
class CaveWorm : public EnemyAI {
    ENGINE_TYPE(CaveWorm)

    engine::ClipRef ClipIdle;
    engine::ClipRef ClipMove;
    engine::ClipRef ClipAttack;
    engine::ClipRef ClipDead;

    // The enemy's death, then one more worm on the score display.
    void OnDie() override;
    // Plays the state's clip and smooths the speed toward its target;
    // running keeps the current clip and speed.
    void UpdateAnimState() override;

private:
    void PlayClip(const engine::ClipRef& clip);
    bool deadClipPlayed = false;
};

}  // namespace Game::Character::Extras
