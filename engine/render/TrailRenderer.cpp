#include "engine/render/TrailRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/scene/Transform.hpp"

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

void TrailRenderer::record(float now) {
    points_.erase(std::remove_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.born >= time; }),
                  points_.end());
    if (!emitting) return;
    const Vec3 here = transform().position();
    if (!points_.empty() && distance(points_.back().position, here) < minVertexDistance) return;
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
