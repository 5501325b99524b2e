/*
 * Gives drawable interface components their final colour, their canvas lookup and an alpha fade.
 * The colour is worked out on each call from the graphic's own colour, its tint and the nearest
 * enabled canvas group, so group changes need no notification here.
 */
#include "engine/ui/Graphic.hpp"

#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/ComponentCast.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::Graphic, "engine.Graphic", engine::Behaviour) {}

// The fade handle stays with the original: a copy starts without a fade.
Graphic::Graphic(const Graphic& other)
    : Behaviour(other),
      raycastTarget(other.raycastTarget),
      material(other.material),
      color_(other.color_),
      tint_(other.tint_) {}

Color Graphic::visibleColor() const {
    // If colour times tint has alpha 0.8 and the group's effective alpha is 0.5, the result is
    // 0.4. Only alpha is affected by the group.
    Color c = color_ * tint_;
    for (const GameObject* o = &gameObject(); o; o = o->parent()) {
        const CanvasGroup* group = nullptr;
        for (const auto& comp : o->components())
            if (auto* g = componentAs<const CanvasGroup>(comp.get()); g && g->enabled()) {
                // Disabled groups are passed over, and the search then continues on the parents.
                group = g;
                break;
            }
        if (group) {
            // The nearest group's effective alpha already includes the groups above it.
            c.a *= group->effectiveAlpha();
            break;
        }
    }
    return c;
}

Canvas* Graphic::canvas() const { return Canvas::nearestEnabled(gameObject()); }

RectTransform* Graphic::rectTransform() const { return componentAs<RectTransform>(&transform()); }

Tween Graphic::fadeAlpha(float alpha, float duration, bool unscaled) {
    // Ends the previous fade first, so two tweens never drive the alpha at once.
    fade_.kill();
    fade_ = tweenGraphicAlpha(Engine::current().tweens(), *this, alpha, duration, unscaled);
    fade_.setEase(Ease::Linear);
    return fade_;
}

// Accepts every point, whatever the position.
bool Graphic::isRaycastLocationValid(Vec2) const { return true; }

}  // namespace engine
