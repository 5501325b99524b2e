#pragma once
#include <cstdint>

#include "engine/math/Vec2.hpp"
#include "engine/ui/LayoutGroup.hpp"

namespace engine {

// Places the children in a grid of equal cells, in child order.
class GridLayoutGroup : public LayoutGroup {
    ENGINE_TYPE(GridLayoutGroup)
    enum class Corner : std::uint8_t { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis : std::uint8_t { Horizontal, Vertical };
    enum class Constraint : std::uint8_t { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100.0f, 100.0f};
    Vec2 spacing{};
    // The cell of the first child, and the direction the next ones fill first.
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    // Flexible fits as many cells per row (or column) as the rectangle holds;
    // the fixed forms take constraintCount columns or rows (at least 1).
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    LayoutSizes sizes(int axis) const override;
    void setLayout() override;

private:
    int childCount() const;
    int fixedCount() const { return constraintCount < 1 ? 1 : constraintCount; }
    // Cells that fit across the rectangle along the axis, in [1, limit].
    int cellsThatFit(int axis, int limit) const;
};

}  // namespace engine
