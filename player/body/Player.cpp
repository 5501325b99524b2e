/*
 * Builds the hero's body for play, keeps its health, defences and driver in line with the stats,
 * and turns landings and water into damage, camera effects or explosions. Initialization runs the
 * humanoid set-up, loads the stats, copies them into the body, finds the body's components and
 * finally connects the animation driver. From then on the driver calls back: a landing reaches one
 * of two handlers, and a jump reaches the stamina cost. Landing damage and drowning both go
 * through OnHit, while AddHealth changes the health directly. References to other objects are
 * mostly tested before use, so a body that lacks an optional part skips that step.
 */
#include "player/body/Player.hpp"

#include <cmath>
#include <string>

#include "camera/effects/EffectManager.hpp"
#include "camera/effects/Fall.hpp"
#include "camera/input/InputManager.hpp"
#include "city/DriverStatus.hpp"
#include "city/EntityManager.hpp"
#include "city/ragdoll/RagdollStatus.hpp"
#include "economy/PlayerStoreProfile.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/navigation/NavMeshAgent.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"
#include "foundation/app/GameManager.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/abilities/SuperLandingAbility.hpp"
#include "player/locomotion/AnimationController.hpp"
#include "player/sensors/DontGoThroughThings.hpp"
#include "player/sensors/SurfaceSensor.hpp"
#include "ui/stats/StatBar.hpp"
#include "vehicles/CharacterSensor.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"
#include "weapons/explosions/Explosion.hpp"
#include "weapons/holder/WeaponController.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::Player, "Game.Player", Game::Human) {
    t.method("DelayedDriverStatusActivator", &Game::Player::DelayedDriverStatusActivator);
}

namespace {

engine::Time& gameTime() { return engine::Engine::current().time(); }

}  // namespace

// The base class translates its own references first, then the ones listed here go through the
// clone map. References that are not listed, such as cam and inputManager, are left untouched by
// this method.
void Player::remapReferences(const engine::CloneMap& map) {
    Human::remapReferences(map);
    StaminaAduioSource = map.map(StaminaAduioSource);
    agent = map.map(agent);
    collider = map.map(collider);
    rigidbody = map.map(rigidbody);
    CharacterSensor = map.map(CharacterSensor);
    playerProfile = map.map(playerProfile);
    staminaStatBar = map.map(staminaStatBar);
    dontGoThroughThings = map.map(dontGoThroughThings);
}

// --- properties -----------------------------------------------------------------------

bool Player::ToHighToFly() const {
    const AnimationController* driver = animController.get();
    // Without a driver there is no ceiling to compare with, so the answer is false.
    return IsFlying() && driver && transform().position().y > driver->MaxHigh;
}

engine::Vec3 Player::LookVector() const {
    const engine::Vec3 f = transform().forward();
    const engine::Transform* camera = cam.get();
    if (!camera) return f;
    const engine::Vec3 c = camera->forward();
    const float along = engine::dot(c, f);
    if (along >= 0.0f) return c;
    // Removing twice the backward component flips it forward and keeps the sideways and vertical
    // parts. With the body facing (0, 0, 1) and the camera (0.6, 0, -0.8), along is -0.8 and the
    // result is (0.6, 0, 0.8). The length is kept because the body's forward is a unit vector.
    return c - f * (2.0f * along);
}

// --- set-up --------------------------------------------------------------------------------

void Player::onStart() {
    // The number is static, so a lookup that succeeds serves every later body as well.
    if (smallDynamicLayerNumber == -1)
        smallDynamicLayerNumber = engine::Engine::current().settings().layerFromName("SmallDynamic");
    playerInteractionsManager = engine::Ref<PlayerInteractionsManager>(PlayerInteractionsManager::Instance());
}

void Player::onEnable() {
    Human::onEnable();
    PlayerEnableEvent.raise();
    if (AnimationController* driver = animController.get()) driver->SetCapsuleToVertical();
}

void Player::onDisable() { PlayerDisableEvent.raise(); }

