/*
 * Samples one shared fractal noise along a line that advances with engine time, so successive
 * calls give gradually changing values.
 */
#include "camera/effects/SmoothRandom.hpp"

#include "camera/effects/FractalNoise.hpp"
#include "camera/effects/Perlin.hpp"
#include "engine/host/Engine.hpp"
#include "engine/math/Random.hpp"
#include "engine/time/Time.hpp"

namespace Game {

const FractalNoise& SmoothRandom::Fractal() {
    // Built on the first call, which draws from the global generator. perlin must stay declared
    // before fractal, which is constructed from it.
    static const Perlin perlin(engine::Random::global());
    static const FractalNoise fractal(1.27f, 2.04f, 8.36f, perlin);
    return fractal;
}

float SmoothRandom::Get(float speed) {
    const float time = engine::Engine::current().time().now() * 0.01f * speed * 0.01f;
    return Fractal().HybridMultifractal(time, 15.7f, 0.65f);
}

engine::Vec3 SmoothRandom::GetVector3(float speed) {
    const float time = engine::Engine::current().time().now() * 0.01f * speed;
    // Separate y rows keep the three components from moving alike.
    const FractalNoise& fractal = Fractal();
    return {fractal.HybridMultifractal(time, 15.73f, 0.0f), fractal.HybridMultifractal(time, 63.94f, 0.0f),
            fractal.HybridMultifractal(time, 0.2f, 0.0f)};
}

}  // namespace Game
