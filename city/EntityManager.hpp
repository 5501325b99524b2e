#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/event/Event.hpp"
#include "engine/math/Vec3.hpp"

namespace Game {

class HitEntity;

// The registry of the damageable world: every registered entity, the player
// bodies and the entities that were killed. It credits the player with
// experience for kills and raises the player-kill event. A plain object made
// on first use; each engine host gets its own.
//
// Here: registration, the death bookkeeping, the player-kill event, the
// nearest enemy to a point, the clearing of the enemies around one and the
// alarm's pace per disturber. The NPCs the alarm reaches and the filtered
// player query are still to come.
class EntityManager {
public:
    using PlayerKill = engine::Event<HitEntity*>;

    // The registry of the current engine host, made on first use (never fails).
    static EntityManager& Instance();

    // Raised with the victim when the player was the last hit owner of a death.
    PlayerKill PlayerKillEvent;

    // Adds the entity to the living set (once) and takes it out of the killed set.
    void Register(HitEntity& enemy);
    // Adds a player body to the set of players (once).
    void RegisterPlayer(HitEntity& player);
    // A death: experience for the player's kill of a faction it is not
    // friendly to, the player-kill event, then living set -> killed set.
    void OnDeath(HitEntity& enemy);
    // Whether the entity died and has not been registered again since.
    bool EntityWasKilled(const HitEntity& entity) const;
    // Whether the entity is in the living set.
    bool IsRegistered(const HitEntity& entity) const;
    // The alarm a disturber raises around a position (hits, shots, swings):
    // at most one every 2 s per disturber, the first at once. True when it
    // was raised, false without a disturber or within the 2 s. The NPCs in
    // range that it alarms come with the NPC statuses; today no entity reacts.
    bool OverallAlarm(HitEntity* disturber, HitEntity* victim, engine::Vec3 position, float range);
    // The nearest living registered entity within `radius` of `position`
    // (the player bodies excluded) whose object is not tagged `ignoreTag`;
    // nullptr when there is none. Ties go to the earlier registered.
    HitEntity* Find(engine::Vec3 position, float radius, std::string_view ignoreTag) const;
    // Gives every registered entity within `radius` of `position` back to its
    // pool (the player bodies excluded); returns how many went back.
    int ReturnToPoolAllEnemiesAroundPoint(engine::Vec3 position, float radius);

    // A ragdoll that may get up joins the living ragdolls (once) while it lies.
    void RegisterLivingRagdoll(HitEntity& ragdoll);
    // It leaves them; nothing when it is not one.
    void UnregisterRagdoll(HitEntity& ragdoll);
    const std::vector<engine::Ref<HitEntity>>& livingRagdolls() const { return livingRagdolls_; }

    // The sets in insertion order (entries of freed entities read empty).
    const std::vector<engine::Ref<HitEntity>>& enemies() const { return enemies_; }
    const std::vector<engine::Ref<HitEntity>>& players() const { return players_; }
    const std::vector<engine::Ref<HitEntity>>& killedEntities() const { return killed_; }

private:
    // Disturbers remembered without allocating; more grow the list.
    static constexpr std::size_t AlarmCallerCapacity = 32;

    EntityManager() { overallCallers_.reserve(AlarmCallerCapacity); }

    std::vector<engine::Ref<HitEntity>> enemies_;
    std::vector<engine::Ref<HitEntity>> players_;
    std::vector<engine::Ref<HitEntity>> killed_;
    std::vector<engine::Ref<HitEntity>> livingRagdolls_;
    // Each disturber that alarmed and the game time of its last alarm.
    struct AlarmCaller {
        engine::Ref<HitEntity> disturber;
        float time = 0.0f;
    };
    std::vector<AlarmCaller> overallCallers_;
};

}  // namespace Game
