#include "vehicles/DrivableVehicle.hpp"

#include <array>

#include "city/DriverStatus.hpp"
#include "engine/host/Engine.hpp"
#include "engine/navigation/NavMeshObstacle.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "player/abilities/RopeDragAbility.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::DrivableVehicle, "Game.DrivableVehicle", engine::Behaviour) {}

namespace {

// Distance around a door within which an obstacle blocks it, and the height
// above the vehicle's position at which a driver is put out over the roof.
constexpr float kDoorClearance = 0.5f;
constexpr float kOverRoofHeight = 2.0f;
// Metres per second to kilometres per hour.
constexpr float kMetresPerSecondToKmh = 3.6f;

}  // namespace

void DrivableVehicle::remapReferences(const engine::CloneMap& map) {
    for (auto& point : VehiclePoints.EnterFromPositions) point = map.map(point);
    VehiclePoints.JumpOutPosition = map.map(VehiclePoints.JumpOutPosition);
    MainRigidbody = map.map(MainRigidbody);
    CurrentDriver = map.map(CurrentDriver);
    obstacle = map.map(obstacle);
    boxSource = map.map(boxSource);
}

bool DrivableVehicle::AddObstacle() {
    if (obstacle) return false;
    if (!boxSource) boxSource = engine::Ref<engine::BoxCollider>(gameObject().getInChildren<engine::BoxCollider>());
    engine::NavMeshObstacle& made = gameObject().addComponent<engine::NavMeshObstacle>();
    if (const engine::BoxCollider* box = boxSource.get()) {
        made.setSize(box->size());
        made.setCenter(box->center());
    }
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
    obstacle = engine::Ref<engine::NavMeshObstacle>();
}

float DrivableVehicle::Speed() const {
    const engine::Rigidbody* body = MainRigidbody.get();
    return body ? engine::dot(body->velocity(), transform().forward()) * kMetresPerSecondToKmh : 0.0f;
}

void DrivableVehicle::Drag(const engine::RaycastHit& hit, engine::Rigidbody& source) {
    if (!MainRigidbody) MainRigidbody = engine::Ref<engine::Rigidbody>(gameObject().get<engine::Rigidbody>());
    engine::Rigidbody* body = MainRigidbody.get();
    if (!body) return;
    RopeDragAbility::Push(*body, 1.5f, 1.0f, RopeDragAbility::MovingTargetOffset(hit), hit, source);
}

bool DrivableVehicle::PointOnTheLeft(engine::Vec3 point) const {
    return transform().inverseTransformPoint(point).x < 0.0f;
}

engine::Vec3 DrivableVehicle::GetExitPosition(bool left) const {
    const auto& points = VehiclePoints.EnterFromPositions;
    const std::size_t index = !left && points.size() > 1 ? 1 : 0;
    if (index < points.size())
        if (const engine::Transform* point = points[index].get()) return point->position();
    return transform().position();
}

bool DrivableVehicle::IsDoorBlockedOffset(engine::LayerMask mask, const engine::Transform& driver, engine::Vec3& offset,
                                          bool horizontalOnly) const {
    const engine::Vec3 door = GetExitPosition(PointOnTheLeft(driver.position()));
    const engine::Vec3 centre = horizontalOnly ? door : door + engine::Vec3::up();
    std::array<engine::Ref<engine::Collider>, 8> found;
    const int count = engine::physics().overlapSphereInto(found, centre, kDoorClearance, mask);
    bool blocked = false;
    for (int i = 0; i < count && !blocked; ++i) {
        const engine::Collider* c = found[static_cast<std::size_t>(i)].get();
        if (!c) continue;
        const engine::Transform& t = c->transform();
        const bool own = &t == &transform() || t.isChildOf(transform()) || &t == &driver || t.isChildOf(driver);
        blocked = !own;
    }
    offset = blocked ? engine::Vec3::up() * kOverRoofHeight : door - transform().position();
    return blocked;
}

void DrivableVehicle::ResetDriver() { CurrentDriver = engine::Ref<DriverStatus>(); }

void DrivableVehicle::OnDriverStatusDamageEvent(float damage, HitEntity* owner) {
    for (HitEntity* part : gameObject().getAllInChildren<HitEntity>(false)) {
        if (dynamic_cast<DriverStatus*>(part)) continue;
        part->OnHit(DamageType::Instant, owner, damage, transform().position(), engine::Vec3::zero(), 0.0f);
        return;
    }
}

}  // namespace Game
