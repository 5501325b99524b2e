/*
 * Registers the machine base type by name, with no methods listed.
 */
#include "minigames/frame/Gamble.hpp"

ENGINE_REGISTER_TYPE(Game::Gamble, "Game.Gamble", engine::Behaviour) {}
