#pragma once
#include "engine/core/Ref.hpp"
#include "weapons/ammo/JointAmmoContainer.hpp"

namespace Game {

class Player;

// The reserve of an energy weapon: for the player it is the player's stamina.
class EnergyAmmoContainer : public JointAmmoContainer {
    ENGINE_TYPE(EnergyAmmoContainer)

    bool IsPlayer = false;
    // Whose stamina this is: the scene's default player, taken on wake when IsPlayer.
    engine::Ref<Game::Player> stamina;

    EnergyAmmoContainer() = default;
    EnergyAmmoContainer(const EnergyAmmoContainer&) = default;

    void onWake() override;
    // The stamina's current value, truncated, for the player; else the count.
    int GetAmmoCount() const override;
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
