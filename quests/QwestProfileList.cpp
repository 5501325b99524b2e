/*
 * Registers the enum of stored quest keys with the BRELM types.
 */
#include "quests/QwestProfileList.hpp"

#include "foundation/profile/BrelmTypes.hpp"

BRELM_REGISTER_TYPE(Game::QwestProfileList);
