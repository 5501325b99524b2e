/*
 * Adds a changing radius to EffectArea: waking picks the start radius, activating restores it, and
 * physics steps move it while the area is active. These changes go through SetAreaRadius, so the
 * stored radius and the sphere move together.
 */
#include "weapons/areas/EffectGrowingArea.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/time/Time.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::EffectGrowingArea, "Game.EffectGrowingArea", Game::EffectArea) {}

void EffectGrowingArea::onWake() {
    EffectArea::onWake();
    // The base's wake must come first, as it takes the trigger. A trigger of another shape leaves
    // this reference empty, and then only currRadius changes.
    sphereTriggerCollider =
        engine::Ref<engine::SphereCollider>(dynamic_cast<engine::SphereCollider*>(TriggerCollider.get()));
    defaultRadius = StartFromMin ? MinRadius : MaxRadius;
    SetAreaRadius(defaultRadius);
}

void EffectGrowingArea::Activate() {
    EffectArea::Activate();
    SetAreaRadius(defaultRadius);
}

void EffectGrowingArea::onPhysicsStep() {
    // Runs first because it may end the activation, and an ended area must not grow.
    EffectArea::onPhysicsStep();
    if (!effectIsActive || GrowPerSecond == 0.0f) return;
    // A radius equal to a limit still moves: with MaxRadius 3 and steps of 0.04, 2.99 becomes 3.03
    // and then stays there.
    if (currRadius < MinRadius || currRadius > MaxRadius) return;
    SetAreaRadius(currRadius + GrowPerSecond * engine::Engine::current().time().delta());
    if (DebugLog_EGArea) engine::log::info("EffectGrowingArea radius " + std::to_string(currRadius), this);
}

void EffectGrowingArea::SetAreaRadius(float radius) {
    currRadius = radius;
    if (engine::SphereCollider* sphere = sphereTriggerCollider.get()) sphere->setRadius(radius);
}

void EffectGrowingArea::remapReferences(const engine::CloneMap& map) {
    EffectArea::remapReferences(map);
    sphereTriggerCollider = map.map(sphereTriggerCollider);
}

}  // namespace Game
