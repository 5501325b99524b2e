#pragma once
#include "city/npc/BaseControllerNPC.hpp"
#include "engine/event/ListenerId.hpp"
#include "engine/math/Vec3.hpp"

namespace Game {

class DummyNPCSensor;
class HitEntity;

// The calm controller that walks an NPC to a move point: it turns the NPC
// toward the point and raises the animator's "Walk" flag, so that the walk's
// root motion carries the body; it waits while something stands in front.
// A hit makes the NPC switch to its fight-or-flee controller.
class SimpleHumanoidController : public BaseControllerNPC {
    ENGINE_TYPE(SimpleHumanoidController)

    bool DebugLog_SimpleHumanoidController = false;
    // The NPC stops within this distance (m) of the move point.
    float StoppingDistance = 1.0f;
    float RotateSpeed = 1.0f;
    engine::Ref<DummyNPCSensor> ObstacleSensor;
    engine::Vec3 MovePoint;

    SimpleHumanoidController() = default;
    SimpleHumanoidController(const SimpleHumanoidController& other);
    void remapReferences(const engine::CloneMap& map) override;

    // The move point starts at the NPC; its hits are heard from now on.
    void Init(BaseNPC& controlledNPC) override;
    void DeInit() override;
    // Each frame while driving: moving while farther than StoppingDistance
    // and nothing is in front; turned toward the point; walking or standing.
    void onUpdate() override;

    bool IsMoving() const { return isMoving; }
    void SetMovePoint(engine::Vec3 point) { MovePoint = point; }
    // The point, and the walk starts.
    void MoveToPoint(engine::Vec3 point);
    // The walk stops.
    void StayOnPosition();
    // A hit: the NPC switches to its fight-or-flee controller.
    void BecomeSmartOnHit(HitEntity* disturber);

protected:
    // Turns the NPC toward the point, quicker in proportion the smaller the
    // angle left.
    void LerpLookToPoint(engine::Vec3 point);

    // isMoving from the distance to the move point and the sensor.
    void UpdateIsMoving();

    bool isMoving = false;

private:
    void setWalk(bool walk);

    engine::ListenerId hitListener;
};

}  // namespace Game
