#pragma once
#include <memory>
#include <string_view>

#include "engine/core/Ref.hpp"
#include "engine/physics/ContactListener.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/pools/IInitable.hpp"
#include "foundation/update/SlowUpdateProc.hpp"
#include "ui/log/MessageType.hpp"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace Game {

// The base of every pickup: a small pooled object in the city that spins and
// is taken by touching its trigger, on foot (the hero's CharacterSensor) or in
// a vehicle of the player's faction.
//
// Taking runs the kind's TakePickUp (its effect, then this base's ending: the
// manager is told, the object goes back to its pool, or is destroyed when no
// pool owns it). Every 2 seconds of physics steps the pickup checks that it
// still lies in an active sector and goes back to its pool when not, without
// telling the manager.
class PickUp : public engine::Behaviour, public engine::ContactListener, public GlobalComponent::IInitable {
public:
    // Seconds between two checks of the pickup's sector.
    static constexpr float SectorCheckInterval = 2.0f;

    // The object spun 1 degree about its own up axis every frame.
    engine::Ref<engine::Transform> RotateCenter;

    PickUp() = default;
    // A copy starts without a timer: it makes its own when it wakes.
    PickUp(const PickUp& other);

    // The number of times this object was taken from its pool; the manager
    // tells one use of a pooled object from the next by it.
    int UseCount() const { return useCount; }

    // Pool take: a new use begins. Pool return: nothing.
    void Init() override { ++useCount; }
    void DeInit() override {}

    void remapReferences(const engine::CloneMap& map) override;
    void onWake() override;
    void onUpdate() override;
    void onPhysicsStep() override;
    void onTriggerBegin(engine::Collider& other) override;

    // Whether the collider may take pickups: the hero's sensor, or a vehicle
    // (its status on the collider's object or a parent) of the player's faction.
    static bool CanTake(const engine::Collider& other);

protected:
    // The kind's effect; every kind ends by calling this base operation.
    virtual void TakePickUp();

    // One line of the on-screen log, when the scene has a log.
    static void WriteLog(MessageType type, std::string_view text);

    // The sector check of the slow update.
    void CheckSector();
    // Back to the pool, destroyed when no pool owns the object.
    void ReturnOrDestroy();

    std::unique_ptr<GlobalComponent::SlowUpdateProc> slowUpdateProc;

private:
    int useCount = 0;
};

}  // namespace Game
