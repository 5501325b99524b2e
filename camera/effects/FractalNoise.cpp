/*
 * Builds fractal sums from one noise source. The constructor tabulates the octave weights, and the
 * three methods walk the octaves, scaling the point by lacunarity between samples. The noise
 * object is held by pointer and not owned, so it must outlive this one.
 */
#include "camera/effects/FractalNoise.hpp"

#include <cmath>

#include "camera/effects/Perlin.hpp"

namespace Game {

FractalNoise::FractalNoise(float inH, float inLacunarity, float inOctaves, const Perlin& perlin)
    : noise(&perlin), H(inH), lacunarity(inLacunarity), octaves(inOctaves < 1.0f ? 1.0f : inOctaves) {
    wholeOctaves = static_cast<int>(octaves);
    // One extra entry serves the fractional octave. With H = 1, lacunarity 2 and 2.5 octaves, the
    // table is 1, 0.5, 0.25, and the third octave counts for 0.5 x 0.25 = 0.125.
    exponent.resize(static_cast<std::size_t>(wholeOctaves) + 1);
    float frequency = 1.0f;
    for (float& e : exponent) {
        e = std::pow(frequency, -H);
        frequency *= lacunarity;
    }
}

float FractalNoise::BrownianMotion(float x, float y) const {
    float value = 0.0f;
    for (int i = 0; i < wholeOctaves; ++i) {
        value += noise->Noise(x, y) * exponent[static_cast<std::size_t>(i)];
        x *= lacunarity;
        y *= lacunarity;
    }
    // The loop has already scaled x and y to the next octave, which this share samples.
    const float remainder = octaves - static_cast<float>(wholeOctaves);
    if (remainder > 0.0f) value += remainder * noise->Noise(x, y) * exponent[static_cast<std::size_t>(wholeOctaves)];
    return value;
}

float FractalNoise::HybridMultifractal(float x, float y, float offset) const {
    float result = (noise->Noise(x, y) + offset) * exponent[0];
    float weight = result;
    x *= lacunarity;
    y *= lacunarity;
    for (int i = 1; i < wholeOctaves; ++i) {
        // The weight is the running product of the signals, capped at 1 so that high values cannot
        // amplify later octaves; low values damp them.
        if (weight > 1.0f) weight = 1.0f;
        const float signal = (noise->Noise(x, y) + offset) * exponent[static_cast<std::size_t>(i)];
        result += weight * signal;
        weight *= signal;
        x *= lacunarity;
        y *= lacunarity;
    }
    const float remainder = octaves - static_cast<float>(wholeOctaves);
    if (remainder > 0.0f) result += remainder * noise->Noise(x, y) * exponent[static_cast<std::size_t>(wholeOctaves)];
    return result;
}

float FractalNoise::RidgedMultifractal(float x, float y, float offset, float gain) const {
    // Peaks where the noise crosses zero, and squaring narrows the ridge: with offset 1, noise 0
    // gives 1 and noise of 0.5 or -0.5 gives 0.25.
    float signal = offset - std::fabs(noise->Noise(x, y));
    signal *= signal;
    float result = signal;
    // Only whole octaves are summed here, so 2.5 octaves give the same result as 2.
    for (int i = 1; i < wholeOctaves; ++i) {
        x *= lacunarity;
        y *= lacunarity;
        float weight = signal * gain;
        if (weight > 1.0f) weight = 1.0f;
        if (weight < 0.0f) weight = 0.0f;
        signal = offset - std::fabs(noise->Noise(x, y));
        signal *= signal;
        signal *= weight;
        result += signal * exponent[static_cast<std::size_t>(i)];
    }
    return result;
}

}  // namespace Game
