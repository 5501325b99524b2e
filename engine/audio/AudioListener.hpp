#pragma once
#include "engine/scene/Behaviour.hpp"

namespace engine {

// The ears of the scene (usually on the camera): positional sounds are heard
// from its object. The audio system uses the first enabled listener on an
// active object, in the order listeners were enabled.
class AudioListener : public Behaviour {
    ENGINE_TYPE(AudioListener)
    AudioListener() = default;
    AudioListener(const AudioListener&) = default;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
