/*
 * Registers the trigger marker as an engine type without adding logic.
 */
#include "camera/demo/CameraTrigger.hpp"

ENGINE_REGISTER_TYPE(Game::Character::Events::CameraTrigger, "Game.Character.Events.CameraTrigger", engine::Behaviour) {
}
