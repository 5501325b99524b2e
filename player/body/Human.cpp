/*
 * Moves a humanoid body between standing, lying as a ragdoll and dying. Hard contacts, sudden
 * horizontal speed and rope pulls lead to the three-argument ReplaceOnRagdoll, which poses a
 * ragdoll from the model, deactivates the body and, for a fall he can survive, hands over to a
 * wake-up component. Death uses the same swap without the wake-up, then gives the body to its
 * pool. currentRagdoll ties these paths together: the swap sets it, death tests it and
 * ClearCurrentRagdoll drops it. Footsteps and swimming do nothing until the animation driver is
 * found, and weapon calls go to the holder on the same object.
 */
#include "player/body/Human.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "camera/manager/CameraManager.hpp"
#include "camera/modes/CameraMode.hpp"
#include "city/EntityManager.hpp"
#include "city/ragdoll/RagdollWakeUper.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/abilities/RopeDragAbility.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerDieManager.hpp"
#include "player/body/PlayerManager.hpp"
#include "player/locomotion/AnimationController.hpp"
#include "player/sensors/SurfaceSensor.hpp"
#include "city/DriverStatus.hpp"
#include "vehicles/Transformer.hpp"
#include "vehicles/VehicleStatus.hpp"
#include "weapons/holder/WeaponController.hpp"
#include "weapons/melee/MeleeWeapon.hpp"
#include "weapons/ranged/RangedWeapon.hpp"
#include "world/pickups/PickUpManager.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::Human, "Game.Human", Game::HitEntity) {}

namespace {

constexpr const char* kArmature = "Armature";
constexpr const char* kHips = "mixamorig:Hips";

engine::Time& gameTime() { return engine::Engine::current().time(); }

// A ragdoll's hips: directly under it, else under its "Armature".
engine::Transform* ragdollHips(const engine::GameObject& ragdoll) {
    // Both layouts are accepted because a ragdoll may carry the hips at its top level or one step
    // down, under the armature. Callers must handle nullptr for a ragdoll with neither.
    if (engine::GameObject* h = ragdoll.findChild(kHips)) return &h->transform();
    if (engine::GameObject* armature = ragdoll.findChild(kArmature))
        if (engine::GameObject* h = armature->findChild(kHips)) return &h->transform();
    return nullptr;
}

// Lets several holders overlap: true, true, false leaves 1, so the protection lasts until the
// second release. A release at 0 is dropped and not kept as a debt, so the next true still
// protects.
void count(int& counter, bool value) {
    if (value) ++counter;
    else if (counter > 0) --counter;
}

}  // namespace

// Copies the configuration but not the run-time state: the current ragdoll, its removal time, the
// invulnerability counts, the cached bones and rigid body and the step timer start at their
// defaults. The timer's callback captures this, so sharing it would make the copy drive the source
// body. A new configuration field must be added to this list by hand, or copies silently get its
// default.
Human::Human(const Human& other)
    : HitEntity(other),
      GlobalComponent::IInitable(other),
      IDraggable(other),
      engine::ContactListener(other),
      AudioSource(other.AudioSource),
      footsteps(other.footsteps),
      IsSwiming(other.IsSwiming),
      IsDrowning(other.IsDrowning),
      SwimSplashes(other.SwimSplashes),
      SwimOffset(other.SwimOffset),
      SwimLerpMult(other.SwimLerpMult),
      DamagePerDrow(other.DamagePerDrow),
      WaterEffect(other.WaterEffect),
      Ragdoll(other.Ragdoll),
      RagdollWakeUper(other.RagdollWakeUper),
      DestroyTime(other.DestroyTime),
      LayerNumber(other.LayerNumber),
      PickupPrefab(other.PickupPrefab),
      rootModel(other.rootModel),
      IsTransformer(other.IsTransformer),
      Transformer(other.Transformer),
      OnCollisionKnockingTreshold(other.OnCollisionKnockingTreshold),
      animController(other.animController),
      attackState(other.attackState),
      remote(other.remote) {}

