/*
 * Runs the firearm's cycle of readiness, spending, shot rays and reload. The Attack forms pass
 * through PrepareAttack, which asks GetRangedAttackState and pays through ChangeAmmo; the aiming
 * service then casts the rays, ReportShot handles each result, and AfterAttackEvent and the alarm
 * close the shot. The state query starts a reload on an empty magazine and onUpdate ends it by the
 * clock. The query, the count and the spend are virtual, so a derived weapon can replace its
 * ammunition rules without touching the attack code.
 */
#include "weapons/ranged/RangedWeapon.hpp"

#include <cmath>
#include <string>
#include <utility>

#include "city/EntityManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Random.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/Camera.hpp"
#include "engine/routine/RoutineScheduler.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/Transform.hpp"
#include "player/aiming/TargetManager.hpp"
#include "player/body/Human.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerManager.hpp"
#include "player/damage/HitEntity.hpp"
#include "player/stats/StatsList.hpp"
#include "weapons/ammo/AmmoManager.hpp"
#include "weapons/ammo/JointAmmoContainer.hpp"
#include "weapons/core/Friendliness.hpp"
#include "weapons/holder/WeaponManager.hpp"

namespace Game {

using Character::CharacterController::TargetManager;

ENGINE_REGISTER_TYPE(Game::RangedWeapon, "Game.RangedWeapon", Game::Weapon) {}

engine::LayerMask RangedWeapon::CharacterLayerMask() {
    // The value -1 means the layer is not known yet. A negative lookup result gives an empty mask,
    // with which the friendly-fire ray has nothing to strike.
    if (charactetLayerNumber == -1) {
        charactetLayerNumber = engine::Engine::current().settings().layerFromName("Character");
        characterLayerMask =
            charactetLayerNumber >= 0 ? engine::LayerMask::only(charactetLayerNumber) : engine::LayerMask::none();
    }
    return characterLayerMask;
}

Player* RangedWeapon::PlayerOwner() const { return dynamic_cast<Player*>(weaponOwner.get()); }

void RangedWeapon::onStart() {
    Weapon::onStart();
    // The cone's radius at distance 1, because the scatter is added to a direction: 45 degrees
    // give 1, and 5 degrees about 0.087. It is computed once here, so a later change of
    // ScatterAngle does not reach it.
    maxScatterRadius = std::tan(ScatterAngle * engine::kDeg2Rad);
    if (DebugLog) engine::log::info("maxScatterRadius " + std::to_string(maxScatterRadius));
    if (!Muzzle) {
        if (engine::GameObject* child = gameObject().findChild(MuzzleName))
            Muzzle = engine::Ref<engine::Transform>(&child->transform());
        else engine::log::error("Can't find Muzzle", this);
    }
    Archetype = WeaponArchetype::Ranged;
    // The weapon's own object stands in when no model parts are listed; onUpdate leaves that
    // object alone.
    if (WeaponObjects.empty()) WeaponObjects.emplace_back(&gameObject());
}

void RangedWeapon::Init() {
    Weapon::Init();
    CharacterLayerMask();
    // The player's reserve is the ammunition manager's container of the kind.
    if (OwnerIsPlayer())
        if (AmmoManager* m = AmmoManager::Instance())
            AmmoContainer = engine::Ref<JointAmmoContainer>(m->GetContainer(AmmoType));
    // An empty magazine is filled at once, without waiting for RechargeDelay.
    if (AmmoInCartridgeCount() <= 0) RechargeFinish();
}

// Drops the listeners of these two events, so whoever takes the weapon next must subscribe again.
// Without an energy cost, the emptied magazine makes the next Init refill it from the reserve.
void RangedWeapon::DeInit() {
    AmmoChangedEvent.clear();
    RechargeStartedEvent.clear();
    Discharge();
}

void RangedWeapon::onDisable() {
    // A reload is finished by onUpdate, which does not run while disabled, so it is completed here
    // instead of being left hanging.
    if (IsRecharging) RechargeFinish();
}

void RangedWeapon::onUpdate() {
    if (IsRecharging && Now() - rechargeStartTime >= RechargeDelay) RechargeFinish();
    // During a reload the parts stay as RechargeStart set them, that is, visible.
    if (!BigGun || IsRecharging) return;
    const bool show = Now() - LastGetStateTime <= 1.0f;
    // The weapon's own object is skipped: deactivating it would stop the very update that has to
    // show the model again.
    for (const engine::Ref<engine::GameObject>& o : WeaponObjects)
        if (engine::GameObject* g = o.get(); g && g != &gameObject()) g->setActive(show);
}

int RangedWeapon::AmmoInCartridgeCount() const {
    // Truncation means that a partly covered cost gives no shot: 35 stamina at a cost of 10 counts
    // as 3 rounds.
    if (EnergyCost > 0.0f)
        if (const Player* p = PlayerOwner()) return static_cast<int>(p->stats.stamina.Current / EnergyCost);
    return ammoInCartridgeCount;
}

int RangedWeapon::ReserveCount() const {
    if (const JointAmmoContainer* c = AmmoContainer.get()) return c->AmmoCount();
    return AmmoOutOfCartridgeCount;
}

int RangedWeapon::AmmoCount() const { return ReserveCount() + ammoInCartridgeCount; }

std::string RangedWeapon::AmmoCountText() const {
    std::string text = std::to_string(AmmoInCartridgeCount());
    if (IsFiniteAmmo) text += " / " + std::to_string(ReserveCount());
    return text;
}

bool RangedWeapon::LineOfFire(HitEntity& owner, engine::Ray& ray) const {
    if (OwnerIsPlayer()) {
        const engine::Camera* camera = engine::Camera::main();
        if (!camera) return false;
        const TargetManager* aiming = TargetManager::Instance();
        const engine::RectTransform* rest = aiming ? aiming->CrosshairStart.get() : nullptr;
        ray = rest ? camera->screenPointToRay(rest->position())
                   : engine::Ray(camera->transform().position(), camera->transform().forward());
        return true;
    }
    const engine::Transform* muzzle = Muzzle.get();
    ray = engine::Ray(muzzle ? muzzle->position() : owner.transform().position(), owner.transform().forward());
    return true;
}

bool RangedWeapon::FriendOnLineOfFire(bool humansOnly) {
    HitEntity* owner = weaponOwner.get();
    engine::Ray ray;
    if (!owner || !LineOfFire(*owner, ray)) return false;
    auto hit = engine::physics().raycast(ray.origin, ray.direction, AttackDistance, CharacterLayerMask());
    if (!hit) return false;
    engine::Collider* c = hit->collider.get();
    // The collider may sit on a child object, so the entity is looked for up the hierarchy.
    // Without one, the test ends as "no friend".
    const HitEntity* e = c ? c->gameObject().getInParent<HitEntity>() : nullptr;
    if (humansOnly && !dynamic_cast<const Human*>(e)) return false;
    return e && e != owner && FactionIsFriendly(e->Faction, owner->Faction);
}

// The order of the tests decides the answer when several apply. A friend in the line is reported
// even during a cooldown or reload, and a reload shows as Idle until the cooldown is over. The
// time stamp taken first is what keeps a big gun's model visible in onUpdate.
RangedAttackState RangedWeapon::GetRangedAttackState() {
    LastGetStateTime = Now();
    if (FriendOnLineOfFire(false)) return RangedAttackState::ShootInFriendly;
    if (IsOnCooldown()) return RangedAttackState::Idle;
    if (IsRecharging) return RangedAttackState::Recharge;
    if (AmmoInCartridgeCount() > 0) return RangedAttackState::Shoot;
    // IsRecharging is read again after this call because an inactive weapon reloads instantly. The
    // answer is then Idle, and a later query finds the full magazine.
    CheckRecharge();
    return IsRecharging && EnergyCost == 0.0f ? RangedAttackState::Recharge : RangedAttackState::Idle;
}

bool RangedWeapon::PrepareAttack() {
    if (GetRangedAttackState() != RangedAttackState::Shoot) return false;
    // Stamped and paid for before the event, so listeners of PerformAttackEvent already see the
    // round gone and the cooldown running.
    lastAttackTime = Now();
    ChangeAmmo(-1);
    PerformAttackEvent.raise(this);
    return true;
}

void RangedWeapon::ChangeAmmo(int amount) {
    // The sign picks the store: -1 takes a round out of the magazine, while +30 goes to the
    // reserve and reaches the magazine only through a reload.
    if (amount <= 0) {
        if (Player* p = PlayerOwner(); p && EnergyCost != 0.0f) p->stats.stamina.Change(-EnergyCost);
        else ammoInCartridgeCount += amount;
    } else if (JointAmmoContainer* c = AmmoContainer.get()) {
        c->SetAmmoCount(c->ammoCount + amount);
    } else {
        AmmoOutOfCartridgeCount += amount;
    }
    AmmoChangedEvent.raise(this);
}

void RangedWeapon::CheckRecharge() {
    if (IsRecharging || ammoInCartridgeCount >= AmmoCartridgeCapacity) return;
    if (ReserveCount() > 0 || !IsFiniteAmmo) RechargeCall();
}

void RangedWeapon::RechargeCall() {
    // An inactive object gets no frame step to end a timed reload, so the magazine is filled
    // immediately.
    if (!gameObject().activeInHierarchy()) {
        RechargeFinish();
        return;
    }
    Recharge();
}

// The reload is timed by the frame step rather than by a routine, so that the
// many reloads of a fire fight allocate nothing; it ends like a routine would,
// at once when the weapon object is deactivated.
void RangedWeapon::Recharge() { RechargeStart(); }

void RangedWeapon::RechargeStart() {
    IsRecharging = true;
    rechargeStartTime = Now();
    RechargeStartedEvent.raise(this);
    // A big gun's parts may have been hidden by onUpdate; they are shown for the length of the
    // reload.
    if (BigGun)
        for (const engine::Ref<engine::GameObject>& o : WeaponObjects)
            if (engine::GameObject* g = o.get()) g->setActive(true);
}

void RangedWeapon::RechargeFinish() {
    IsRecharging = false;
    if (IsFiniteAmmo) {
        const int reserve = ReserveCount();
        // Takes what is missing, limited by the reserve. With a capacity of 30, 12 rounds loaded
        // and 10 in reserve, 10 move over, leaving 22 and 0. A negative reserve gives nothing.
        const int take = reserve < 0 ? 0 : std::min(AmmoCartridgeCapacity - ammoInCartridgeCount, reserve);
        ammoInCartridgeCount += take;
        if (JointAmmoContainer* c = AmmoContainer.get()) c->SetAmmoCount(c->ammoCount - take);
        else AmmoOutOfCartridgeCount -= take;
    } else {
        ammoInCartridgeCount = AmmoCartridgeCapacity;
    }
    AmmoChangedEvent.raise(this);
    RechargeSuccessfullEvent.raise(this);
    // Comes after the transfer, so the stored reserve no longer includes the rounds now in the
    // magazine.
    StoreReserve();
}

void RangedWeapon::StoreReserve() {
    if (EnergyCost > 0.0f) return;
    JointAmmoContainer* c = AmmoContainer.get();
    if (!c) return;
    const PlayerManager* m = PlayerManager::Instance();
    if (m && weaponOwner && m->DefaulPlayer().get() == weaponOwner.get()) c->SaveAmmo();
}

// Rounds are moved, not lost: 12 loaded and 40 in reserve become 0 and 52. With unlimited
// ammunition they are simply dropped, since the next reload needs no reserve.
void RangedWeapon::Discharge() {
    if (IsFiniteAmmo) {
        if (JointAmmoContainer* c = AmmoContainer.get()) c->SetAmmoCount(c->ammoCount + ammoInCartridgeCount);
        else AmmoOutOfCartridgeCount += ammoInCartridgeCount;
        StoreReserve();
    }
    ammoInCartridgeCount = 0;
}

// Half a second into a two-second reload gives 0.25. The value is not clamped and keeps growing
// past 1 afterwards, so it means progress only while IsRecharging is set.
float RangedWeapon::GetRechargeStatus() const { return (Now() - rechargeStartTime) / RechargeDelay; }

engine::Vec3 RangedWeapon::GetScatterVector() {
    if (ScatterAngle == 0.0f) return {};
    engine::Random& random = engine::Random::global();
    const float r = random.range(0.0f, 1.0f);
    const float phi = random.range(0.0f, 360.0f) * engine::kDeg2Rad;
    // Squaring r crowds the shots toward the centre: r = 0.5 gives a quarter of the radius, so
    // half of all shots fall within that inner quarter.
    float radius = r * r * maxScatterRadius;
    if (const Player* p = PlayerOwner()) radius *= p->stats.GetPlayerStat(StatsList::ScatterBullets);
    const engine::Transform* frame = Muzzle.get();
    // Without a muzzle the owner's axes are used, and without an owner the weapon's own, so there
    // is always a frame to scatter in.
    if (!frame && weaponOwner) frame = &weaponOwner->transform();
    if (!frame) frame = &transform();
    return frame->up() * (radius * std::sin(phi)) + frame->right() * (radius * std::cos(phi));
}

// Runs once per pellet, so a shotgun can damage the same enemy several times in one shot. The
// entity and the last ray are overwritten each time and end up describing the final pellet. They
// must be set before AfterAttackEvent, because the laser tracer reads the ray from its handler.
void RangedWeapon::ReportShot(HitEntity* owner, const CastResult& cast, engine::Vec3 direction) {
    HitEntity* entity = cast.HitEntity.get();
    if (cast.TargetType == TargetType::Enemy && entity) {
        InflictDamageEvent.raise(this, owner, entity, cast.HitPosition, cast.HitVector, DefenceIgnorence);
        PlayHitSound(cast.HitPosition);
    }
    // Assigned even when null, so a last pellet that strikes no entity leaves the alarm without a
    // victim.
    lastShotEntity = entity;
    MakeShootTrace(direction, cast.RayLength);
    LastHitDirectionVector = direction;
    LastHitPosition = cast.HitPosition;
}

void RangedWeapon::Attack(HitEntity* owner) {
    if (!PrepareAttack()) return;
    // The player's shot goes through the crosshair of the scene's aiming service.
    TargetManager* aiming = TargetManager::Instance();
    if (!aiming) return;
    // ShotgunBulletsCount matters only for the shotgun type; other types cast a single ray.
    // However many pellets fly, PrepareAttack has spent ammunition once.
    const int pellets = RangedWeaponType == Game::RangedWeaponType::Shotgun ? ShotgunBulletsCount : 1;
    if (pellets <= 0) return;
    for (int i = 0; i < pellets; ++i) {
        engine::Vec3 direction;
        const CastResult& cast =
            aiming->ShootFromCamera(owner, GetScatterVector(), direction, AttackDistance, this, true);
        ReportShot(owner, cast, direction);
    }
    // Raised once after the whole volley, not per pellet, so a listener such as the beam draws one
    // line per shot.
    AfterAttackEvent.raise(this);
    // Hands the entity to the alarm and clears the raw pointer in one step, so it is not kept
    // beyond the shot, when the entity may be destroyed.
    OnShootAlarm(owner, std::exchange(lastShotEntity, nullptr));
}

void RangedWeapon::Attack(HitEntity* owner, engine::Vec3 direction) {
    if (!PrepareAttack()) return;
    // The shot rays of NPCs and vehicle guns are cast by the aiming service too.
    TargetManager* aiming = TargetManager::Instance();
    if (!aiming) return;
    const int pellets = RangedWeaponType == Game::RangedWeaponType::Shotgun ? ShotgunBulletsCount : 1;
    if (pellets <= 0) return;
    const engine::Transform* muzzle = Muzzle.get();
    for (int i = 0; i < pellets; ++i) {
        // Each pellet draws its own scatter, which spreads a shotgun's volley around the common
        // direction.
        const engine::Vec3 d = direction + GetScatterVector();
        const CastResult& cast = muzzle ? aiming->ShootFromAt(owner, muzzle->position(), d, AttackDistance)
                                        : aiming->ShootAt(owner, d, AttackDistance);
        ReportShot(owner, cast, d);
    }
    AfterAttackEvent.raise(this);
    OnShootAlarm(owner, std::exchange(lastShotEntity, nullptr));
}

void RangedWeapon::Attack(HitEntity* owner, HitEntity* victim) {
    if (!victim) return;
    const engine::Vec3 target = victim->transform().position() + victim->NPCShootVectorOffset();
    // Aims from the muzzle at the victim's position plus its offset. Unit length matters here: the
    // scatter is sized for distance 1 and would shrink to almost nothing beside a long vector.
    if (const engine::Transform* m = Muzzle.get()) Attack(owner, (target - m->position()).normalized());
    else
        Attack(owner,
               victim->transform().position() - (owner ? owner->transform().position() : transform().position()));
}

void RangedWeapon::MakeShootTrace(engine::Vec3 direction, float traceLength) {
    if (!Tracer) return;
    WeaponManager* manager = WeaponManager::Instance();
    if (!manager) return;
    engine::Transform& from = Muzzle ? *Muzzle.get() : transform();
    manager->StartTraceSfx(from, Tracer.get(), direction, traceLength);
}

void RangedWeapon::OnShootAlarm(HitEntity* owner, HitEntity* victim) {
    // Shots of NPCs stop here, so only the player's fire raises this alarm.
    if (!OwnerIsPlayer() || ShootAlarmRange <= 0.0f || !owner) return;
    const engine::Vec3 at = Muzzle ? Muzzle->position() : transform().position();
    EntityManager::Instance().OverallAlarm(owner, victim, at, ShootAlarmRange);
}

// Maps the references this class adds, after the base has mapped its own; a new Ref field needs
// its line here too. lastShotEntity is left out because both ray attacks clear it when they
// finish.
void RangedWeapon::remapReferences(const engine::CloneMap& map) {
    Weapon::remapReferences(map);
    Tracer = map.map(Tracer);
    Muzzle = map.map(Muzzle);
    AmmoContainer = map.map(AmmoContainer);
}

}  // namespace Game
