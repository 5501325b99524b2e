#pragma once
#include <vector>

namespace Game {

class Perlin;

// Sums of octaves of gradient noise (Musgrave's forms): fractional Brownian
// motion, hybrid multifractal and ridged multifractal. Octave i is the noise
// at the point scaled by lacunarity^i, weighted by lacunarity^(-H i); a
// fractional octave count adds that share of the next octave.
class FractalNoise {
public:
    FractalNoise(float inH, float inLacunarity, float inOctaves, const Perlin& noise);

    float BrownianMotion(float x, float y) const;
    float HybridMultifractal(float x, float y, float offset) const;
    float RidgedMultifractal(float x, float y, float offset, float gain) const;

private:
    const Perlin* noise = nullptr;
    float H = 1.0f;
    float lacunarity = 2.0f;
    float octaves = 1.0f;
    int wholeOctaves = 1;
    std::vector<float> exponent;  // lacunarity^(-H i), i = 0 .. wholeOctaves
};

}  // namespace Game
