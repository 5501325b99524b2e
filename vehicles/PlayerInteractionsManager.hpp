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
// Here: the instance, the current player (which the player manager holds),
// the in-vehicle flags, the last vehicle, the entering and leaving of it by
// the player's body, and the death in a vehicle. The choice of the nearest
// vehicle, the vehicle buttons, the walk's obstacles, the seat poses, the
// action triggers and the driving logic's hand-over are still to come.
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
    // Whether the player may start to enter or leave the last vehicle now:
    // there are a player and a vehicle, and the player is alive, not in a
    // vehicle animation's start and, when on foot, on the ground.
    bool IsAbleToInteractWithVehicle() const;
    // Enters the last vehicle when on foot, leaves it when in it: the body's
    // side (GetInOutVehicle) and the driver seat (ProceedDriverStatus).
    void InteractionWithVehicle();
    // The player died in the last vehicle: the death sequence marked as such
    // and started, the camera's Dead mode, and the body thrown out.
    void DieInCar();

private:
    static engine::Ref<PlayerInteractionsManager> instance;
};

}  // namespace Game
