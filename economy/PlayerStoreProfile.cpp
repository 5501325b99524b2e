#include "economy/PlayerStoreProfile.hpp"

#include "foundation/BaseProfile.hpp"

namespace Game {

void PlayerStoreProfile::ClearLoadout() { BaseProfile::ClearValue(loadoutSavingKey); }

}  // namespace Game
