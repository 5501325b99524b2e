#include "city/RelationManager.hpp"

namespace Game {

Relations PlayerRelations::CurrentRelations() const {
    if (RelationValue <= HostileRelationsTreshold) return Relations::Hostile;
    if (RelationValue >= FriendlyRelationsTreshold) return Relations::Friendly;
    return Relations::Neutral;
}

void PlayerRelations::SetCurrentRelations(Relations relations) {
    switch (relations) {
        case Relations::Friendly: RelationValue = FriendlyRelationsTreshold; break;
        case Relations::Neutral: RelationValue = 0.0f; break;
        case Relations::Hostile: RelationValue = HostileRelationsTreshold; break;
    }
}

PlayerRelations& RelationManager::GetPlayerRelations(Faction faction) {
    for (PlayerRelations& r : m_PlayerRelationsListVariable)
        if (r.NpcFaction == faction) return r;
    m_PlayerRelationsListVariable.push_back(PlayerRelations{faction, 0.0f});
    return m_PlayerRelationsListVariable.back();
}

Relations RelationManager::GetNpcRelations(Faction first, Faction second) {
    for (const NpcRelations& r : m_NPCRelationsListVariable)
        if ((r.FirstFaction == first && r.SecondFaction == second) ||
            (r.FirstFaction == second && r.SecondFaction == first))
            return r.TheirRelations;
    m_NPCRelationsListVariable.push_back(NpcRelations{first, second, Relations::Neutral});
    return Relations::Neutral;
}

void RelationManager::LoadDefaultPlayerRelationValues() {
    m_PlayerRelationsListVariable = m_DefaultPlayerRaltions;
}

void RelationManager::LoadDefaultNPCRelationValues() {
    m_NPCRelationsListVariable = m_DefaultNPCRelations;
}

}  // namespace Game
