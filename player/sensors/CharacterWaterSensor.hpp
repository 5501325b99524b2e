#pragma once
#include <memory>

#include "engine/core/Ref.hpp"
#include "foundation/update/SlowUpdateProc.hpp"
#include "player/sensors/WaterSensor.hpp"

namespace engine {
class ParticleSystem;
}

namespace Game {

class HitEntity;

// The water sensor of a damageable body: every 0.25 s it drowns the body
// while the last known water surface lies DepthForDrowning or more above it
// (even after the body has left the water: the height is only forgotten by
// Reset), and keeps an optional splash ring on the surface around it.
class CharacterWaterSensor : public WaterSensor {
public:
    static constexpr float slowUpdateTime = 0.25f;

    // The splash ring (optional).
    engine::Ref<engine::ParticleSystem> WaterEffect;
    float DepthForDrowning = 1.6f;
    // The body it watches.
    engine::Ref<HitEntity> currentHitEntity;

    CharacterWaterSensor() = default;
    // A copy makes its own timer when it wakes.
    CharacterWaterSensor(const CharacterWaterSensor& other);

    // The base wake, then the splash off and the timer made.
    void onWake() override;
    // The check, then the timer step.
    void onPhysicsStep() override;

    // One check, and the body to watch.
    void Init(HitEntity& hitEntity);
    using WaterSensor::Init;

    // The timer's call: drowning or dry, then the splash.
    void SlowUpdate();

private:
    void SetSplash(bool on);

    std::unique_ptr<GlobalComponent::SlowUpdateProc> slowUpdateProc;
};

}  // namespace Game
