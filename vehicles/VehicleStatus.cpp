/*
 * Turns the hits on a vehicle into smoke, fire and finally a wreck. OnHit passes the damage to the
 * base class, then UpdateSmokeState picks the smoke from the rounded health, and the critical
 * state starts Burning, which sends its own damage back through OnHit. OnDie swaps the vehicle for
 * a wreck and an explosion and returns its parts to their pools. The vehicle found by FindVehicle
 * is the shared starting point for the engine, the wreck and the removal. Since vehicles are
 * pooled, OnVehicleReturned restores the state for the next use.
 */
#include "vehicles/VehicleStatus.hpp"

#include <cfenv>
#include <cmath>

#include "camera/collision/IgnoreCollision.hpp"
#include "city/DriverStatus.hpp"
#include "city/EntityManager.hpp"
#include "city/FactionsManager.hpp"
#include "engine/host/Engine.hpp"
#include "engine/time/Time.hpp"
#include "engine/math/Random.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/body/Player.hpp"
#include "vehicles/DrivableVehicle.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"
#include "vehicles/car/CarSpecific.hpp"
#include "vehicles/core/VehicleController.hpp"
#include "vehicles/wreck/DestroyedCar.hpp"
#include "weapons/SparksHitEffect.hpp"
#include "weapons/explosions/Explosion.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::VehicleStatus, "Game.VehicleStatus", Game::HitEntity) {}

using GlobalComponent::PoolManager;

// The templates (DestroyReplace, Explosion and those in CarSmokes) are not remapped, so a copy
// keeps the references it was copied with.
void VehicleStatus::remapReferences(const engine::CloneMap& map) {
    HitEntity::remapReferences(map);
    for (auto& collider : AdditionalColliders) collider = map.map(collider);
    SmokePoint = map.map(SmokePoint);
    rootDrivableVehicle = map.map(rootDrivableVehicle);
    rootObject = map.map(rootObject);
}

DrivableVehicle* VehicleStatus::RootVehicle() const {
    DrivableVehicle* root = nullptr;
    // The walk goes on to the top of the hierarchy after a match, and each later match replaces
    // the earlier one, so the outermost vehicle wins.
    for (const engine::GameObject* o = &gameObject(); o; o = o->parent())
        if (DrivableVehicle* v = o->get<DrivableVehicle>()) root = v;
    return root;
}

engine::Rigidbody* VehicleStatus::RootRigidbody() const {
    const DrivableVehicle* vehicle = RootVehicle();
    return vehicle ? vehicle->gameObject().get<engine::Rigidbody>() : nullptr;
}

float VehicleStatus::HealthProcent() const {
    // Without a maximum there is nothing to divide by; such a vehicle counts as having no health.
    if (Health.Max <= 0.0f) return 0.0f;
    // The engine's rounding: halves to even (0.75 -> 0.8, 0.25 -> 0.2).
    return std::nearbyint(Health.Current / Health.Max * 10.0f) / 10.0f;
}

DriverStatus* VehicleStatus::GetVehicleDriver() const {
    const DrivableVehicle* vehicle = rootDrivableVehicle.get();
    // The cached reference is empty until FindVehicle has succeeded, so the hierarchy is searched
    // instead.
    if (!vehicle) vehicle = RootVehicle();
    return vehicle ? vehicle->CurrentDriver.get() : nullptr;
}

// --- lifecycle -------------------------------------------------------------------

void VehicleStatus::FindVehicle() {
    // The first vehicle found is kept; later calls cost nothing and do not notice a change of
    // parent.
    if (rootDrivableVehicle) return;
    if (DrivableVehicle* vehicle = RootVehicle()) {
        rootDrivableVehicle = engine::Ref<DrivableVehicle>(vehicle);
        rootObject = engine::Ref<engine::GameObject>(&vehicle->gameObject());
    }
}

void VehicleStatus::onEnable() {
    FindVehicle();
    if (engine::GameObject* vehicle = rootObject.get())
        if (PoolManager* pools = PoolManager::InstanceOrNull())
            pools->AddBeforeReturnEvent(engine::Ref<engine::GameObject>(vehicle),
                                        PoolManager::PoolEvent(*this, &VehicleStatus::OnVehicleReturned));
}

