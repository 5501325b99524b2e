#pragma once
#include <span>
#include <vector>

#include "engine/math/Vec3.hpp"
#include "player/rope/CPoint.hpp"

namespace Game {

// Builds the rope's unrolling curve: a spiral around the axis toward the
// target that narrows from the hand to nothing at maxL, then a straight run
// to the target. The list holds the curve's points in cylinder coordinates.
class RopePointsMaker : public std::vector<CPoint> {
public:
    float distance = 0.0f;
    // Angle step per point, radians.
    float phiSpeed = 0.0f;
    // Spiral radius scale at the hand, and the longest spiral.
    float maxR = 0.0f;
    float maxL = 0.0f;
    // Step along the axis per point.
    float dz = 0.0f;
    // The running point while building.
    float curR = 0.0f;
    float curPhi = 0.0f;
    float curZ = 0.0f;
    // The last built curve, as (x, y, z) in the rope's axes.
    std::vector<engine::Vec3> points;

    // Makes room for the longest curve (MostPoints) in every buffer, so that
    // building and straightening a curve allocates nothing.
    RopePointsMaker(float phiSpeed, float maxR, float maxL, float dz);

    // The most points a curve of this maker has: the hand, the spiral of
    // min(maxL, distance) / dz steps (at most maxL / dz), and the end.
    int MostPoints() const;

    // The curve for a target `distance` ahead: the hand point (0, 0, 0),
    // min(maxL, distance) / dz spiral points (a non-finite or negative count
    // gives none), and the end point (0, 0, distance). Returns `points`.
    std::span<const engine::Vec3> CreateCurve(float distance);
    // Every list point with its radius scaled by (1 - progress); the span
    // stays valid until the next call (one buffer, reused).
    std::span<const engine::Vec3> straighteningPoints(float progress);

private:
    std::vector<engine::Vec3> straightened;
};

}  // namespace Game
