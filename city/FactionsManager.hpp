#pragma once
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "city/Relations.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/common/SceneInstance.hpp"
#include "foundation/update/SlowUpdateProc.hpp"
#include "player/damage/Faction.hpp"

namespace engine {
class GameObject;
}

namespace Game {

class HitEntity;
class RelationManager;

// The scene's keeper of how the factions stand to one another and how the
// player stands to each. It turns the player's attacks and kills into crimes
// against the police, lets the police standing recover once the player has
// kept quiet for a while, and stores the player's standings in the profile.
// The wanted level is WantedStars(GetPlayerRelationsValue(Police)).
//
// Crimes lower the police standing and the standing toward every faction the
// relation table marks Friendly with the police; so does the recovery raise them.
class FactionsManager : public engine::Behaviour {
public:
    // The player's relations are two parallel stored arrays: the factions (as
    // integers) and the relation values (as floats). Police and Civilian are never stored.
    static constexpr std::string_view PlayerRelationsFactionsArrayName = "PlayerRelationsFactions";
    static constexpr std::string_view PlayerRelationsValuesArrayName = "PlayerRelationsValues";
    // Seconds without a crime before the police standing starts to recover.
    static constexpr float PolliceAttentionTime = 20.0f;
    // Police standing regained per second of recovery.
    static constexpr float PoliceRelationWarmingValue = 0.5f;

    // The relation tables (a settings asset), set by the scene data before the
    // manager wakes. Without one the manager makes tables of its own when it
    // wakes, empty (every faction is then neutral to every other), and points
    // this at them.
    engine::Ref<RelationManager> m_RelationManager;
    // The humans the player has been charged for already; each leaves the list
    // when its object goes back to its pool.
    std::vector<engine::Ref<HitEntity>> victimsList;
    // Seconds of game time of the last crime; 0 at start.
    float lastCrimeTime = 0.0f;

    // The manager of the scene, set when it wakes; throws engine::Error
    // "FactionsManager is not initialized" before.
    static FactionsManager& Instance();
    // The manager of the scene, or nullptr before one wakes (no error).
    static FactionsManager* Find();

    // How the entity's faction stands to the target's: Neutral when either is
    // NoneFaction, Friendly when they are equal, the player's standing when
    // either is Player, otherwise the NPC pair table.
    Relations GetRelations(Faction entityFaction, Faction targetFaction);
    // The player's standing toward the faction, by the thresholds -10 and 10.
    Relations GetPlayerRelations(Faction faction);
    // The player's standing as a number; / 10 for the normalised form.
    float GetPlayerRelationsValue(Faction faction);
    float GetPlayerRelationNormalized(Faction faction);
    // The NPC pair table's answer.
    Relations GetNPCRelations(Faction first, Faction second);

    // Adds the amount to the player's standing toward the faction.
    void ChangePlayerRelations(Faction faction, float amount);
    // Sets the standing to 10 (Friendly), 0 (Neutral) or -10 (Hostile).
    void ChangePlayerRelations(Faction faction, Relations relations);
    // The standing goes back to the faction's default (0 without one).
    void SetDefaultPlayerRelations(Faction faction);
    // The same change for every faction that the live pair table marks
    // Friendly with the root (in table order; a faction listed twice changes twice).
    void ChangeFriendlyFactionsRelation(Faction rootFaction, float amount);
    void ChangeFriendlyFactionsRelation(Faction rootFaction, Relations relations);

    // A crime by the player: while the police standing is not Hostile it and
    // every police-friendly standing lose 1; in every case the recovery delay
    // restarts.
    void CommitedACrime();
    // The player attacked a human: a crime the first time per life of a
    // victim whose faction the pair table marks Friendly with the police.
    void PlayerAttackHuman(HitEntity* victim);
    // Police and every police-friendly faction back to Neutral.
    void ResetPoliceRelations();

    // Stores the player's standings (Police and Civilian excepted).
    void SavePlayerRelations();
    // Reads them back; with nothing stored the live standings stay as they are.
    void LoadPlayerRelations();
    // Clears both stored arrays (each count becomes 0 and its elements are deleted).
    static void ClearPlayerRelations();

    void onWake() override;
    void onPhysicsStep() override;
    void onDestroy() override;

private:
    RelationManager& relations();
    // Every second: the police standing recovers after the quiet time.
    void SlowUpdate();
    // A charged victim went back to its pool.
    void OnVictimReturned(engine::GameObject& victim);
    static float Now();

    std::optional<GlobalComponent::SlowUpdateProc> slowUpdateProc;
    // The tables used when the scene data sets none.
    std::shared_ptr<RelationManager> ownTables;
    static inline SceneInstance<FactionsManager> instance{"FactionsManager"};
};

}  // namespace Game
