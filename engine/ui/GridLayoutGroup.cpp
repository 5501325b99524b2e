/*
 * Arranges child rectangles in rows or columns of equal cells and reports how much room that
 * takes. Both the size query and the placement start from the number of children taking part, then
 * turn the constraint into cell counts. The query answers one axis at a time, while placement
 * works out both axes, aligns the block as a whole and then gives each child its cell by index.
 * For a flexible grid, the height asked for depends on the rectangle's current width, so the width
 * has to be settled first.
 */
#include "engine/ui/GridLayoutGroup.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER_TYPE(engine::GridLayoutGroup, "engine.GridLayoutGroup", engine::LayoutGroup) {}

namespace {
// Rounds up, so a partly filled line still counts: 7 children at 3 per line give (7 + 2) / 3 = 3
// lines.
int ceilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }
}  // namespace

// Runs the shared child walk with an empty callback, so the count uses the same filter as the
// placement in setLayout().
int GridLayoutGroup::childCount() const {
    return forEachChild([](const RectTransform&) {});
}

int GridLayoutGroup::cellsThatFit(int axis, int limit) const {
    if (limit < 1) limit = 1;
    const Rect r = ownRect();
    const float size = axis == 0 ? r.width : r.height;
    const float cell = axis == 0 ? cellSize.x + spacing.x : cellSize.y + spacing.y;
    // A zero, negative or NaN step would make the division below meaningless, so all cells up to
    // the limit are taken to fit.
    if (!(cell > 0.0f)) return limit;
    const float pad = static_cast<float>(paddingAlong(axis));
    const float space = axis == 0 ? spacing.x : spacing.y;
    // n cells have only n - 1 gaps, so one spacing is added to the space before dividing. With
    // width 320, no padding, cells of 100 and spacing 10, 330 / 110 gives 3, where 320 / 110 would
    // give 2. The small extra keeps float rounding from losing a cell that fits exactly.
    const float fit = std::floor((size - pad + space + 0.001f) / cell);
    if (!(fit >= 1.0f)) return 1;  // NaN too
    // Compared as floats before the cast, because converting a quotient too large for an int is
    // undefined.
    if (fit >= static_cast<float>(limit)) return limit;
    return static_cast<int>(fit);
}

LayoutSizes GridLayoutGroup::sizes(int axis) const {
    const int n = childCount();
    const float pad = static_cast<float>(paddingAlong(axis));
    if (n == 0) return {pad, pad, 0.0f};
    const float cell = axis == 0 ? cellSize.x : cellSize.y;
    const float space = axis == 0 ? spacing.x : spacing.y;
    int minCells = 1, preferredCells = 1;
    if (axis == 0) {
        switch (constraint) {
            case Constraint::FixedColumnCount: minCells = preferredCells = fixedCount(); break;
            case Constraint::FixedRowCount: minCells = preferredCells = ceilDiv(n, fixedCount()); break;
            case Constraint::Flexible:
                minCells = 1;
                // Aims at a roughly square grid: 7 children have a root of about 2.65, so 3
                // columns are preferred.
                preferredCells = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
                break;
        }
    } else {
        switch (constraint) {
            case Constraint::FixedColumnCount: minCells = ceilDiv(n, fixedCount()); break;
            case Constraint::FixedRowCount: minCells = fixedCount(); break;
            // Reads the width the rectangle has now; a later change of width can change the height
            // this returns.
            case Constraint::Flexible: minCells = ceilDiv(n, cellsThatFit(0, n)); break;
        }
        preferredCells = minCells;
    }
    // Each cell brings a spacing and the last one is taken off again: 3 cells of 100 with spacing
    // 10 need 330 - 10 = 320 plus padding.
    const float min = pad + (cell + space) * static_cast<float>(minCells) - space;
    const float preferred = pad + (cell + space) * static_cast<float>(preferredCells) - space;
    return {min, std::max(min, preferred), 0.0f};
}

void GridLayoutGroup::setLayout() {
    const int n = childCount();
    if (n == 0) return;
    int cellsX = 1, cellsY = 1;
    switch (constraint) {
        case Constraint::FixedColumnCount:
            // Capped at n, which is at least 1 here, so the count is also a valid divisor for the
            // other axis.
            cellsX = std::min(fixedCount(), n);
            cellsY = ceilDiv(n, cellsX);
            break;
        case Constraint::FixedRowCount:
            cellsY = std::min(fixedCount(), n);
            cellsX = ceilDiv(n, cellsY);
            break;
        case Constraint::Flexible:
            cellsX = cellsThatFit(0, n);
            cellsY = cellsThatFit(1, n);
            break;
    }
    // Relies on the order of the Corner values: odd ones are on the right, and those from 2 up are
    // at the bottom.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int perLine = 0, actualX = 0, actualY = 0;
    if (startAxis == Axis::Horizontal) {
        perLine = cellsX;
        actualX = std::clamp(cellsX, 1, n);
        // Counts only lines in use, so alignment ignores empty ones: 4 children at 3 per line with
        // room for 4 rows give clamp(4, 1, 2) = 2.
        actualY = std::clamp(cellsY, 1, ceilDiv(n, perLine));
    } else {
        perLine = cellsY;
        actualY = std::clamp(cellsY, 1, n);
        actualX = std::clamp(cellsX, 1, ceilDiv(n, perLine));
    }
    const Vec2 required{static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
                        static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y};
    const Vec2 start{startOffset(0, required.x), startOffset(1, required.y)};
    int i = 0;
    forEachChild([&](RectTransform& child) {
        int x = 0, y = 0;
        if (startAxis == Axis::Horizontal) {
            x = i % perLine;
            y = i / perLine;
        } else {
            x = i / perLine;
            y = i % perLine;
        }
        // Mirrors the index within the used block, so with 3 columns the first child goes to
        // column 2 and filling runs leftwards.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        layout::setChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
        layout::setChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
        ++i;
    });
}

}  // namespace engine
