#pragma once
#include "engine/math/Vec3.hpp"

namespace Game {

class FractalNoise;

// Smooth random values that change with time, for the camera shakes: a
// hybrid multifractal (H 1.27, lacunarity 2.04, 8.36 octaves) over gradient
// noise made on first use from the game's random generator.
class SmoothRandom {
public:
    // The noise at (time * 0.01 * speed * 0.01, 15.7), offset 0.65.
    static float Get(float speed);
    // Three such values at x = time * 0.01 * speed and y = 15.73, 63.94, 0.2, offset 0.
    static engine::Vec3 GetVector3(float speed);

private:
    static const FractalNoise& Fractal();
};

}  // namespace Game
