#include "engine/math/Mathf.hpp"

#include "engine/math/Integers.hpp"

namespace engine::mathf {

float round(float f) {
    // Written out rather than left to the current rounding mode of the FPU.
    // f - floor(f) is exact for every float, so the halfway test is exact too.
    const float down = std::floor(f);
    const float fraction = f - down;
    if (fraction < 0.5f) return down + 0.0f;  // + 0.0f turns -0 into +0
    if (fraction > 0.5f) return down + 1.0f;
    const bool downIsEven = std::fmod(down, 2.0f) == 0.0f;
    return downIsEven ? down + 0.0f : down + 1.0f;
}

int floorToInt(float f) { return toInt(std::floor(f)); }
int ceilToInt(float f) { return toInt(std::ceil(f)); }
int roundToInt(float f) { return toInt(round(f)); }

}  // namespace engine::mathf