void Human::remapReferences(const engine::CloneMap& map) {
    // The base goes first, then the references that can point inside the cloned hierarchy. The
    // ragdoll, wake-up and pickup templates are left as they are, so clones share them.
    HitEntity::remapReferences(map);
    AudioSource = map.map(AudioSource);
    WaterEffect = map.map(WaterEffect);
    rootModel = map.map(rootModel);
    Transformer = map.map(Transformer);
    animController = map.map(animController);
    mainRigidbody = map.map(mainRigidbody);
    metarig = map.map(metarig);
    hips = map.map(hips);
}

void Human::SetRDCollInvul(bool value) { count(rdCollInvulCount, value); }
void Human::SetRDExpInvul(bool value) { count(rdExpInvulCount, value); }
void Human::SetRDFullInvul(bool value) {
    // Goes through both counters, so a full protection can overlap with a single one: after a full
    // release, a collision protection taken separately still holds.
    SetRDCollInvul(value);
    SetRDExpInvul(value);
}

// --- set-up and pool hooks -------------------------------------------------------------

void Human::onWake() {
    // The callback holds a raw this, which is sound because the timer is owned by this same body
    // and dies with it.
    slowUpdateProc = std::make_unique<GlobalComponent::SlowUpdateProc>([this] { SlowUpdate(); }, 1.0f);
    lastPosition = transform().position();
    const engine::ProjectSettings& settings = engine::Engine::current().settings();
    // The layer numbers are static, so the lookup by name is done once for all bodies; it is
    // repeated only while the value is still -1.
    if (chatacterLayerNumber == -1) chatacterLayerNumber = settings.layerFromName("Character");
    if (bigDynamicLayerNumber == -1) bigDynamicLayerNumber = settings.layerFromName("BigDynamic");
    if (const engine::GameObject* wakeUper = RagdollWakeUper.get())
        GlobalComponent::PoolManager::Instance().InitPoolingPrefab(*wakeUper, 2);
}

void Human::Initialization(bool setUpHealth, bool reg) {
    (void)reg;  // a body always registers with the entity registry
    HitEntity::Initialization(setUpHealth, true);
    // A model set beforehand is kept. Otherwise the loop overwrites its result, so the last child
    // animator wins; the body's own animator is excluded because the search may return it too.
    // With no match the reference stays empty and the ragdoll is posed from the body's own
    // transform.
    if (!rootModel) {
        const engine::Animator* own = gameObject().get<engine::Animator>();
        engine::GameObject* last = nullptr;
        for (engine::Animator* a : gameObject().getAllInChildren<engine::Animator>())
            if (a != own) last = &a->gameObject();
        rootModel = engine::Ref<engine::GameObject>(last);
    }
    InitializationWithoutHPAndAnimator();
    engine::AudioSource* source = gameObject().get<engine::AudioSource>();
    if (!source) source = &gameObject().addComponent<engine::AudioSource>();
    AudioSource = engine::Ref<engine::AudioSource>(source);
}

void Human::InitializationWithoutHPAndAnimator() {
    animController = engine::Ref<AnimationController>(gameObject().get<AnimationController>());
}

void Human::Init() {
    Health.Setup();
    Dead = false;
    // Listeners from the body's previous life are dropped, so they are not told of the next death.
    DiedEvent.clear();
    EntityManager::Instance().Register(*this);
}

void Human::DeInit() { ClearCurrentRagdoll(); }

void Human::onEnable() {
    // Position and grace time restart together: a body moved while it was disabled would otherwise
    // show the whole jump as speed and fall at once.
    lastPosition = transform().position();
    checkSpeedTimer = CheckSpeedTime;
    if (!animController) animController = engine::Ref<AnimationController>(gameObject().get<AnimationController>());
}

void Human::onPhysicsStep() {
    // The timer advances only through this call, so the speed check depends on the physics steps
    // reaching the body.
    if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
    if (const AnimationController* driver = animController.get())
        if (const SurfaceSensor* sensor = driver->SurfaceSensor.get()) IsInWater = sensor->InWater();
    // 0 stands for no pending removal, so it is tested before the clock and written back once the
    // ragdoll has gone.
    if (DestroyRagdollTime != 0.0f && gameTime().now() >= DestroyRagdollTime) {
        ClearCurrentRagdoll();
        DestroyRagdollTime = 0.0f;
    }
}

void Human::SlowUpdate() { VelocityCheck(); }

float Human::speedCheckInterval() const { return slowUpdateProc ? slowUpdateProc->DeltaTime() : gameTime().delta(); }

