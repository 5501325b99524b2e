#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/scene/Behaviour.hpp"
#include "vehicles/VehicleType.hpp"

namespace engine {
class Button;
class Image;
class Sprite;
class Transform;
}  // namespace engine

namespace Game {

class DrivableVehicle;
class Player;

// The player's side of vehicles: whether the hero is in or seated in a
// vehicle, and the current hero body for the code that asks here.
//
// Here: the instance, the current player (which the player manager holds),
// the in-vehicle flags, the last vehicle, the entering and leaving of it by
// the player's body, the death in a vehicle, the get-in and get-out buttons,
// the navigation obstacles of the walk to a vehicle and the seat pose of the
// hero's skeleton. The choice of the nearest vehicle, the get-in request and
// the per-type get-out sequences, the moves onto the entry point, the
// seating tweak of each frame and the driving logic's hand-over are still to come.
class PlayerInteractionsManager : public engine::Behaviour {
public:
    // Seconds after leaving a vehicle before the buttons switch.
    static constexpr float waitingTimeForVehicleButtons = 5.0f;

    // The get-in button's icon per kind of vehicle.
    struct SpritesForGetInButton {
        std::shared_ptr<engine::Sprite> Car;
        std::shared_ptr<engine::Sprite> Motorbike;
        std::shared_ptr<engine::Sprite> Bicycle;
        std::shared_ptr<engine::Sprite> Tank;
        std::shared_ptr<engine::Sprite> Copter;
        std::shared_ptr<engine::Sprite> Mech;
        std::shared_ptr<engine::Sprite> Boat;
        std::shared_ptr<engine::Sprite> Aircraft;
    };

    engine::Ref<engine::Button> GetInVehicleButton;
    SpritesForGetInButton GetInSprites;
    engine::Ref<engine::Button> GetOutVehicleButton;
    // The icon image on the get-in button.
    engine::Ref<engine::Image> m_EnterButtonIcon;
    // The root of the hero's own skeleton and its hips bone.
    engine::Ref<engine::Transform> skeletonOfCharacter;
    engine::Ref<engine::Transform> characterHips;
    // The root of the seat skeleton of the vehicle being entered and its hips bone.
    engine::Ref<engine::Transform> skeletonInVehicle;
    engine::Ref<engine::Transform> driverHips;
    // Vehicles that carve the navigation mesh for the hero's walk to a vehicle.
    std::vector<engine::Ref<DrivableVehicle>> vehiclesWithObstacles;
    // The hero has just left a vehicle: the next button switch waits.
    bool outFromCar = false;
    // The latest visibility asked of the get-in button.
    bool currentStateForGetInButton = false;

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
    // vehicle animation's start and, when on foot, on the ground and not in
    // the middle of a super kick.
    bool IsAbleToInteractWithVehicle() const;
    // Enters the last vehicle when on foot, leaves it when in it: the body's
    // side (GetInOutVehicle) and the driver seat (ProceedDriverStatus).
    void InteractionWithVehicle();
    // The player died in the last vehicle: the death sequence marked as such
    // and started, the camera's Dead mode, and the body thrown out.
    void DieInCar();

    // Asks the vehicle to carve the navigation mesh; a vehicle that made a
    // new obstacle is remembered for RemoveObstacles.
    void AddObstacle(DrivableVehicle& vehicle);
    // Removes the obstacle of every remembered vehicle and forgets them.
    void RemoveObstacles();
    // Shows or hides the get-in and get-out buttons: at once, or, when asked
    // to wait or just out of a vehicle, each after 5 s (the get-in button then
    // takes the latest asked state). Nothing for a transformer hero; a
    // missing button is a warning. The get-in icon follows the last vehicle's kind.
    void SwitchInOutVehicleButtons(bool vehicleIn, bool vehicleOut, bool wait);
    // The get-in button's icon for the kind; other kinds leave it.
    void SwitchSpriteOnGetInButton(VehicleType vehicleType);
    // Puts a bone of the hero under the seat bone's parent and moves it
    // toward the seat bone by tic (all the way and turned alike at tic >= 1).
    void MoveCharacterToSitPosition(engine::Transform& character, const engine::Transform& sample, float tic);
    // Turns a bone of the hero toward the seat bone by tic (alike at tic >=
    // 1), then each child toward the seat bone's child of the same name. Each
    // matched bone of a vehicle that is no two-wheeler marks the hero seated
    // and pulls the seated action trigger with the vehicle.
    void TweakingSkeleton(engine::Transform& character, const engine::Transform& sample, float tic);

    void onWake() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    engine::Routine DelayedGetInButton();
    engine::Routine DelayedGetOutButton(bool vehicleOut);

    static engine::Ref<PlayerInteractionsManager> instance;
};

}  // namespace Game
