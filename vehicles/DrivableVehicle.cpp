/*
 * Runs a vehicle's life from waking to its return to the pool: who drives it, its water and sector
 * checks, its mass set-up and its collisions. Drive takes a VehicleController from the pool and
 * hangs it under the vehicle; GetOut moves it to oldController until its closing callback gives it
 * back. Physics steps refresh the water height, while a slower routine decides whether that counts
 * as deep. CurrentDriver is shared by drowning, damage and collision code, so whatever ends a ride
 * has to clear it. Init is expected before use and DeInit before the vehicle is used again.
 */
#include "vehicles/DrivableVehicle.hpp"

#include <array>
#include <string>

#include "city/DriverStatus.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"
#include "vehicles/player/DummyDriver.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/time/Time.hpp"
#include "engine/math/Random.hpp"
#include "engine/navigation/NavMeshObstacle.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "foundation/app/GameManager.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "foundation/sectors/SectorManager.hpp"
#include "player/abilities/RopeDragAbility.hpp"
#include "player/body/Player.hpp"
#include "player/sensors/WaterSensor.hpp"
#include "quests/GameEventManager.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"
#include "vehicles/VehicleStatus.hpp"
#include "vehicles/core/VehicleController.hpp"
#include "vehicles/core/VehicleSource.hpp"
#include "world/sound/PointSoundManager.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::DrivableVehicle, "Game.DrivableVehicle", engine::Behaviour) {}

namespace {

using GlobalComponent::PoolManager;

// Distance around a door within which an obstacle blocks it, and the height
// above the vehicle's position at which a driver is put out over the roof.
constexpr float kDoorClearance = 0.5f;
constexpr float kOverRoofHeight = 2.0f;
// Metres per second to kilometres per hour.
constexpr float kMetresPerSecondToKmh = 3.6f;
// Seconds between two checks that the vehicle is still in an active sector,
// and between two checks of how deep it stands in water.
constexpr float kSectorCheckPeriod = 10.0f;
constexpr float kWaterCheckPeriod = 0.5f;
// Impact speeds above which a hit on a character or a big body sounds, and
// above which a hit on a small object does.
constexpr float kCharacterOrBigHitSpeed = 7.0f;
constexpr float kSmallHitSpeed = 2.0f;
// Small bodies lighter than this sound like a person when hit.
constexpr float kLightBodyMass = 5.0f;

// The event comes in as a pointer to member, so one helper serves all the vehicle events. Without
// a hub, or with no Event in it, nothing is raised.
void raiseGameEvent(void (IEvent::*event)(DrivableVehicle*), DrivableVehicle* vehicle) {
    if (GameEventManager* hub = GameEventManager::Instance())
        if (hub->Event) (hub->Event.get()->*event)(vehicle);
}

void playAt(engine::Vec3 position, TypeOfSound sound) {
    if (PointSoundManager* sounds = PointSoundManager::Instance()) sounds->PlaySoundAtPoint(position, sound);
}

bool playerIsTransformer() {
    const Player* player = PlayerInteractionsManager::CurrentPlayer();
    return player && player->IsTransformer;
}

}  // namespace


// Points the references of a copied vehicle at the copy's own parts. A new Ref member that names a
// part of the vehicle has to be added here, or the copy would go on using the source's part.
void DrivableVehicle::remapReferences(const engine::CloneMap& map) {
    VehicleSubstrateColider = map.map(VehicleSubstrateColider);
    Wheels = map.map(Wheels);
    SimpleModel = map.map(SimpleModel);
    for (auto& renderer : m_Renderers) renderer = map.map(renderer);
    VehiclePoints.CenterOfMass = map.map(VehiclePoints.CenterOfMass);
    VehiclePoints.DriverPosition = map.map(VehiclePoints.DriverPosition);
    VehiclePoints.TrafficDriverPosition = map.map(VehiclePoints.TrafficDriverPosition);
    for (auto& point : VehiclePoints.EnterFromPositions) point = map.map(point);
    VehiclePoints.JumpOutPosition = map.map(VehiclePoints.JumpOutPosition);
    WaterSensor = map.map(WaterSensor);
    MainRigidbody = map.map(MainRigidbody);
    CurrentDriver = map.map(CurrentDriver);
    DummyDriver = map.map(DummyDriver);
    obstacle = map.map(obstacle);
    boxSource = map.map(boxSource);
    vehicleSource = map.map(vehicleSource);
    controller = map.map(controller);
    oldController = map.map(oldController);
    vehStatus = map.map(vehStatus);
}