// Rebuilds the body's single record from the weapon in hand and returns a reference to it, so the
// next call overwrites what an earlier caller still looks at. Clearing first keeps a previous
// weapon's states from leaking into this one.
const AttackState& Human::UpdateAttackState(bool attack) {
    attackState.Clear();
    const WeaponController* holder = gameObject().get<WeaponController>();
    Weapon* weapon = holder ? holder->CurrentWeapon() : nullptr;
    auto* ranged = dynamic_cast<RangedWeapon*>(weapon);
    // Set before the attack test, so the ranged kind is known even while he is not attacking.
    if (ranged) attackState.RangedWeaponType = ranged->RangedWeaponType;
    if (!attack) return attackState;
    if (ranged) {
        attackState.Aim = true;
        attackState.RangedAttackState = ranged->GetRangedAttackState();
        attackState.CanAttack = attackState.RangedAttackState == RangedAttackState::Shoot;
    } else if (const auto* melee = dynamic_cast<const MeleeWeapon*>(weapon)) {
        attackState.MeleeWeaponType = static_cast<MeleeWeaponType>(melee->MeleeType);
        // During the cooldown he keeps the aiming pose with an idle swing, and CanAttack is left
        // as Clear set it. Outside it, aim and permission both follow whether the weapon offers a
        // real swing, that is, a state other than None and Idle.
        if (melee->IsOnCooldown()) {
            attackState.MeleeAttackState = MeleeAttackState::Idle;
            attackState.Aim = true;
        } else {
            attackState.MeleeAttackState = melee->GetMeleeAttackState();
            const bool strikes = attackState.MeleeAttackState != MeleeAttackState::None &&
                                 attackState.MeleeAttackState != MeleeAttackState::Idle;
            attackState.Aim = strikes;
            attackState.CanAttack = strikes;
        }
    }
    return attackState;
}

Weapon* Human::weaponInHand() const {
    const WeaponController* holder = gameObject().get<WeaponController>();
    return holder ? holder->CurrentWeapon() : nullptr;
}

void Human::Attack() {
    if (WeaponController* holder = gameObject().get<WeaponController>()) holder->Attack();
}

void Human::Attack(HitEntity* target) {
    if (WeaponController* holder = gameObject().get<WeaponController>()) holder->Attack(target);
}

void Human::Attack(engine::Vec3 direction) {
    if (WeaponController* holder = gameObject().get<WeaponController>()) holder->Attack(direction);
}

void Human::Aim(bool status) {
    WeaponController* holder = gameObject().get<WeaponController>();
    if (!holder) return;
    if (status) holder->Aim();
    else holder->Hold();
}

bool Human::ChangeTypeOfWeapon(WeaponArchetype weapArchetype) {
    WeaponController* holder = gameObject().get<WeaponController>();
    return holder && holder->ActivateWeaponByType(weapArchetype);
}

WeaponArchetype Human::GetWeaponType() const {
    const Weapon* weapon = weaponInHand();
    return weapon ? weapon->Archetype : WeaponArchetype::Melee;
}

RangedWeaponType Human::GetRangedWeaponType() const {
    const auto* ranged = dynamic_cast<const RangedWeapon*>(weaponInHand());
    return ranged ? ranged->RangedWeaponType : RangedWeaponType::None;
}

bool Human::CheckWeaponAmmoExist() const {
    const auto* ranged = dynamic_cast<const RangedWeapon*>(weaponInHand());
    // Anything that is not a firearm counts as having ammunition, empty hands included.
    return !ranged || ranged->AmmoCount() > 0;
}

bool Human::IsPlayerBody() const { return dynamic_cast<const Player*>(this) != nullptr; }

// --- ragdoll ---------------------------------------------------------------------------

void Human::ReplaceOnRagdoll(bool canWakeUp, bool isDrowning) {
    // A transformer gets a ragdoll only when he dies outside car form; every other case leaves the
    // body as it is. The local pointer exists to select the virtual overload, whose result is not
    // needed here.
    if (IsTransformer) {
        const Game::Transformer* t = Transformer.get();
        const bool carForm = t && t->currentForm == TransformerForm::Car;
        if (canWakeUp || carForm) return;
    }
    engine::GameObject* ragdoll = nullptr;
    ReplaceOnRagdoll(canWakeUp, ragdoll, isDrowning);
}

