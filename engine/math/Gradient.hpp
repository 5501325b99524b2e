#pragma once
// Colour over a parameter in [0, 1] (particle colour over life, bars, fades):
// colour keys and alpha keys, evaluated separately and combined.
#include <vector>

#include "engine/math/Color.hpp"

namespace engine {

struct GradientColorKey {
    Color color = Color::white();  // its alpha is ignored
    float time = 0.0f;             // [0, 1]
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;  // [0, 1]
};

enum class GradientMode {
    Blend,  // linear between neighbouring keys
    Fixed,  // the value of the first key at or after the time (steps)
};

class Gradient {
public:
    GradientMode mode = GradientMode::Blend;

    // White and opaque everywhere.
    Gradient();
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    // Colour at time (clamped to the keys' range: before the first key its
    // value, after the last key its value). With no colour keys the colour
    // is white; with no alpha keys the alpha is 1.
    Color evaluate(float time) const;

    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
    // Both lists are sorted by time (stable).
    void setKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace engine
