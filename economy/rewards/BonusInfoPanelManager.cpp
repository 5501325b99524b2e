/*
 * Finds the scene's reward panel and empties its row container on request. ShowInfo does nothing
 * when no container is assigned.
 */
#include "economy/rewards/BonusInfoPanelManager.hpp"

#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"

ENGINE_REGISTER_TYPE(Game::BonusInfoPanelManager, "Game.BonusInfoPanelManager", engine::Behaviour) {}

namespace Game {

BonusInfoPanelManager* BonusInfoPanelManager::Instance() { return instance.getOrFind(); }

void BonusInfoPanelManager::ShowInfo(const std::map<std::string, std::shared_ptr<engine::Sprite>>&, bool) {
    if (!ContentContainer) return;
    engine::World& world = engine::Engine::current().world();
    engine::Transform& content = ContentContainer->transform();
    // Goes from the last child to the first, so removing one never shifts those still to be
    // visited; with no children the body does not run.
    for (std::size_t i = content.childCount(); i-- > 0;) world.destroy(content.child(i).gameObject());
}

void BonusInfoPanelManager::remapReferences(const engine::CloneMap& map) {
    InfoPrimitivePrefab = map.map(InfoPrimitivePrefab);
    GetBonusButton = map.map(GetBonusButton);
    ContentContainer = map.map(ContentContainer);
}

}  // namespace Game