void Human::ReplaceOnRagdoll(bool canWakeUp, engine::Vec3 forceVector, bool isDrowning) {
    if (IsTransformer && canWakeUp) return;
    engine::GameObject* ragdoll = nullptr;
    ReplaceOnRagdoll(canWakeUp, ragdoll, isDrowning);
    // The impulse needs both hips and a rigid body on them; without either the swap still stands,
    // just without the push. It is added after the swap because the swap itself writes the launch
    // velocity to the ragdoll's bodies.
    if (!ragdoll) return;
    if (engine::Transform* h = ragdollHips(*ragdoll))
        if (engine::Rigidbody* body = h->gameObject().get<engine::Rigidbody>())
            body->addForce(forceVector, engine::ForceMode::Impulse);
}

// Performs the swap in a fixed order: choose a ragdoll, place and pose it, deactivate the body,
// then point the camera and arrange either the removal or the wake-up. If no ragdoll can be found
// the body stays active and standing, and the caller sees nullptr.
void Human::ReplaceOnRagdoll(bool canWakeUp, engine::GameObject*& initRagdoll, bool isDrowning) {
    (void)isDrowning;  // a sinking ragdoll's drowning comes with the NPC ragdolls
    initRagdoll = nullptr;
    // Only a final death of an ordinary body asks for a ragdoll matching the damage type. With no
    // die manager or no match the reference becomes empty, and that later tells
    // ClearCurrentRagdoll that the ragdoll is a shared one.
    if (!canWakeUp && !IsTransformer) {
        const PlayerDieManager* dieManager = PlayerDieManager::Instance();
        specificRagdoll =
            engine::Ref<engine::GameObject>(dieManager ? dieManager->GetSpecificRagdoll(LastDamageType) : nullptr);
    }

    // A ragdoll already in use is taken again; next comes the pool of the damage-specific
    // template, and last the player manager's shared ragdoll.
    engine::GameObject* ragdoll = currentRagdoll.get();
    if (!ragdoll) {
        if (const engine::GameObject* specific = specificRagdoll.get()) {
            ragdoll = &GlobalComponent::PoolManager::Instance().GetFromPool(*specific);
        } else if (PlayerManager* manager = PlayerManager::Instance()) {
            ragdoll = manager->PlayerRagdoll();
        }
    }
    if (!ragdoll) {
        engine::log::warning(
            "Human " + std::string(gameObject().name()) + ": there is no ragdoll to replace the body with", this);
        return;
    }
    currentRagdoll = engine::Ref<engine::GameObject>(ragdoll);

    engine::Transform& body = transform();
    ragdoll->transform().setPosition(body.position());
    ragdoll->transform().setRotation(body.rotation());

    // Scales the hit direction by the capped damage: damage 20 gives a factor of 20 / 5 = 4, while
    // 50 is cut to 35 and gives 7, the largest possible. It must be set before the posing below,
    // which hands it to the ragdoll's rigid bodies.
    velocityDamage = LastHitVector * (std::min(LastDamage, VelocityTreshold) / VelocityReduction);
    if (LastDamage > VelocityTreshold) LastDamage = VelocityTreshold;

    // Kept inactive while it is posed, so the ragdoll appears already in the model's stance.
    ragdoll->setActive(false);
    const engine::GameObject* model = rootModel.get();
    CopyTransformRecurse(model ? model->transform() : body, *ragdoll);
    ragdoll->setActive(true);
    ragdoll->transform().setParent(body.parent());
    initRagdoll = ragdoll;
    // From here on the body itself is inactive; the remaining lines only tidy it up and deal with
    // the ragdoll.
    gameObject().setActive(false);

    // Clears the old motion so that it is not carried over when the body stands again. The cached
    // reference is used, so this applies only once MainRigidbody has been called.
    if (engine::Rigidbody* own = mainRigidbody.get()) own->setVelocity(engine::Vec3::zero());
    if (AnimationController* driver = animController.get()) driver->Reset();

    // The player's camera follows the lying ragdoll: the dead camera on a
    // corpse, the ragdoll look on one that gets up.
    CameraManager* cameras = IsPlayerBody() ? CameraManager::Instance() : nullptr;
    if (cameras) {
        // The hips are preferred as the target because they are a physical part of the lying
        // figure; the ragdoll's root serves when there are none.
        engine::Transform* hips = ragdollHips(*ragdoll);
        cameras->SetCameraTarget(hips ? hips : &ragdoll->transform());
    }
    if (!canWakeUp) {
        if (cameras) cameras->SetMode(CameraManager::Type::Dead, false);
        // At game time 12 with a DestroyTime of 5 the removal is due at 17. With a DestroyTime of
        // 0 no time is set and the corpse stays.
        if (DestroyTime > 0.0f) DestroyRagdollTime = gameTime().now() + DestroyTime;
        return;
    }
    if (cameras)
        if (CameraMode* current = cameras->GetCurrentCameraMode()) current->SetCameraConfigMode("Ragdoll");
    StartRagdollWakeUp(*ragdoll);
}

