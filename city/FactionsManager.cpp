#include "city/FactionsManager.hpp"

#include "engine/core/Error.hpp"
#include "foundation/profile/BaseProfile.hpp"

namespace Game {

engine::Ref<FactionsManager> FactionsManager::instance;

FactionsManager& FactionsManager::Instance() {
    FactionsManager* live = instance.get();
    if (!live) throw engine::Error("FactionsManager is not initialized");
    return *live;
}

void FactionsManager::onWake() { instance = engine::Ref<FactionsManager>(this); }

RelationManager& FactionsManager::relations() {
    // Scene data may leave the asset out; an empty table answers Neutral throughout.
    if (!m_RelationManager) m_RelationManager = std::make_shared<RelationManager>();
    return *m_RelationManager;
}

Relations FactionsManager::GetRelations(Faction entityFaction, Faction targetFaction) {
    if (entityFaction == Faction::NoneFaction || targetFaction == Faction::NoneFaction) return Relations::Neutral;
    if (entityFaction == targetFaction) return Relations::Friendly;
    if (entityFaction == Faction::Player) return GetPlayerRelations(targetFaction);
    if (targetFaction == Faction::Player) return GetPlayerRelations(entityFaction);
    return GetNPCRelations(entityFaction, targetFaction);
}

Relations FactionsManager::GetPlayerRelations(Faction faction) {
    return relations().GetPlayerRelations(faction).CurrentRelations();
}

Relations FactionsManager::GetNPCRelations(Faction first, Faction second) {
    return relations().GetNpcRelations(first, second);
}

void FactionsManager::ClearPlayerRelations() {
    BaseProfile::ClearArray(PlayerRelationsFactionsArrayName);
    BaseProfile::ClearArray(PlayerRelationsValuesArrayName);
}

}  // namespace Game
