#pragma once
#include <optional>
#include <tuple>
#include <vector>

#include "city/PlayerRelations.hpp"
#include "city/Relations.hpp"
#include "city/RelationsLists.hpp"
#include "engine/io/JsonFields.hpp"
#include "engine/io/SettingsAsset.hpp"
#include "player/damage/Faction.hpp"

namespace Game {

// The settings asset of faction relations: the designer's default tables
// and the live ones the game plays with. Entries missing from a live table are
// added on first use, so a lookup never fails. The live tables are reloaded
// from the defaults when the asset is loaded, so every run starts from them.
class RelationManager : public engine::SettingsAsset {
public:
    PlayerRelationsList m_DefaultPlayerRaltions;
    PlayerRelationsList m_PlayerRelationsListVariable;
    NpcRelationsList m_DefaultNPCRelations;
    NpcRelationsList m_NPCRelationsListVariable;

    // Both live tables exist and are empty; Police and Civilian are never stored.
    RelationManager();

    // Factions whose standing is never stored.
    const std::vector<Faction>& IgnoredFactionToSave() const { return ignoredFactionsToSave; }

    int CountPlayerRelations() const { return m_PlayerRelationsListVariable.Count(); }
    int CountNPCRelations() const { return m_NPCRelationsListVariable.Count(); }
    // Live entries by position; engine::Error for an index outside [0, count).
    PlayerRelations& GetPlayerRelation(int index) { return m_PlayerRelationsListVariable.Item(index); }
    NpcRelations& GetNPCRelation(int index) { return m_NPCRelationsListVariable.Item(index); }

    // The live entry of the faction (first match); a missing one is appended
    // with value 0. The reference holds until the live list grows.
    PlayerRelations& GetPlayerRelations(Faction faction);
    // The default entry of the faction; a missing one reads as value 0 (and is
    // not added anywhere).
    PlayerRelations GetDefaultPlayerRelations(Faction faction) const;
    // The answer of the first live pair entry that names the two factions in
    // either order; a missing pair is appended as Neutral. Equal factions are
    // not special here.
    Relations GetNpcRelations(Faction first, Faction second);

    // The live table becomes a copy of the default one.
    void LoadDefaultPlayerRelationValues();
    void LoadDefaultNPCRelationValues();

    // Appends, in live order, the faction and value of every live standing
    // whose faction is stored.
    void SavePlayerRelations(std::vector<int>& factions, std::vector<float>& values) const;
    // With stored factions: reloads the live standings from the defaults, then
    // sets the value of each stored faction (entry created when missing),
    // skipping the factions never stored. Nothing happens without stored
    // factions. Stored pairs that cannot be used (an unknown faction, a value
    // that is not a finite number, a faction without a value) are skipped with
    // a warning.
    void LoadPlayerRalationVariables(const std::optional<std::vector<int>>& factions,
                                     const std::optional<std::vector<float>>& values);

    // Right after loading: the live tables restart from the defaults.
    void onEnable() override;

    static constexpr auto fields() {
        return std::tuple{ENGINE_FIELD(RelationManager, m_DefaultPlayerRaltions),
                          ENGINE_FIELD(RelationManager, m_PlayerRelationsListVariable),
                          ENGINE_FIELD(RelationManager, m_DefaultNPCRelations),
                          ENGINE_FIELD(RelationManager, m_NPCRelationsListVariable)};
    }

private:
    // The live lists are always present (an asset file may leave them out).
    void EnsureLiveLists();

    std::vector<Faction> ignoredFactionsToSave;
};

}  // namespace Game
