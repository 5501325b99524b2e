#pragma once
#include "engine/math/Vec2.hpp"
#include "weapons/buffs/BaseComboEffect.hpp"

namespace Game::Character::CharacterController {
class AnimationController;
}

namespace Game {

// The player moves, animates, flies and climbs faster: SpeedPercentPerStack
// % per stack over the values the animation controller had at start.
class SpeedBurstCombo : public ComboManager::BaseComboEffect {
    ENGINE_TYPE(SpeedBurstCombo)

    float SpeedPercentPerStack = 10.0f;
    engine::Ref<Game::Character::CharacterController::AnimationController> animationController;
    // Move and animation speed multipliers.
    engine::Vec2 originalSpeedMults;
    float originalAirSpeed = 0.0f;
    float originalClimbeSpeed = 0.0f;

    SpeedBurstCombo() = default;
    SpeedBurstCombo(const SpeedBurstCombo&) = default;

    void onStart() override;
    void AddStackEffect() override;
    void ClearStacksEffects() override;
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
