/*
 * Derives a rectangle's size from aspectRatio, either one side from the other or both from the
 * parent's rectangle. apply() does nothing for mode None, for an object without a RectTransform or
 * for an unusable ratio. The two parent modes stretch the anchors over the parent and express the
 * result as a difference from its size.
 */
#include "engine/ui/AspectRatioFitter.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/ui/ComponentCast.hpp"
#include "engine/ui/Layout.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::AspectRatioFitter, "engine.AspectRatioFitter", engine::Behaviour) {}

void AspectRatioFitter::apply() {
    if (aspectMode == AspectMode::None) return;
    auto* rt = componentAs<RectTransform>(&transform());
    if (!rt) return;
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(aspectRatio > 0.0f) || !std::isfinite(aspectRatio)) {
        if (!warned_)
            log::warning("AspectRatioFitter: the aspect ratio " + std::to_string(aspectRatio) +
                             " is not positive; the rectangle is left as it is",
                         this);
        warned_ = true;
        return;
    }
    // A usable ratio re-arms the warning, so a later bad one is reported again.
    warned_ = false;
    switch (aspectMode) {
        case AspectMode::None: return;
        case AspectMode::WidthControlsHeight:
            layout::setSizeWithCurrentAnchors(*rt, 1, rt->rect().width / aspectRatio);
            return;
        case AspectMode::HeightControlsWidth:
            layout::setSizeWithCurrentAnchors(*rt, 0, rt->rect().height * aspectRatio);
            return;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            Vec2 parent{};
            if (const GameObject* p = gameObject().parent())
                if (auto* pr = componentAs<const RectTransform>(&p->transform())) parent = pr->rect().size();
            // With a parent of 200 by 100 and ratio 1, the height gives a width of 100, which is
            // below 200: FitInParent becomes 100 by 100, EnvelopeParent takes the other branch and
            // becomes 200 by 200.
            const bool fromHeight = (parent.y * aspectRatio < parent.x) == (aspectMode == AspectMode::FitInParent);
            const Vec2 size =
                fromHeight ? Vec2{parent.y * aspectRatio, parent.y} : Vec2{parent.x, parent.x / aspectRatio};
            // With the anchors on the parent's corners, sizeDelta counts from the parent's size:
            // 100 by 100 inside 200 by 100 is (-100, 0).
            const Vec2 delta = size - parent;
            if (!exactlyEqual(rt->anchorMin(), Vec2{})) rt->setAnchorMin({});
            if (!exactlyEqual(rt->anchorMax(), Vec2{1.0f, 1.0f})) rt->setAnchorMax({1.0f, 1.0f});
            if (!exactlyEqual(rt->anchoredPosition(), Vec2{})) rt->setAnchoredPosition({});
            if (!exactlyEqual(rt->sizeDelta(), delta)) rt->setSizeDelta(delta);
            return;
        }
    }
}

}  // namespace engine
