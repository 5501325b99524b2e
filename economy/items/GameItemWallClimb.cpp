/*
 * Wall climbing is one flag on the current locomotion driver; both switches look the driver up
 * anew on each call and do nothing when there is no manager or driver.
 */
#include "economy/items/GameItemWallClimb.hpp"

#include "player/body/PlayerManager.hpp"
#include "player/locomotion/AnimationController.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::GameItemWallClimb, "Game.GameItemWallClimb", Game::GameItemAbility) {}

namespace {

Character::CharacterController::AnimationController* currentDriver() {
    const PlayerManager* manager = PlayerManager::Instance();
    return manager ? manager->AnimationController.get() : nullptr;
}

}  // namespace

void GameItemWallClimb::Enable() {
    if (Character::CharacterController::AnimationController* driver = currentDriver()) driver->EnableClimbWalls = true;
}

void GameItemWallClimb::Disable() {
    Character::CharacterController::AnimationController* driver = currentDriver();
    if (!driver) return;
    // The flag is cleared first, so the reset already runs with climbing forbidden.
    driver->EnableClimbWalls = false;
    driver->Reset();
}

}  // namespace Game
