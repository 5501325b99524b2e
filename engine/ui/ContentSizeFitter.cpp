/*
 * Sets the rectangle's width and height from the minimum or preferred size its content reports,
 * leaving unconstrained axes alone.
 */
#include "engine/ui/ContentSizeFitter.hpp"

#include "engine/scene/RectTransform.hpp"
#include "engine/ui/ComponentCast.hpp"
#include "engine/ui/Layout.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::ContentSizeFitter, "engine.ContentSizeFitter", engine::Behaviour) {}

void ContentSizeFitter::apply() {
    auto* rt = componentAs<RectTransform>(&transform());
    if (!rt) return;
    for (int axis = 0; axis < 2; ++axis) {
        const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
        if (mode == FitMode::Unconstrained) continue;
        // Read inside the loop, so the vertical sizes are asked for after the width has been set.
        const LayoutSizes s = layout::sizesOf(*rt, axis);
        layout::setSizeWithCurrentAnchors(*rt, axis, mode == FitMode::MinSize ? s.min : s.preferred);
    }
}

}  // namespace engine
