#include "quests/QwestProfileList.hpp"

#include "foundation/BrelmTypes.hpp"

BRELM_REGISTER_TYPE(Game::QwestProfileList);
