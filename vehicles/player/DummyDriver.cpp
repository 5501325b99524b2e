#include "vehicles/player/DummyDriver.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::DummyDriver, "Game.DummyDriver", engine::Behaviour) {}

}  // namespace Game
