#pragma once
#include <tuple>

#include "city/Relations.hpp"
#include "engine/io/JsonFields.hpp"
#include "player/damage/Faction.hpp"

namespace Game {

// The player's standing toward one faction: a float, unbounded, 0 neutral.
struct PlayerRelations {
    static constexpr float HostileRelationsTreshold = -10.0f;
    static constexpr float FriendlyRelationsTreshold = 10.0f;
    // Police standing per wanted star.
    static constexpr float OneStarWeight = 2.0f;

    Faction NpcFaction = Faction::NoneFaction;
    float RelationValue = 0.0f;

    // Hostile at -10 or below, Friendly at 10 or above, Neutral between.
    Relations CurrentRelations() const;
    // Friendly writes 10, Neutral 0, Hostile -10; any other number is ignored.
    void SetCurrentRelations(Relations relations);
    void ChangeRelationValue(float delta) { RelationValue += delta; }

    static constexpr auto fields() {
        return std::tuple{ENGINE_FIELD(PlayerRelations, NpcFaction), ENGINE_FIELD(PlayerRelations, RelationValue)};
    }
};

// The standing between two NPC factions, the same both ways.
struct NpcRelations {
    Faction FirstFaction = Faction::NoneFaction;
    Faction SecondFaction = Faction::NoneFaction;
    Relations TheirRelations = Relations::Neutral;

    static constexpr auto fields() {
        return std::tuple{ENGINE_FIELD(NpcRelations, FirstFaction), ENGINE_FIELD(NpcRelations, SecondFaction),
                          ENGINE_FIELD(NpcRelations, TheirRelations)};
    }
};

// The wanted level (police stars) of a police standing: the whole part of
// -value / OneStarWeight; a standing of 0 or above is not wanted at all.
// -10 gives 5 stars, -3.5 gives 1; a NaN standing gives 0.
int WantedStars(float policeRelationValue);

}  // namespace Game
