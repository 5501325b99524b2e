/*
 * Refills the sample windows of the smoothing filters.
 */
#include "camera/input/InputFilter.hpp"

#include <algorithm>

namespace Game::Character::Input {

void InputFilter::Reset(engine::Vec2 v) { std::fill(samples.begin(), samples.end(), v); }

void PositionFilter::Reset(engine::Vec3 p) {
    std::fill(samples.begin(), samples.end(), p);
    // The fill leaves value unchanged; this sample recomputes it from equal samples, giving p.
    AddSample(p);
}

}  // namespace Game::Character::Input
