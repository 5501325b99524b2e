/*
 * Answers how two factions stand to each other, from the player's numeric standings or the NPC
 * pair table, and moves the player's standings as crimes happen and time passes. An attack on a
 * police-friendly victim becomes a crime, which lowers the police standing and those of its
 * friends and restarts a quiet period. A periodic update then raises them again until the police
 * standing is no longer negative. Waking must come first: it registers the manager, loads the
 * stored standings and starts the periodic update.
 */
#include "city/FactionsManager.hpp"

#include <algorithm>

#include "city/RelationManager.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Time.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "player/damage/HitEntity.hpp"

namespace Game {

FactionsManager& FactionsManager::Instance() { return instance.require(); }
FactionsManager* FactionsManager::Find() { return instance.get(); }

RelationManager& FactionsManager::relations() {
    // Tables set by the scene win. Otherwise one own set is made on first need and reused;
    // ownTables keeps it alive, since the handle assigned below is only a reference to it.
    if (RelationManager* tables = m_RelationManager.get()) return *tables;
    if (!ownTables) ownTables = std::make_shared<RelationManager>();
    m_RelationManager = engine::Ref<RelationManager>(ownTables.get());
    return *ownTables;
}

float FactionsManager::Now() { return engine::Engine::current().time().now(); }

// ---- queries --------------------------------------------------------------------

Relations FactionsManager::GetRelations(Faction entityFaction, Faction targetFaction) {
    // The order of these tests decides the overlaps: two NoneFaction sides are Neutral although
    // equal, and Player against Player is Friendly without a look at the standings.
    if (entityFaction == Faction::NoneFaction || targetFaction == Faction::NoneFaction) return Relations::Neutral;
    if (entityFaction == targetFaction) return Relations::Friendly;
    if (entityFaction == Faction::Player) return GetPlayerRelations(targetFaction);
    if (targetFaction == Faction::Player) return GetPlayerRelations(entityFaction);
    return GetNPCRelations(entityFaction, targetFaction);
}

Relations FactionsManager::GetPlayerRelations(Faction faction) {
    return relations().GetPlayerRelations(faction).CurrentRelations();
}

float FactionsManager::GetPlayerRelationsValue(Faction faction) {
    return relations().GetPlayerRelations(faction).RelationValue;
}

// Gives -1 at the Hostile threshold and 1 at the Friendly one, but is not clamped: a standing of
// -15 gives -1.5.
float FactionsManager::GetPlayerRelationNormalized(Faction faction) { return GetPlayerRelationsValue(faction) / 10.0f; }

Relations FactionsManager::GetNPCRelations(Faction first, Faction second) {
    return relations().GetNpcRelations(first, second);
}

// ---- changes ----------------------------------------------------------------------

void FactionsManager::ChangePlayerRelations(Faction faction, float amount) {
    relations().GetPlayerRelations(faction).ChangeRelationValue(amount);
}

void FactionsManager::ChangePlayerRelations(Faction faction, Relations state) {
    relations().GetPlayerRelations(faction).SetCurrentRelations(state);
}

void FactionsManager::SetDefaultPlayerRelations(Faction faction) {
    RelationManager& tables = relations();
    tables.GetPlayerRelations(faction).RelationValue = tables.GetDefaultPlayerRelations(faction).RelationValue;
}

namespace {

// Calls change(other) for every faction the live pair table marks Friendly
// with the root, in table order. The table is walked by index: a change only
// touches the player's standings, never the pair table.
template <class Change>
void forEachFriendOf(RelationManager& tables, Faction root, Change change) {
    for (int i = 0; i < tables.CountNPCRelations(); ++i) {
        const NpcRelations pair = tables.GetNPCRelation(i);
        // Pairs of a faction with itself are skipped, because callers change the root on their
        // own; a (Police, Police) entry would otherwise charge the police twice for one crime.
        if (pair.TheirRelations != Relations::Friendly || pair.FirstFaction == pair.SecondFaction) continue;
        Faction other;
        // The root may stand on either side of a pair, and the opposite side is the friend.
        if (pair.FirstFaction == root) other = pair.SecondFaction;
        else if (pair.SecondFaction == root) other = pair.FirstFaction;
        else continue;
        if (other != Faction::NoneFaction) change(other);
    }
}

}  // namespace

void FactionsManager::ChangeFriendlyFactionsRelation(Faction rootFaction, float amount) {
    forEachFriendOf(relations(), rootFaction, [&](Faction other) { ChangePlayerRelations(other, amount); });
}

void FactionsManager::ChangeFriendlyFactionsRelation(Faction rootFaction, Relations state) {
    forEachFriendOf(relations(), rootFaction, [&](Faction other) { ChangePlayerRelations(other, state); });
}

// ---- crimes -------------------------------------------------------------------------

void FactionsManager::CommitedACrime() {
    // Only the police standing is tested, so once it is Hostile the friends stop losing as well.
    // From 0, ten crimes lead to -10 (five stars) and the eleventh lowers nothing.
    if (GetPlayerRelations(Faction::Police) != Relations::Hostile) {
        ChangePlayerRelations(Faction::Police, -1.0f);
        ChangeFriendlyFactionsRelation(Faction::Police, -1.0f);
    }
    // Set even when nothing was lowered, so further crimes at the bottom still put off the
    // recovery.
    lastCrimeTime = Now();
}

void FactionsManager::PlayerAttackHuman(HitEntity* victim) {
    if (!victim) return;
    // Handles are compared and stored rather than pointers, so an entry can outlive its victim and
    // be recognised as dead later.
    const engine::Ref<HitEntity> handle(victim);
    if (std::find(victimsList.begin(), victimsList.end(), handle) != victimsList.end()) return;
    // Only attacks on the factions the pair table marks Friendly with the
    // police are crimes (the police themselves only with a (Police, Police) entry).
    if (relations().GetNpcRelations(victim->Faction, Faction::Police) != Relations::Friendly) return;
    // Victims that were destroyed without going through a pool are dropped here, which keeps the
    // list from growing with dead entries.
    std::erase_if(victimsList, [](const engine::Ref<HitEntity>& charged) { return !charged.alive(); });
    victimsList.push_back(handle);
    CommitedACrime();
    // The victim is charged once per life: it leaves the list when its object
    // goes back to its pool. A victim that is not pooled stays charged.
    try {
        // Either call may throw engine::Error. The crime is already counted by then, so a failure
        // costs only the later removal from the list.
        GlobalComponent::PoolManager::Instance().AddBeforeReturnEvent(
            *victim, GlobalComponent::PoolManager::PoolEvent(*this, &FactionsManager::OnVictimReturned));
    } catch (const engine::Error& e) {
        engine::log::warning(std::string("FactionsManager: ") + e.what() + "; " +
                                 std::string(victim->gameObject().name()) + " stays charged",
                             this);
    }
}

void FactionsManager::OnVictimReturned(engine::GameObject& victim) {
    // The pool reports the game object, not the entity, so entries are matched through their
    // object. Dead handles go first, as they have no object to ask.
    std::erase_if(victimsList, [&](const engine::Ref<HitEntity>& charged) {
        const HitEntity* entity = charged.get();
        return !entity || &entity->gameObject() == &victim;
    });
}

void FactionsManager::ResetPoliceRelations() {
    // Writes 0 whatever the value was, so a police-friendly faction that stood at 10 loses that
    // standing too.
    ChangePlayerRelations(Faction::Police, Relations::Neutral);
    ChangeFriendlyFactionsRelation(Faction::Police, Relations::Neutral);
}

void FactionsManager::SlowUpdate() {
    // The wait is strict: after a crime at 100 s the recovery starts only past 120 s. From -10 it
    // takes 20 updates of 0.5 to reach 0, where it stops; from -0.3 it ends at 0.2. Friends rise
    // by the same step whatever their own standing.
    if (Now() - lastCrimeTime > PolliceAttentionTime && GetPlayerRelationsValue(Faction::Police) < 0.0f) {
        ChangePlayerRelations(Faction::Police, PoliceRelationWarmingValue);
        ChangeFriendlyFactionsRelation(Faction::Police, PoliceRelationWarmingValue);
    }
}

// ---- storing --------------------------------------------------------------------------

void FactionsManager::SavePlayerRelations() {
    std::vector<int> factions;
    std::vector<float> values;
    // Fills both arrays in parallel: the value at an index belongs to the faction at the same
    // index, so they must be stored, loaded and cleared together.
    relations().SavePlayerRelations(factions, values);
    BaseProfile::StoreArray(factions, PlayerRelationsFactionsArrayName);
    BaseProfile::StoreArray(values, PlayerRelationsValuesArrayName);
}

void FactionsManager::LoadPlayerRelations() {
    // An array that is not stored arrives as an empty optional and is passed on as such, so the
    // tables can tell it from an array with no elements.
    const std::optional<std::vector<int>> factions = BaseProfile::ResolveArray<int>(PlayerRelationsFactionsArrayName);
    const std::optional<std::vector<float>> values = BaseProfile::ResolveArray<float>(PlayerRelationsValuesArrayName);
    relations().LoadPlayerRalationVariables(factions, values);
}

void FactionsManager::ClearPlayerRelations() {
    BaseProfile::ClearArray(PlayerRelationsFactionsArrayName);
    BaseProfile::ClearArray(PlayerRelationsValuesArrayName);
}

// ---- lifecycle ------------------------------------------------------------------------

void FactionsManager::onWake() {
    instance.set(*this);
    // Must be checked before the load below: relations() points the handle at the manager's own
    // tables, and the warning would then never appear.
    if (!m_RelationManager)
        engine::log::warning("FactionsManager: no relation tables are set; every faction starts neutral", this);
    // Physics steps drive this update, which runs at an interval of 1 s, so the warming value is
    // an amount per second.
    slowUpdateProc.emplace([this] { SlowUpdate(); }, 1.0f);
    // Loads before the reset, so stored standings of police-friendly factions are overwritten with
    // 0 as well; the other way round they would come back.
    LoadPlayerRelations();
    // The wanted level never survives a restart.
    ResetPoliceRelations();
}

void FactionsManager::onPhysicsStep() {
    // The updater exists only after waking; until then a step does nothing.
    if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

void FactionsManager::onDestroy() {
    // Clears the entry only if it is this manager's own, so destroying an older one does not
    // unregister its successor.
    if (instance.get() == this) instance.clear();
}

}  // namespace Game
