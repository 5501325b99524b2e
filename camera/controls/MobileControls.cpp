/*
 * Registers the component type under its scene name, with no methods.
 */
#include "camera/controls/MobileControls.hpp"

ENGINE_REGISTER_TYPE(Game::Character::Input::MobileControls, "Game.Character.Input.MobileControls", engine::Behaviour) {
}
