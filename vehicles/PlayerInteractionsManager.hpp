#pragma once
#include "engine/core/Ref.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

class DrivableVehicle;
class Player;

// The player's side of vehicles: whether the hero is in or seated in a
// vehicle, and the current hero body for the code that asks here.
//
// Here: the instance, the current player (which the player manager holds)
// and the in-vehicle flags.
class PlayerInteractionsManager : public engine::Behaviour {
public:
    // The player is in a vehicle, getting in and out included.
    bool inVehicle = false;
    // The player is seated in a vehicle.
    bool sitInVehicle = false;
    // The vehicle the player last entered or walks to.
    engine::Ref<DrivableVehicle> LastDrivableVehicle;

    // The manager found in the loaded scenes on first use and kept; nullptr
    // when there is none (outside the game scene).
    static PlayerInteractionsManager* Instance();

    // The current player body, as the player manager holds it; nullptr when
    // there is none.
    Game::Player* Player() const;

    // The current player through the instance; nullptr without an instance or a player.
    static Game::Player* CurrentPlayer();

    // Puts the current player at the position with the identity orientation
    // (its rigid body too); nothing without a player.
    void TeleportPlayerToPosition(engine::Vec3 position);

private:
    static engine::Ref<PlayerInteractionsManager> instance;
};

}  // namespace Game
