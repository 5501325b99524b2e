/*
 * Moves a wheel model to its collider's world pose on every update and, on a slower beat, changes
 * the collider's radius by ground contact. onWake must run first: it fills in the references and
 * records the start radius, which sets both resize limits. onUpdate then reads the collider, while
 * onPhysicsStep drives ResizeWheel through slowUpdate.
 */
#include "vehicles/car/SimpleWheelController.hpp"

#include <algorithm>

#include "engine/host/Engine.hpp"
#include "engine/time/Time.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::SimpleWheelController, "Game.SimpleWheelController", engine::Behaviour) {}

namespace {
constexpr float kGrowthLimit = 1.4f;
constexpr float kResizePeriod = 0.1f;
}  // namespace

void SimpleWheelController::remapReferences(const engine::CloneMap& map) {
    Wheel = map.map(Wheel);
    WheelModel = map.map(WheelModel);
    WheelPoint = map.map(WheelPoint);
}

void SimpleWheelController::onWake() {
    if (!WheelModel && transform().childCount() > 0) WheelModel = engine::Ref<engine::Transform>(&transform().child(0));
    if (!Wheel) Wheel = engine::Ref<engine::WheelCollider>(gameObject().get<engine::WheelCollider>());
    if (const engine::WheelCollider* wheel = Wheel.get()) {
        // The radius found here is the lower limit; a start of 0.35 gives an upper limit of 0.49.
        startWheelRadius = wheel->radius();
        maxWheelRadius = startWheelRadius * kGrowthLimit;
    }
    slowUpdate.emplace([this] { ResizeWheel(); }, kResizePeriod);
}

void SimpleWheelController::ResetWheelCollider() {
    if (engine::WheelCollider* wheel = Wheel.get()) wheel->setRadius(startWheelRadius);
}

void SimpleWheelController::onUpdate() {
    const engine::WheelCollider* wheel = Wheel.get();
    engine::Transform* model = WheelModel.get();
    if (!wheel || !model) return;
    const engine::WheelCollider::Pose pose = wheel->worldPose();
    engine::Vec3 position = pose.position;
    // A bike wheel takes just its height from the collider; without a WheelPoint it follows the
    // full pose.
    if (IsBikeWheel)
        if (const engine::Transform* point = WheelPoint.get()) {
            position.x = point->position().x;
            position.z = point->position().z;
        }
    model->setPosition(position);
    model->setRotation(pose.rotation);
}

void SimpleWheelController::onPhysicsStep() {
    if (slowUpdate) slowUpdate->ProceedOnFixedUpdate();
}

void SimpleWheelController::ResizeWheel() {
    engine::WheelCollider* wheel = Wheel.get();
    if (!wheel) return;
    const float dt = engine::Engine::current().time().delta();
    const float radius = wheel->radius();
    // Shrinking is twice as fast as growing, and the clamps stop it at the limits. With dt 0.02
    // and a start of 0.35, a radius of 0.40 becomes 0.36 on the ground or 0.42 in the air.
    if (wheel->isGrounded()) {
        if (radius > startWheelRadius) wheel->setRadius(std::max(startWheelRadius, radius - 2.0f * dt));
    } else if (radius < maxWheelRadius) {
        wheel->setRadius(std::min(maxWheelRadius, radius + dt));
    }
}

}  // namespace Game
