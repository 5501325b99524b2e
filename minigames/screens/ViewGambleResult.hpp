#pragma once
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"
#include "minigames/frame/GambleState.hpp"

namespace Game {

// Shows the outcome of a play on a mini-game screen.
class ViewGambleResult : public engine::Behaviour {
    ENGINE_TYPE(ViewGambleResult)

    virtual void ShowResult(GambleState state) = 0;
};

}  // namespace Game
