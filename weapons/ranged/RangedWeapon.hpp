#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/math/Ray.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/physics/QueryTypes.hpp"
#include "engine/routine/Routine.hpp"
#include "player/sensors/CastResult.hpp"
#include "weapons/Weapon.hpp"

namespace engine {
class Transform;
}

namespace Game {

class JointAmmoContainer;
class Player;

// The firearm: pistols, rifles, shotguns, laser guns, the minigun and the
// fire eyes, in the hero's hands, in NPCs' hands and on vehicles.
//
// It keeps a magazine and reloads from a reserve: the player's shared
// container of its ammunition kind, or a private counter for everybody else.
// A shot is a ray; an enemy hit goes out through InflictDamageEvent.
//
// States: ready; cooling down (within AttackDelay of the last shot);
// reloading (IsRecharging, for RechargeDelay seconds); empty. An empty
// magazine seen by the state query starts a reload; putting the weapon away
// ends a reload at once, with a full magazine.
class RangedWeapon : public Weapon {
    ENGINE_TYPE(RangedWeapon)

    static constexpr const char* MuzzleName = "Muzzle";

    Game::RangedWeaponType RangedWeaponType = Game::RangedWeaponType::None;
    // The model is shown only while the weapon is used.
    bool BigGun = false;
    ShotSFXType ShotSfx = ShotSFXType::None;
    // When set, each shot emits the shared bullet trace.
    engine::Ref<engine::GameObject> Tracer;
    std::shared_ptr<engine::AudioClip> RechargeSound;
    int ShotgunBulletsCount = 8;
    float RechargeDelay = 1.0f;
    // Half-angle of the scatter cone in degrees; 0 = no scatter.
    float ScatterAngle = 0.0f;
    float FireKickPower = 0.0f;
    // When false, reloads need no reserve.
    bool IsFiniteAmmo = true;
    float ShootAlarmRange = 10.0f;
    // Shot origin and scatter frame; the child "Muzzle" when not set.
    engine::Ref<engine::Transform> Muzzle;
    bool IgnoreMuzzleDirection = false;
    bool IsRecharging = false;
    // The player's shared reserve; none for others.
    engine::Ref<JointAmmoContainer> AmmoContainer;
    // Distance at which an NPC starts shooting with this weapon.
    float RangedFireDistanceNPC = 15.0f;
    int AmmoCartridgeCapacity = 1;
    // The private reserve, used when there is no container.
    int AmmoOutOfCartridgeCount = 0;
    int ammoInCartridgeCount = 0;
    // Above 0: each of the player's shots costs this much stamina.
    float EnergyCost = 0.0f;
    // Direction and end point of the last shot ray.
    engine::Vec3 LastHitDirectionVector;
    engine::Vec3 LastHitPosition;
    float LastGetStateTime = 0.0f;
    float rechargeStartTime = 0.0f;
    bool scatterCalculateFromMuzzle = false;
    float maxScatterRadius = 0.0f;

    AttackEvent AmmoChangedEvent;
    AttackEvent RechargeStartedEvent;
    AttackEvent RechargeSuccessfullEvent;
    AttackEvent AfterAttackEvent;

    RangedWeapon() = default;
    RangedWeapon(const RangedWeapon&) = default;

    void onStart() override;
    void Init() override;
    void DeInit() override;
    // A weapon put away in mid-reload comes back full.
    void onDisable() override;
    // Finishes a running reload once RechargeDelay has passed; big guns hide
    // their model after a second without being asked to shoot.
    void onUpdate() override;

    // The player's shot, cast by the scene's aiming service from the hold
    // point toward the point under the crosshair, with scatter (each pellet
    // of a shotgun); without the aiming service the attack is spent unshot.
    void Attack(HitEntity* owner) override;
    // A shot along a direction, with scatter (NPCs, vehicle guns), cast by
    // the aiming service from the muzzle or, without one, from the owner's
    // weapon hold point; without the service the attack is spent unshot.
    void Attack(HitEntity* owner, engine::Vec3 direction) override;
    // A shot at the victim's aim point; nothing without a victim.
    void Attack(HitEntity* owner, HitEntity* victim) override;

