/*
 * Combines a group's alpha and flags with those of the enabled groups above it. Each query walks
 * up afresh through parentGroup and ends after a group with ignoreParentGroups set, whose own
 * values still count.
 */
#include "engine/ui/CanvasGroup.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.hpp"
#include "engine/ui/ComponentCast.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::CanvasGroup, "engine.CanvasGroup", engine::Behaviour) {}

// NaN needs its own case because std::clamp would hand it back unchanged.
void CanvasGroup::setAlpha(float alpha) { alpha_ = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f); }

namespace {
// The nearest enabled group strictly above `group`'s object, or nullptr.
const CanvasGroup* parentGroup(const CanvasGroup& group) {
    for (const GameObject* o = group.gameObject().parent(); o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* g = componentAs<const CanvasGroup>(c.get()); g && g->enabled()) return g;
    return nullptr;
}
}  // namespace

float CanvasGroup::effectiveAlpha() const {
    float a = alpha_;
    // Alphas multiply: 0.5 under a parent of 0.5 gives 0.25. The starting group counts even when
    // disabled, since only the groups above are tested for that.
    for (const CanvasGroup* g = this; !g->ignoreParentGroups;) {
        g = parentGroup(*g);
        if (!g) break;
        a *= g->alpha_;
    }
    return a;
}

bool CanvasGroup::effectiveInteractable() const {
    // One false on the way up decides the result; a true further down cannot override it.
    for (const CanvasGroup* g = this; g; g = g->ignoreParentGroups ? nullptr : parentGroup(*g))
        if (!g->interactable) return false;
    return true;
}

bool CanvasGroup::effectiveBlocksRaycasts() const {
    for (const CanvasGroup* g = this; g; g = g->ignoreParentGroups ? nullptr : parentGroup(*g))
        if (!g->blocksRaycasts) return false;
    return true;
}

}  // namespace engine
