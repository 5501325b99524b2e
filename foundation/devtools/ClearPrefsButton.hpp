#pragma once
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

// A developer button that wipes every stored entry: the whole profile, the
// settings and the counters of the game.
class ClearPrefsButton : public engine::Behaviour {
    ENGINE_TYPE(ClearPrefsButton)

    // Bound to the button's click.
    void Click();
};

}  // namespace Game