// Runs before the vehicle goes back to its pool and makes it like new. Health is refilled before
// UpdateSmokeState, which reads it to choose the smoke; the other way round the old smoke state
// would stay.
void VehicleStatus::OnVehicleReturned(engine::GameObject&) {
    Dead = false;
    burned = false;
    Health.Setup();
    EntityManager::Instance().Register(*this);
    UpdateSmokeState();
}

// The health is left as it stands here, since refilling it belongs to the calls that pass
// setUpHealth.
void VehicleStatus::onStart() { Initialization(false, true); }

void VehicleStatus::Initialization(bool setUpHealth, bool registerInManager) {
    (void)registerInManager;
    HitEntity::Initialization(setUpHealth, true);
    if (setUpHealth) {
        Health.Setup();
        UpdateSmokeState();
    }
    Dead = false;
    if (!MainCollider) MainCollider = engine::Ref<engine::Collider>(gameObject().get<engine::Collider>());
}

// --- hits ------------------------------------------------------------------------

void VehicleStatus::OnHit(DamageType damageType, HitEntity* owner, float damage, engine::Vec3 hitPos,
                          engine::Vec3 hitVector, float defenceReduction) {
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    // Decided before the base class handles the hit, because a hit that ends in OnDie takes the
    // player out of the vehicle and the answer would change.
    const bool playerVehicle =
        interactions && interactions->inVehicle && interactions->LastDrivableVehicle.get() == RootVehicle();
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    if (playerVehicle) {
        const Player* player = interactions->Player();
        // A transformer's vehicle takes the damage but gets no new smoke and does not catch fire
        // from it.
        if (player && player->IsTransformer) return;
        UpdateSmokeState();
        if (currentSmokeState == SmokeState::Critical) IgniteCar();
        return;
    }
    UpdateSmokeState();
    if (currentSmokeState == SmokeState::Critical) IgniteCar();
    // Reached just for vehicles the player is not sitting in. Burning passes no owner, so fire
    // damage never counts here as an attack by the player.
    if (owner && dynamic_cast<Player*>(owner))
        if (DriverStatus* driver = GetVehicleDriver())
            if (FactionsManager* factions = FactionsManager::Find()) factions->PlayerAttackHuman(driver);
}

void VehicleStatus::SpecifficEffect(engine::Vec3 hitPos) {
    if (SparksHitEffect* sparks = SparksHitEffect::Instance()) sparks->Emit(hitPos);
}

// A change of any amount puts the fire out, even if the health stays critical; the next hit that
// leaves it critical lights it again, because burned is cleared.
void VehicleStatus::Repair(float amount) {
    Health.Change(amount);
    UpdateSmokeState();
    if (!burned) return;
    if (const DrivableVehicle* vehicle = rootDrivableVehicle.get())
        if (VehicleController* logic = vehicle->gameObject().getInChildren<VehicleController>()) logic->EnableEngine();
    // Ends Burning, the one routine this class starts.
    stopAllRoutines();
    burned = false;
}

// --- smoke and fire --------------------------------------------------------------

engine::GameObject* VehicleStatus::GetCurrentSmoke(SmokeState state) const {
    for (const Smoke& smoke : CarSmokes)
        if (smoke.State == state) return smoke.SmokeParticle.get();
    return nullptr;
}