// --- lifecycle -------------------------------------------------------------------

void DrivableVehicle::onWake() {
    const engine::ProjectSettings& settings = engine::Engine::current().settings();
    // Only a number still at 0 is looked up by name, so a layer number set beforehand is kept.
    auto resolve = [&settings](int& number, const char* name) {
        if (number == 0) number = settings.layerFromName(name);
    };
    resolve(terrainLayerNumber, "Terrain");
    resolve(chatacterLayerNumber, "Character");
    resolve(staticObjectLayerNumber, "SimpleStaticObject");
    resolve(smallDynamicLayerNumber, "SmallDynamic");
    resolve(complexStaticObjectLayerNumber, "ComplexStaticObject");
    resolve(bigDynamicLayerNumber, "BigDynamic");
    resolve(defaultLayerNumber, "Default");
    animatingGetInOut = true;
    // Inactive children are searched too, so a source that is switched off is still found.
    if (VehicleSource* source = gameObject().getInChildren<VehicleSource>(true)) {
        vehicleSource = engine::Ref<VehicleSource>(source);
        if (engine::BoxCollider* box = source->SourceCollider()) boxSource = engine::Ref<engine::BoxCollider>(box);
        source->SetRootVehicle(this);
    }
    // Only sets up the timer; onPhysicsStep drives it, so SectorCheck does not run while the
    // physics step does not reach this vehicle.
    verySlowUpdateProc.emplace([this] { SectorCheck(); }, kSectorCheckPeriod);
}

void DrivableVehicle::onEnable() {
    StopVehicle();
    startRoutine(WaterCheck());
}

// Compares heights in the world, since waterDepth holds the height of the water surface. With the
// vehicle at y = 1 and MaxAcceptableWaterHigh = 1.5, an upright body is deep once the surface is
// above 2.5; overturned, up().y is -1 and the limit falls to -0.5. Without a rigidbody DeepInWater
// keeps its last value.
engine::Routine DrivableVehicle::WaterCheck() {
    while (true) {
        if (const engine::Rigidbody* body = GetMainRigidbody()) {
            const float height = body->position().y + body->transform().up().y * MaxAcceptableWaterHigh;
            DeepInWater = waterDepth > height;
        }
        co_await engine::WaitSeconds{kWaterCheckPeriod};
    }
}

void DrivableVehicle::SectorCheck() {
    // A quest's vehicle stays wherever it is, and without a sector manager no vehicle is removed.
    if (QuestTarget) return;
    const auto* sectors = engine::Engine::current().world().findFirst<GlobalComponent::SectorManager>();
    if (sectors && !sectors->IsInActiveSector(transform().position())) DestroyVehicle();
}

void DrivableVehicle::onPhysicsStep() {
    if (verySlowUpdateProc) verySlowUpdateProc->ProceedOnFixedUpdate();
    // Falls at twice the rate of time: the 1 set by CollisionSounds reaches 0 after half a second,
    // and the countdown ends at -1 or just below.
    if (hitTimer > -1.0f) hitTimer -= engine::Engine::current().time().delta() * 2.0f;
    Game::WaterSensor* sensor = WaterSensor.get();
    if (sensor) waterDepth = sensor->CurrWaterSurfaceHeight();
    // Both tests are needed: DeepInWater is refreshed only every half second and may lag behind
    // the sensor. The driver is drowned a little on each physics step, and the event is raised as
    // often.
    if (sensor && sensor->InWater() && DeepInWater) {
        if (DriverStatus* driver = CurrentDriver.get()) {
            driver->Drowning(waterDepth, 1.0f);
            raiseGameEvent(&IEvent::VehicleDrawingEvent, this);
        }
    }
    // A seated NPC driver of a sunk vehicle floats out as a drowned ragdoll.
    if (DeepInWater)
        if (Game::DummyDriver* dummy = DummyDriver.get(); dummy && dummy->HaveDriver() && dummy->driverOnVehicle) {
            dummy->DropRagdoll(nullptr, engine::Vec3::zero(), false, true, waterDepth);
            // With CurrentDriver cleared, the drowning branch above finds nobody on the next step.
            ResetDriver();
        }
    CheckLocationOnGround();
}

