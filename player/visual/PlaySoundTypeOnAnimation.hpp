#pragma once
#include "engine/animation/StateMachineBehaviour.hpp"
#include "world/sound/TypeOfSound.hpp"

namespace Game {

// On an animator state: plays a one-shot sound of its kind at the animated
// object when the state is entered (landings, mech steps).
class PlaySoundTypeOnAnimation : public engine::StateMachineBehaviour {
public:
    TypeOfSound soundType = TypeOfSound::None;

    void onStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
};

}  // namespace Game
