#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/physics/QueryTypes.hpp"
#include "engine/scene/Behaviour.hpp"
#include "player/abilities/IDraggable.hpp"
#include "vehicles/VehicleSpecific.hpp"
#include "vehicles/VehicleType.hpp"

namespace engine {
class BoxCollider;
class NavMeshObstacle;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Game {

class DriverStatus;
class HitEntity;

// The enterable vehicle that always exists in the city; on entering it takes
// its pooled driving logic, on leaving it gives it back.
//
// Here: the driving figures the shop and the item model read, the model data
// template, the vehicle's kind and the spying quest's flag; what the player's
// body asks when it gets in and out: the door and exit points, the door
// check, the animation flags, the driver seat and its damage, and the
// navigation obstacle the hero walks around on his way to it. The driving
// logic, the vehicle's status, its water sensor and the rest of the model
// data are still to come.
class DrivableVehicle : public engine::Behaviour, public IDraggable {
    ENGINE_TYPE(DrivableVehicle)

    // The model data template (its model name among it); empty when the
    // vehicle has none.
    engine::Ref<VehicleSpecific> VehicleSpecificPrefab;
    // Read by the driving logic.
    float Acceleration = 1.0f;
    // Top speed in km/h.
    float MaxSpeed = 100.0f;
    // Set while the vehicle is the car a spying quest follows.
    bool QuestTarget = false;

    // The points the player's body uses: where it enters from (the first is
    // the left door, the second the right one) and where it jumps out.
    struct Points {
        std::vector<engine::Ref<engine::Transform>> EnterFromPositions;
        engine::Ref<engine::Transform> JumpOutPosition;
    };
    Points VehiclePoints;
    engine::Ref<engine::Rigidbody> MainRigidbody;
    // The vehicle has get-in and get-out animations, and plays the player's
    // animations itself while he sits in it (scene data).
    bool EnterAnimation = true;
    bool ExitAnimation = true;
    bool ControlsPlayerAnimations = false;
    // Hits on the driver seat reach the driver.
    bool DriverIsVulnerable = false;
    // The driver seat's stand-in while someone drives; none otherwise.
    engine::Ref<DriverStatus> CurrentDriver;
    // A get-in or get-out animation is playing.
    bool animatingGetInOut = false;
    // The navigation obstacle made for the hero's walk to a vehicle; none otherwise.
    engine::Ref<engine::NavMeshObstacle> obstacle;
    // The box whose size and centre the obstacle takes; the first box
    // collider of the vehicle when not set.
    engine::Ref<engine::BoxCollider> boxSource;

    DrivableVehicle() = default;
    DrivableVehicle(const DrivableVehicle&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // Signed forward speed in km/h: the main rigid body's velocity along the
    // vehicle's forward axis (negative when reversing); 0 without a body.
    float Speed() const;
    bool HasEnterAnimation() const { return EnterAnimation; }
    bool HasExitAnimation() const { return ExitAnimation; }
    bool IsControlsPlayerAnimations() const { return ControlsPlayerAnimations; }
    // Whether the point lies on the vehicle's left (negative local x).
    bool PointOnTheLeft(engine::Vec3 point) const;
    // The door point of that side: the first enter position for the left,
    // the second for the right (the first when there is only one); the
    // vehicle's position without any.
    engine::Vec3 GetExitPosition(bool left) const;
    // Whether something on `mask` (not the vehicle itself) stands within
    // 0.5 m of the door on the driver's side (the sphere 1 m up, or on the
    // door's height only when horizontalOnly). `offset`, from the vehicle's
    // position, is where the driver gets out: that door when it is free,
    // above the roof when it is blocked.
    bool IsDoorBlockedOffset(engine::LayerMask mask, const engine::Transform& driver, engine::Vec3& offset,
                             bool horizontalOnly) const;
    // The driver seat is empty again.
    void ResetDriver();
    void AnimateGetInOut(bool animating) { animatingGetInOut = animating; }
    // A hit on the driver seat: the damage reaches the vehicle's damageable
    // part (the first HitEntity among its children that is not a driver seat).
    void OnDriverStatusDamageEvent(float damage, HitEntity* owner);
    // Makes the vehicle carve the navigation mesh (moving or not) with the
    // source box's size and centre; false when it already has an obstacle.
    bool AddObstacle();
    // The obstacle goes (the mesh is whole again at once); nothing without one.
    void RemoveObstacle();

    // The rope pulls the vehicle: its main rigid body (this object's own when
    // none is set) is stopped and lifted and pulled toward the hero, with the
    // pull at 1.5 and the lift at 1, at the point the rope hit.
    void Drag(const engine::RaycastHit& hit, engine::Rigidbody& source) override;

    // The kind of vehicle; a car unless a kind says otherwise.
    virtual VehicleType GetVehicleType() const { return VehicleType::Car; }
};

}  // namespace Game
