#pragma once
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

// The small level-up button: shown while the player has unspent upgrade points.
class LevelUpedButton : public engine::Behaviour {
    ENGINE_TYPE(LevelUpedButton)

    void Activator(int upgradePoints);

    void onWake() override;
    void onDestroy() override;
};

}  // namespace Game
