#include "player/damage/WeaponNameList.hpp"

#include "foundation/profile/BrelmTypes.hpp"

// Stored texts may name the weapon model as a value type.
BRELM_REGISTER_TYPE(Game::WeaponNameList);
