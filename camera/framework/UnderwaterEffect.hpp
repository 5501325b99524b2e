#pragma once
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

// The underwater look of the game camera: fog of a set colour while the
// camera is below the water surface, which the hero's surface sensor reports.
//
// Here: the instance and the reported surface height.
class UnderwaterEffect : public engine::Behaviour {
public:
    // The height of the water surface over the hero; -1000 means none.
    static constexpr float kNoDepth = -1000.0f;

    engine::Color FogColor;
    float FogDensity = 0.0f;
    float FogStartDistance = 0.0f;
    // The scene's fog colour when the effect woke.
    engine::Color noramalColor;
    float depth = kNoDepth;
    bool effectEnabled = false;

    // The effect set when it woke; otherwise the first one found in the
    // scene (nullptr when there is none).
    static UnderwaterEffect* Instance();

    void SetDepth(float height) { depth = height; }

    // Becomes the instance and notes the scene's fog colour.
    void onWake() override;

private:
    static engine::Ref<UnderwaterEffect> instance;
};

}  // namespace Game
