#pragma once
#include <optional>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/physics/ContactListener.hpp"
#include "foundation/pools/IInitable.hpp"
#include "foundation/update/SlowUpdateProc.hpp"
#include "player/damage/HitEntity.hpp"

namespace Game {

class BaseNPC;

// The damageable side of every walking NPC, on the NPC's root next to its
// BaseNPC. A hit with an attacker raises the alarm around the NPC; a hard
// knock by a moving body becomes collision damage; being moved faster than
// a walk (thrown, hit by a car) knocks it over; a death drops pickups and
// gives the NPC back to its pool.
class BaseStatusNPC : public HitEntity, public GlobalComponent::IInitable, public engine::ContactListener {
    ENGINE_TYPE(BaseStatusNPC)

    // Radius (m) of the alarm raised on every hit with an attacker.
    static constexpr float AlarmShoutRange = 20.0f;
    // Collision damage factor for a body on the big-dynamic layer.
    static constexpr float OnBigDynamicCollisionForceCounter = 3.0f;
    // Collision damage factor for a hit from behind.
    static constexpr float OnBackCollisionRelativeForceCouter = 2.0f;
    // Collision damage below this magnitude is ignored.
    static constexpr float OnCollisionKnockingTreshold = 10.0f;
    static constexpr float OnCollisionDamageCounter = 1.0f;
    // Horizontal speed (m/s) above which the NPC falls over.
    static constexpr float MinVelocityToFall = 8.0f;
    // Seconds after the NPC is enabled before the speed test applies.
    static constexpr float CheckSpeedTime = 2.0f;
    // Share of the player's maximum health that decides the drop table.
    static constexpr float MinPlayerHealthProcentForHealthPack = 0.25f;

    // The layer "BigDynamic"; -1 until the first NPC status wakes.
    static inline int bigDynamicLayerNumber = -1;

    // What a death drops, and where.
    enum class DropKind { HealthPack, BodyArmor, Money, Energy };
    struct Drop {
        DropKind kind = DropKind::Money;
        engine::Vec3 position;
    };

    // --- fields, in declared order ---------------------------------------------------
    engine::Ref<Game::BaseNPC> BaseNPC;
    // The same object carries the car-robot transformer.
    bool isTransformer = false;
    std::optional<GlobalComponent::SlowUpdateProc> slowUpdateProc;
    engine::Vec3 lastPosition;
    float checkSpeedTimer = 0.0f;

    BaseStatusNPC() = default;
    BaseStatusNPC(const BaseStatusNPC&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // Looks "BigDynamic" up once, makes the 1 s speed test, notes a
    // transformer and finds the BaseNPC of the same object.
    void onWake() override;
    // The speed test starts over: CheckSpeedTime of grace from here.
    void onEnable() override;
    void onPhysicsStep() override;

    // Pool take: health refilled, alive, registered. Pool return: nothing.
    void Init() override;
    void DeInit() override {}

    // A hit with an attacker first raises the alarm around the NPC (radius
    // AlarmShoutRange), then the damage.
    void OnHit(DamageType damageType, HitEntity* owner, float damage, engine::Vec3 hitPos, engine::Vec3 hitVector,
               float defenceReduction) override;
    // The registry's alarm reached this NPC: its root decides.
    void OnStatusAlarm(HitEntity* disturber);
    // A new contact: the approach speed along the contact normal, x3 for a
    // big dynamic body, x2 from behind, hurts from 10 on; the driver of a
    // hitting vehicle is the attacker.
    void onContactBegin(const engine::Contact& contact) override;
    // After collision damage, and when the NPC moves too fast (no contact
    // then). Nothing here; a humanoid falls into its ragdoll.
    virtual void OnCollisionSpecific(const engine::Contact* collision);
    // The death step, the pickups, and the NPC goes back to its pool.
    void OnDie() override;
    // Chooses the pickups of a death at this NPC's place by the player's
    // stats and health. The pickup service cannot make pickups yet, so the
    // choice is only returned.
    std::vector<Drop> DropPickup();
    // What a death drops given the two rolls in [0, 1], the player's stats
    // and health, and the game kind (see the rules beside the code).
    static std::vector<Drop> ChooseDrops(engine::Vec3 position, engine::Vec3 forward, engine::Vec3 right, float roll1,
                                         float roll2, float healthChance, float armorChance, bool playerHealthy,
                                         bool transformersGame, bool isTransformer);
    // The driver of the vehicle whose status sits on the colliding object;
    // nullptr when it is no vehicle or has no driver.
    static HitEntity* FindCollisionDriver(const engine::Contact& collision);

protected:
    // The speed test, once a second: the horizontal speed over the last
    // interval; past the grace time, faster than MinVelocityToFall knocks over.
    void VelocityCheck();
};

}  // namespace Game
