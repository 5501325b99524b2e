#include "economy/PlayerStoreProfile.hpp"

#include "foundation/profile/BaseProfile.hpp"

namespace Game {

void PlayerStoreProfile::ClearLoadout() { BaseProfile::ClearValue(loadoutSavingKey); }

}  // namespace Game
