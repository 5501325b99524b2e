/*
 * Finds the scene's single placing component and takes back its latest work. CtrlZ and
 * ClearLastLinks both treat the end of tmpArray as the last placed node, after removing entries
 * whose object is gone.
 */
#include "city/roads/authoring/TrafficPointClick.hpp"

#include "city/roads/Node.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::TrafficPointClick, "Game.TrafficPointClick", engine::Behaviour) {}

TrafficPointClick* TrafficPointClick::Instance() {
    if (!instance) instance = engine::Ref<TrafficPointClick>(engine::Engine::current().world().findFirst<TrafficPointClick>());
    if (!instance) engine::log::error("TrafficManagerBCKP/TrafficPointClick отсутствует на сцене");
    return instance.get();
}

void TrafficPointClick::CtrlZ() {
    std::erase_if(tmpArray, [](const engine::Ref<engine::GameObject>& o) { return !o; });
    if (tmpArray.empty()) return;
    // The reference is taken before pop_back, which destroys the Ref it was reached through.
    engine::GameObject& last = *tmpArray.back();
    tmpArray.pop_back();
    gameObject().world().destroyNow(last);
    if (tmpArray.empty()) return;
    engine::GameObject& now = *tmpArray.back();
    const engine::GameObject* parent = now.parent();
    if (!parent) return;
    // The parent's name decides the network; under any other parent both fields stay as they are.
    if (parent->name() == VehicleNodesName) CarsNode = engine::Ref<engine::GameObject>(now);
    if (parent->name() == PedestrianNodesName) PedestrainNode = engine::Ref<engine::GameObject>(now);
}

void TrafficPointClick::ClearLastLinks() {
    std::erase_if(tmpArray, [](const engine::Ref<engine::GameObject>& o) { return !o; });
    if (tmpArray.empty()) return;
    // Links that other nodes hold to this one remain.
    if (Node* node = tmpArray.back()->get<Node>()) node->NodeLinks.clear();
}

}  // namespace Game
