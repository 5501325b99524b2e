/*
 * Runs the surface check on every physics step and, through a slower timer, turns the water height
 * into effects on the watched body. Until Init names a body, the timer's call does nothing.
 */
#include "player/sensors/CharacterWaterSensor.hpp"

#include "engine/render/ParticleSystem.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "player/damage/HitEntity.hpp"

namespace Game {

// The timer is left out because its callback captures the sensor that made it.
CharacterWaterSensor::CharacterWaterSensor(const CharacterWaterSensor& other)
    : WaterSensor(other),
      WaterEffect(other.WaterEffect),
      DepthForDrowning(other.DepthForDrowning),
      currentHitEntity(other.currentHitEntity) {}

void CharacterWaterSensor::onWake() {
    WaterSensor::onWake();
    SetSplash(false);
    slowUpdateProc = std::make_unique<GlobalComponent::SlowUpdateProc>([this] { SlowUpdate(); }, slowUpdateTime);
}

void CharacterWaterSensor::onPhysicsStep() {
    CheckSurface();
    if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

void CharacterWaterSensor::Init(HitEntity& hitEntity) {
    CheckSurface();
    currentHitEntity = engine::Ref<HitEntity>(&hitEntity);
}

void CharacterWaterSensor::SetSplash(bool on) {
    if (engine::ParticleSystem* splash = WaterEffect.get()) splash->emission.enabled = on;
}

void CharacterWaterSensor::SlowUpdate() {
    HitEntity* body = currentHitEntity.get();
    if (!body) return;
    const float y = body->transform().position().y;
    // With water at 10 and a depth of 1.6, a body at 8 drowns and is passed the level 8.4; a body
    // at 9 is marked dry.
    if (waterHeight >= y + DepthForDrowning) body->Drowning(waterHeight - DepthForDrowning, 1.0f);
    else body->IsInWater = false;

    engine::ParticleSystem* splash = WaterEffect.get();
    if (!splash) return;
    // The splash needs only 0.2 of depth, so it also shows around a wading body that is not
    // drowning.
    if (waterHeight >= y + 0.2f) {
        splash->emission.enabled = true;
        const engine::Vec3 here = transform().position();
        splash->transform().setPosition({here.x, waterHeight, here.z});
    } else {
        splash->emission.enabled = false;
    }
}

}  // namespace Game
