#pragma once
#include "engine/core/Ref.hpp"
#include "player/damage/HitEntity.hpp"

namespace engine {
class GameObject;
}

namespace Game {

class DummyDriver;
class Player;

// What stands in a vehicle's driver seat for whoever drives it, the player
// or a seated NPC driver: it copies the driver's health and defence, shields
// the driver inside an armoured vehicle and sends the death to the right
// owner (the player's death in a vehicle, or the seated driver's death in
// the seat). A seated NPC driver takes the hits on this status itself; the
// player takes them on his own body.
class DriverStatus : public HitEntity {
    ENGINE_TYPE(DriverStatus)

    // The body that drives; none before Init.
    engine::Ref<engine::GameObject> Driver;
    // The seated NPC driver this status belongs to, or none.
    engine::Ref<Game::DummyDriver> dummyDriver;
    // The player this status stands for, or none.
    engine::Ref<Game::Player> playerScript;
    bool IsPlayer = false;
    // Only Instant damage reaches the driver (the player in transformer form excepted).
    bool InArmoredVehicle = false;

    DriverStatus() = default;
    DriverStatus(const DriverStatus&) = default;

    // Starts the status for `driver`: health set up and registered, alive,
    // armoured unless vulnerable. A DummyDriver on the driver object gives
    // its NPC template's health, defence and faction; a Player gives his.
    void Init(engine::GameObject& driver, bool vulnerable);

    // A hit on the seat. Inside an armoured vehicle anything but Instant
    // damage is ignored (unless the driver is the player in transformer
    // form); the player's attack is booked; the player takes the hit on his
    // own body, a seated NPC driver on this status.
    void OnHit(DamageType damageType, HitEntity* owner, float damage, engine::Vec3 hitPos, engine::Vec3 hitVector,
               float defenceReduction) override;

    // The death: the death step, then the player's death in the vehicle or
    // the seated driver's death in the seat, then back to the pool.
    void OnDie() override;

    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
