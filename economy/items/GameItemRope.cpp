/*
 * Switches the rope, or its use in flight, on the current body's locomotion driver. Both
 * directions run through Switch, so Disable undoes exactly the flag that Enable set.
 */
#include "economy/items/GameItemRope.hpp"

#include "engine/scene/GameObject.hpp"
#include "player/body/PlayerManager.hpp"
#include "player/locomotion/AnimationController.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::GameItemRope, "Game.GameItemRope", Game::GameItemAbility) {}

void GameItemRope::Switch(bool on) {
    const PlayerManager* manager = PlayerManager::Instance();
    Character::CharacterController::AnimationController* driver =
        manager ? manager->AnimationController.get() : nullptr;
    if (UseInFly) {
        if (driver) driver->UseRopeWhileFlying = on;
        // The upgrade stops here, so taking it off leaves the plain rope and its button as they
        // were.
        return;
    }
    if (driver) driver->useRope = on;
    // Handled apart from the driver: the button changes even when no driver is found.
    if (engine::GameObject* button = ShotRopeButton.get()) button->setActive(on);
}

void GameItemRope::Enable() { Switch(true); }

void GameItemRope::Disable() { Switch(false); }

void GameItemRope::remapReferences(const engine::CloneMap& map) {
    GameItemAbility::remapReferences(map);
    ShotRopeButton = map.map(ShotRopeButton);
}

}  // namespace Game