void Human::StartRagdollWakeUp(engine::GameObject& ragdoll) {
    const engine::GameObject* wakeUpTemplate = RagdollWakeUper.get();
    if (!wakeUpTemplate) return;
    // A component left on the ragdoll from an earlier fall is used again, so repeated falls do not
    // pile up components or drain the pool.
    Game::RagdollWakeUper* wakeUper = ragdoll.getInChildren<Game::RagdollWakeUper>();
    if (!wakeUper) {
        engine::Transform* hips = ragdollHips(ragdoll);
        if (!hips) {
            engine::log::warning(
                "Human " + std::string(gameObject().name()) + ": the ragdoll has no hips to get up from", this);
            return;
        }
        GlobalComponent::PoolManager& pools = GlobalComponent::PoolManager::Instance();
        engine::GameObject& taken = pools.GetFromPool(*wakeUpTemplate);
        wakeUper = taken.get<Game::RagdollWakeUper>();
        if (!wakeUper) {
            engine::log::warning(
                "Human " + std::string(gameObject().name()) + ": the wake-up template has no wake-up component", this);
            // The object was already taken from the pool, so it is handed back before giving up.
            pools.ReturnToPool(engine::Ref<engine::GameObject>(&taken));
            return;
        }
        engine::Transform& placed = wakeUper->transform();
        // Attached without keeping its world pose and then zeroed, so it sits exactly on the hips
        // and moves with them.
        placed.setParent(hips, false);
        placed.setLocalPosition(engine::Vec3::zero());
        placed.setLocalRotation(engine::Quat::identity());
    }
    // Initialised on both paths, since a reused component would otherwise carry the health and
    // defence of the previous fall.
    wakeUper->Init(gameObject(), Health.Max, Health.Current, Defence, Faction);
}

Game::RagdollWakeUper* Human::CurrentWakeUper() const {
    const engine::GameObject* ragdoll = currentRagdoll.get();
    return ragdoll ? ragdoll->getInChildren<Game::RagdollWakeUper>() : nullptr;
}

void Human::CheckReloadOnWakeUp() {
    if (WeaponController* weapons = gameObject().get<WeaponController>()) weapons->CheckReloadOnWakeUp();
}

void Human::CopyTransformRecurse(const engine::Transform& model, engine::GameObject& ragdoll) {
    // Position and rotation are set in world space, so the parent has to be placed before its
    // children: moving it afterwards would drag them out of their pose.
    engine::Transform& target = ragdoll.transform();
    target.setPosition(model.position());
    target.setRotation(model.rotation());
    target.setLocalScale(model.localScale());
    ragdoll.setLayer(LayerNumber);
    // Each matched part with a rigid body gets the same velocity, so the figure starts off as a
    // whole and is not pulled apart at the joints.
    if (engine::Rigidbody* body = ragdoll.get<engine::Rigidbody>()) body->setVelocity(velocityDamage);
    const engine::GameObject& modelObject = model.gameObject();
    // The ragdoll's hierarchy leads the walk. A child without a namesake in the model is skipped
    // with everything below it, and so keeps its own local pose, layer and velocity.
    for (std::size_t i = 0; i < ragdoll.childCount(); ++i) {
        engine::GameObject& child = ragdoll.child(i);
        if (const engine::GameObject* match = modelObject.findChild(child.name()))
            CopyTransformRecurse(match->transform(), child);
    }
}

