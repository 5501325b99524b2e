/*
 * Plays one sound of the configured type at the animated object's position when the animator
 * enters a state, or nothing when no sound manager exists.
 */
#include "player/visual/PlaySoundTypeOnAnimation.hpp"

#include "engine/animation/Animator.hpp"
#include "engine/scene/Transform.hpp"
#include "world/sound/PointSoundManager.hpp"

namespace Game {

void PlaySoundTypeOnAnimation::onStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    if (PointSoundManager* sounds = PointSoundManager::Instance())
        sounds->PlaySoundAtPoint(animator.transform().position(), soundType);
}

ENGINE_STATE_MACHINE_BEHAVIOUR(Game::PlaySoundTypeOnAnimation, "Game.PlaySoundTypeOnAnimation");

}  // namespace Game
