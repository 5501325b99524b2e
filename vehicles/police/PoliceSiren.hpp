#pragma once
#include <memory>
#include <optional>

#include "engine/core/Ref.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/routine/RoutineScheduler.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/pools/IInitable.hpp"
#include "foundation/update/SlowUpdateProc.hpp"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace engine

namespace Game {

class DummyDriver;

// The siren of a police car while an NPC driver sits in it: the siren
// sound, the red and blue roof lights taking turns every ChangeLightTime,
// and the red and blue mini-map marks taking turns every 15 frames. A police
// car taken from its pool without a driver stays silent and dark.
class PoliceSiren : public engine::Behaviour, public GlobalComponent::IInitable {
    ENGINE_TYPE(PoliceSiren)

    static constexpr int ChangeMarkerWaitingFrame = 15;
    // Seconds after the car is taken from its pool before the siren looks for its driver.
    static constexpr float DriverCheckDelay = 0.2f;

    engine::Ref<engine::GameObject> BlueLight;
    engine::Ref<engine::GameObject> RedLight;
    engine::Ref<engine::GameObject> BlueMark;
    engine::Ref<engine::GameObject> RedMark;
    float ChangeLightTime = 0.5f;
    engine::Ref<engine::AudioSource> SirenAudioSource;
    std::shared_ptr<engine::AudioClip> SirenSound;
    bool working = false;
    bool activeRedLight = false;
    bool activeRedMark = false;
    engine::Ref<DummyDriver> currentDummyDriver;

    PoliceSiren() = default;
    PoliceSiren(const PoliceSiren&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // Taken from the pool: the siren's clip, and the driver check 0.2 s later.
    void Init() override;
    // Off: no sound, no lights, no marks, no driver.
    void DeInit() override;
    // Finds the NPC driver among the car's children and, with one, starts the siren.
    void InitDummyDriver();

    void onWake() override;
    void onPhysicsStep() override;

private:
    void ChangeLight();
    engine::Routine ChangeMarks();
    std::optional<GlobalComponent::SlowUpdateProc> slowUpdateProc;
    engine::RoutineHandle marks;
};

}  // namespace Game