void Player::Initialization(bool setUpHealth, bool reg) {
    Human::Initialization(setUpHealth, reg);
    // Must come before UpdateStats, which reads the values loaded here.
    stats.Init();
    UpdateStats(true);
    const float health = stats.GetPlayerStat(StatsList::Health);
    // Both the current value and the maximum take the stat, so the body ends set-up at full health
    // whatever setUpHealth told the base class.
    Health.Setup(health, health);
    Health.RegenPerSecond = stats.GetPlayerStat(StatsList::HealthRegeneration);
    Health.UpdateRegenModifier();
    EntityManager::Instance().RegisterPlayer(*this);
    // A new filter at each set-up drops the directions smoothed during an earlier walk.
    velocityFilter = Character::Input::InputFilter(10, 1.0f);

    engine::GameObject& body = gameObject();
    playerProfile = engine::Ref<PlayerStoreProfile>(body.get<PlayerStoreProfile>());
    dontGoThroughThings = engine::Ref<DontGoThroughThings>(body.get<DontGoThroughThings>());
    // From here on the component lookups fill empty references only, so parts assigned beforehand
    // are kept. The two lookups above are repeated at each set-up.
    if (!rigidbody) rigidbody = engine::Ref<engine::Rigidbody>(body.get<engine::Rigidbody>());
    if (!collider) collider = engine::Ref<engine::Collider>(body.get<engine::Collider>());
    if (!CharacterSensor)
        CharacterSensor = engine::Ref<Game::CharacterSensor>(body.getInChildren<Game::CharacterSensor>(true));
    if (!agent) agent = engine::Ref<engine::NavMeshAgent>(body.get<engine::NavMeshAgent>());
    if (engine::NavMeshAgent* a = agent.get()) a->setEnabled(false);
    else engine::log::error("Can't find agent", this);
    inputManager = engine::Ref<Character::Input::InputManager>(&Character::Input::InputManager::Instance());
    UpdateOnFallImpact();
    state = MoveState::Default;
    if (AnimationController* driver = animController.get()) {
        // The set-up runs again at every switch back to this body: one
        // subscription, not one per set-up.
        driver->JumpEvent.remove(*this, &Player::ChangeStaminaForJump);
        driver->JumpEvent.add(*this, &Player::ChangeStaminaForJump);
    }
    if (engine::ParticleSystem* effect = WaterEffect.get()) effect->emission.enabled = false;
    // The cast gives null when the display is of another kind or absent, so code that uses the bar
    // has to test it.
    staminaStatBar = engine::Ref<StatBar>(dynamic_cast<StatBar*>(stats.stamina.StatDisplay.get()));
}

void Player::UpdateStats(bool resetCurrent) {
    const float health = stats.GetPlayerStat(StatsList::Health);
    // With 80 of 100 health and a stat raised to 150, the body gets 80 of 150 when resetCurrent is
    // false and 150 of 150 when it is true.
    Health.Setup(resetCurrent ? health : Health.Current, health);
    Health.RegenPerSecond = stats.GetPlayerStat(StatsList::HealthRegeneration);
    Health.UpdateRegenModifier();
    StaminaPerFlySprint = stats.GetPlayerStat(StatsList::SuperFlySprintStaminaCost);
    // Three damage types take their defence from stats here; the values for others, such as
    // Collision and Water, are not touched.
    Defence.SetValue(DamageType::Bullet, stats.GetPlayerStat(StatsList::BulletsDefence));
    Defence.SetValue(DamageType::Energy, stats.GetPlayerStat(StatsList::EnergyDefence));
    Defence.SetValue(DamageType::Explosion, stats.GetPlayerStat(StatsList::ExplosionsDefence));
    stats.UpdateStats(resetCurrent);
    // The driver comes last, once the stats object has been refreshed.
    if (AnimationController* driver = animController.get()) driver->UpdatePlayerStats();
}

// The ability is tested now, not at the landing, so switching it on or off takes effect at the
// next call of this method.
void Player::UpdateOnFallImpact() {
    AnimationController* driver = animController.get();
    if (!driver) return;
    // The callback holds a reference instead of a bare pointer and looks the body up at each
    // landing; when the lookup comes back empty, the landing is ignored.
    const engine::Ref<Player> self(this);
    if (SuperLandingAbility::IsEnabled())
        driver->OnFallImpactCallback = [self](engine::Vec3 v) {
            if (Player* p = self.get()) p->OnFallImpactSuperhero(v);
        };
    else
        driver->OnFallImpactCallback = [self](engine::Vec3 v) {
            if (Player* p = self.get()) p->OnFallImpact(v);
        };
}

void Player::OnFallImpact(engine::Vec3 velocityVector) {
    // The absolute value makes a fall at -16 count as 16.
    const float v = std::fabs(velocityVector.y);
    if (v > FallVelocityTreshhold && !IsInWater) {
        const engine::Rigidbody* body = MainRigidbody();
        const float mass = body ? body->mass() : 1.0f;
        const float excess = v - FallVelocityTreshhold;
        // Damage grows with the square of the speed above the threshold: at 16 m/s and mass 75 it
        // is 6 x 6 x 75 / 75 = 36, and at exactly 10 there is no hit.
        OnHit(DamageType::Collision, nullptr, excess * excess * mass / 75.0f, transform().position(), transform().up(),
              0.0f);
        if (!RDCollInvul()) ReplaceOnRagdoll(true, false);
    }
    // Outside the damage test, so soft landings and landings in water get the dip too.
    if (gameTime().sinceSceneLoad() > 5.0f) PlayFallEffect(v);
}

void Player::PlayFallEffect(float impactVelocity) {
    if (!EffectManager::Instance()) return;
    Fall* dip = EffectManager::Create<Fall>();
    if (!dip) return;
    // The speed has to be set before Play starts the effect.
    dip->ImpactVelocity = impactVelocity;
    dip->Play();
}

