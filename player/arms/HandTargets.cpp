/*
 * Registers the two left-hand grip components by name, with empty registration bodies.
 */
#include "player/arms/IKPointOnGun.hpp"
#include "player/arms/PreviewHandTarget.hpp"

ENGINE_REGISTER_TYPE(Game::IKPointOnGun, "Game.IKPointOnGun", engine::Behaviour) {}
ENGINE_REGISTER_TYPE(Game::PreviewHandTarget, "Game.PreviewHandTarget", engine::Behaviour) {}
