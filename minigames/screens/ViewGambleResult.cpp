/*
 * Registers the abstract result view under its name, with Behaviour as base.
 */
#include "minigames/screens/ViewGambleResult.hpp"

ENGINE_REGISTER_TYPE(Game::ViewGambleResult, "Game.ViewGambleResult", engine::Behaviour) {}