// Swaps the pooled smoke object when the state changes. The health is rounded to tenths before the
// comparison: 54 of 100 becomes 0.5, which is not above 0.5, so the state is Medium, while 56
// becomes 0.6 and gives Low.
void VehicleStatus::UpdateSmokeState() {
    engine::GameObject* point = SmokePoint.get();
    if (!point) return;
    const float health = HealthProcent();
    // With health rounded to 0 no rate is exceeded, and the current state stays.
    SmokeState next = currentSmokeState;
    for (const SmokeRate& rate : SmokeRates)
        if (health > rate.healthFraction) {
            next = rate.state;
            break;
        }
    // Leaves running smoke alone, so repeated hits within one state do not restart it.
    if (next == currentSmokeState) return;
    currentSmokeState = next;
    PoolManager* pools = PoolManager::InstanceOrNull();
    if (engine::GameObject* old = currentSmoke.get()) {
        // The particles are stopped before the object returns to its pool, and the references are
        // cleared below so that nothing here touches an object the pool may hand out again.
        for (const auto& system : currentSmokeParticleSystems)
            if (engine::ParticleSystem* particles = system.get()) particles->stop();
        if (pools) pools->ReturnToPool(engine::Ref<engine::GameObject>(old));
    }
    currentSmoke = engine::Ref<engine::GameObject>();
    currentSmokeParticleSystems.clear();
    const engine::GameObject* smoke = GetCurrentSmoke(next);
    // The new state is already stored, so a state without a template simply shows no smoke.
    if (!smoke || !pools) return;
    engine::GameObject& made = pools->GetFromPool(*smoke);
    made.transform().setParent(&point->transform(), false);
    made.transform().setLocalPosition(engine::Vec3::zero());
    made.transform().setLocalRotation(engine::Quat::identity());
    currentSmoke = engine::Ref<engine::GameObject>(&made);
    for (engine::ParticleSystem* particles : made.getAllInChildren<engine::ParticleSystem>()) {
        currentSmokeParticleSystems.emplace_back(particles);
        particles->play();
    }
}

void VehicleStatus::IgniteCar() {
    if (!gameObject().activeInHierarchy() || burned) return;
    // Set before the routine starts: each burning hit comes back through OnHit to IgniteCar, and
    // this flag keeps it from starting a second fire.
    burned = true;
    if (const DrivableVehicle* vehicle = rootDrivableVehicle.get())
        if (VehicleController* logic = vehicle->gameObject().getInChildren<VehicleController>()) logic->DisableEngine();
    startRoutine(Burning());
}

// The damage comes first and the wait after it. With 25 of 100 health left and no reduction, the
// hits leave 15, then 5, and the third one is fatal. The loop has no end of its own; Repair stops
// it from outside.
engine::Routine VehicleStatus::Burning() {
    while (true) {
        OnHit(DamageType::Instant, nullptr, BurningDamage, transform().position(), transform().up(), 0.0f);
        co_await engine::WaitSeconds{BurningPeriod};
    }
}

// --- camera ----------------------------------------------------------------------

void VehicleStatus::SetCameraIgnoreCollision() {
    // Each mark is remembered so that RemoveCameraIgnoreCollision destroys exactly the components
    // added here and no others on the same objects.
    ignoreCollisionsInstance.emplace_back(&gameObject().addComponent<IgnoreCollision>());
    for (const auto& ref : AdditionalColliders)
        if (engine::Collider* collider = ref.get())
            ignoreCollisionsInstance.emplace_back(&collider->gameObject().addComponent<IgnoreCollision>());
    // A vehicle may return to its pool without an explicit removal; the event keeps the marks from
    // staying on the pooled object.
    if (engine::GameObject* vehicle = rootObject.get())
        if (PoolManager* pools = PoolManager::InstanceOrNull())
            pools->AddBeforeReturnEvent(engine::Ref<engine::GameObject>(vehicle),
                                        PoolManager::PoolEvent(*this, &VehicleStatus::OnVehicleReturnedRemoveMarks));
}

void VehicleStatus::OnVehicleReturnedRemoveMarks(engine::GameObject&) { RemoveCameraIgnoreCollision(); }

void VehicleStatus::RemoveCameraIgnoreCollision() {
    for (const auto& ref : ignoreCollisionsInstance)
        if (IgnoreCollision* mark = ref.get()) {
            mark->setEnabled(false);
            engine::Engine::current().world().destroy(*mark);
        }
    ignoreCollisionsInstance.clear();
}

// --- death -----------------------------------------------------------------------

