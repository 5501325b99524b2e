#pragma once
#include <span>
#include <vector>

#include "engine/math/Color.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

// A polyline through its positions, in world space or in its object's local
// space, with a width that runs from startWidth to endWidth.
class LineRenderer : public Renderer {
    ENGINE_TYPE(LineRenderer)
    LineRenderer() = default;
    LineRenderer(const LineRenderer&) = default;

    bool useWorldSpace = true;
    // Joins the last position back to the first.
    bool loop = false;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Grows with zero positions or drops the last ones; below 0 counts as 0.
    void setPositionCount(int count);
    // Makes room for `count` positions up front, so that growing the line to
    // that many later allocates nothing; the count stays.
    void reservePositions(int count);
    // Index in [0, positionCount()); outside: error log and a zero vector / nothing set.
    Vec3 getPosition(int index) const;
    void setPosition(int index, Vec3 position);
    // Writes the first min(positions.size(), positionCount()) positions; the count stays.
    void setPositions(std::span<const Vec3> positions);
    const std::vector<Vec3>& getPositions() const { return positions_; }
    // Both ends at once.
    void setWidth(float start, float end) {
        startWidth = start;
        endWidth = end;
    }

    // Position `index` in world space (local positions through the object's transform).
    Vec3 worldPosition(int index) const;
    // Box of the world positions, grown by the widest width.
    Bounds bounds() const override;

private:
    std::vector<Vec3> positions_;
};

}  // namespace engine
