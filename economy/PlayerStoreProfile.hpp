#pragma once
#include <string_view>

#include "economy/Loadout.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

// The store profile of the player's body: keeps the current loadout. Here:
// the stored loadout's key and its new-game reset.
class PlayerStoreProfile : public engine::Behaviour {
public:
    static constexpr std::string_view loadoutSavingKey = "Loadout";

    // The loadout in use. It belongs to the engine host, not to a scene, so
    // it lives across scenes; a new host starts with a new loadout.
    static Loadout& CurrentLoadout();

    // Deletes the stored loadout.
    static void ClearLoadout();
};

}  // namespace Game
