/*
 * Computes the rope's points in two steps: CreateCurve fills the inherited list in cylinder
 * coordinates and converts it, and straighteningPoints derives narrower versions from that same
 * list. A curve must therefore be built before it can be straightened.
 */
#include "player/rope/RopePointsMaker.hpp"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {
// Far more points than any rope needs; a longer spiral is cut here.
constexpr float kMostSteps = 100000.0f;
}  // namespace

namespace {
// Spiral points for a run of `length` at `dz` per point.
int spiralSteps(float length, float dz) {
    const float quotient = length / dz;
    // A zero dz gives a non-finite quotient and so no steps. The cap is applied before the cast to
    // keep the value within int; the fraction is dropped.
    return std::isfinite(quotient) && quotient > 0.0f ? static_cast<int>(std::min(quotient, kMostSteps)) : 0;
}
}  // namespace

RopePointsMaker::RopePointsMaker(float phiSpeed, float maxR, float maxL, float dz)
    : phiSpeed(phiSpeed), maxR(maxR), maxL(maxL), dz(dz) {
    const auto most = static_cast<std::size_t>(MostPoints());
    reserve(most);
    points.reserve(most);
    straightened.reserve(most);
}

int RopePointsMaker::MostPoints() const { return spiralSteps(maxL, dz) + 2; }

std::span<const engine::Vec3> RopePointsMaker::CreateCurve(float newDistance) {
    distance = newDistance;
    const float slope = std::tan(maxR / maxL);
    const float length = std::min(maxL, distance);
    const int steps = spiralSteps(length, dz);
    clear();
    curR = 0.0f;
    curPhi = 0.0f;
    curZ = 0.0f;
    emplace_back(0.0f, 0.0f, 0.0f);
    for (int i = 0; i < steps; ++i) {
        curPhi += phiSpeed;
        curZ += dz;
        // The slope is about 0.1 / 20 = 0.005, so at distance 5 the first spiral point has radius
        // 0.005 * 4.9 = 0.0245.
        curR = curR < 0.0f ? 0.0f : slope * (length - curZ);
        emplace_back(curR, curPhi, curZ);
    }
    emplace_back(0.0f, 0.0f, distance);
    points.clear();
    for (const CPoint& p : *this) points.push_back(p.ToVector3());
    return points;
}

std::span<const engine::Vec3> RopePointsMaker::straighteningPoints(float progress) {
    straightened.clear();
    // Scaling starts from the untouched list, so repeated calls do not add up.
    for (const CPoint& p : *this) straightened.push_back(p.decreaseR(progress).ToVector3());
    return straightened;
}

}  // namespace Game