// The order matters. The colour index is drawn before ChangeColor reads it through
// GetVehicleColor, and the status is set up before ApplyCenterOfMass, whose inertia step takes its
// shape from the status object. A vehicle without a controller prefab throws here and not later,
// when somebody tries to drive it.
void DrivableVehicle::Init() {
    if (!m_Colors.empty()) m_ColorIndex = engine::Random::global().range(0, static_cast<int>(m_Colors.size()));
    if (!VehicleControllerPrefab)
        throw engine::Error(std::string(gameObject().name()) + " DrivableVehicle is missing VehicleControllerPrefab");
    if (VehicleStatus* status = GetVehicleStatus()) status->Initialization(true, true);
    ApplyCenterOfMass(VehiclePoints.CenterOfMass.get());
    ChangeColor(m_Renderers);
    if (!WaterSensor) WaterSensor = engine::Ref<Game::WaterSensor>(gameObject().getInChildren<Game::WaterSensor>(true));
    if (Game::WaterSensor* sensor = WaterSensor.get()) sensor->Init();
}

void DrivableVehicle::DeInit() {
    animatingGetInOut = true;
    // A vehicle given back with a driver in it: its driving logic ends its
    // ride at once (no door animation on a vehicle that is gone) and goes
    // back clean, its model data with it.
    if (VehicleController* active = controller.get()) {
        // Cleared before the calls below, so code they reach already sees a vehicle without a
        // controller.
        controller = engine::Ref<VehicleController>();
        active->DeInit(nullptr);
        active->CompleteDeInitNow();
        // GetOut's callback is not in play on this path, so the logic is returned here. The return
        // fires OnControllerReturned, which shows the simple model again.
        if (PoolManager* pools = PoolManager::InstanceOrNull()) pools->ReturnToPool(*active);
    }
    // A get-out whose door animation still plays ends now, before the vehicle
    // is used again.
    if (VehicleController* finishing = oldController.get()) finishing->CompleteDeInitNow();
    // GetOut's callback may have cleared this already; the reset also covers a controller that had
    // nothing left to finish.
    oldController = engine::Ref<VehicleController>();
    CurrentDriver = engine::Ref<DriverStatus>();
    RemoveObstacle();
    if (Game::WaterSensor* sensor = WaterSensor.get()) sensor->Reset();
}

// --- driving ---------------------------------------------------------------------

bool DrivableVehicle::IsAbleToEnter() const {
    // A const method cannot fill the cache as GetMainRigidbody does, so it looks the body up each
    // time while none is cached. A vehicle without a body counts as standing still.
    const engine::Rigidbody* body = MainRigidbody.get();
    if (!body) body = gameObject().get<engine::Rigidbody>();
    const float speed = body ? engine::magnitude(body->velocity()) : 0.0f;
    return speed < MaxSpeedToEnter && !isTransformer;
}

void DrivableVehicle::OnControllerReturned(engine::GameObject&) {
    if (engine::GameObject* simple = SimpleModel.get()) simple->setActive(true);
}

// Does nothing when there is no prefab or a controller is already at work, so a second call cannot
// take another one from the pool. CurrentDriver is not set here; the status only takes over the
// driver's faction.
void DrivableVehicle::Drive(Player& driver) {
    const VehicleController* prefab = VehicleControllerPrefab.get();
    if (!prefab || controller) return;
    // Puts the wheels in place of the substrate collider before the driving logic arrives.
    ChangeSubstrate(false);
    if (!vehStatus)
        if (VehicleStatus* status = GetVehicleStatus()) status->Initialization(true, true);
    if (VehicleStatus* status = vehStatus.get()) {
        status->SetCameraIgnoreCollision();
        status->Faction = driver.Faction;
    }
    if (engine::Rigidbody* body = GetMainRigidbody()) body->setVelocity(engine::Vec3::zero());

    PoolManager& pools = PoolManager::Instance();
    VehicleController* taken = pools.GetFromPool(*prefab);
    if (!taken) return;
    controller = engine::Ref<VehicleController>(taken);
    // Registered before the ride begins, so that whichever path gives the logic back, GetOut's
    // callback or DeInit, the simple model reappears.
    pools.AddBeforeReturnEvent(*taken, PoolManager::PoolEvent(*this, &DrivableVehicle::OnControllerReturned));
    engine::Transform& logic = taken->transform();
    // Parented without keeping its world placement, then zeroed, so the logic sits exactly on the
    // vehicle before Init runs.
    logic.setParent(&transform(), false);
    logic.setLocalPosition(engine::Vec3::zero());
    logic.setLocalRotation(engine::Quat::identity());
    taken->Init(*this);
    if (engine::GameObject* simple = SimpleModel.get()) simple->setActive(false);
    raiseGameEvent(&IEvent::GetIntoVehicleEvent, this);
    animatingGetInOut = true;
}

