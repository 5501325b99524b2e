#include "vehicles/Transformer.hpp"

#include "engine/scene/GameObject.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::Transformer, "Game.Transformer", engine::Behaviour) {}

void Transformer::remapReferences(const engine::CloneMap& map) {
    robotModel = map.map(robotModel);
    transformationModel = map.map(transformationModel);
}

}  // namespace Game
