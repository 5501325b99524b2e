/*
 * Lays children out in a single line and computes the sizes that line asks for. Each axis is
 * handled on its own, either along the line, where sizes add up, or across it, where the largest
 * child decides. The size query and the placement read children through the same helper, so the
 * totals match what is handed out. Placement first compares the rectangle with those totals, then
 * walks the children with a running position.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.hpp"

#include <algorithm>

#include "engine/math/Mathf.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::HorizontalOrVerticalLayoutGroup, "engine.HorizontalOrVerticalLayoutGroup",
                     engine::LayoutGroup) {}
ENGINE_REGISTER_TYPE(engine::HorizontalLayoutGroup, "engine.HorizontalLayoutGroup",
                     engine::HorizontalOrVerticalLayoutGroup) {}
ENGINE_REGISTER_TYPE(engine::VerticalLayoutGroup, "engine.VerticalLayoutGroup",
                     engine::HorizontalOrVerticalLayoutGroup) {}

// A child whose size the group does not control reports its sizeDelta as both minimum and
// preferred, so it can neither shrink nor grow. Forced expansion raises flexible to at least 1
// even then: its cell grows while the child keeps its size.
LayoutSizes HorizontalOrVerticalLayoutGroup::childSizes(const RectTransform& child, int axis) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    LayoutSizes s;
    if (control) {
        s = layout::sizesOf(child, axis);
    } else {
        const float size = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
        s.min = size;
        s.preferred = size;
    }
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::sizes(int axis) const {
    const float pad = static_cast<float>(paddingAlong(axis));
    // True for the width of a vertical group and the height of a horizontal one.
    const bool across = vertical_ != (axis == 1);
    LayoutSizes total{pad, pad, 0.0f};
    const int n = forEachChild([&](const RectTransform& child) {
        const LayoutSizes s = childSizes(child, axis);
        if (across) {
            total.min = std::max(total.min, s.min + pad);
            total.preferred = std::max(total.preferred, s.preferred + pad);
            total.flexible = std::max(total.flexible, s.flexible);
        } else {
            total.min += s.min + spacing;
            total.preferred += s.preferred + spacing;
            total.flexible += s.flexible;
        }
    });
    // Every child added a spacing, but there is one gap fewer than children. An empty group added
    // none, so it keeps asking for its padding alone.
    if (!across && n > 0) {
        total.min -= spacing;
        total.preferred -= spacing;
    }
    total.preferred = std::max(total.preferred, total.min);
    return total;
}

void HorizontalOrVerticalLayoutGroup::setLayout() {
    // Widths go first because a child's height request may depend on its width, as with a nested
    // flexible grid.
    setChildrenAlongAxis(0);
    setChildrenAlongAxis(1);
}

void HorizontalOrVerticalLayoutGroup::setChildrenAlongAxis(int axis) {
    const Rect r = ownRect();
    const float size = axis == 0 ? r.width : r.height;
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const float alignment = alignmentOnAxis(axis);
    const bool across = vertical_ != (axis == 1);
    const float pad = static_cast<float>(paddingAlong(axis));

    if (across) {
        const float inner = size - pad;
        forEachChild([&](RectTransform& child) {
            const LayoutSizes s = childSizes(child, axis);
            // With size 200 and padding 20, a child preferring 100 gets 100, or 180 if it is
            // flexible. The minimum wins even when it is larger than the inner size.
            const float required = mathf::clamp(inner, s.min, s.flexible > 0.0f ? size : s.preferred);
            const float start = startOffset(axis, required);
            if (control) {
                layout::setChildAlongAxis(child, axis, start, required);
            } else {
                const float own = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
                // The cell keeps its computed size, and the child's own size is aligned inside it.
                layout::setChildAlongAxis(child, axis, start + (required - own) * alignment);
            }
        });
        return;
    }

    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    const LayoutSizes total = sizes(axis);
    float flexibleShare = 0.0f;
    const float surplus = size - total.preferred;
    if (surplus > 0.0f) {
        // startOffset() adds the padding itself, so it is taken out here. This branch also keeps a
        // zero flexible total out of the division below.
        if (total.flexible == 0.0f) pos = startOffset(axis, total.preferred - pad);
        else flexibleShare = surplus / total.flexible;
    }
    // Says how far all children move from minimum to preferred: totals of 100 and 300 in a size of
    // 200 give 0.5. With room to spare it clamps to 1. Equal totals skip the division by zero, and
    // 0 is then as good as 1.
    float minToPreferred = 0.0f;
    if (total.min != total.preferred)
        minToPreferred = mathf::clamp01((size - total.min) / (total.preferred - total.min));
    forEachChild([&](RectTransform& child) {
        const LayoutSizes s = childSizes(child, axis);
        // Surplus is split by weight: 90 spare units over flexible sizes 1 and 2 give a share of
        // 30, so the children gain 30 and 60.
        const float childSize = mathf::lerp(s.min, s.preferred, minToPreferred) + s.flexible * flexibleShare;
        if (control) {
            layout::setChildAlongAxis(child, axis, pos, childSize);
        } else {
            const float own = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
            layout::setChildAlongAxis(child, axis, pos + (childSize - own) * alignment);
        }
        // Advances by the cell, not by the child's own size, so uncontrolled children do not shift
        // those after them.
        pos += childSize + spacing;
    });
}

}  // namespace engine
