/*
 * Registers Effect with the engine as a kind of Behaviour.
 */
#include "weapons/explosions/Effect.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::Effect, "Game.Effect", engine::Behaviour) {}

}  // namespace Game
