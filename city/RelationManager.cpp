/*
 * Keeps two live relation tables, one for the player's standing with each faction and one for
 * pairs of NPC factions, and answers lookups from them. onEnable fills both from the default
 * tables; LoadPlayerRalationVariables later lays stored player values over a fresh copy of the
 * defaults. SavePlayerRelations writes the player table as two parallel lists, which the load
 * reads back by position. Lookups scan from the front and append what they miss, so even a read
 * can grow a live table.
 */
#include "city/RelationManager.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.hpp"

namespace Game {
namespace {

// Both ends count as known. A faction numbered above BossMafia would be skipped on load until the
// upper bound here moves with it.
bool IsKnownFaction(int value) {
    return value >= static_cast<int>(Faction::NoneFaction) && value <= static_cast<int>(Faction::BossMafia);
}

}  // namespace

RelationManager::RelationManager() : ignoredFactionsToSave{Faction::Police, Faction::Civilian} { EnsureLiveLists(); }

void RelationManager::EnsureLiveLists() {
    // The HasList test matters: emplace on a list that is already there would replace it with an
    // empty one and lose its entries.
    if (!m_PlayerRelationsListVariable.HasList()) m_PlayerRelationsListVariable.m_Details.items.emplace();
    if (!m_NPCRelationsListVariable.HasList()) m_NPCRelationsListVariable.m_Details.items.emplace();
}

PlayerRelations& RelationManager::GetPlayerRelations(Faction faction) {
    EnsureLiveLists();
    std::vector<PlayerRelations>& live = *m_PlayerRelationsListVariable.Details();
    for (PlayerRelations& r : live)
        if (r.NpcFaction == faction) return r;
    // The next lookup of this faction finds the new entry, so a value written through the returned
    // reference lasts until the table is reloaded.
    live.push_back(PlayerRelations{faction, 0.0f});
    return live.back();
}

PlayerRelations RelationManager::GetDefaultPlayerRelations(Faction faction) const {
    if (const std::vector<PlayerRelations>* defaults = m_DefaultPlayerRaltions.Details())
        for (const PlayerRelations& r : *defaults)
            if (r.NpcFaction == faction) return r;
    return PlayerRelations{faction, 0.0f};
}

Relations RelationManager::GetNpcRelations(Faction first, Faction second) {
    EnsureLiveLists();
    std::vector<NpcRelations>& live = *m_NPCRelationsListVariable.Details();
    // One entry serves both orders: a stored (Police, Civilian) also answers (Civilian, Police),
    // and no mirrored entry is added.
    for (const NpcRelations& r : live)
        if ((r.FirstFaction == first && r.SecondFaction == second) ||
            (r.FirstFaction == second && r.SecondFaction == first))
            return r.TheirRelations;
    live.push_back(NpcRelations{first, second, Relations::Neutral});
    return Relations::Neutral;
}

void RelationManager::LoadDefaultPlayerRelationValues() {
    EnsureLiveLists();
    std::vector<PlayerRelations>& live = *m_PlayerRelationsListVariable.Details();
    // Clearing first also drops entries that lookups had appended. Without a default list the
    // table stays empty, and factions then start at 0 on first use.
    live.clear();
    if (const std::vector<PlayerRelations>* defaults = m_DefaultPlayerRaltions.Details())
        live.insert(live.end(), defaults->begin(), defaults->end());
}

void RelationManager::LoadDefaultNPCRelationValues() {
    EnsureLiveLists();
    std::vector<NpcRelations>& live = *m_NPCRelationsListVariable.Details();
    live.clear();
    if (const std::vector<NpcRelations>* defaults = m_DefaultNPCRelations.Details())
        live.insert(live.end(), defaults->begin(), defaults->end());
}

void RelationManager::SavePlayerRelations(std::vector<int>& factions, std::vector<float>& values) const {
    const std::vector<PlayerRelations>* live = m_PlayerRelationsListVariable.Details();
    if (!live) return;
    // The two lists grow in step, so index i in one belongs to index i in the other. What the
    // caller's lists already hold stays in front.
    for (const PlayerRelations& r : *live) {
        if (std::find(ignoredFactionsToSave.begin(), ignoredFactionsToSave.end(), r.NpcFaction) !=
            ignoredFactionsToSave.end())
            continue;
        factions.push_back(static_cast<int>(r.NpcFaction));
        values.push_back(r.RelationValue);
    }
}

void RelationManager::LoadPlayerRalationVariables(const std::optional<std::vector<int>>& factions,
                                                  const std::optional<std::vector<float>>& values) {
    if (!factions || factions->empty()) return;
    LoadDefaultPlayerRelationValues();
    const std::size_t valueCount = values ? values->size() : 0;
    if (valueCount != factions->size())
        engine::log::warning("RelationManager: " + std::to_string(factions->size()) + " stored factions but " +
                             std::to_string(valueCount) + " stored relation values; only the complete pairs are read");
    // A missing value list counts as 0 values. With 3 factions and 2 values, pairs 0 and 1 are
    // read and the third faction keeps its default.
    const std::size_t n = std::min(factions->size(), valueCount);
    for (std::size_t i = 0; i < n; ++i) {
        const int stored = (*factions)[i];
        const float value = (*values)[i];
        if (!IsKnownFaction(stored)) {
            engine::log::warning("RelationManager: the stored faction " + std::to_string(stored) +
                                 " is unknown; its relation is skipped");
            continue;
        }
        const Faction faction = static_cast<Faction>(stored);
        // The ignore list applies on reading too, so a stored Police entry cannot replace the
        // default standing.
        if (std::find(ignoredFactionsToSave.begin(), ignoredFactionsToSave.end(), faction) !=
            ignoredFactionsToSave.end())
            continue;
        if (!std::isfinite(value)) {
            engine::log::warning("RelationManager: the stored relation to faction " + std::to_string(stored) +
                                 " is not a finite number; it keeps its default");
            continue;
        }
        // If a faction is stored twice, the later usable value wins, since both writes reach the
        // same entry.
        GetPlayerRelations(faction).RelationValue = value;
    }
}

void RelationManager::onEnable() {
    LoadDefaultPlayerRelationValues();
    LoadDefaultNPCRelationValues();
}

}  // namespace Game