void Player::OnFallImpactSuperhero(engine::Vec3 velocityVector) {
    if (gameTime().sinceSceneLoad() < 2.0f) return;
    // With the default weights (0, 1, 0) only vertical speed counts: (3, -6, 4) becomes (0, -6,
    // 0), a speed of 6, which passes the default TriggerSpeed of 5. Raising the x or z weight lets
    // horizontal speed contribute.
    const engine::Vec3 weighted{velocityVector.x * TriggerSpeedMults.x, velocityVector.y * TriggerSpeedMults.y,
                                velocityVector.z * TriggerSpeedMults.z};
    const float s = weighted.magnitude();
    if (s < TriggerSpeed || IsInWater) return;
    PlayFallEffect(s);
    LandingExplosion();
}

void Player::LandingExplosion() {
    const engine::GameObject* prefab = LandingExplosionPrefab.get();
    if (!prefab || !UseSuperLandingExplosion) return;
    const SurfaceSensor* sensor = surfaceSensor();
    const engine::Vec3 p = transform().position();
    // The sensor's ground height puts the blast on the surface even when the body's origin is
    // above it; without a sensor the body's own height stands in.
    const float ground = sensor ? sensor->CurrGroundSurfaceHeight() : p.y;
    const engine::Vec3 at{p.x + LandingExplosionOffset.x, ground + LandingExplosionOffset.y,
                          p.z + LandingExplosionOffset.z};
    GlobalComponent::PoolManager& pools = GlobalComponent::PoolManager::Instance();
    engine::GameObject& taken = pools.GetFromPool(*prefab, at, engine::Quat::identity());
    Explosion* blast = taken.get<Explosion>();
    if (!blast) {
        engine::log::warning(
            "Player: the landing explosion's template " + std::string(prefab->name()) + " has no explosion", this);
        // The object has already left the pool, so this early exit has to hand it back.
        pools.ReturnToPool(engine::Ref<engine::GameObject>(&taken));
        return;
    }
    // The hero's own blast, which spares his own body.
    engine::GameObject* const ignored[] = {&gameObject()};
    blast->Init(this, ignored);
}

// --- small operations -------------------------------------------------------------------

void Player::AddHealth(float amount) {
    Health.Change(amount);
    // What stands for him while he drives or lies gains alike.
    if (DriverStatus* seat = InitiatedDriverStatus.get()) seat->Health.Change(amount);
    if (const engine::GameObject* ragdoll = currentRagdoll.get())
        if (RagdollStatus* lying = ragdoll->getInChildren<RagdollStatus>(true)) lying->Health.Change(amount);
}

void Player::ShowWeapon() {
    if (WeaponController* weapons = gameObject().getInChildren<WeaponController>()) weapons->ShowWeapon();
}

void Player::ResetRotation() { transform().setEulerAngles({0.0f, transform().eulerAngles().y, 0.0f}); }

void Player::LostCurrentWeapon() {
    if (DebugLog && Managers::GameManager::ShowDebugs)
        engine::log::info("Need implement this function in weapon controlle", this);
}

void Player::BakeRootModelOnPose(engine::GameObject& newPose) {
    if (engine::GameObject* model = rootModel.get()) CopyTransformRecurse(newPose.transform(), *model);
}

// Called through the driver's JumpEvent, connected in Initialization. The negative amount is a
// change, not a new total, and the refill delay restarts in full at each jump instead of adding
// up.
void Player::ChangeStaminaForJump() {
    stats.stamina.SetAmount(-StaminaPerJump);
    StaminaRefillDelay = StaminaRefillDelayTimeout;
}

// Looked up afresh at each call, so a sensor the driver gains later is picked up; the hierarchy is
// searched only when the driver offers none.
SurfaceSensor* Player::surfaceSensor() const {
    if (const AnimationController* driver = animController.get())
        if (SurfaceSensor* sensor = driver->SurfaceSensor.get()) return sensor;
    return gameObject().getInChildren<SurfaceSensor>(true);
}

bool Player::CheckDrowning() {
    const SurfaceSensor* sensor = surfaceSensor();
    if (!sensor || !sensor->InWater() || IsFlying()) return false;
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    const bool seated = interactions && interactions->sitInVehicle;
    // Transformers and seated bodies take water damage whatever their stamina. On foot, a swimmer
    // with even 0.1 stamina left is spared.
    if (!IsTransformer && !seated && !(IsSwiming && stats.stamina.Current <= 0.0f)) return false;
    const float dt = gameTime().delta();
    // DamagePerDrow works as a time in seconds, so a larger value drowns more slowly. With 100
    // maximum health, a value of 5 and a step of 0.02 s, the hit is 100 / 5 x 0.02 = 0.4, or 20
    // per second before any defence or regeneration.
    OnHit(DamageType::Water, nullptr, Health.Max / DamagePerDrow * dt, engine::Vec3::zero(), engine::Vec3::zero(),
          0.0f);
    return true;
}

}  // namespace Game
