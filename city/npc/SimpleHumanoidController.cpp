/*
 * Steers an NPC toward MovePoint by turning its body and switching the animator's Walk flag; no
 * position is written here. Init listens for hits on the NPC's status and sets MovePoint to where
 * the NPC stands, so it waits until a new point is given. Each update then refreshes isMoving,
 * turns the body and walks or stays. A hit hands the NPC to the Smart controller, and DeInit takes
 * the listener off.
 */
#include "city/npc/SimpleHumanoidController.hpp"

#include <algorithm>
#include <limits>
#include <string>

#include "city/npc/BaseNPC.hpp"
#include "city/npc/BaseStatusNPC.hpp"
#include "city/npc/DummyNPCSensor.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/math/Quat.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"
#include "foundation/app/GameManager.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::SimpleHumanoidController, "Game.SimpleHumanoidController", Game::BaseControllerNPC) {}

namespace {
constexpr const char* kWalk = "Walk";
}

// A copy listens to nothing until its own Init.
SimpleHumanoidController::SimpleHumanoidController(const SimpleHumanoidController& other)
    : BaseControllerNPC(other),
      DebugLog_SimpleHumanoidController(other.DebugLog_SimpleHumanoidController),
      StoppingDistance(other.StoppingDistance),
      RotateSpeed(other.RotateSpeed),
      ObstacleSensor(other.ObstacleSensor),
      MovePoint(other.MovePoint),
      isMoving(other.isMoving) {}

void SimpleHumanoidController::remapReferences(const engine::CloneMap& map) {
    BaseControllerNPC::remapReferences(map);
    ObstacleSensor = map.map(ObstacleSensor);
}

void SimpleHumanoidController::Init(BaseNPC& controlledNPC) {
    BaseControllerNPC::Init(controlledNPC);
    MovePoint = controlledNPC.transform().position();
    isMoving = false;
    if (BaseStatusNPC* status = controlledNPC.Status())
        hitListener = status->OnHitEvent.add(*this, [this](HitEntity* disturber) { BecomeSmartOnHit(disturber); });
}

void SimpleHumanoidController::DeInit() {
    // The listener captures this controller, so it has to come off while CurrentControlledNpc
    // still leads to the status; otherwise later hits would call into a controller no longer in
    // charge.
    if (BaseNPC* npc = CurrentControlledNpc.get())
        if (BaseStatusNPC* status = npc->Status()) status->OnHitEvent.remove(hitListener);
    hitListener = {};
    isMoving = false;
    BaseControllerNPC::DeInit();
}

void SimpleHumanoidController::onUpdate() {
    if (!IsInited()) return;
    if (!CurrentControlledNpc) return;
    UpdateIsMoving();
    LerpLookToPoint(MovePoint);
    if (isMoving)
        MoveToPoint(MovePoint);
    else
        StayOnPosition();
}

void SimpleHumanoidController::UpdateIsMoving() {
    const BaseNPC* npc = CurrentControlledNpc.get();
    if (!npc) return;
    const DummyNPCSensor* sensor = ObstacleSensor.get();
    const float distance = (MovePoint - npc->transform().position()).magnitude();
    // A blocked sensor gives false even far from the point, so false alone does not mean arrival.
    isMoving = distance > StoppingDistance && (!sensor || sensor->CanMove());
}

void SimpleHumanoidController::MoveToPoint(engine::Vec3 point) {
    MovePoint = point;
    setWalk(true);
}

void SimpleHumanoidController::StayOnPosition() { setWalk(false); }

void SimpleHumanoidController::setWalk(bool walk) {
    if (BaseNPC* npc = CurrentControlledNpc.get())
        if (engine::Animator* animator = npc->NPCAnimator.get()) animator->setBool(kWalk, walk);
}

void SimpleHumanoidController::LerpLookToPoint(engine::Vec3 point) {
    BaseNPC* npc = CurrentControlledNpc.get();
    if (!npc) return;
    engine::Transform& body = npc->transform();
    // Upright: the NPC turns about the vertical only.
    engine::Vec3 toPoint = point - body.position();
    toPoint.y = 0.0f;
    const engine::Vec3 d = toPoint.sqrMagnitude() > 0.0f ? toPoint.normalized() : engine::Vec3::zero();
    const engine::Vec3 forward = body.forward();
    const float b = 0.5f - 0.5f * engine::dot(d, forward);
    // b is 0 when the NPC faces the point, 0.5 at a right angle and 1 when it faces away. The
    // first test avoids dividing by zero; a zero d gives b = 0.5 and so needs its own test.
    if (!(b > std::numeric_limits<float>::denorm_min()) || d == engine::Vec3::zero()) return;
    // Dividing by b evens out the turn: with RotateSpeed * delta = 0.05, a right angle gives t =
    // 0.1 and 9 degrees, and a half turn gives t = 0.05 and again 9. The cap at 1 keeps the body
    // from turning past the point.
    const float t = std::min(1.0f, RotateSpeed * engine::Engine::current().time().delta() / b);
    const engine::Quat turn = engine::slerp(engine::Quat::identity(), engine::Quat::fromToRotation(forward, d), t);
    body.setForward(turn * forward);
}

void SimpleHumanoidController::BecomeSmartOnHit(HitEntity* disturber) {
    BaseNPC* npc = CurrentControlledNpc.get();
    if (!npc) return;
    // Copied: the switch lets this controller go.
    const bool debug = DebugLog_SimpleHumanoidController;
    npc->ChangeController(BaseNPC::NPCControllerType::Smart);
    // The fight-or-flee controller takes the disturber as its target once it exists.
    if (debug && disturber && Managers::GameManager::ShowDebugs)
        engine::log::info("Became smart on hit by " + std::string(disturber->gameObject().name()));
}

}  // namespace Game
