/*
 * Throws a wreck's wheels off and later puts it together again for its next use. Init() records
 * the rest poses and pushes the wheels away; DeInitWithDelay() starts a routine that restores
 * those poses and returns the wreck to the pool. Init() has to come first, since the recorded
 * poses are the routine's only list of wheels to bring back.
 */
#include "vehicles/wreck/DestroyedCar.hpp"

#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "foundation/pools/PoolManager.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::DestroyedCar, "Game.DestroyedCar", engine::Behaviour) {}

void DestroyedCar::remapReferences(const engine::CloneMap& map) {
    // Without this a cloned wreck would push the wheels of its source instead of its own.
    for (auto& wheel : LeftWheels) wheel = map.map(wheel);
    for (auto& wheel : RightWheels) wheel = map.map(wheel);
    for (auto& pose : startedTranforms) pose.Object = map.map(pose.Object);
}

void DestroyedCar::Init() {
    // Recorded before the push below, because unparenting changes the local poses.
    if (startedTranforms.empty()) {
        auto record = [this](const std::vector<engine::Ref<engine::Rigidbody>>& side) {
            for (const auto& ref : side)
                if (const engine::Rigidbody* wheel = ref.get()) {
                    const engine::Transform& t = wheel->transform();
                    startedTranforms.push_back({engine::Ref<engine::GameObject>(&wheel->gameObject()),
                                                t.localPosition(), t.localRotation()});
                }
        };
        record(LeftWheels);
        record(RightWheels);
    }
    const engine::Vec3 right = transform().right();
    auto push = [](const std::vector<engine::Ref<engine::Rigidbody>>& side, engine::Vec3 force) {
        for (const auto& ref : side)
            if (engine::Rigidbody* wheel = ref.get()) {
                // `true` keeps the world pose, so the wheel leaves from where it sits.
                wheel->transform().setParent(nullptr, true);
                wheel->addForce(force);
            }
    };
    push(LeftWheels, -right * WheelPushStrength);
    push(RightWheels, right * WheelPushStrength);
}

void DestroyedCar::DeInitWithDelay(float delay) { startRoutine(ReattachAfter(delay)); }

engine::Routine DestroyedCar::ReattachAfter(float delay) {
    co_await engine::WaitSeconds{delay};
    for (const StartedTranform& pose : startedTranforms)
        if (engine::GameObject* wheel = pose.Object.get()) {
            // Parent first: the local pose set next is relative to it. A wheel that no longer
            // exists is skipped.
            wheel->transform().setParent(&transform(), false);
            wheel->transform().setLocalPosition(pose.LocalPosition);
            wheel->transform().setLocalRotation(pose.LocalRotation);
        }
    // Last, so the wheels are children again when the wreck enters its pool.
    GlobalComponent::PoolManager::Instance().ReturnToPool(engine::Ref<engine::GameObject>(&gameObject()));
}

}  // namespace Game
