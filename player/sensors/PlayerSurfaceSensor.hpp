#pragma once
#include "engine/core/Ref.hpp"
#include "player/sensors/SurfaceSensor.hpp"

namespace Game {

class Player;
class UnderwaterEffect;

// The hero's surface sensor: the check of every surface sensor, plus the
// drowning check while the hero sits in a vehicle (on foot the player's own
// step does it) and the water height for the underwater screen effect.
class PlayerSurfaceSensor : public SurfaceSensor {
public:
    engine::Ref<Game::Player> player;
    // The underwater screen effect, found on wake.
    engine::Ref<Game::UnderwaterEffect> underwaterEffect;

    PlayerSurfaceSensor() = default;
    PlayerSurfaceSensor(const PlayerSurfaceSensor&) = default;
    // The player of a copied body is the copy's.
    void remapReferences(const engine::CloneMap& map) override;

    // The surface sensor's wake, then the underwater effect is found.
    void onWake() override;
    // One check, and OnResurrect becomes the death manager's resurrection
    // callback (replacing whatever was there).
    void Init() override;
    // The check; the drowning check of a player in a vehicle; the water
    // height to the underwater effect while over or in water.
    void onPhysicsStep() override;

    // The resurrection callback: nothing to do.
    void OnResurrect(float time);
};

}  // namespace Game
