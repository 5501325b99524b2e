#pragma once
#include "engine/core/Ref.hpp"
#include "player/damage/HitEntity.hpp"

namespace engine {
class GameObject;
}

namespace Game {

// What stands in a vehicle's driver seat for the body that drives: a hit on
// the seat is carried to the subscribers of DamageEvent (the vehicle), and
// to the driver's own body when the seat is vulnerable.
//
// Here: the start with its driver and the carrying of hits. Seated NPC
// drivers and their reactions are still to come.
class DriverStatus : public HitEntity {
    ENGINE_TYPE(DriverStatus)

    // The body that drives; none before Init.
    engine::Ref<engine::GameObject> Driver;
    // Hits on the seat reach the driver's body too.
    bool Vulnerable = false;

    DriverStatus() = default;
    DriverStatus(const DriverStatus&) = default;

    // Starts the status for `driver`: alive, the driver's faction, the
    // seat's vulnerability.
    void Init(engine::GameObject& driver, bool vulnerable);

    // A hit on the seat: nothing while dead; DamageEvent carries the damage
    // and its owner; a vulnerable seat passes the hit on to the driver's body.
    void OnHit(DamageType damageType, HitEntity* owner, float damage, engine::Vec3 hitPos, engine::Vec3 hitVector,
               float defenceReduction) override;

    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
