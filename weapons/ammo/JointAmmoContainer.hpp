#pragma once
#include "engine/scene/Behaviour.hpp"
#include "weapons/AmmoTypes.hpp"

namespace Game {

// The player's shared reserve of one kind of ammunition; every firearm of
// the player with that kind reloads from it.
class JointAmmoContainer : public engine::Behaviour {
    ENGINE_TYPE(JointAmmoContainer)

    // The kind this container holds.
    AmmoTypes Type = AmmoTypes::None;
    int ammoCount = 0;

    JointAmmoContainer() = default;
    JointAmmoContainer(const JointAmmoContainer&) = default;

    int AmmoCount() const { return GetAmmoCount(); }
    void SetAmmoCount(int count) { ammoCount = count; }
    virtual int GetAmmoCount() const { return ammoCount; }
};

}  // namespace Game
