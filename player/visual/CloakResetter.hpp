#pragma once
#include <cstdint>

#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Cloth;
}

namespace Game {

// Restarts the hero's cloak simulation a few frames after the object is
// enabled, so that the cloth does not snap from a stale pose: the cloth is
// switched off when enabled and back on once Frames frames have passed.
class CloakResetter : public engine::Behaviour {
    ENGINE_TYPE(CloakResetter)

    bool DebugLog = false;
    // The cloth; its own object's when not set.
    engine::Ref<engine::Cloth> cloak;
    // Frames to wait before the cloth runs again.
    std::int32_t Frames = 1;
    std::int32_t framesToWait = 0;
    bool reseted = false;

    CloakResetter() = default;
    CloakResetter(const CloakResetter&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    void onStart() override;
    // With a cloth: switches it off and starts the count.
    void onEnable() override;
    // Counts down one per frame; at 0 the cloth is switched on ("Cloak
    // reseted" with DebugLog). With Frames 1 it runs again on the second frame.
    void onUpdate() override;
};

}  // namespace Game
