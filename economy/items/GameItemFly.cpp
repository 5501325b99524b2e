/*
 * Switches flight, or one of its two upgrades, on the current body's locomotion driver. Enable and
 * Disable share Switch, and Disable adds a reset of driver and player. The driver and player are
 * looked up on each call, so a change of body between calls is followed.
 */
#include "economy/items/GameItemFly.hpp"

#include "engine/scene/GameObject.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerManager.hpp"
#include "player/locomotion/AnimationController.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::GameItemFly, "Game.GameItemFly", Game::GameItemAbility) {}

namespace {

Character::CharacterController::AnimationController* currentDriver() {
    const PlayerManager* manager = PlayerManager::Instance();
    return manager ? manager->AnimationController.get() : nullptr;
}

Player* currentPlayer() {
    const PlayerManager* manager = PlayerManager::Instance();
    return manager ? manager->Player.get() : nullptr;
}

}  // namespace

void GameItemFly::Switch(bool on) {
    Character::CharacterController::AnimationController* driver = currentDriver();
    // Only one branch runs: with both upgrade flags set, the explosion one wins and the collision
    // status is left alone. Neither upgrade touches the fly button.
    if (ExplosionInvulnerInFly) {
        if (driver) driver->SetExplosionInvulStatus(on);
    } else if (CollisionInvulnerInFly) {
        if (driver) driver->SetCollisionInvulStatus(on);
    } else {
        if (driver) driver->UseSuperFly = on;
        // The button does not depend on the driver, so it is shown or hidden even when there is no
        // current body.
        if (engine::GameObject* button = FlyButton.get()) button->setActive(on);
    }
}

void GameItemFly::Enable() { Switch(true); }

void GameItemFly::Disable() {
    // The permission is withdrawn before the resets, so the driver is reset with the power already
    // off. The resets follow for an upgrade as well as for plain flight.
    Switch(false);
    if (Character::CharacterController::AnimationController* driver = currentDriver()) driver->Reset();
    // The hero's own move state must not stay on flight once the power is gone.
    if (Player* player = currentPlayer()) player->ResetMoveState();
}

void GameItemFly::remapReferences(const engine::CloneMap& map) {
    GameItemAbility::remapReferences(map);
    FlyButton = map.map(FlyButton);
}

}  // namespace Game