// The driver and the controller are let go at once, so Controller() is null while the door
// animation may still play. The logic itself returns to the pool only in the callback, and
// GetOutVehicleEvent is raised there too, after the substrate is back.
void DrivableVehicle::GetOut() {
    CurrentDriver = engine::Ref<DriverStatus>();
    if (VehicleController* active = controller.get()) {
        oldController = controller;
        controller = engine::Ref<VehicleController>();
        // The callback may run after the vehicle or the logic is gone, so both are held by Ref and
        // looked up again inside it.
        engine::Ref<DrivableVehicle> self(this);
        engine::Ref<VehicleController> finishing(active);
        active->DeInit([self, finishing] {
            DrivableVehicle* vehicle = self.get();
            if (!vehicle) return;
            vehicle->ChangeSubstrate(true);
            if (PoolManager* pools = PoolManager::InstanceOrNull())
                if (VehicleController* logic = finishing.get()) pools->ReturnToPool(*logic);
            // Cleared only if it still names this logic; a later get-out may have put another one
            // there.
            if (vehicle->oldController == finishing) vehicle->oldController = engine::Ref<VehicleController>();
            raiseGameEvent(&IEvent::GetOutVehicleEvent, vehicle);
        });
    }
    if (VehicleStatus* status = vehStatus.get()) {
        status->RemoveCameraIgnoreCollision();
        status->Faction = Faction::NoneFaction;
    }
}

void DrivableVehicle::StopVehicle() {
    // Wheels on inactive objects are included, since ChangeSubstrate may have switched the wheels
    // off.
    for (engine::WheelCollider* wheel : gameObject().getAllInChildren<engine::WheelCollider>(true))
        wheel->setBrakeTorque(BrakeTorqueOnStart);
}

// Makes the NPC's status the current driver, so drowning and collision damage are put down to him.
// The pool hook drops the references when the dummy goes back, before the pool can hand it to
// another vehicle.
void DrivableVehicle::SetDummyDriver(Game::DummyDriver* driver) {
    if (!driver) return;
    DummyDriver = engine::Ref<Game::DummyDriver>(driver);
    CurrentDriver = driver->DriverStatus;
    PoolManager::Instance().AddBeforeReturnEvent(driver->gameObject(),
                                                PoolManager::PoolEvent(*this, &DrivableVehicle::OnDummyDriverReturned));
}

void DrivableVehicle::OnDummyDriverReturned(engine::GameObject&) {
    DummyDriver = engine::Ref<Game::DummyDriver>();
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    // If this is the vehicle the interactions manager holds as the last one, CurrentDriver and the
    // faction stay: they may by now belong to the player, and ResetDriver would wipe them.
    if (interactions && interactions->LastDrivableVehicle.get() == this) return;
    ResetDriver();
}

void DrivableVehicle::ResetDriver() {
    CurrentDriver = engine::Ref<DriverStatus>();
    if (VehicleStatus* status = vehStatus.get()) status->Faction = Faction::NoneFaction;
}

// --- queries ---------------------------------------------------------------------

float DrivableVehicle::Speed() const {
    // Only motion along the nose counts, with its sign: 10 m/s forward gives 36, the same in
    // reverse gives -36, and a pure sideways slide gives 0.
    const engine::Rigidbody* body = MainRigidbody.get();
    return body ? engine::dot(body->velocity(), transform().forward()) * kMetresPerSecondToKmh : 0.0f;
}

// Looks the body up on the first call and keeps it. The result is null when the object has none,
// and callers test for that.
engine::Rigidbody* DrivableVehicle::GetMainRigidbody() {
    if (!MainRigidbody) MainRigidbody = engine::Ref<engine::Rigidbody>(gameObject().get<engine::Rigidbody>());
    return MainRigidbody.get();
}

