/*
 * Switches a transformer's robot and car models on and off around one inited period, which Init
 * opens and DeInit closes.
 */
#include "vehicles/Transformer.hpp"

#include "engine/scene/GameObject.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::Transformer, "Game.Transformer", engine::Behaviour) {}

void Transformer::remapReferences(const engine::CloneMap& map) {
    robotModel = map.map(robotModel);
    transformationModel = map.map(transformationModel);
}

void Transformer::Init(TransformerForm form) {
    // A repeated Init is ignored, its form included, until DeInit clears the flag.
    if (inited) return;
    if (engine::GameObject* robot = robotModel.get()) robot->setActive(true);
    currentForm = form;
    if (engine::GameObject* car = transformationModel.get()) car->setActive(false);
    inited = true;
}

// Leaves currentForm as it was.
void Transformer::DeInit() {
    stopAllRoutines();
    if (engine::GameObject* car = transformationModel.get()) car->setActive(false);
    transformating = false;
    inited = false;
}

}  // namespace Game
