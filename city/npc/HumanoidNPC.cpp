/*
 * Registers HumanoidNPC under BaseNPC, adding no behaviour of its own.
 */
#include "city/npc/HumanoidNPC.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::HumanoidNPC, "Game.HumanoidNPC", Game::BaseNPC) {}

}  // namespace Game
