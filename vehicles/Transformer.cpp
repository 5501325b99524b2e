#include "vehicles/Transformer.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::Transformer, "Game.Transformer", engine::Behaviour) {}

}  // namespace Game