VehicleStatus* DrivableVehicle::GetVehicleStatus() {
    if (!vehStatus) {
        vehStatus = engine::Ref<VehicleStatus>(gameObject().getInChildren<VehicleStatus>(true));
        // Set only when the status is first found, so DriverIsVulnerable does not follow a later
        // change of IsArmored.
        if (const VehicleStatus* status = vehStatus.get()) DriverIsVulnerable = !status->IsArmored;
    }
    return vehStatus.get();
}

VehicleSource* DrivableVehicle::GetVehicleSource() const { return vehicleSource.get(); }

VehicleController* DrivableVehicle::Controller() const { return controller.get(); }

engine::Color DrivableVehicle::GetVehicleColor() const {
    // An index outside the list, as with an empty one, gives white.
    if (m_ColorIndex < 0 || static_cast<std::size_t>(m_ColorIndex) >= m_Colors.size()) return engine::Color::white();
    return m_Colors[static_cast<std::size_t>(m_ColorIndex)];
}

bool DrivableVehicle::PointOnTheLeft(engine::Vec3 point) const {
    return transform().inverseTransformPoint(point).x < 0.0f;
}

// Point 0 is the left door and point 1 the right. With a single point both sides use it; with
// none, or when the chosen one is gone, the vehicle's own position is returned.
engine::Vec3 DrivableVehicle::GetExitPosition(bool left) const {
    const auto& points = VehiclePoints.EnterFromPositions;
    const std::size_t index = !left && points.size() > 1 ? 1 : 0;
    if (index < points.size())
        if (const engine::Transform* point = points[index].get()) return point->position();
    return transform().position();
}

// Tests the door on the driver's side and gives the offset at which to put him out. For a vehicle
// at (10, 0, 5) with its door at (9, 0, 5), a free door gives (-1, 0, 0) and a blocked one (0, 2,
// 0). The offset is along world axes from the vehicle's position, so it must be added without
// turning it.
bool DrivableVehicle::IsDoorBlockedOffset(engine::LayerMask mask, const engine::Transform& driver, engine::Vec3& offset,
                                          bool horizontalOnly) const {
    const engine::Vec3 door = GetExitPosition(PointOnTheLeft(driver.position()));
    // Raised by one unit, the sphere of radius 0.5 spans 0.5 to 1.5 above the door point and
    // misses the ground beneath it.
    const engine::Vec3 centre = horizontalOnly ? door : door + engine::Vec3::up();
    std::array<engine::Ref<engine::Collider>, 8> found;
    const int count = engine::physics().overlapSphereInto(found, centre, kDoorClearance, mask);
    bool blocked = false;
    for (int i = 0; i < count && !blocked; ++i) {
        const engine::Collider* c = found[static_cast<std::size_t>(i)].get();
        if (!c) continue;
        const engine::Transform& t = c->transform();
        // The vehicle's and the driver's own colliders are normally within reach of the door, so
        // they must not count as obstacles.
        const bool own = &t == &transform() || t.isChildOf(transform()) || &t == &driver || t.isChildOf(driver);
        blocked = !own;
    }
    offset = blocked ? engine::Vec3::up() * kOverRoofHeight : door - transform().position();
    return blocked;
}

// --- body ------------------------------------------------------------------------

void DrivableVehicle::ChangeColor(const std::vector<engine::Ref<engine::Renderer>>& renderers) {
    if (!Tuning) return;
    const engine::Color colour = GetVehicleColor();
    for (const auto& ref : renderers) {
        engine::Renderer* renderer = ref.get();
        if (!renderer) continue;
        // The renderer's current block is read first, so its other properties survive when the
        // block is written back with the new tint.
        renderer->getPropertyBlock(m_PropertyBlock);
        m_PropertyBlock.setColor("_ColorTint", colour);
        renderer->setPropertyBlock(m_PropertyBlock);
    }
}

// Exactly one of the two is active afterwards: the wheels for driving, the substrate collider
// otherwise. If either is missing nothing is switched, so the vehicle is not left without both.
void DrivableVehicle::ChangeSubstrate(bool substrate) {
    engine::GameObject* wheels = Wheels.get();
    engine::GameObject* body = VehicleSubstrateColider.get();
    if (!wheels || !body) return;
    wheels->setActive(!substrate);
    body->setActive(substrate);
}

void DrivableVehicle::ApplyCenterOfMass(const engine::Transform* point) {
    engine::Rigidbody* body = GetMainRigidbody();
    // The point's local position is scaled by the vehicle, which takes the point as its direct
    // child: (0, -0.5, 0) at scale 2 becomes (0, -1, 0).
    if (body && point) body->setCenterOfMass(engine::scale(point->localPosition(), transform().localScale()));
    CalculateInertiaTensor();
}

