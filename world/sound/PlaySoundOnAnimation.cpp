/*
 * Hands a clip to the scene's PointSoundManager on entering an animator state. It passes
 * currentVolume itself because PlaySound applies no scaling; without a manager nothing plays.
 */
#include "world/sound/PlaySoundOnAnimation.hpp"

#include "engine/animation/Animator.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/scene/Transform.hpp"
#include "world/sound/PointSoundManager.hpp"

namespace Game {

void PlaySoundOnAnimation::onStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    if (PointSoundManager* sounds = PointSoundManager::Instance())
        sounds->PlaySound(sound, animator.transform().position(), sounds->currentVolume, nullptr);
}

ENGINE_STATE_MACHINE_BEHAVIOUR(Game::PlaySoundOnAnimation, "Game.PlaySoundOnAnimation");

}  // namespace Game
