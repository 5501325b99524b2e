#pragma once
#include <memory>

#include "engine/physics/PhysicsMaterial.hpp"
#include "engine/physics/QueryTypes.hpp"
#include "player/body/LookAtWeights.hpp"

namespace Game::Character::CharacterController {

// The locomotion driver's finer tuning, set with the body.
struct AdvancedSettings {
    // Turn rate, degrees per second per radian of turn amount, standing and at full speed.
    float stationaryTurnSpeed = 180.0f;
    float movingTurnSpeed = 360.0f;
    // Capsule height factors: crouching on the ground, and in super flight.
    float crouchHeightFactor = 0.6f;
    float FlyHeightFactor = 1.2f;
    // Degrees off the look point beyond which a standing body turns by itself, and its gain.
    float autoTurnThresholdAngle = 100.0f;
    float autoTurnSpeed = 2.0f;
    // The capsule's material while moving or airborne, and while standing still on the ground.
    std::shared_ptr<engine::PhysicsMaterial> zeroFrictionMaterial;
    std::shared_ptr<engine::PhysicsMaterial> highFrictionMaterial;
    // Seconds after the last airborne step before the next jump.
    float jumpRepeatDelayTime = 0.25f;
    // Phase offset of the run cycle for choosing the leading leg of a jump.
    float runCycleLegOffset = 0.2f;
    // What counts as ground for the head room, step and glide-height rays.
    engine::LayerMask GroundLayerMask;
    // Least speed and gain of the pull toward the ground height.
    float groundStickyEffect = 1.0f;
    // Smoothing-time factors (times the frame time) of the approach onto a low and a medium obstacle.
    float climbVelocityLow = 1.0f;
    float climbVelocityMedium = 1.0f;
    // Head-look weights: idle, aiming on foot, aiming in super flight.
    Game::LookAtWeights IdlelookAtWeights;
    Game::LookAtWeights AimlookAtWeights;
    Game::LookAtWeights FlyAimlookAtWeights;
    // Grounded speed multiplier of a transformer body, normally and while it drowns.
    float DefaultSpeedMult = 1.0f;
    float UnderWaterSpeedMult = 0.5f;
};

}  // namespace Game::Character::CharacterController
