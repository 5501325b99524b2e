#include "vehicles/CharacterSensor.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::CharacterSensor, "Game.CharacterSensor", engine::Behaviour) {}

}  // namespace Game