void Human::ClearCurrentRagdoll() {
    engine::GameObject* ragdoll = currentRagdoll.get();
    if (!ragdoll) return;
    // specificRagdoll marks a ragdoll that came from a pool and has to go back there. It is
    // cleared with the return, so the next shared ragdoll is not handed to a pool by mistake.
    if (specificRagdoll) {
        GlobalComponent::PoolManager::Instance().ReturnToPool(engine::Ref<engine::GameObject>(ragdoll));
        specificRagdoll = nullptr;
    } else {
        ragdoll->setActive(false);
    }
    currentRagdoll = nullptr;
}

engine::GameObject* Human::CurrentRagdoll() const { return currentRagdoll.get(); }
engine::GameObject* Human::GetCurrentRagdoll() const { return currentRagdoll.get(); }

engine::Transform* Human::GetRagdollHips() const {
    const engine::GameObject* ragdoll = currentRagdoll.get();
    return ragdoll ? ragdollHips(*ragdoll) : nullptr;
}

engine::Transform* Human::GetHipsTransform(const engine::GameObject* model) {
    if (!model) return nullptr;
    // Looks only below the armature, unlike the ragdoll search, which tries the top level first.
    const engine::GameObject* armature = model->findChild(kArmature);
    const engine::GameObject* h = armature ? armature->findChild(kHips) : nullptr;
    return h ? &h->transform() : nullptr;
}

engine::Transform* Human::GetHips() {
    // A failed search leaves the cache empty, so the next call searches again; a model set later
    // is therefore still found.
    if (!hips) hips = engine::Ref<engine::Transform>(GetHipsTransform(rootModel.get()));
    return hips.get();
}

engine::Transform* Human::GetMetarig() {
    if (!metarig) {
        const engine::GameObject* model = rootModel.get();
        const engine::GameObject* armature = model ? model->findChild(kArmature) : nullptr;
        metarig = engine::Ref<engine::Transform>(armature ? &armature->transform() : nullptr);
    }
    return metarig.get();
}

void Human::SetRootModel(engine::GameObject* newRootModel) {
    rootModel = engine::Ref<engine::GameObject>(newRootModel);
    // The bones belong to the old model, and the getters search only when their cache is empty, so
    // both must be dropped here.
    metarig = nullptr;
    hips = nullptr;
}

void Human::Drag(const engine::RaycastHit& hit, engine::Rigidbody& source) {
    engine::GameObject* ragdoll = nullptr;
    ReplaceOnRagdoll(true, ragdoll, false);
    // Without a ragdoll there is nothing to pull, and the body remains standing.
    if (!ragdoll) return;
    if (engine::Rigidbody* first = ragdoll->getInChildren<engine::Rigidbody>())
        RopeDragAbility::Push(*first, 6.0f, 6.0f, engine::Vec3::zero(), hit, source);
}

// --- damage and death ---------------------------------------------------------------

void Human::OnHit(DamageType damageType, HitEntity* owner, float damage, engine::Vec3 hitPos, engine::Vec3 hitVector,
                  float defenceReduction) {
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    // Hits without an owner, such as drowning or running into a wall, alarm nobody.
    if (owner) EntityManager::Instance().OverallAlarm(owner, this, transform().position(), AlarmShoutRange);
}

void Human::Drowning(float waterHight, float drowningDamageMult) {
    (void)waterHight;
    if (Dead) return;
    // Scaling by the frame time turns the rate into a share per call: 10 per second with a
    // multiplier of 1 and a step of 0.02 s costs 0.2 health. It is meant to be called once per
    // step; more calls drown him faster.
    OnHit(DamageType::Water, nullptr, DamagePerDrow * drowningDamageMult * gameTime().delta(), engine::Vec3::zero(),
          engine::Vec3::zero(), 0.0f);
}

void Human::OnDie() {
    HitEntity::OnDie();
    // A body still lying in a pool's holder is being set up, not dying.
    if (gameObject().getInParent<GlobalComponent::PoolManager>()) return;
    // The pickups are placed from the body's position and facing, so this precedes OnDieSpecific,
    // which gives the body away.
    DropPickup();
    OnDieSpecific();
}

