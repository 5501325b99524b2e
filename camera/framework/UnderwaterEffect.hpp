#pragma once
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

class MultiCamera;

// The underwater look of the game camera: fog of a set colour, and the
// camera clearing to that colour, while the camera is below the water
// surface, which the hero's surface sensor reports in `depth` every physics
// step in which the hero is in or above water.
class UnderwaterEffect : public engine::Behaviour {
public:
    // The height of the water surface over the hero; -1000 means none.
    static constexpr float kNoDepth = -1000.0f;

    engine::Color FogColor;
    float FogDensity = 0.0f;
    float FogStartDistance = 0.0f;
    // The scene's fog colour when the effect woke.
    engine::Color noramalColor;
    // The camera manager's camera, taken at start.
    engine::Ref<MultiCamera> gameCamera;
    float depth = kNoDepth;
    bool effectEnabled = false;

    // The effect set when it woke; otherwise the first one found in the
    // scene (nullptr when there is none).
    static UnderwaterEffect* Instance();

    void SetDepth(float height) { depth = height; }

    // Every frame: on while the surface is at least 0.1 above the camera,
    // otherwise off, and the depth is forgotten until the next report.
    void UnderwaterCameraEffect();
    // Fog from FogStartDistance * 0.25 to FogStartDistance in FogColor, the
    // camera clearing to FogColor (only when off).
    void EnableEffect();
    // The scene's fog colour back, fog off, the camera clearing to the sky
    // box (only when on).
    void DisableEffect();

    // Becomes the instance and notes the scene's fog colour.
    void onWake() override;
    void onStart() override;
    void onUpdate() override { UnderwaterCameraEffect(); }
    void onDisable() override { DisableEffect(); }

private:
    static engine::Ref<UnderwaterEffect> instance;
};

}  // namespace Game
