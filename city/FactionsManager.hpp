#pragma once
#include <memory>
#include <string_view>

#include "player/damage/Faction.hpp"
#include "city/RelationManager.hpp"
#include "city/Relations.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

// The scene's keeper of how the factions stand to one another and how the
// player stands to each. Here: the relation queries over the relation asset,
// and the stored form of the player's relations with its new-game reset.
class FactionsManager : public engine::Behaviour {
public:
    // The player's relations are two parallel stored arrays: the factions (as
    // integers) and the relation values (as floats).
    static constexpr std::string_view PlayerRelationsFactionsArrayName = "PlayerRelationsFactions";
    static constexpr std::string_view PlayerRelationsValuesArrayName = "PlayerRelationsValues";

    // The relation tables (a settings asset shared with the scene data).
    std::shared_ptr<RelationManager> m_RelationManager = std::make_shared<RelationManager>();

    // The manager of the scene, set when it wakes; throws engine::Error
    // "FactionsManager is not initialized" before.
    static FactionsManager& Instance();

    // How the entity's faction stands to the target's: Neutral when either is
    // NoneFaction, Friendly when they are equal, the player's standing when
    // either is Player, otherwise the NPC pair table.
    Relations GetRelations(Faction entityFaction, Faction targetFaction);
    // The player's standing toward the faction, by the thresholds -10 and 10.
    Relations GetPlayerRelations(Faction faction);
    // The NPC pair table's answer.
    Relations GetNPCRelations(Faction first, Faction second);

    // Clears both stored arrays (each count becomes 0 and its elements are deleted).
    static void ClearPlayerRelations();

    void onWake() override;

private:
    RelationManager& relations();

    static engine::Ref<FactionsManager> instance;
};

}  // namespace Game
