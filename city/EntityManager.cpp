/*
 * Keeps handles to damageable entities in living, player, killed and ragdoll lists, and answers
 * searches and alarms by walking them in insertion order. Registration puts an entity in the
 * living list; its death may pay experience, may raise the kill event and moves it to the killed
 * list, from which the next registration takes it back. An alarm filters the living list into a
 * reused buffer and tells the NPCs that should react, at a limited rate per disturber. Clearing an
 * area hands bodies to the pool and ends distant ragdolls through a delayed routine.
 */
#include "city/EntityManager.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "city/FactionsManager.hpp"
#include "city/npc/BaseStatusNPC.hpp"
#include "city/npc/SpecificNPCLinks.hpp"
#include "city/npc/BaseNPC.hpp"
#include "city/ragdoll/RagdollStatus.hpp"
#include "city/ragdoll/RagdollWakeUper.hpp"
#include "engine/routine/RoutineScheduler.hpp"
#include "player/body/PlayerManager.hpp"
#include "vehicles/VehicleStatus.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/math/Integers.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/time/Time.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/body/Player.hpp"
#include "player/damage/HitEntity.hpp"
#include "player/stats/LevelManager.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"

namespace Game {
namespace {

// The registry and the host it belongs to, known by a handle to that host's
// persistent scene: a new host gets a fresh registry.
struct Holder {
    std::unique_ptr<EntityManager> manager;
    engine::Ref<engine::Scene> host;
};

Holder& holder() {
    static Holder h;
    return h;
}

// Sets hold each entity once, compared by identity (a freed entity's entry
// keeps its identity and never matches a live one).
bool contains(const std::vector<engine::Ref<HitEntity>>& set, const HitEntity& entity) {
    // The handle takes a non-const pointer, hence the cast; only its key is read and the entity is
    // not changed.
    const std::uint64_t key = engine::Ref<HitEntity>(const_cast<HitEntity*>(&entity)).key();
    return std::any_of(set.begin(), set.end(), [key](const engine::Ref<HitEntity>& r) { return r.key() == key; });
}

void add(std::vector<engine::Ref<HitEntity>>& set, HitEntity& entity) {
    if (!contains(set, entity)) set.emplace_back(&entity);
}

// Erasing keeps the order of the remaining entries, which the tie rule of Find relies on. An
// entity that is not in the set changes nothing.
void remove(std::vector<engine::Ref<HitEntity>>& set, const HitEntity& entity) {
    const std::uint64_t key = engine::Ref<HitEntity>(const_cast<HitEntity*>(&entity)).key();
    std::erase_if(set, [key](const engine::Ref<HitEntity>& r) { return r.key() == key; });
}

// Compares squares to spare a square root, and the edge counts as inside: with radius 5, a squared
// distance of exactly 25 passes. False means either inactive or too far, so a caller that needs to
// tell the two apart must test activity itself.
bool activeWithin(const HitEntity& entity, engine::Vec3 point, float radius) {
    return entity.gameObject().activeInHierarchy() &&
           (entity.transform().position() - point).sqrMagnitude() <= radius * radius;
}

// Waits 0.2 s, then the ragdoll's wake-up component ends it as dead.
engine::Routine endRagdollAsDead(engine::Ref<RagdollStatus> ragdoll) {
    // The handle is a by-value parameter, so it lives in the coroutine's own frame across this
    // wait. The ragdoll may be freed in the meantime, which is why it is resolved only afterwards.
    co_await engine::WaitSeconds{0.2f};
    if (RagdollStatus* status = ragdoll.get())
        if (RagdollWakeUper* wakeUper = status->wakeUper.get()) wakeUper->DeInitRagdoll(true, true, false);
}

}  // namespace

EntityManager& EntityManager::Instance() {
    Holder& h = holder();
    engine::Scene& persistent = engine::Engine::current().world().persistentScene();
    // A handle to a destroyed scene reads empty, so a new host is recognised even if its scene
    // sits at the old address. Replacing the registry destroys the old one; a reference from
    // Instance() must not be kept across hosts.
    if (!h.manager || h.host.get() != &persistent) {
        // The constructor is private, so std::make_unique could not reach it.
        h.manager.reset(new EntityManager());
        h.host = engine::Ref<engine::Scene>(&persistent);
    }
    return *h.manager;
}

EntityManager::EntityManager() {
    overallCallers_.reserve(AlarmCallerCapacity);
    alarmed_.reserve(64);
}

Game::Player* EntityManager::Player() const { return PlayerInteractionsManager::CurrentPlayer(); }

void EntityManager::Register(HitEntity& enemy) {
    // Together with OnDeath this keeps an entity in at most one of the living and killed sets.
    // Registering twice changes nothing more.
    add(enemies_, enemy);
    remove(killed_, enemy);
}

void EntityManager::RegisterPlayer(HitEntity& player) { add(players_, player); }

void EntityManager::RegisterLivingRagdoll(RagdollStatus& ragdoll) {
    const std::uint64_t key = engine::Ref<RagdollStatus>(&ragdoll).key();
    for (const auto& r : livingRagdolls_)
        if (r.key() == key) return;
    livingRagdolls_.emplace_back(&ragdoll);
}

void EntityManager::UnregisterRagdoll(RagdollStatus& ragdoll) {
    const std::uint64_t key = engine::Ref<RagdollStatus>(&ragdoll).key();
    std::erase_if(livingRagdolls_, [key](const engine::Ref<RagdollStatus>& r) { return r.key() == key; });
}

bool EntityManager::EntityWasKilled(const HitEntity& entity) const { return contains(killed_, entity); }

bool EntityManager::IsRegistered(const HitEntity& entity) const { return contains(enemies_, entity); }

void EntityManager::SingleAlarm(HitEntity* disturber, HitEntity* victim) {
    if (!disturber || !victim) return;
    if (auto* npc = dynamic_cast<BaseStatusNPC*>(victim)) npc->OnStatusAlarm(disturber);
}

bool EntityManager::OverallAlarm(HitEntity* disturber, HitEntity* victim, engine::Vec3 position, float range) {
    if (!disturber) return false;
    const float now = engine::Engine::current().time().now();
    const std::uint64_t key = engine::Ref<HitEntity>(disturber).key();
    // Points into overallCallers_. The cleanup below runs only while this is still null, so it
    // cannot invalidate a record that was found.
    AlarmCaller* caller = nullptr;
    bool firstAlarm = false;
    for (AlarmCaller& c : overallCallers_)
        if (c.disturber.key() == key) caller = &c;
    if (!caller) {
        // Forget callers whose objects are gone before recording a new one.
        std::erase_if(overallCallers_, [](const AlarmCaller& c) { return !c.disturber; });
        // A disturber's first alarm is raised at once; its time is the
        // present (a time set the wait back would not do: now - 2 + 2 may
        // round above now and refuse it).
        caller = &overallCallers_.emplace_back(AlarmCaller{engine::Ref<HitEntity>(disturber), now});
        firstAlarm = true;
        // A pooled disturber is forgotten when it goes back (the player, not
        // pooled, stays recorded).
        if (GlobalComponent::PoolManager* pools = GlobalComponent::PoolManager::InstanceOrNull();
            pools && pools->PrefabOf(*disturber))
            pools->AddBeforeReturnEvent(*disturber, [this, key](engine::GameObject&) {
                std::erase_if(overallCallers_, [key](const AlarmCaller& c) { return c.disturber.key() == key; });
            });
    }
    // A refused alarm leaves the time alone, so repeated calls do not prolong the wait. Raised
    // first at 10.0, a disturber is refused at 11.5 and heard again at 12.0.
    if (!firstAlarm && now < caller->time + CallOverallReloadTime) return false;
    caller->time = now;

    // Copied out: an alarmed NPC may raise another alarm on its way.
    std::vector<BaseStatusNPC*> around;
    // Takes the member's buffer and leaves an empty one behind. An alarm raised from inside the
    // loop below then fills its own list instead of clearing the one being walked.
    around.swap(alarmed_);
    FindAllClosestNPCs(position, range, true, around);
    // Held as a handle because an alarmed NPC's reaction may free the victim. With no victim it
    // reads empty, and then only cowards and police are alarmed.
    const engine::Ref<HitEntity> victimRef(victim);
    for (BaseStatusNPC* npc : around) {
        if (npc == disturber) continue;
        const engine::Ref<BaseStatusNPC> alive(npc);
        const BaseNPC* root = npc->BaseNPC.get();
        const SpecificNPCLinks* links = root ? root->SpecificNpcLinks.get() : nullptr;
        if ((links && links->SmartActionType == ActionType::Coward) || npc->Faction == Faction::Police)
            npc->OnStatusAlarm(disturber);
        // Resolved anew for each NPC: the alarm just sent may have removed the victim or the NPC
        // itself, and both factions are read below. The victim is not told of its own trouble
        // here.
        HitEntity* hurt = victimRef.get();
        if (!alive || !hurt || npc == hurt) continue;
        if (FactionsManager::Instance().GetRelations(npc->Faction, hurt->Faction) == Relations::Friendly)
            npc->OnStatusAlarm(disturber);
    }
    around.clear();
    // Hands the larger buffer back for the next alarm; a nested alarm may already have left one
    // here that is at least as large.
    if (alarmed_.capacity() < around.capacity()) alarmed_.swap(around);
    // Read again: the record may have gone with a disturber given back meanwhile.
    for (AlarmCaller& c : overallCallers_)
        if (c.disturber.key() == key) c.time = now;
    return true;
}

std::vector<BaseStatusNPC*> EntityManager::FindAllClosestNPCs(engine::Vec3 position, float radius,
                                                              bool onPlayerSignlineOnly) const {
    std::vector<BaseStatusNPC*> found;
    FindAllClosestNPCs(position, radius, onPlayerSignlineOnly, found);
    return found;
}

void EntityManager::FindAllClosestNPCs(engine::Vec3 position, float radius, bool onPlayerSignlineOnly,
                                       std::vector<BaseStatusNPC*>& out) const {
    out.clear();
    // Looked up only when sight matters. If it is asked for and there is no player manager, no NPC
    // passes the test below and the result is empty.
    const PlayerManager* players = onPlayerSignlineOnly ? PlayerManager::Instance() : nullptr;
    for (const engine::Ref<HitEntity>& ref : enemies_) {
        // A freed entry resolves to null and the cast keeps it null, so the check below drops it
        // together with entities that are not NPCs.
        auto* npc = dynamic_cast<BaseStatusNPC*>(ref.get());
        if (!npc || npc->Faction == Faction::Player || !activeWithin(*npc, position, radius)) continue;
        if (onPlayerSignlineOnly && !(players && players->OnPlayerSignline(*npc, radius))) continue;
        out.push_back(npc);
    }
}

void EntityManager::OnDeath(HitEntity& enemy) {
    Game::Player* player = PlayerInteractionsManager::CurrentPlayer();
    HitEntity* owner = enemy.LastHitOwner.get();
    // Testing the player first keeps a death without a hit owner from matching a missing player,
    // as both would be null.
    const bool byPlayer = player && owner == player;
    // Killing a member of a friendly faction earns nothing, yet the kill event below is still
    // raised for it.
    if (byPlayer && FactionsManager::Instance().GetRelations(player->Faction, enemy.Faction) != Relations::Friendly) {
        const float reward = enemy.ExperienceForAKill;
        // Must come before the clamp, which would let a NaN through to the integer conversion.
        if (!std::isfinite(reward)) {
            engine::log::warning("EntityManager: " + std::string(enemy.gameObject().name()) +
                                     " has an experience reward that is not a finite number; no experience is given",
                                 &enemy);
        } else if (LevelManager* levels = LevelManager::Instance()) {
            // Truncated toward zero; rewards past the int range are held at its ends.
            levels->AddExperience(engine::toInt(std::clamp(reward, -2147483648.0f, 2147483520.0f)), true);
        } else {
            engine::log::warning("EntityManager: no LevelManager in the scene; the kill's experience is lost", &enemy);
        }
    }
    // Raised before the sets change, so a handler still finds a registered victim in the living
    // set and does not yet see this death in EntityWasKilled.
    if (byPlayer) PlayerKillEvent.raise(&enemy);
    add(killed_, enemy);
    remove(enemies_, enemy);
}

HitEntity* EntityManager::Find(engine::Vec3 position, float radius, std::string_view ignoreTag) const {
    HitEntity* nearest = nullptr;
    // Starts at the squared radius, so one comparison serves as both range limit and best so far.
    // With radius 5 and entities at 4, 3 and 3, it goes 25, 16, 9; the last is not below 9, so the
    // earlier one stays.
    float best = radius * radius;
    for (const engine::Ref<HitEntity>& ref : enemies_) {
        HitEntity* entity = ref.get();
        if (!entity || entity->Dead || !entity->gameObject().activeInHierarchy() || contains(players_, *entity))
            continue;
        if (entity->gameObject().tag() == ignoreTag) continue;
        const float d = (entity->transform().position() - position).sqrMagnitude();
        if (d < best) {
            best = d;
            nearest = entity;
        }
    }
    return nearest;
}

int EntityManager::ReturnToPoolAllEnemiesAroundPoint(engine::Vec3 position, float radius) {
    // Copied first: a body given back may leave the registry on its way.
    std::vector<engine::Ref<engine::GameObject>> around;
    for (const engine::Ref<HitEntity>& ref : enemies_) {
        HitEntity* entity = ref.get();
        if (!entity || !activeWithin(*entity, position, radius)) continue;
        if (auto* npc = dynamic_cast<BaseStatusNPC*>(entity)) {
            const BaseNPC* root = npc->BaseNPC.get();
            // The pool gets the NPC's root object when there is one, otherwise the object that
            // carries the status.
            around.emplace_back(root ? &root->gameObject() : &npc->gameObject());
        } else if (dynamic_cast<VehicleStatus*>(entity)) {
            // For a vehicle it is the parent of the status object that goes back; a status without
            // a parent is left where it is.
            if (engine::GameObject* vehicle = entity->gameObject().parent()) around.emplace_back(vehicle);
        }
    }
    // Counts only the objects the pool accepted. Without a pool manager the result is 0, but the
    // ragdolls are still handled.
    int returned = 0;
    if (GlobalComponent::PoolManager* pools = GlobalComponent::PoolManager::InstanceOrNull())
        for (const auto& object : around)
            if (pools->ReturnToPool(object)) ++returned;
    ReturnAllLivingRagdollsAroundPoint(position, radius);
    return returned;
}

void EntityManager::ReturnAllLivingRagdollsAroundPoint(engine::Vec3 point, float radius) {
    // Copied first: an ended ragdoll leaves the list.
    const std::vector<engine::Ref<RagdollStatus>> ragdolls = livingRagdolls_;
    for (const engine::Ref<RagdollStatus>& ref : ragdolls) {
        RagdollStatus* ragdoll = ref.get();
        // Skips the near ones. An inactive ragdoll also fails this range test, however close it
        // lies, so the next line has to sort those out. With radius 50, an active ragdoll at 30
        // stays and one at 80 is ended.
        if (!ragdoll || activeWithin(*ragdoll, point, radius)) continue;
        if (!ragdoll->gameObject().activeInHierarchy()) continue;
        ragdoll->startRoutine(endRagdollAsDead(ref));
    }
}

}  // namespace Game
