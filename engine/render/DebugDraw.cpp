/*
 * Collects debug shapes and decides how long each one stays visible. The drawing methods fill in a
 * primitive and pass it to add, which stamps it with the unscaled clock and the frame number;
 * alive compares those stamps with the current time. Reading through live leaves the list
 * untouched, so expired entries stay stored until prune or clear runs. The free functions at the
 * end forward to the current render system's instance.
 */
#include "engine/render/DebugDraw.hpp"

#include <algorithm>

#include "engine/render/RenderSystem.hpp"
#include "engine/time/Time.hpp"

namespace engine {

std::array<Vec3, 8> DebugPrimitive::corners() const {
    const Vec3 half = b * 0.5f;
    std::array<Vec3, 8> out;
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the signs: i = 5 (binary 101) gives +x, -y, +z. The offset is
        // rotated before the centre is added, so the box turns about its own centre.
        const Vec3 local{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
        out[static_cast<std::size_t>(i)] = a + rotation * local;
    }
    return out;
}

std::array<std::pair<Vec3, Vec3>, 12> DebugPrimitive::edges() const {
    const std::array<Vec3, 8> c = corners();
    std::array<std::pair<Vec3, Vec3>, 12> out;
    // Joined corners differ in exactly one index bit, such as 1 and 3 for the y axis. Four corners
    // lack any given bit, so three axes fill exactly the 12 slots.
    std::size_t n = 0;
    // For each axis, join every corner on its minus side to its twin on the plus side.
    for (int axisBit : {1, 2, 4})
        for (int i = 0; i < 8; ++i)
            if (!(i & axisBit)) out[n++] = {c[static_cast<std::size_t>(i)], c[static_cast<std::size_t>(i | axisBit)]};
    return out;
}

void DebugDraw::add(DebugPrimitive p) {
    // Stamping here, in the one place that appends, keeps the list in drawing order, which live
    // relies on for oldest first.
    p.createdAt = time_.unscaledNow();
    p.frame = time_.frame();
    primitives_.push_back(p);
}

void DebugDraw::line(Vec3 from, Vec3 to, Color color, float duration, bool depthTest) {
    DebugPrimitive p;
    p.shape = DebugShape::Line;
    p.a = from;
    p.b = to;
    p.color = color;
    p.duration = duration;
    p.depthTest = depthTest;
    add(p);
}

void DebugDraw::ray(Vec3 from, Vec3 direction, Color color, float duration, bool depthTest) {
    line(from, from + direction, color, duration, depthTest);
}

void DebugDraw::sphere(Vec3 center, float radius, Color color, float duration) {
    DebugPrimitive p;
    p.shape = DebugShape::Sphere;
    p.a = center;
    p.radius = radius;
    p.color = color;
    p.duration = duration;
    add(p);
}

void DebugDraw::box(Vec3 center, Vec3 size, Color color, float duration) {
    box(center, size, Quat::identity(), color, duration);
}

void DebugDraw::box(Vec3 center, Vec3 size, Quat rotation, Color color, float duration) {
    DebugPrimitive p;
    p.shape = DebugShape::Box;
    p.a = center;
    p.b = size;
    // A quaternion that is not of unit length could distort the corners, so it is normalised once
    // on entry.
    p.rotation = rotation.normalized();
    p.color = color;
    p.duration = duration;
    add(p);
}

bool DebugDraw::alive(const DebugPrimitive& p) const {
    // The frame test comes first so that a shape lasts its whole frame, however short its
    // duration. After that, a shape drawn at 10 s with duration 0.5 lives while the clock is below
    // 10.5.
    if (p.frame == time_.frame()) return true;
    return p.duration > 0.0f && time_.unscaledNow() - p.createdAt < p.duration;
}

std::vector<DebugPrimitive> DebugDraw::live() const {
    std::vector<DebugPrimitive> out;
    for (const DebugPrimitive& p : primitives_)
        if (alive(p)) out.push_back(p);
    return out;
}

void DebugDraw::prune() {
    // remove_if keeps the survivors in their relative order, so the list stays oldest first.
    primitives_.erase(
        std::remove_if(primitives_.begin(), primitives_.end(), [this](const DebugPrimitive& p) { return !alive(p); }),
        primitives_.end());
}

namespace debug {
void drawLine(Vec3 from, Vec3 to, Color color, float duration, bool depthTest) {
    if (RenderSystem* r = renderOrNull()) r->debug().line(from, to, color, duration, depthTest);
}
void drawRay(Vec3 from, Vec3 direction, Color color, float duration, bool depthTest) {
    if (RenderSystem* r = renderOrNull()) r->debug().ray(from, direction, color, duration, depthTest);
}
void drawSphere(Vec3 center, float radius, Color color, float duration) {
    if (RenderSystem* r = renderOrNull()) r->debug().sphere(center, radius, color, duration);
}
void drawBox(Vec3 center, Vec3 size, Color color, float duration) {
    if (RenderSystem* r = renderOrNull()) r->debug().box(center, size, color, duration);
}
void drawBox(Vec3 center, Vec3 size, Quat rotation, Color color, float duration) {
    if (RenderSystem* r = renderOrNull()) r->debug().box(center, size, rotation, color, duration);
}
}  // namespace debug

}  // namespace engine
