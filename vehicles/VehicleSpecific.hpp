#pragma once
#include "engine/core/Ref.hpp"
#include "engine/math/Quat.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"
#include "vehicles/VehicleList.hpp"

namespace engine {
class Transform;
}

namespace Game {

// The model data of one vehicle model: a template per model, with pooled
// copies per ride (the driving logic takes one when a driver gets in).
class VehicleSpecific : public engine::Behaviour {
    ENGINE_TYPE(VehicleSpecific)

    VehicleList Name = VehicleList::None;
    // The seat skeletons of any driver, alive and dead.
    engine::Ref<engine::Transform> Skeleton;
    engine::Ref<engine::Transform> SkeletonDead;
    // Local pose of an NPC driver's damageable body.
    engine::Vec3 DriverStatusPosition;
    engine::Vec3 DriverStatusRotation;
    // Seat skeletons only the player sits on (none: the shared ones).
    engine::Ref<engine::Transform> PlayerOnlySkeleton;
    engine::Ref<engine::Transform> PlayerOnlyDeadSkeleton;
    // The player's driver seat in the vehicle's local space.
    engine::Vec3 PlayerDriverStatusPosition;
    engine::Quat PlayerDriverStatusRotation = engine::Quat::identity();
    // Editor aid: draw the two driver bodies' positions.
    bool ShowDriverStatusesPoint = false;
    // The player side's cache of the seat bones found in the vehicle.
    engine::Ref<engine::Transform> playerSkeletonInHierarchy;
    engine::Ref<engine::Transform> skeletonInHierarchy;
    bool skeletonsFound = false;
    // The vehicle's size in metres.
    float MaxLength = 3.0f;
    float MaxHeight = 2.0f;
    float MaxWidth = 2.5f;
    // The model has a car radio, which plays while the player sits in it.
    bool HasRadio = true;
    float forceGetOutAnimationLength = 3.0f;
    // Force figures for the driving logics that read them.
    int PullForce = 300000;
    int EngineTorque = 10000;
    int RotateForce = 10000;
    float BrakeTorque = 50.0f;
    int SteerMaxAngle = 60;
    // Offset of the marker arrow shown over the vehicle.
    engine::Vec3 ArrowPosOffset;

    VehicleSpecific() = default;
    VehicleSpecific(const VehicleSpecific&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // The seat skeleton the player sits on: his own one when set, else the shared one.
    engine::Transform* PlayerSkeleton() const;
    engine::Transform* PlayerDeadSkeleton() const;
};

}  // namespace Game
