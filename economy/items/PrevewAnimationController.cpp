/*
 * Registers the preview figure's pose player with the engine as a Behaviour.
 */
#include "economy/items/PrevewAnimationController.hpp"

#include "engine/animation/Animator.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::PrevewAnimationController, "Game.PrevewAnimationController", engine::Behaviour) {}

}  // namespace Game
