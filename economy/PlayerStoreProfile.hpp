#pragma once
#include <string_view>

#include "engine/scene/Behaviour.hpp"

namespace Game {

// The store profile of the player's body: keeps the current loadout. Here:
// the stored loadout's key and its new-game reset.
class PlayerStoreProfile : public engine::Behaviour {
public:
    static constexpr std::string_view loadoutSavingKey = "Loadout";

    // Deletes the stored loadout.
    static void ClearLoadout();
};

}  // namespace Game