    virtual int AmmoInCartridgeCount() const;
    virtual void SetAmmoInCartridgeCount(int count) { ammoInCartridgeCount = count; }
    // Magazine + reserve.
    virtual int AmmoCount() const;
    // The magazine count; with finite ammunition followed by " / " and the reserve.
    virtual std::string AmmoCountText() const;
    // Only Shoot lets the shooting animation start.
    virtual RangedAttackState GetRangedAttackState();
    // Negative or 0 spends (one bullet, or EnergyCost stamina for the
    // player's energy weapon), positive adds to the reserve; then AmmoChangedEvent.
    virtual void ChangeAmmo(int amount);

    bool IsCartridgeEmpty() const { return AmmoInCartridgeCount() <= 0; }
    // The reserve: the container's count or the private counter.
    int ReserveCount() const;
    // The readiness gate and ammunition spend shared by every shot form:
    // false unless the state is Shoot; else one bullet is spent and
    // PerformAttackEvent raised.
    bool PrepareAttack();
    // Starts a reload when none runs, the magazine is not full and the
    // reserve has ammunition (or ammunition is unlimited).
    void CheckRecharge();
    // Starts a reload unconditionally.
    void RechargeCall();
    void RechargeStart();
    // Fills the magazine from the reserve at once.
    void RechargeFinish();
    // Empties the magazine into the reserve.
    void Discharge();
    // Reload progress: (now - start) / RechargeDelay.
    float GetRechargeStatus() const;
    engine::Vec3 ScatterVector() { return GetScatterVector(); }
    // Zero without scatter; otherwise up * rad * sin(phi) + right * rad * cos(phi)
    // of the muzzle (or owner) frame, rad = r^2 * maxScatterRadius (times the
    // player's ScatterBullets stat).
    engine::Vec3 GetScatterVector();
    void SetScatterCalculateFromMuzzle() { scatterCalculateFromMuzzle = true; }
    void PlayRechargeSound(engine::AudioSource* source) { PlaySound(source, RechargeSound); }
    // With a Tracer and the weapon manager, the shared bullet trace from the
    // muzzle along the direction.
    void MakeShootTrace(engine::Vec3 direction, float traceLength);
    // The alarm of the player's shot around the muzzle (ShootAlarmRange);
    // nothing for other owners or a range of 0.
    void OnShootAlarm(HitEntity* owner, HitEntity* victim);

    // The "Character" layer, looked up once for every ranged weapon.
    static engine::LayerMask CharacterLayerMask();

    void remapReferences(const engine::CloneMap& map) override;

protected:
    // Damage and hit sound for an enemy struck by the cast, then the trace and
    // the last ray of the shot along `direction`.
    void ReportShot(HitEntity* owner, const CastResult& cast, engine::Vec3 direction);
    // The ray of the friendly-fire test: for the player, from the main camera
    // through the crosshair's rest point (the camera's forward axis when no
    // aiming service shows a crosshair); for others, from the muzzle along
    // the owner's forward axis. False when there is no ray to test.
    bool LineOfFire(HitEntity& owner, engine::Ray& ray) const;
    Player* PlayerOwner() const;
    bool OwnerIsPlayer() const { return PlayerOwner() != nullptr; }
    // The line of fire strikes a friend of the owner within AttackDistance
    // on the "Character" layer. With humansOnly, only Human bodies count.
    bool FriendOnLineOfFire(bool humansOnly);
    // Starts the reload; the frame step finishes it RechargeDelay seconds later.
    void Recharge();
    // The default player's shared reserve is stored after each reload and
    // discharge of a weapon without energy cost.
    void StoreReserve();

    // The entity the last pellet struck (enemy or not), for the shot alarm.
    HitEntity* lastShotEntity = nullptr;

    static inline int charactetLayerNumber = -1;
    static inline engine::LayerMask characterLayerMask = engine::LayerMask::none();
};

}  // namespace Game
