/*
 * Registers a component without state, whose mere presence on an object counts.
 */
#include "city/ragdoll/RagdollMark.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::RagdollMark, "Game.RagdollMark", engine::Component) {}

}  // namespace Game
