/*
 * Registers SubPanel, which adds no behaviour of its own to ControlPanel.
 */
#include "camera/panels/SubPanel.hpp"

ENGINE_REGISTER_TYPE(Game::SubPanel, "Game.SubPanel", Game::ControlPanel) {}