// Uses the box formula, in which the inertia about an axis grows with the squares of the other two
// sides. For a size of (2, 1, 4) and m = 100 the tensor is (1700, 2000, 500).
void DrivableVehicle::CalculateInertiaTensor() {
    engine::Rigidbody* body = GetMainRigidbody();
    VehicleStatus* status = GetVehicleStatus();
    const engine::Collider* shape = status ? status->gameObject().get<engine::Collider>() : nullptr;
    if (!body || !shape) return;
    // Measured upright, so the bounds are those of the unturned body.
    const engine::Quat turned = transform().rotation();
    // From here on there must be no early return, or the vehicle would stay turned to identity;
    // the last line restores its rotation.
    transform().setRotation(engine::Quat::identity());
    const engine::Vec3 size = shape->bounds().size();
    const float m = body->mass() * MagicConstant;
    body->setInertiaTensorRotation(engine::Quat::identity());
    body->setInertiaTensor({(size.y * size.y + size.z * size.z) * m, (size.x * size.x + size.z * size.z) * m,
                            (size.x * size.x + size.y * size.y) * m});
    body->setAngularVelocity(engine::Vec3::zero());
    transform().setRotation(turned);
}

// The pool gets the first chance. Only when there is no pool manager, or it does not take the
// object, is the vehicle destroyed outright.
void DrivableVehicle::DestroyVehicle() {
    if (PoolManager* pools = PoolManager::InstanceOrNull())
        if (pools->ReturnToPool(engine::Ref<engine::GameObject>(&gameObject()))) return;
    if (Managers::GameManager::ShowDebugs) engine::log::info("Shouldn't happen: Vehicle Destroy on DrivableVehicle");
    engine::Engine::current().world().destroy(gameObject());
}

// Returns true only when an obstacle was made, so repeated calls while one exists do not stack
// components. Without a box collider the obstacle keeps its default size and centre.
bool DrivableVehicle::AddObstacle() {
    if (obstacle) return false;
    if (!boxSource) boxSource = engine::Ref<engine::BoxCollider>(gameObject().getInChildren<engine::BoxCollider>());
    engine::NavMeshObstacle& made = gameObject().addComponent<engine::NavMeshObstacle>();
    if (const engine::BoxCollider* box = boxSource.get()) {
        made.setSize(box->size());
        made.setCenter(box->center());
    }
    // Carves while the vehicle moves as well, so paths also avoid one that is rolling.
    made.carveOnlyStationary = false;
    made.setCarving(true);
    obstacle = engine::Ref<engine::NavMeshObstacle>(&made);
    return true;
}

void DrivableVehicle::RemoveObstacle() {
    engine::NavMeshObstacle* made = obstacle.get();
    if (!made) return;
    // Disabled first: the carve is undone now, the component goes at the frame's end.
    made->setEnabled(false);
    engine::Engine::current().world().destroy(*made);
    // Cleared now, although the component lives until the frame's end, so AddObstacle can make a
    // new one at once.
    obstacle = engine::Ref<engine::NavMeshObstacle>();
}

void DrivableVehicle::Drag(const engine::RaycastHit& hit, engine::Rigidbody& source) {
    engine::Rigidbody* body = GetMainRigidbody();
    if (!body) return;
    RopeDragAbility::Push(*body, 1.5f, 1.0f, RopeDragAbility::MovingTargetOffset(hit), hit, source);
}

// Passes the damage to the first active part that is not a driver's status, and to that one alone.
// Skipping the driver keeps the damage from going straight back to where it came from.
void DrivableVehicle::OnDriverStatusDamageEvent(float damage, HitEntity* owner) {
    for (HitEntity* part : gameObject().getAllInChildren<HitEntity>(false)) {
        if (dynamic_cast<DriverStatus*>(part)) continue;
        part->OnHit(DamageType::Instant, owner, damage, transform().position(), engine::Vec3::zero(), 0.0f);
        return;
    }
}

// --- collisions ------------------------------------------------------------------

void DrivableVehicle::onContactBegin(const engine::Contact& collision) { HandleCollision(collision); }

