#pragma once
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "weapons/AmmoTypes.hpp"

namespace Game {

class GameItemAmmo;

// The player's shared reserve of one kind of ammunition; every firearm of
// the player with that kind reloads from it. A child of the ammunition
// manager. The reserve is kept in the shop's money table of bought-item
// counts under the ammunition item's ID, so it survives between runs.
class JointAmmoContainer : public engine::Behaviour {
    ENGINE_TYPE(JointAmmoContainer)

    // The ammunition item of this reserve: its AmmoType is the container's
    // kind, its ID the storage key, its PerStackAmount one stack.
    engine::Ref<Game::GameItemAmmo> GameItemAmmo;
    int ammoCount = 0;

    JointAmmoContainer() = default;
    JointAmmoContainer(const JointAmmoContainer&) = default;

    int AmmoCount() const { return GetAmmoCount(); }
    void SetAmmoCount(int count) { ammoCount = count; }
    virtual int GetAmmoCount() const { return ammoCount; }

    // The item's kind; None without an item.
    AmmoTypes AmmoType() const;
    // One stack of the item; 0 without an item.
    int PerStackAmount() const;

    // Stores GetAmmoCount as the item's bought count (money table) and saves the shop's tables.
    void SaveAmmo();
    // Re-reads the reserve from the item's bought count (0 when absent); the
    // HUD's ammunition text is refreshed when the hero's firearm in hand
    // draws on this reserve.
    void UpdateAmmo();

    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
