#pragma once
#include <vector>

#include "player/damage/Faction.hpp"
#include "city/Relations.hpp"

namespace Game {

// The player's standing toward one faction: a float, unbounded, 0 neutral.
struct PlayerRelations {
    static constexpr float HostileRelationsTreshold = -10.0f;
    static constexpr float FriendlyRelationsTreshold = 10.0f;
    static constexpr float OneStarWeight = 2.0f;

    Faction NpcFaction = Faction::NoneFaction;
    float RelationValue = 0.0f;

    // Hostile at -10 or below, Friendly at 10 or above, Neutral between.
    Relations CurrentRelations() const;
    // Friendly writes 10, Neutral 0, Hostile -10; any other number is ignored.
    void SetCurrentRelations(Relations relations);
    void ChangeRelationValue(float delta) { RelationValue += delta; }
};

// The standing between two NPC factions, the same both ways.
struct NpcRelations {
    Faction FirstFaction = Faction::NoneFaction;
    Faction SecondFaction = Faction::NoneFaction;
    Relations TheirRelations = Relations::Neutral;
};

// The designer's default relation tables and the live ones the game plays
// with. Entries missing from a live table are added on first use, so a
// lookup never fails.
class RelationManager {
public:
    std::vector<PlayerRelations> m_DefaultPlayerRaltions;
    std::vector<PlayerRelations> m_PlayerRelationsListVariable;
    std::vector<NpcRelations> m_DefaultNPCRelations;
    std::vector<NpcRelations> m_NPCRelationsListVariable;

    // The live entry of the faction (first match); a missing one is appended with value 0.
    PlayerRelations& GetPlayerRelations(Faction faction);
    // The answer of the first live pair entry that names the two factions in
    // either order; a missing pair is appended as Neutral. Equal factions are
    // not special here.
    Relations GetNpcRelations(Faction first, Faction second);

    // The live tables become copies of the defaults.
    void LoadDefaultPlayerRelationValues();
    void LoadDefaultNPCRelationValues();
};

}  // namespace Game