// Sounds come first because they have their own thresholds and also cover hits too weak to do
// damage.
void DrivableVehicle::HandleCollision(const engine::Contact& collision) {
    CollisionSounds(collision);
    if (collision.contacts.empty()) return;
    const engine::ContactPoint& first = collision.contacts.front();
    // Only the speed along the contact normal counts: a relative velocity of (10, 0, 3) against
    // the normal (1, 0, 0) gives 10, so a scrape along a wall weighs little. The sign depends on
    // the normal's direction, hence the absolute value in the test.
    const float impact = engine::dot(collision.relativeVelocity, first.normal);
    if (std::abs(impact) < SpeedForImpact) return;
    const engine::GameObject* other = collision.gameObject.get();
    const int layer = other ? other->layer() : -1;
    // Null in an empty vehicle, in which case the damage has no owner.
    HitEntity* owner = CurrentDriver.get();
    if (other && layer == bigDynamicLayerNumber) {
        // The collider that was hit may sit above or below the status in the hierarchy, so both
        // directions are tried.
        VehicleStatus* victim = other->getInChildren<VehicleStatus>();
        if (!victim) victim = other->getInParent<VehicleStatus>();
        if (victim)
            victim->OnHit(DamageType::Collision, owner, impact * DamagePerSpeed, first.point,
                          engine::normalize(first.point - transform().position()), 0.0f);
    }
    if (DamagingFromCollision && (layer == complexStaticObjectLayerNumber || layer == staticObjectLayerNumber ||
                                  layer == terrainLayerNumber)) {
        if (VehicleStatus* own = GetVehicleStatus())
            own->OnHit(DamageType::Collision, owner, impact * DamagePerSpeed, first.point,
                       engine::normalize(first.normal), 0.0f);
    }
    // Reached only by impacts of at least SpeedForImpact, whatever was hit.
    OnCollisionSpecific(collision);
}

// Picks a sound by the layer of what was hit and by the speed along the normal. Terrain is silent,
// and each branch sets sparks for itself.
void DrivableVehicle::CollisionSounds(const engine::Contact& collision) {
    const engine::GameObject* other = collision.gameObject.get();
    if (collision.contacts.empty() || !other) return;
    const int layer = other->layer();
    if (layer == terrainLayerNumber) return;
    const engine::ContactPoint& first = collision.contacts.front();
    const float x = std::abs(engine::dot(collision.relativeVelocity, first.normal));
    const TypeOfSound hit = x >= relativeSpeedForStrongHit ? TypeOfSound::StrongCarHit : TypeOfSound::CarHit;
    const TypeOfSound carHit = x >= relativeSpeedForStrongHit ? TypeOfSound::StrongCarHit : TypeOfSound::CarHitCar;
    bool sparks = false;
    if (layer == chatacterLayerNumber) {
        if (x > kCharacterOrBigHitSpeed)
            playAt(first.point, other->compareTag("Player") && playerIsTransformer() ? TypeOfSound::CarHitCar
                                                                                       : TypeOfSound::CarHitHuman);
        // Returns even when the hit was too slow to sound, so a character never causes sparks.
        return;
    }
    if (layer == staticObjectLayerNumber || layer == complexStaticObjectLayerNumber) {
        playAt(first.point, hit);
        sparks = true;
    } else if ((layer == bigDynamicLayerNumber && x > kCharacterOrBigHitSpeed) || layer == defaultLayerNumber) {
        playAt(first.point, carHit);
        sparks = true;
    } else if (layer == smallDynamicLayerNumber && x > kSmallHitSpeed) {
        if (const engine::Rigidbody* body = collision.rigidbody.get()) {
            // A small body of 5 or more makes no sound here. For lighter ones the timer lets
            // through about one sound in half a second, so a body bouncing against the vehicle
            // does not repeat it on every contact.
            if (body->mass() < kLightBodyMass && hitTimer < 0.0f) {
                hitTimer = 1.0f;
                playAt(first.point, TypeOfSound::CarHitHuman);
            }
        } else if (hitTimer <= 0.0f) {
            hitTimer = 1.0f;
            // A small object without a rigidbody sounds like a fixed one, but shares the timer
            // with the light bodies.
            playAt(first.point, hit);
            sparks = true;
        }
    }
    // The particles belong to the driving logic, so a vehicle without a controller makes the sound
    // but no sparks.
    if (sparks)
        if (VehicleController* active = controller.get()) active->Particles(collision);
}

}  // namespace Game
