#pragma once
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/Color.hpp"
#include "engine/math/Quat.hpp"
#include "engine/math/Vec3.hpp"

namespace engine {

class Time;

enum class DebugShape { Line, Sphere, Box };

// A debug primitive: a line from `a` to `b`, a sphere at `a` of `radius`, or
// a box at `a` of size `b` turned by `rotation` about its centre (identity:
// the box is axis-aligned).
struct DebugPrimitive {
    DebugShape shape = DebugShape::Line;
    Vec3 a;
    Vec3 b;
    float radius = 0.0f;
    Quat rotation = Quat::identity();
    Color color = Color::white();
    bool depthTest = true;
    float createdAt = 0.0f;  // real (unscaled) seconds
    float duration = 0.0f;
    std::uint64_t frame = 0;

    // A box's eight corners in world space: corner i lies on the +x side when
    // bit 0 of i is set, on +y with bit 1 and on +z with bit 2.
    std::array<Vec3, 8> corners() const;
    // A box's twelve edges as pairs of its corners, the four along x first,
    // then the four along y, then the four along z: what a renderer draws.
    std::array<std::pair<Vec3, Vec3>, 12> edges() const;
};

// Lines, rays, spheres and boxes drawn for developers, kept as a list tests
// can read. A primitive with duration d lives for d seconds of real time from
// when it was drawn (so it also expires while the game is paused); with
// duration 0 (or less) it lives for the frame it was drawn in.
class DebugDraw {
public:
    // `time` gives the clock and frame count; it must outlive the DebugDraw.
    explicit DebugDraw(const Time& time) : time_(time) {}

    void line(Vec3 from, Vec3 to, Color color = Color::white(), float duration = 0.0f, bool depthTest = true);
    // A line from `from` along `direction` (its length is the ray's length).
    void ray(Vec3 from, Vec3 direction, Color color = Color::white(), float duration = 0.0f, bool depthTest = true);
    void sphere(Vec3 center, float radius, Color color = Color::white(), float duration = 0.0f);
    void box(Vec3 center, Vec3 size, Color color = Color::white(), float duration = 0.0f);
    // A box turned by `rotation` about its centre (an oriented box).
    void box(Vec3 center, Vec3 size, Quat rotation, Color color = Color::white(), float duration = 0.0f);

    // The primitives still alive now, oldest first.
    std::vector<DebugPrimitive> live() const;
    // Forgets the expired ones (the render pass calls this every frame).
    void prune();
    void clear() { primitives_.clear(); }

private:
    bool alive(const DebugPrimitive& p) const;
    void add(DebugPrimitive p);

    const Time& time_;
    std::vector<DebugPrimitive> primitives_;
};

// Draws into the current render system's DebugDraw; nothing without one.
namespace debug {
void drawLine(Vec3 from, Vec3 to, Color color = Color::white(), float duration = 0.0f, bool depthTest = true);
void drawRay(Vec3 from, Vec3 direction, Color color = Color::white(), float duration = 0.0f, bool depthTest = true);
void drawSphere(Vec3 center, float radius, Color color = Color::white(), float duration = 0.0f);
void drawBox(Vec3 center, Vec3 size, Color color = Color::white(), float duration = 0.0f);
void drawBox(Vec3 center, Vec3 size, Quat rotation, Color color = Color::white(), float duration = 0.0f);
}  // namespace debug

}  // namespace engine
