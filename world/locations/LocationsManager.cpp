#include "world/locations/LocationsManager.hpp"

#include "camera/input/Controls.hpp"
#include "city/traffic/TrafficManager.hpp"
#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/SceneManager.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::LocationsManager, "Game.LocationsManager", engine::Behaviour) {}

void LocationsManager::remapReferences(const engine::CloneMap& map) {
    uiGame = map.map(uiGame);
    uiMain = map.map(uiMain);
}

void LocationsManager::onWake() {
    if (!instance.alive()) instance.set(*this);
}

void LocationsManager::PlayerDieEvent() {
    if (!playerIsInLocation) return;
    if (TrafficManager* traffic = TrafficManager::InstanceOrNull()) traffic->EnableTrafficSpawn(true);
    if (!currentLocationScene.empty()) engine::Engine::current().scenes().unload(currentLocationScene);
    currentLocationScene.clear();
    playerIsInLocation = false;
    if (engine::GameObject* main = uiMain.get()) main->setActive(true);
    Controls::SetControlsByType(ControlsType::Character);
}

}  // namespace Game
