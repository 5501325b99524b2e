#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/math/Quat.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/routine/RoutineScheduler.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/update/SlowUpdateProc.hpp"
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

// The hero's side of every vehicle: the get-in request and the walk's
// preparation per kind of vehicle, the get-in step that hands the vehicle to
// its driving logic and seats the hero's skeleton on the seat skeleton, the
// get-out, jump-out and death-in-vehicle sequences per kind, the instant
// entries and exits, the get-in and get-out buttons, the navigation
// obstacles of the walk and the teleport. Other subsystems ask it whether
// and what the hero drives.
//
// Chosen -> requested (GetIntoVehicle; the hero walks) -> entered
// (InteractionWithVehicle) -> seated (the tweak) -> leaving
// (GetOutFromVehicle, DieInCar, InstantExitVehicle, ResetGetInOutButtons).
class PlayerInteractionsManager : public engine::Behaviour {
public:
    // Seconds after leaving a vehicle before the buttons switch.
    static constexpr float waitingTimeForVehicleButtons = 5.0f;
    // Speeds (m/s) from which leaving becomes a jump-out.
    static constexpr float DropFromSpeedCar = 15.0f;
    static constexpr float DropFromSpeedMoto = 7.0f;
    static constexpr float DropFromSpeedFastMoto = 20.0f;
    static constexpr float distanceForDisableGetIn = 6.0f;
    static constexpr float JumpOutFromCarAnimationLenght = 1.05f;
    static constexpr float JumpOutFromMotoAnimationLenght = 0.2f;
    static constexpr float JumpOutFromHelicopterAnimationLenght = 2.7f;
    static constexpr float JumpOutFromAircraftAnimationLenght = 1.05f;
    static constexpr float GetInMotorcycleAnimationLength = 2.0f;
    // Seconds between two checks of the teleport for a hero still busy.
    static constexpr float TeleportWaitTime = 0.25f;
    static constexpr float TeleportReachDistance = 5.0f;

    // Per-second factor and per-frame fraction of the move onto the entry point.
    float MovePlayerToVehicleSpeed = 10.0f;
    float RotatePlayerToVehicleSpeed = 1.0f;
    // The hero is being moved onto the entry point.
    bool MovePlayerToVehicle = false;
    // The step of the current seating tweak, the time spent in it and its limit.
    float TweakingTic = 0.2f;
    float tweakTimer = 0.0f;
    float tweakTimeOut = 0.0f;
    // The current entry throws a live seated NPC driver out.
    bool forceEnter = false;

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
    // The vehicles the hero's sensor holds, without duplicates.
    std::vector<engine::Ref<DrivableVehicle>> nearestVehicles;
    // Shown by the sensor near a metro entrance.
    engine::Ref<engine::Button> GetInMetroButton;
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

    // Moves the hero to the position and rotation (identity without one):
    // out of a vehicle first, then, once he is neither getting in or out nor
    // a ragdoll, put there (inactive until he stays within 5 m of it). False
    // without a hero.
    bool TeleportPlayerToPosition(engine::Vec3 position, engine::Quat rotation);
    bool TeleportPlayerToPosition(engine::Vec3 position);
    bool TeleportPlayerToPosition(const engine::Transform& target);
    // Whether the player may start to enter or leave the last vehicle now:
    // there are a player and a vehicle that can be entered, and the player
    // is alive, not in a vehicle animation's start and, when on foot, on the
    // ground and not in the middle of a super kick.
    bool IsAbleToInteractWithVehicle() const;
    // The get-in button: the walk to the chosen vehicle prepared for its
    // kind (tanks and mechs are entered at once). Nothing unless the hero is
    // on foot on the ground, not kicking, and the vehicle can be entered.
    void GetIntoVehicle();
    // The get-in step: the vehicle's driving logic taken, the hero seated and
    // parented, the driver seat taken, a seated NPC driver let out (thrown
    // out when alive), the buttons switched. Nothing while in a vehicle or
    // while interactions are not allowed.
    void InteractionWithVehicle();
    // Leaves the vehicle the way its kind and speed ask (a step out, a
    // jump-out, a fall); `isRaggdol` for a fall or a death.
    void GetOutFromVehicle(bool isRaggdol);
    // The player died in the vehicle: the death handling, the Dead camera,
    // then out of the vehicle and the kind's fall. Only while in a vehicle.
    void DieInCar();
    // Entering and leaving without walking, animation or ads.
    void InstantEnterVehicle(DrivableVehicle& vehicle, bool isTransformer);
    DrivableVehicle* InstantExitVehicle(bool isTransformer);
    // The vehicle blew up under the hero.
    void ResetGetInOutButtons();
    bool IsPossibleGetOut() const;
    bool IsReplaceOnRagdollAfterAnimation() const;
    // A chosen vehicle exists and has a driving logic.
    bool IsDrivingAVehicle() const;
    // The driven vehicle's position; else the hips of the hero's ragdoll; else the hero's.
    engine::Vec3 GetPlayerPosition() const;
    // False while a massacre task runs or the hero's ranged weapon recharges.
    bool InteractionsAllowed() const;
    // The characterHips bone back under the hero's skeleton.
    void ResetCharacterHipsPlace();
    void StopTweakingSkeleton();

    // Adds a vehicle the sensor holds, once.
    void NewNearestVehicle(DrivableVehicle& vehicle);
    void ClearNearestVehicle();
    // Offers the vehicle to get into: a single enterable one within 6 m; of
    // several, the last in list order within 6 m, no farther than the first
    // one and enterable (vehicles 6 m away or more leave the list). Keeps
    // the current choice while the hero walks to a vehicle. Run every 0.1 s
    // while the hero is on foot.
    void ChooseNearestVehicle();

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
    void onEnable() override;
    void onPhysicsStep() override;
    void onUpdate() override;
    void onPostUpdate() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    // The walk's preparation for the vehicle's kind.
    void PrepareGetIn(DrivableVehicle& vehicle);
    // The exit for the vehicle's kind (not deep in water).
    void ExitByType(Game::Player& player, DrivableVehicle& vehicle, bool isRaggdol);
    // The common end of every way out of a vehicle.
    void EndOfExit(DrivableVehicle& vehicle);
    void PullTrigger(int trigger, DrivableVehicle& vehicle);
    void MoveOntoEntryPoint();
    void SeatingTweak();
    engine::Routine TeleportRoutine(engine::Vec3 position, engine::Quat rotation);
    engine::RoutineHandle m_TeleportCoroutine;
    void SlowUpdate();
    std::optional<GlobalComponent::SlowUpdateProc> slowUpdateProc;
    engine::Routine DelayedGetInButton();
    engine::Routine DelayedGetOutButton(bool vehicleOut);

    static engine::Ref<PlayerInteractionsManager> instance;
};

}  // namespace Game
