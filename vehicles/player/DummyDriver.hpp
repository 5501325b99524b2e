#pragma once
#include "engine/core/Ref.hpp"
#include "engine/event/Event.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Game {

class DrivableVehicle;
class DriverStatus;
class HitEntity;
class HumanoidStatusNPC;

// The seated NPC driver of a traffic vehicle: a posed, non-simulated driver
// model with a pooled driver status that takes the hits. Only when the
// driver has to leave (the hero takes the vehicle, a fall, a sinking
// vehicle) is a real pooled NPC taken, posed like the model and let out by
// its exit or thrown out as a ragdoll.
//
// Empty -> seated (InitDriver) -> dead in the seat (DriverDie, optional) ->
// leaving (InitOutOfVehicle or DropRagdoll, once) -> back in the pool; or
// removed with the vehicle (DeInitDriver).
class DummyDriver : public engine::Behaviour {
    ENGINE_TYPE(DummyDriver)

    static constexpr float CorpseFallAnimationLength = 1.7f;
    static constexpr float DropForce = 20000.0f;
    // Physics steps during which a driver thrown out as a ragdoll is pushed away.
    static constexpr int ThrowOutSteps = 4;

    // The seated model, the NPC that replaces it on leaving and the driver status object.
    engine::Ref<engine::GameObject> DriverModel;
    engine::Ref<engine::GameObject> DriverNPC;
    engine::Ref<engine::GameObject> DriverVehStatusPrefab;
    // Seconds the NPC's normal get-out takes.
    float getOutAnimationLength = 2.8f;
    bool DriverDead = false;
    engine::Ref<Game::DriverStatus> DriverStatus;
    // The seat skeleton the model was posed from.
    engine::Ref<engine::Transform> driverIdeal;
    engine::Ref<engine::GameObject> initedDriverModel;
    engine::Ref<engine::GameObject> driverStatusGO;
    engine::Ref<DrivableVehicle> localDrivableVehicle;
    // The status of the NPC that got out.
    engine::Ref<HumanoidStatusNPC> initedStatusNpc;
    // The driver still sits in the vehicle (cleared as soon as leaving starts).
    bool driverOnVehicle = false;

    // Raised once when the driver has left the vehicle; emptied after raising.
    engine::Event<> DummyExitEvent;

    DummyDriver() = default;
    DummyDriver(const DummyDriver&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    bool HaveDriver() const { return initedDriverModel.alive(); }
    HumanoidStatusNPC* InitedStatusNPC() const;

    // Seats a driver in the vehicle: the model posed on the seat skeleton, a
    // driver status under the model's hips, and the vehicle told. Nothing
    // without a driver model.
    void InitDriver(DrivableVehicle& drivableVehicle);
    // Removes the seated model and the driver status object.
    void DeInitDriver();
    // The vehicle's traffic driver goes back to its pool.
    void DeInitTrafficDriver();
    // The driver died in the seat: the dead pose, and the vehicle stops.
    void DriverDie();
    // Lets the driver out of the vehicle; a forced exit throws him out on
    // the far side. The NPC and InitedStatusNPC exist when this returns.
    // Nothing unless a driver sits in the vehicle.
    void InitOutOfVehicle(bool force, HitEntity* disturber, bool isReplaceOnRagdoll);
    // Throws the driver out as a ragdoll pushed along `direction`.
    void DropRagdoll(HitEntity* disturber, engine::Vec3 direction, bool canWakeUp, bool isOnWater, float waterHight);
    // Poses `newModel` like `idealModelTransform`: local position, rotation
    // and scale, then each child like the ideal's child of the same name.
    static void CopyTransformRecurse(const engine::Transform* idealModelTransform, engine::Transform* newModel);

private:
    engine::Routine OutOfVehicle(engine::Ref<engine::GameObject> npc, bool force, engine::Ref<HitEntity> disturber,
                                 bool isReplaceOnRagdoll);
    void OnStatusReturned(engine::GameObject& status);
    void OnDummyReturned(engine::GameObject& dummy);
    // The leaving NPC's end: the alarm against the disturber, then the
    // vehicle and this driver cleaned up and this object back to its pool.
    void FinishLeaving(engine::GameObject& npc, bool force, HitEntity* disturber);
    void Finish();
};

}  // namespace Game