void VehicleStatus::OnDie() {
    // The driver dies first, while the vehicle still knows him; DeInitOnExplosion later empties
    // the seat. LastHitOwner is handed on so that his death has the same culprit as the vehicle's.
    if (DriverStatus* driver = GetVehicleDriver()) {
        driver->LastHitOwner = LastHitOwner;
        HitEntity* killer = LastHitOwner.get();
        if (killer && dynamic_cast<Player*>(killer))
            if (FactionsManager* factions = FactionsManager::Find()) factions->CommitedACrime();
        driver->Die(killer);
    }
    HitEntity::OnDie();
    if (!DestroyReplace || !Explosion) return;
    FindVehicle();
    // The wreck is placed before the blast because the explosion is told to ignore it, along with
    // this object.
    PlaceWreck();
    PoolManager& pools = PoolManager::Instance();
    const DrivableVehicle* vehicle = rootDrivableVehicle.get();
    const engine::Vec3 at = vehicle ? vehicle->transform().position() : transform().position();
    engine::GameObject& blast = pools.GetFromPool(*Explosion.get(), at, engine::Quat::identity());
    if (Game::Explosion* explosion = blast.get<Game::Explosion>()) {
        engine::GameObject* ignored[2] = {destroyedObject.get(), &gameObject()};
        explosion->Init(LastHitOwner.get(), std::span<engine::GameObject* const>(ignored, destroyedObject ? 2 : 1));
    }
    // Comes last, since the wreck and the blast both take their position from the vehicle.
    DeInitOnExplosion();
}

// Expects DestroyReplace to be set, which OnDie checks. The wreck takes the vehicle's pose, is
// thrown upwards and along the last hit in proportion to its damage, and gets a random spin about
// each axis.
void VehicleStatus::PlaceWreck() {
    const DrivableVehicle* vehicle = rootDrivableVehicle.get();
    const engine::Transform& origin = vehicle ? vehicle->transform() : transform();
    PoolManager& pools = PoolManager::Instance();
    engine::GameObject& wreck =
        pools.GetFromPool(*DestroyReplace.get(), origin.position() + DestroyOffset, origin.rotation());
    if (engine::Rigidbody* body = wreck.get<engine::Rigidbody>()) {
        engine::Random& random = engine::Random::global();
        body->addForce(engine::Vec3::up() * DeadVelocity);
        body->addForce(LastHitVector * LastDamage);
        body->addTorque({random.range(-DeadVelocity, DeadVelocity), random.range(-DeadVelocity, DeadVelocity),
                         random.range(-DeadVelocity, DeadVelocity)});
    }
    destroyedObject = engine::Ref<engine::GameObject>(&wreck);
    // A DestroyedCar handles its own delayed removal; any other wreck is timed by the pool. Both
    // use ReplacementDestroyTime.
    if (DestroyedCar* remains = wreck.get<DestroyedCar>()) {
        remains->Init();
        remains->DeInitWithDelay(ReplacementDestroyTime);
    } else {
        pools.ReturnToPoolWithDelay(engine::Ref<engine::GameObject>(&wreck), ReplacementDestroyTime);
    }
}

// Takes the vehicle apart from the inside out: driver, models, smoke and player leave before the
// vehicle object itself returns to the pool, so they are not carried off with it.
void VehicleStatus::DeInitOnExplosion() {
    DrivableVehicle* vehicle = rootDrivableVehicle.get();
    if (!vehicle) return;
    vehicle->GetOut();
    vehicle->DeInit();
    PoolManager& pools = PoolManager::Instance();
    for (CarSpecific* model : vehicle->gameObject().getAllInChildren<CarSpecific>(true)) pools.ReturnToPool(*model);
    if (engine::GameObject* smoke = currentSmoke.get()) pools.ReturnToPool(engine::Ref<engine::GameObject>(smoke));
    // Cleared because returning the vehicle below updates the smoke again, which would otherwise
    // return this object a second time.
    currentSmoke = engine::Ref<engine::GameObject>();
    currentSmokeParticleSystems.clear();
    // A player still below the vehicle is detached and put one unit to its left before he dies;
    // his ragdoll is then pushed further the same way.
    if (Player* player = vehicle->gameObject().getInChildren<Player>(true)) {
        const engine::Vec3 right = vehicle->transform().right();
        player->transform().setParent(nullptr, true);
        player->transform().setPosition(vehicle->transform().position() - right);
        player->Die();
        if (!player->IsTransformer)
            if (const engine::GameObject* ragdoll = player->CurrentRagdoll())
                for (engine::Rigidbody* part : ragdoll->getAllInChildren<engine::Rigidbody>())
                    part->addForce(right * -CorpseVelocityPower);
    }
    // Has to stay last: the vehicle's position and right direction are read up to this point.
    pools.ReturnToPool(engine::Ref<engine::GameObject>(&vehicle->gameObject()));
}

}  // namespace Game
