#include "city/EntityManager.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "city/FactionsManager.hpp"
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
    const std::uint64_t key = engine::Ref<HitEntity>(const_cast<HitEntity*>(&entity)).key();
    return std::any_of(set.begin(), set.end(), [key](const engine::Ref<HitEntity>& r) { return r.key() == key; });
}

void add(std::vector<engine::Ref<HitEntity>>& set, HitEntity& entity) {
    if (!contains(set, entity)) set.emplace_back(&entity);
}

void remove(std::vector<engine::Ref<HitEntity>>& set, const HitEntity& entity) {
    const std::uint64_t key = engine::Ref<HitEntity>(const_cast<HitEntity*>(&entity)).key();
    std::erase_if(set, [key](const engine::Ref<HitEntity>& r) { return r.key() == key; });
}

}  // namespace

EntityManager& EntityManager::Instance() {
    Holder& h = holder();
    engine::Scene& persistent = engine::Engine::current().world().persistentScene();
    if (!h.manager || h.host.get() != &persistent) {
        h.manager.reset(new EntityManager());
        h.host = engine::Ref<engine::Scene>(&persistent);
    }
    return *h.manager;
}

void EntityManager::Register(HitEntity& enemy) {
    add(enemies_, enemy);
    remove(killed_, enemy);
}

void EntityManager::RegisterPlayer(HitEntity& player) { add(players_, player); }

void EntityManager::RegisterLivingRagdoll(HitEntity& ragdoll) { add(livingRagdolls_, ragdoll); }

void EntityManager::UnregisterRagdoll(HitEntity& ragdoll) { remove(livingRagdolls_, ragdoll); }

bool EntityManager::EntityWasKilled(const HitEntity& entity) const { return contains(killed_, entity); }

bool EntityManager::IsRegistered(const HitEntity& entity) const { return contains(enemies_, entity); }

bool EntityManager::OverallAlarm(HitEntity* disturber, HitEntity* victim, engine::Vec3 position, float range) {
    (void)victim, (void)position, (void)range;
    if (!disturber) return false;
    const float now = engine::Engine::current().time().now();
    const std::uint64_t key = engine::Ref<HitEntity>(disturber).key();
    AlarmCaller* caller = nullptr;
    for (AlarmCaller& c : overallCallers_)
        if (c.disturber.key() == key) caller = &c;
    if (!caller) {
        // Forget callers whose objects are gone before recording a new one.
        // A disturber's first alarm is raised at once (a time set 2 s back
        // would not do: now - 2 + 2 may round above now).
        std::erase_if(overallCallers_, [](const AlarmCaller& c) { return !c.disturber; });
        overallCallers_.push_back(AlarmCaller{engine::Ref<HitEntity>(disturber), now});
        return true;
    }
    if (now < caller->time + 2.0f) return false;
    caller->time = now;
    return true;
}

void EntityManager::OnDeath(HitEntity& enemy) {
    Player* player = PlayerInteractionsManager::CurrentPlayer();
    HitEntity* owner = enemy.LastHitOwner.get();
    const bool byPlayer = player && owner == player;
    if (byPlayer && FactionsManager::Instance().GetRelations(player->Faction, enemy.Faction) != Relations::Friendly) {
        const float reward = enemy.ExperienceForAKill;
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
    if (byPlayer) PlayerKillEvent.raise(&enemy);
    add(killed_, enemy);
    remove(enemies_, enemy);
}

HitEntity* EntityManager::Find(engine::Vec3 position, float radius, std::string_view ignoreTag) const {
    HitEntity* nearest = nullptr;
    float best = radius * radius;
    for (const engine::Ref<HitEntity>& ref : enemies_) {
        HitEntity* entity = ref.get();
        if (!entity || entity->Dead || contains(players_, *entity)) continue;
        if (entity->gameObject().tag() == ignoreTag) continue;
        const float d = (entity->transform().position() - position).sqrMagnitude();
        if (d <= best && (!nearest || d < best)) {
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
        if (!entity || contains(players_, *entity)) continue;
        if ((entity->transform().position() - position).sqrMagnitude() <= radius * radius)
            around.emplace_back(&entity->gameObject());
    }
    GlobalComponent::PoolManager* pools = engine::Engine::current().world().findFirst<GlobalComponent::PoolManager>();
    if (!pools) return 0;
    int returned = 0;
    for (const auto& object : around)
        if (pools->ReturnToPool(object)) ++returned;
    return returned;
}

}  // namespace Game
