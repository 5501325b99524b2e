/*
 * Stores the points of a line and works out their world positions and bounding box. Indexed access
 * is range checked and logs an error instead of failing, and bounds goes through worldPosition so
 * that local and world space lines share one path.
 */
#include "engine/render/LineRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/scene/Transform.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::LineRenderer, "engine.LineRenderer", engine::Renderer) {}

// The clamp comes before the cast, since a negative count would turn into a huge unsigned size.
void LineRenderer::setPositionCount(int count) { positions_.resize(static_cast<std::size_t>(std::max(count, 0))); }
void LineRenderer::reservePositions(int count) { positions_.reserve(static_cast<std::size_t>(std::max(count, 0))); }

Vec3 LineRenderer::getPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        log::error("LineRenderer: position index " + std::to_string(index) + " is out of range [0, " +
                       std::to_string(positionCount()) + ").",
                   this);
        return Vec3::zero();
    }
    return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::setPosition(int index, Vec3 position) {
    if (index < 0 || index >= positionCount()) {
        log::error("LineRenderer: position index " + std::to_string(index) + " is out of range [0, " +
                       std::to_string(positionCount()) + ").",
                   this);
        return;
    }
    positions_[static_cast<std::size_t>(index)] = position;
}

void LineRenderer::setPositions(std::span<const Vec3> positions) {
    const std::size_t n = std::min(positions.size(), positions_.size());
    std::copy_n(positions.begin(), n, positions_.begin());
}

Vec3 LineRenderer::worldPosition(int index) const {
    const Vec3 p = getPosition(index);
    // In local space an out-of-range index yields the transformed zero vector, not world zero.
    return useWorldSpace ? p : transform().transformPoint(p);
}

Bounds LineRenderer::bounds() const {
    if (positions_.empty()) return Renderer::bounds();
    // Starts at the first point, because a box begun at the origin would wrongly include it.
    Bounds box(worldPosition(0), Vec3::zero());
    for (int i = 1; i < positionCount(); ++i) box.encapsulate(worldPosition(i));
    // Absolute values stop negative widths from shrinking the box; widths 1 and 3 with multiplier
    // 2 expand by 6.
    box.expand(std::max(std::fabs(startWidth), std::fabs(endWidth)) * std::fabs(widthMultiplier));
    return box;
}

}  // namespace engine
