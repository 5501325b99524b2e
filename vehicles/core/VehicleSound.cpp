/*
 * Registers a component that carries sound clips and no behaviour.
 */
#include "vehicles/core/VehicleSound.hpp"

#include "engine/audio/AudioClip.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::VehicleSound, "Game.VehicleSound", engine::Behaviour) {}

}  // namespace Game
