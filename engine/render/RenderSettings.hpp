#pragma once
#include <memory>

#include "engine/math/Color.hpp"

namespace engine {

class Material;

enum class FogMode { Linear, Exponential, ExponentialSquared };

// The scene-wide look: fog, ambient light and the sky box material.
struct RenderSettings {
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;       // exponential modes
    float fogStartDistance = 0.0f;  // linear mode
    float fogEndDistance = 300.0f;  // linear mode
    Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
    std::shared_ptr<Material> skybox;

    // How much of a surface at `distance` from the camera still shows through
    // the fog: 1 = clear, 0 = only fog; always 1 while fog is off. Linear fog
    // goes from 1 at the start distance to 0 at the end distance.
    float fogVisibility(float distance) const;
};

}  // namespace engine
