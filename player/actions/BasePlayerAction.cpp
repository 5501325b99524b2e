/*
 * Registers the do-nothing action base with the engine as a Behaviour.
 */
#include "player/actions/BasePlayerAction.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::BasePlayerAction, "Game.BasePlayerAction", engine::Behaviour) {}

}  // namespace Game
