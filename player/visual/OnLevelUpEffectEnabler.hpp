#pragma once
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class GameObject;
}

namespace Game {
class LevelManager;
}

namespace Game::Character {

// Shows the level-up effect when the player gains a level on foot. The
// effect object deactivates itself when it has played (scene data).
class OnLevelUpEffectEnabler : public engine::Behaviour {
    ENGINE_TYPE(OnLevelUpEffectEnabler)

    engine::Ref<engine::GameObject> Effect;

    OnLevelUpEffectEnabler() = default;
    OnLevelUpEffectEnabler(const OnLevelUpEffectEnabler&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // The effect hidden; Activate listens to the level manager's level-ups.
    void onWake() override;
    void onDestroy() override;
    // The effect shown, unless the player is in a vehicle.
    void Activate();

private:
    engine::Ref<Game::LevelManager> levels;
};

}  // namespace Game::Character
