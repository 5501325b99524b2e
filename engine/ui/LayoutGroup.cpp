/*
 * Supplies the rectangle and alignment arithmetic that concrete groups share when placing content.
 * It also registers the layout element type, which has no source of its own among the includes
 * here.
 */
#include "engine/ui/LayoutGroup.hpp"

#include "engine/ui/ComponentCast.hpp"
#include "engine/ui/LayoutElement.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::LayoutGroup, "engine.LayoutGroup", engine::Behaviour) {}
ENGINE_REGISTER_TYPE(engine::LayoutElement, "engine.LayoutElement", engine::Behaviour) {}

Rect LayoutGroup::ownRect() const {
    if (auto* rt = componentAs<const RectTransform>(&transform())) return rt->rect();
    return {};
}

float LayoutGroup::alignmentOnAxis(int axis) const {
    return axis == 0 ? horizontalFraction(childAlignment) : verticalFractionFromTop(childAlignment);
}

// With width 300, padding 10 left and 20 right, and content of 200, the surplus is 70; centred,
// the offset is 10 + 35 = 45. Content that is too large makes the surplus negative, so it
// overhangs on the side or sides away from the alignment.
float LayoutGroup::startOffset(int axis, float requiredSpaceWithoutPadding) const {
    const Rect r = ownRect();
    const float required = requiredSpaceWithoutPadding + static_cast<float>(paddingAlong(axis));
    const float available = axis == 0 ? r.width : r.height;
    const float surplus = available - required;
    const float nearPadding = static_cast<float>(axis == 0 ? padding.left : padding.top);
    return nearPadding + surplus * alignmentOnAxis(axis);
}

}  // namespace engine
