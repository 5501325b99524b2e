/*
 * Registers a marker without logic of its own; the collider classification tests for its presence.
 */
#include "camera/collision/TransparentCollision.hpp"

ENGINE_REGISTER_TYPE(Game::TransparentCollision, "Game.TransparentCollision", engine::Behaviour) {}