void Human::DropPickup() {
    PickUpManager& pickups = PickUpManager::Instance();
    const engine::Transform& body = transform();
    const engine::Vec3 behind = body.position() - body.forward();
    const engine::Vec3 ahead = body.position() + body.forward();
    const PlayerManager* players = PlayerManager::Instance();
    const Player* player = players ? players->Player.get() : nullptr;
    // A scene without the pickup's template loses the drop, not the death.
    try {
        // Money comes first and independently of the rest. A player at 50 health gets the health
        // pack and no rounds; at 51, or with no player, a firearm leaves its ammunition. An error
        // in an earlier drop also skips the later ones.
        pickups.GenerateMoneyOnPoint(behind);
        // Without a player the body is no help to anyone's health.
        if (player && player->Health.Current <= static_cast<float>(MinPlayerHealthToHealthPack)) {
            pickups.GenerateHealthPackOnPoint(ahead, PickUpManager::HealthPackType::Random);
            return;
        }
        if (const auto* ranged = dynamic_cast<const RangedWeapon*>(weaponInHand()))
            pickups.GenerateBulletsOnPoint(ahead, ranged->AmmoType);
    } catch (const engine::Error& e) {
        engine::log::warning("Human " + std::string(gameObject().name()) + " leaves no pickup: " + e.what(), this);
    }
}

void Human::OnDieSpecific() {
    // Someone who dies while lying keeps the ragdoll he has. The swap precedes the return to the
    // pool because it reads the body's pose and parent. A transformer in car form gets no corpse
    // and is only returned.
    if (!currentRagdoll) ReplaceOnRagdoll(false, IsInWater);
    GlobalComponent::PoolManager::Instance().ReturnToPool(engine::Ref<engine::GameObject>(&gameObject()));
}

// --- movement ---------------------------------------------------------------------------

void Human::Footsteps() {
    const AnimationController* driver = animController.get();
    const SurfaceSensor* sensor = driver ? driver->SurfaceSensor.get() : nullptr;
    if (!sensor || !(sensor->AboveGround() || sensor->InWater())) return;
    engine::AudioSource* source = AudioSource.get();
    if (!source) return;

    // The stronger axis sets the pace. Full input 1 gives 2; input 0.3 gives 0.6, which is weak
    // and becomes 0.15; input 0.2 ends at 0.1 and is silent.
    float pace = 2.0f * std::max(std::fabs(driver->GetForwardAmount()), std::fabs(driver->GetStrafeAmount()));
    if (pace <= 0.6f) pace /= lowInputMultiplier;
    if (pace <= 0.1f) return;

    const bool inWater = sensor->InWater();
    const auto& clips = inWater ? SwimSplashes : footsteps;
    if (clips.empty()) return;
    // Picks the index that belongs to the chosen list and clamps it, so a list that has become
    // shorter cannot be read past its end. The list must not be empty, which is checked just
    // above.
    auto currentClip = [&] {
        const int i = inWater ? SplashIndex : footstepIndex;
        return clips[static_cast<std::size_t>(std::clamp(i, 0, static_cast<int>(clips.size()) - 1))];
    };

    // A silent source starts the current clip outright, and the countdown begins at that clip's
    // length; a missing clip counts as 0.
    if (!source->isPlaying()) {
        source->setClip(currentClip());
        source->play();
        timeToClipEnd = source->clip() ? source->clip()->length() : 0.0f;
        return;
    }
    // The countdown runs at the speed of the walk: at pace 2 a clip of 0.5 s is used up in 0.25 s,
    // so faster movement brings steps closer together.
    timeToClipEnd -= pace * gameTime().delta();
    if (timeToClipEnd > 0.0f) return;
    // Both indices advance whichever surface he is on, each wrapping round its own list; the empty
    // test avoids a modulo by zero.
    if (!footsteps.empty()) footstepIndex = (footstepIndex + 1) % static_cast<int>(footsteps.size());
    if (!SwimSplashes.empty()) SplashIndex = (SplashIndex + 1) % static_cast<int>(SwimSplashes.size());
    timeToClipEnd = source->clip() ? source->clip()->length() : 0.0f;
    // Played as a one-shot, so the new step can overlap the tail of the last one without cutting
    // it off.
    source->playOneShot(currentClip());
}

