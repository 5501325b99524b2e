#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/physics/ContactListener.hpp"
#include "foundation/pools/IInitable.hpp"
#include "foundation/update/SlowUpdateProc.hpp"
#include "player/abilities/IDraggable.hpp"
#include "player/body/AttackState.hpp"
#include "player/damage/HitEntity.hpp"
#include "player/damage/RangedWeaponType.hpp"
#include "weapons/core/WeaponKinds.hpp"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Game::Character::CharacterController {
class AnimationController;
}

namespace Game {

class RagdollWakeUper;
class Transformer;
class Weapon;

// The damageable body of a humanoid driven by the locomotion driver: the hero
// and every body switched in for him. On top of the damage core it swaps the
// standing body for a ragdoll (one that can get up again, or a corpse; the
// player's camera follows it), knocks the body down on hard collisions and at
// sudden speed, raises the alarm when hit, drowns it, plays its footsteps and
// splashes, swims it, leaves pickups when it dies and tells what weapon it
// holds.
//
// Standing -> ragdoll that can wake up (collision, speed, rope drag) ->
// standing again through the wake-up component; standing -> corpse ragdoll at
// death, removed after DestroyTime or kept. Pooled bodies pass Init when taken
// and DeInit when given back.
class Human : public HitEntity, public GlobalComponent::IInitable, public IDraggable, public engine::ContactListener {
    ENGINE_TYPE(Human)

    using AnimationController = Character::CharacterController::AnimationController;

    // Collision damage factor of a hit from behind.
    static constexpr float OnBackCollisionRelativeForceCouter = 2.0f;
    // Collision damage factor against big dynamic objects, for bodies that are not the player.
    static constexpr float OnBigDynamicCollisionForceCounter = 3.0f;
    static constexpr float OnCollisionDamageCounter = 1.0f;
    // Divisor of the ragdoll's launch speed.
    static constexpr float VelocityReduction = 5.0f;
    // Cap of the damage used for the ragdoll's launch speed.
    static constexpr float VelocityTreshold = 35.0f;
    // Radius of the alarm raised when the body is hit.
    static constexpr float AlarmShoutRange = 20.0f;
    // Horizontal speed (m/s) above which the body falls as a ragdoll.
    static constexpr float MinVelocityToFall = 22.0f;
    // Seconds after enabling during which the speed check is off.
    static constexpr float CheckSpeedTime = 2.0f;
    // Divisor of weak movement for the footstep pace.
    static constexpr float lowInputMultiplier = 4.0f;
    // Player health at or below which a dying body leaves a health pack.
    static constexpr int MinPlayerHealthToHealthPack = 50;

    // The layers "Character" and "BigDynamic"; -1 until the first body wakes.
    static inline int chatacterLayerNumber = -1;
    static inline int bigDynamicLayerNumber = -1;

    // --- scene data and state, in declared order ---------------------------------
    // Footsteps and splashes; taken from the body or added at set-up.
    engine::Ref<engine::AudioSource> AudioSource;
    // Played in turn; an empty list plays nothing.
    std::vector<std::shared_ptr<engine::AudioClip>> footsteps;
    bool IsSwiming = false;
    bool IsDrowning = false;
    std::vector<std::shared_ptr<engine::AudioClip>> SwimSplashes;
    // Height of the body relative to the water surface while swimming.
    float SwimOffset = -1.6f;
    // Speed of the pull towards the swimming height.
    float SwimLerpMult = 5.0f;
    // Drowning damage per second before the multiplier.
    float DamagePerDrow = 10.0f;
    engine::Ref<engine::ParticleSystem> WaterEffect;
    // The ragdoll template; the player manager makes the hero's ragdoll from it.
    engine::Ref<engine::GameObject> Ragdoll;
    // The wake-up component's template; without it the body never gets up from
    // a ragdoll by itself and collisions do not knock it down.
    engine::Ref<engine::GameObject> RagdollWakeUper;
    // Seconds a corpse ragdoll stays before it is removed; 0 keeps it.
    float DestroyTime = 0.0f;
    // Physics layer given to every part of a ragdoll.
    int LayerNumber = 12;
    engine::Ref<engine::GameObject> PickupPrefab;
    // The visible model (the child with an animator other than the body's own).
    engine::Ref<engine::GameObject> rootModel;
    bool IsTransformer = false;
    engine::Ref<Game::Transformer> Transformer;
    // Least collision damage that hurts and knocks the body down.
    float OnCollisionKnockingTreshold = 10.0f;
    // The active ragdoll, none while the body stands.
    engine::Ref<engine::GameObject> currentRagdoll;
    // Game time at which the current ragdoll is removed; 0 = none.
    float DestroyRagdollTime = 0.0f;
    engine::Ref<AnimationController> animController;
    float timeToClipEnd = 0.0f;
    int footstepIndex = 0;
    int SplashIndex = 0;
    engine::Vec3 lastPosition;
    // Launch velocity of the next ragdoll.
    engine::Vec3 velocityDamage;
    // Remaining grace time of the speed check.
    float checkSpeedTimer = 0.0f;
    AttackState attackState;
    // The damage-type-specific ragdoll template chosen for this death, none otherwise.
    engine::Ref<engine::GameObject> specificRagdoll;

