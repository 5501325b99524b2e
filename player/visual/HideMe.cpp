/*
 * Polls the seated flag every frame and switches the listed models only when it changes, with
 * isHiden remembering the last state applied.
 */
#include "player/visual/HideMe.hpp"

#include "engine/scene/GameObject.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"

ENGINE_REGISTER_TYPE(Game::HideMe, "Game.HideMe", engine::Behaviour) {}

namespace Game {

void HideMe::remapReferences(const engine::CloneMap& map) {
    for (engine::Ref<engine::GameObject>& m : Models) m = map.map(m);
}

void HideMe::show(bool active) {
    for (const engine::Ref<engine::GameObject>& m : Models)
        if (engine::GameObject* model = m.get()) model->setActive(active);
}

void HideMe::onUpdate() {
    if (Models.empty()) return;
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    // A missing manager counts as not seated, so models hidden earlier are shown again.
    const bool seated = interactions && interactions->sitInVehicle;
    // Acting only on a change avoids calling setActive on each model every frame.
    if (!isHiden && seated) {
        show(false);
        isHiden = true;
    } else if (isHiden && !seated) {
        show(true);
        isHiden = false;
    }
}

}  // namespace Game
