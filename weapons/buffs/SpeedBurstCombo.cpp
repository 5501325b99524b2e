/*
 * Scales the player's move, animation, air and climbing speeds by one common factor. The values
 * read at start are the base of each calculation and are what ClearStacksEffects restores.
 */
#include "weapons/buffs/SpeedBurstCombo.hpp"

#include "player/body/Player.hpp"
#include "player/locomotion/AnimationController.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::SpeedBurstCombo, "Game.SpeedBurstCombo", Game::ComboManager::BaseComboEffect) {}

void SpeedBurstCombo::onStart() {
    BaseComboEffect::onStart();
    if (const Game::Player* p = PlayerInteractionsManager::CurrentPlayer()) animationController = p->animController;
    // Without a player or an animation controller nothing is read, and the stack hooks then do
    // nothing either.
    if (const auto* a = animationController.get()) {
        originalSpeedMults = a->SpeedMults();
        originalAirSpeed = a->airSpeed;
        originalClimbeSpeed = a->ClimbingSpeed;
    }
}

void SpeedBurstCombo::AddStackEffect() {
    auto* a = animationController.get();
    if (!a) return;
    // Applied to the start's values, so stacks add up and do not compound: 10 % with 3 stacks
    // gives 1.3, not 1.1 cubed.
    const float factor = 1.0f + SpeedPercentPerStack * static_cast<float>(currStacks) / 100.0f;
    a->SetSpeedMults({originalSpeedMults.x * factor, originalSpeedMults.y * factor});
    a->airSpeed = originalAirSpeed * factor;
    a->ClimbingSpeed = originalClimbeSpeed * factor;
}

void SpeedBurstCombo::ClearStacksEffects() {
    auto* a = animationController.get();
    if (!a) return;
    // Writes the start's values whatever the speeds are now, so changes made by others in the
    // meantime are overwritten.
    a->SetSpeedMults(originalSpeedMults);
    a->airSpeed = originalAirSpeed;
    a->ClimbingSpeed = originalClimbeSpeed;
}

void SpeedBurstCombo::remapReferences(const engine::CloneMap& map) {
    BaseComboEffect::remapReferences(map);
    animationController = map.map(animationController);
}

}  // namespace Game