    Human() = default;
    // A copy makes its own timer when it wakes.
    Human(const Human& other);
    void remapReferences(const engine::CloneMap& map) override;

    // --- properties ------------------------------------------------------------------
    bool Remote() const { return remote; }
    void SetRemote(bool value) { remote = value; }
    // Counted protections against knock-down: true adds a count, false takes
    // one away but never below 0; protected while the count is above 0.
    bool RDCollInvul() const { return rdCollInvulCount > 0; }
    void SetRDCollInvul(bool value);
    bool RDExpInvul() const { return rdExpInvulCount > 0; }
    void SetRDExpInvul(bool value);
    // True only when both protections hold; writing counts both.
    bool RDFullInvul() const { return RDCollInvul() && RDExpInvul(); }
    void SetRDFullInvul(bool value);
    int RDCollInvulCount() const { return rdCollInvulCount; }
    int RDExpInvulCount() const { return rdExpInvulCount; }

    // --- set-up and pool hooks ---------------------------------------------------------
    // The speed-check timer (1 s), the position, the two static layers, and a
    // pool of 2 wake-up components when the body has a template for them.
    void onWake() override;
    // The core set-up (always registering with the entity registry), the
    // model (the last child animator other than the body's own, unless set),
    // the driver, and the body's audio source (added when missing).
    void Initialization(bool setUpHealth, bool reg) override;
    // Only the driver.
    void InitializationWithoutHPAndAnimator();
    // Taken from a pool: full health, alive, no death listeners, registered.
    void Init() override;
    // Given back: the ragdoll goes.
    void DeInit() override;
    // Restarts the speed check's grace time.
    void onEnable() override;
    // The speed-check timer, the in-water flag from the driver's surface
    // sensor, and the removal of a ragdoll whose time has come.
    void onPhysicsStep() override;
    // The speed-check timer's call.
    void SlowUpdate();

    // The attack record of the weapon in the body's holder: the ranged kind
    // always; with `attack`, a firearm aims and may strike when it can shoot,
    // a melee weapon aims and strikes with its next swing (only aims while on
    // cooldown). Nothing without a weapon.
    const AttackState& UpdateAttackState(bool attack);
    // The weapon entry points: each forwards to the body's weapon holder
    // (nothing without one). Attack with the weapon in hand, at a target or
    // along a direction; Aim(true) aims, Aim(false) holds.
    void Attack();
    void Attack(HitEntity* target);
    void Attack(engine::Vec3 direction);
    void Aim(bool status);
    // Puts the first weapon of that archetype in hand (a firearm only with
    // rounds left); whether one was found. False without a holder.
    bool ChangeTypeOfWeapon(WeaponArchetype weapArchetype);
    // The archetype of the weapon in hand; Melee without a weapon holder or a weapon.
    WeaponArchetype GetWeaponType() const;
    // The ranged kind of the weapon in hand; None unless it is a firearm.
    Game::RangedWeaponType GetRangedWeaponType() const;
    // True unless the weapon in hand is a firearm with no rounds left (in the
    // magazine or the reserve).
    bool CheckWeaponAmmoExist() const;

