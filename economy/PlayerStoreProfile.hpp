#pragma once
#include <string_view>

#include "economy/Loadout.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

// The store profile of the player's body: keeps the current loadout. Here:
// the stored loadout (load, save, new-game reset). The component's instance
// is still to come.
class PlayerStoreProfile : public engine::Behaviour {
public:
    static constexpr std::string_view loadoutSavingKey = "Loadout";

    // The loadout in use. It belongs to the engine host, not to a scene, so
    // it lives across scenes; a new host starts with a new loadout.
    static Loadout& CurrentLoadout();

    // Reads the loadout stored under "Loadout" into CurrentLoadout. With
    // nothing readable stored, warns "Cant find saved loadout. Creating new
    // one." and makes a new loadout.
    static void LoadLoadout();
    // Stores CurrentLoadout whole under "Loadout", a lent weapon's slot as it
    // was before the loan.
    static void SaveLoadout();
    // Deletes the stored loadout.
    static void ClearLoadout();
};

}  // namespace Game
