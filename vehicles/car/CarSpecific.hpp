#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Ref.hpp"
#include "foundation/pools/IInitable.hpp"
#include "vehicles/VehicleSpecific.hpp"

namespace engine {
class Animator;
class AudioClip;
class GameObject;
class Renderer;
}  // namespace engine

namespace Game {

// The model data of a car: the door and seat animator, the engine pitch
// offset, the tail lights and the car's own sounds.
class CarSpecific : public VehicleSpecific, public GlobalComponent::IInitable {
    ENGINE_TYPE(CarSpecific)

    static constexpr std::string_view LeftDoorOpenTrigger = "LeftOpen";
    static constexpr std::string_view RightDoorOpenTrigger = "RightOpen";
    static constexpr std::string_view EnterInCarAnimatorBool = "EnterInCar";

    engine::Ref<engine::Animator> CarAnimator;
    // How long the door animation of getting out lasts, in seconds.
    float GetOutAnimationTime = 3.0f;
    // Added to every engine pitch target.
    float PitchOffset = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> Taillights;
    std::shared_ptr<engine::AudioClip> GearShiftSound;
    // Engine clips by gear.
    std::vector<std::shared_ptr<engine::AudioClip>> EngineSounds;
    std::shared_ptr<engine::AudioClip> BrakeSound;
    // Painted with the colour of the player's last vehicle.
    std::vector<engine::Ref<engine::Renderer>> m_Renderers;

    CarSpecific() = default;
    CarSpecific(const CarSpecific&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // Taken from the pool: the renderers take the player's last vehicle's paint.
    void Init() override;
    // Given back: the animated rig returns to the template's rest pose.
    void DeInit() override;
};

}  // namespace Game