    // --- ragdoll -----------------------------------------------------------------------
    // The swap for a ragdoll. A transformer body is swapped only for a final
    // death (canWakeUp false) and not in car form.
    void ReplaceOnRagdoll(bool canWakeUp, bool isDrowning);
    // The swap, then an impulse of forceVector on the ragdoll's hips; nothing
    // for a transformer body that could wake up.
    void ReplaceOnRagdoll(bool canWakeUp, engine::Vec3 forceVector, bool isDrowning);
    // The swap itself (see the source); `initRagdoll` gets the ragdoll, or
    // nullptr when there is no ragdoll to swap in.
    virtual void ReplaceOnRagdoll(bool canWakeUp, engine::GameObject*& initRagdoll, bool isDrowning);
    // Puts a wake-up component (the ragdoll's own, else one from the pool
    // under the hips) on a ragdoll that can get up, standing for this body
    // with its health, defence and faction; nothing without a wake-up template.
    void StartRagdollWakeUp(engine::GameObject& ragdoll);
    // The wake-up component of the lying ragdoll; nullptr when none lies.
    Game::RagdollWakeUper* CurrentWakeUper() const;
    // Asks the body's weapon controller, when it has one, to reload after getting up.
    virtual void CheckReloadOnWakeUp();
    // A damage-specific ragdoll goes back to its pool, a shared one is
    // deactivated; the body then has none.
    void ClearCurrentRagdoll();
    engine::GameObject* CurrentRagdoll() const;
    engine::GameObject* GetCurrentRagdoll() const;
    // The current ragdoll's hips ("mixamorig:Hips" under it, else under its
    // "Armature"); nullptr without a ragdoll.
    engine::Transform* GetRagdollHips() const;
    // The model's hips and "Armature", cached on first use.
    engine::Transform* GetHips();
    engine::Transform* GetMetarig();
    // The hips of a model: "Armature" then "mixamorig:Hips" below it.
    static engine::Transform* GetHipsTransform(const engine::GameObject* model);
    // A new model; the cached bones of the old one are forgotten.
    void SetRootModel(engine::GameObject* newRootModel);
    // The rope's pull on a standing body: a ragdoll that can wake up, pushed
    // toward the source.
    void Drag(const engine::RaycastHit& hit, engine::Rigidbody& source) override;
    // Poses the ragdoll object from the model: position, rotation and local
    // scale, the ragdoll layer and the launch velocity, then each child of
    // the ragdoll from the model's direct child of the same name.
    void CopyTransformRecurse(const engine::Transform& model, engine::GameObject& ragdoll);

    // --- damage and death ------------------------------------------------------------
    // The core's hit, then, for a hit with an owner, the alarm around the body
    // (AlarmShoutRange) raised by that owner.
    void OnHit(DamageType damageType, HitEntity* owner, float damage, engine::Vec3 hitPos, engine::Vec3 hitVector,
               float defenceReduction) override;
    // Unless dead: an anonymous Water hit of DamagePerDrow x the multiplier x
    // the frame time.
    void Drowning(float waterHight, float drowningDamageMult) override;
    // The core's death, then (unless the body lies in a pool's hierarchy) the
    // body's own death.
    void OnDie() override;
    // A corpse ragdoll unless one lies already, then the body goes back to its pool.
    virtual void OnDieSpecific();
    // What a dying body leaves: money a metre behind it, and a metre in front
    // a health pack while the player's health is at most
    // MinPlayerHealthToHealthPack, else the rounds of its firearm (nothing for
    // another weapon).
    virtual void DropPickup();

    // --- movement ----------------------------------------------------------------------
    // One physics step of footsteps or splashes, paced by the driver's move.
    virtual void Footsteps();
    // Pulls the body toward the swimming height below the water surface, and
    // puts the fists in hand.
    virtual void Swim();
    // Collision knock-down (bodies with a wake-up template, out of water).
    void onContactBegin(const engine::Contact& contact) override;
    // The driver of the vehicle whose status the other collider carries, else none.
    static HitEntity* FindCollisionDriver(const engine::GameObject* other);
    // A knock-down that can wake up, unless dead or collision-immune.
    virtual void OnCollisionSpecific(const engine::Contact& contact);
    // Once a second: a horizontal speed above MinVelocityToFall knocks the body down.
    virtual void VelocityCheck();
    // The body's rigid body, cached on first use.
    engine::Rigidbody* MainRigidbody();

protected:
    // Whether this body is the player's (the camera and the drop rules ask).
    bool IsPlayerBody() const;
    // The weapon in the body's holder; nullptr without a holder or a weapon.
    Game::Weapon* weaponInHand() const;
    // The timer's interval since its previous call (the step when called outside it).
    float speedCheckInterval() const;

private:
    bool remote = false;
    int rdCollInvulCount = 0;
    int rdExpInvulCount = 0;
    std::unique_ptr<GlobalComponent::SlowUpdateProc> slowUpdateProc;
    engine::Ref<engine::Rigidbody> mainRigidbody;
    engine::Ref<engine::Transform> metarig;
    engine::Ref<engine::Transform> hips;
};

}  // namespace Game