void Human::Swim() {
    const AnimationController* driver = animController.get();
    const SurfaceSensor* sensor = driver ? driver->SurfaceSensor.get() : nullptr;
    if (!sensor) return;
    engine::Transform& t = transform();
    engine::Vec3 position = t.position();
    const float target = sensor->CurrWaterSurfaceHeight() + SwimOffset;
    // With the default 5 and a step of 0.02 s the share is 0.1. For a surface at 10 the target is
    // 8.4, so a body at 9.4 moves to 9.3. The clamp to 1 stops a long step from overshooting the
    // target.
    const float share = engine::mathf::clamp(SwimLerpMult * gameTime().delta(), 0.0f, 1.0f);
    position.y = position.y + (target - position.y) * share;
    t.setPosition(position);
    // A swimmer holds nothing but his fists.
    if (WeaponController* holder = gameObject().get<WeaponController>()) {
        const Weapon* weapon = holder->CurrentWeapon();
        // The name test keeps the fists from being activated anew on each step.
        if (!weapon || weapon->Name != "Fists") holder->ActivateFists();
    }
}

void Human::onContactBegin(const engine::Contact& contact) {
    if (!RagdollWakeUper || IsInWater || contact.contacts.empty()) return;
    const engine::ContactPoint& first = contact.contacts.front();
    // Only the closing speed along the contact normal counts, so sliding along a surface does
    // little however fast it is.
    float d = engine::dot(contact.relativeVelocity, first.normal);
    // Bodies that already move apart along the normal (he jumps off the
    // ground he has just touched) meet in no blow, however fast they part.
    if (d <= 0.0f) return;
    const engine::GameObject* other = contact.gameObject.get();
    if (other && other->layer() == bigDynamicLayerNumber && !IsPlayerBody()) d *= OnBigDynamicCollisionForceCounter;
    // The relative velocity points roughly his own way, within about 78 degrees of his forward.
    // For example, a speed of 4 from a big dynamic object becomes 12 for a body that is not the
    // player, and 24 from behind; the player gets 4 or 8, below the default threshold of 10.
    const bool fromBehind = engine::dot(transform().forward(), contact.relativeVelocity.normalized()) > 0.2f;
    const float damage = fromBehind ? OnBackCollisionRelativeForceCouter * d : d;
    if (std::fabs(damage) < OnCollisionKnockingTreshold) return;
    // A vehicle that hits the body makes its driver the hit's owner.
    OnHit(DamageType::Collision, FindCollisionDriver(other), damage, first.point, first.normal.normalized(), 0.0f);
    // Follows the hit because the hit may have killed him, and the knock-down tests Dead.
    // Collision invulnerability is also tested there, so within this method it prevents the fall
    // but not the damage.
    OnCollisionSpecific(contact);
}

HitEntity* Human::FindCollisionDriver(const engine::GameObject* other) {
    const VehicleStatus* status = other ? other->get<VehicleStatus>() : nullptr;
    return status ? status->GetVehicleDriver() : nullptr;
}

void Human::OnCollisionSpecific(const engine::Contact& contact) {
    (void)contact;
    if (Dead || RDCollInvul()) return;
    // Uses the two-argument form, so a transformer is not knocked down.
    ReplaceOnRagdoll(true, false);
}

void Human::VelocityCheck() {
    const engine::Vec3 now = transform().position();
    engine::Vec3 before = lastPosition;
    // Height is removed from both points, so a long drop does not count as speed. A move of 25 m
    // in 1 s gives 25, above the limit of 22, and he falls.
    before.y = 0.0f;
    engine::Vec3 flat = now;
    flat.y = 0.0f;
    const float dt = speedCheckInterval();
    const float speed = dt > 0.0f ? engine::distance(before, flat) / dt : 0.0f;
    // Updated even during the grace time, so the first real check measures one interval and not
    // the whole distance since enabling.
    lastPosition = now;
    // The check stays off for the call that uses up the timer too: with calls 1 s apart, the
    // default 2 s skips two calls and the third one tests the speed.
    if (checkSpeedTimer > 0.0f) {
        checkSpeedTimer -= dt;
        return;
    }
    if (speed > MinVelocityToFall && !RDCollInvul()) ReplaceOnRagdoll(true, false);
}

engine::Rigidbody* Human::MainRigidbody() {
    if (!mainRigidbody) mainRigidbody = engine::Ref<engine::Rigidbody>(gameObject().get<engine::Rigidbody>());
    return mainRigidbody.get();
}

}  // namespace Game
