#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/event/Event.hpp"
#include "engine/math/Vec3.hpp"

namespace Game {

class BaseStatusNPC;
class HitEntity;
class Player;
class RagdollStatus;

// The registry of the damageable world: every registered entity, the player
// bodies, the entities that were killed and the ragdolls that may still get
// up. It spreads alarms from a disturbance to the NPCs around it, credits
// the player with experience for kills, raises the player-kill event,
// answers nearest-entity queries and clears NPCs and ragdolls around a
// point. A plain object made on first use; each engine host gets its own.
//
// Entities stay registered while their objects rest in a pool; every search
// skips the inactive ones. A death moves an entity to the killed set, its
// next registration (a pool take, a resurrection) back.
class EntityManager {
public:
    using PlayerKill = engine::Event<HitEntity*>;

    // Seconds between two alarms of the same disturber.
    static constexpr float CallOverallReloadTime = 2.0f;

    // The registry of the current engine host, made on first use (never fails).
    static EntityManager& Instance();

    // Raised with the victim when the player was the last hit owner of a death.
    PlayerKill PlayerKillEvent;

    // The current player (the player manager's), or nullptr.
    Game::Player* Player() const;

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
    // Alarms one NPC status: its OnStatusAlarm. Nothing when either is
    // missing or the victim is no NPC status.
    void SingleAlarm(HitEntity* disturber, HitEntity* victim);
    // The alarm a disturber raises around a position (hits, shots, swings):
    // at most one every 2 s per disturber, the first at once. The active
    // NPCs within `range` that the player can see are alarmed: cowards and
    // police always, the others when the victim is a friend of theirs. True
    // when it was raised, false without a disturber or within the 2 s.
    bool OverallAlarm(HitEntity* disturber, HitEntity* victim, engine::Vec3 position, float range);
    // The registered NPC statuses whose objects are active, not of the
    // player's faction, within `radius` of `position` and, when asked, on
    // the player's sight line; in registration order.
    std::vector<BaseStatusNPC*> FindAllClosestNPCs(engine::Vec3 position, float radius, bool onPlayerSignlineOnly) const;
    // The same into `out` (cleared first); allocates nothing once it has room.
    void FindAllClosestNPCs(engine::Vec3 position, float radius, bool onPlayerSignlineOnly,
                            std::vector<BaseStatusNPC*>& out) const;
    // The nearest registered entity on an active object strictly within
    // `radius` of `position` (the player bodies excluded) whose object is not
    // tagged `ignoreTag`; nullptr when there is none. Ties go to the earlier
    // registered.
    HitEntity* Find(engine::Vec3 position, float radius, std::string_view ignoreTag) const;
    // Gives every active NPC within `radius` of `position` back to its pool
    // and every vehicle whose status lies there; other entities stay. Then
    // the living ragdolls farther than `radius` end as dead. Returns how
    // many objects went back.
    int ReturnToPoolAllEnemiesAroundPoint(engine::Vec3 position, float radius);
    // Every living ragdoll on an active object farther than `radius` from
    // `point` ends as dead 0.2 s from now; the near ones are left alone.
    void ReturnAllLivingRagdollsAroundPoint(engine::Vec3 point, float radius);

    // A ragdoll that may get up joins the living ragdolls (once) while it lies.
    void RegisterLivingRagdoll(RagdollStatus& ragdoll);
    // It leaves them; nothing when it is not one.
    void UnregisterRagdoll(RagdollStatus& ragdoll);
    const std::vector<engine::Ref<RagdollStatus>>& livingRagdolls() const { return livingRagdolls_; }

    // The sets in insertion order (entries of freed entities read empty).
    const std::vector<engine::Ref<HitEntity>>& enemies() const { return enemies_; }
    const std::vector<engine::Ref<HitEntity>>& players() const { return players_; }
    const std::vector<engine::Ref<HitEntity>>& killedEntities() const { return killed_; }

private:
    // Disturbers remembered without allocating; more grow the list.
    static constexpr std::size_t AlarmCallerCapacity = 32;

    EntityManager();

    std::vector<engine::Ref<HitEntity>> enemies_;
    std::vector<engine::Ref<HitEntity>> players_;
    std::vector<engine::Ref<HitEntity>> killed_;
    std::vector<engine::Ref<RagdollStatus>> livingRagdolls_;
    // Each disturber that alarmed and the game time of its last alarm.
    struct AlarmCaller {
        engine::Ref<HitEntity> disturber;
        float time = 0.0f;
    };
    std::vector<AlarmCaller> overallCallers_;
    // The NPCs one alarm reaches, kept between alarms.
    std::vector<BaseStatusNPC*> alarmed_;
};

}  // namespace Game
