#pragma once
#include <memory>

#include "engine/animation/StateMachineBehaviour.hpp"

namespace engine {
class AudioClip;
}

namespace Game {

// On an animator state: plays its clip once at the animated object, at the
// point sounds' current volume, when the state is entered.
class PlaySoundOnAnimation : public engine::StateMachineBehaviour {
public:
    std::shared_ptr<engine::AudioClip> sound;

    void onStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
};

}  // namespace Game
