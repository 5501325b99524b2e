#include "engine/render/TrailRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::TrailRenderer, "engine.TrailRenderer", engine::Renderer) {}

// A copy starts without points: the trail belongs to where the original went.
TrailRenderer::TrailRenderer(const TrailRenderer& other)
    : Renderer(other),
      time(other.time),
      minVertexDistance(other.minVertexDistance),
      emitting(other.emitting),
      startWidth(other.startWidth),
      endWidth(other.endWidth),
      startColor(other.startColor),
      endColor(other.endColor) {}

void TrailRenderer::onEnable() {
    if (RenderSystem* render = renderOrNull()) render->addTrail(*this);
    // Room for a full trail now, while the object is being set up (a pooled
    // projectile is made ahead of its flights), rather than in a frame.
    if (const Engine* engine = Engine::currentOrNull()) {
        const float delta = engine->time().delta();
        if (points_.capacity() == 0) reserveFor(delta > 0.0f ? delta : engine->time().fixedStep());
    }
}

void TrailRenderer::onDisable() {
    if (RenderSystem* render = renderOrNull()) render->removeTrail(*this);
}

Vec3 TrailRenderer::getPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        log::error("TrailRenderer: position index " + std::to_string(index) + " is out of range [0, " +
                       std::to_string(positionCount()) + ").",
                   this);
        return Vec3::zero();
    }
    return points_[static_cast<std::size_t>(index)].position;
}

void TrailRenderer::reserveFor(float delta) {
    // A point lives `time` seconds and each frame adds one at most; one more
    // for rounding. Past the cap (a long trail at a very high frame rate) the
    // storage doubles as it fills.
    constexpr float kMostReserved = 4096.0f;
    std::size_t wanted = points_.capacity() * 2;
    if (delta > 0.0f && time > 0.0f) {
        const float expected = std::ceil(time / delta) + 2.0f;
        if (expected < kMostReserved) wanted = std::max(wanted, static_cast<std::size_t>(expected));
    }
    points_.reserve(std::max<std::size_t>(wanted, 4));
}

void TrailRenderer::record(float now, float delta) {
    points_.erase(std::remove_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.born >= time; }),
                  points_.end());
    if (!emitting) return;
    const Vec3 here = transform().position();
    if (!points_.empty() && distance(points_.back().position, here) < minVertexDistance) return;
    if (points_.size() == points_.capacity()) reserveFor(delta);
    points_.push_back({here, now});
}

Bounds TrailRenderer::bounds() const {
    if (points_.empty()) return Renderer::bounds();
    Bounds box(points_.front().position, Vec3::zero());
    for (const Point& p : points_) box.encapsulate(p.position);
    box.expand(std::max(std::fabs(startWidth), std::fabs(endWidth)));
    return box;
}

}  // namespace engine
