#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Behaviour.hpp"

namespace engine {
class AudioClip;
}

namespace Game {

// A vehicle's sound set: the gear-shift clip and one engine clip per gear
// range. The car's driving logic overwrites both from its model data.
class VehicleSound : public engine::Behaviour {
    ENGINE_TYPE(VehicleSound)

    std::shared_ptr<engine::AudioClip> GearShiftSound;
    std::vector<std::shared_ptr<engine::AudioClip>> EngineSounds;

    VehicleSound() = default;
    VehicleSound(const VehicleSound&) = default;
};

}  // namespace Game
