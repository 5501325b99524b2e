/*
 * Answers where a canvas stands in the hierarchy and keeps it registered with UiSystem while it is
 * enabled. Root, scale and sorting are found by walking up the parents on every call; nothing is
 * cached, so reparenting or disabling an ancestor shows at once. The walks for these start at the
 * parent and skip disabled canvases.
 */
#include "engine/ui/Canvas.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/ui/ComponentCast.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::Canvas, "engine.Canvas", engine::Behaviour) {}

namespace {
constexpr float kSmallestScale = 1e-6f;

// Tests the component's own enabled flag only, not whether its object is active.
const Canvas* enabledCanvasOn(const GameObject& o) {
    for (const auto& c : o.components())
        if (auto* canvas = componentAs<const Canvas>(c.get()); canvas && canvas->enabled()) return canvas;
    return nullptr;
}
}  // namespace

void Canvas::setManualScaleFactor(float factor) {
    // The negation makes NaN fail as well. Zero, negative and non-finite factors warn, while a
    // tiny positive one such as 1e-7 is raised to 1e-6 silently.
    if (!(factor > 0.0f) || !std::isfinite(factor)) {
        log::warning("Canvas: a scale factor must be positive and finite; using the smallest one", this);
        factor = kSmallestScale;
    }
    manualScaleFactor_ = factor < kSmallestScale ? kSmallestScale : factor;
}

float Canvas::scaleFactor() const { return rootCanvas().appliedScaleFactor_; }

bool Canvas::isRootCanvas() const {
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        if (enabledCanvasOn(*o)) return false;
    return true;
}

// Does not stop at the first hit: each enabled canvas further up replaces the last, so the
// farthest wins.
const Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        if (const Canvas* c = enabledCanvasOn(*o)) root = c;
    return *root;
}

Canvas& Canvas::rootCanvas() { return const_cast<Canvas&>(static_cast<const Canvas*>(this)->rootCanvas()); }

// Recurses through the nearest enabled canvas above until one overrides or has none above it. A
// nested canvas with order 9 and no override, under a root with order 5, yields 5.
int Canvas::effectiveSortingOrder() const {
    if (overrideSorting) return sortingOrder;
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        if (const Canvas* c = enabledCanvasOn(*o)) return c->effectiveSortingOrder();
    return sortingOrder;
}

RectTransform* Canvas::rectTransform() const { return componentAs<RectTransform>(&transform()); }

Canvas* Canvas::nearest(const GameObject& object) { return object.getInParent<Canvas>(); }

// Unlike rootCanvas(), this starts at the object itself and counts disabled canvases.
Canvas* Canvas::topmost(const GameObject& object) {
    Canvas* found = nullptr;
    for (const GameObject* o = &object; o; o = o->parent())
        if (Canvas* c = o->get<Canvas>()) found = c;
    return found;
}

Canvas* Canvas::nearestEnabled(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (const Canvas* c = enabledCanvasOn(*o)) return const_cast<Canvas*>(c);
    return nullptr;
}

void Canvas::onEnable() {
    if (!rectTransform())
        log::error("Canvas: the object " + std::string(gameObject().name()) +
                       " has no RectTransform; it cannot be laid out or hit-tested.",
                   this);
    // The module may be absent, in which case registration is skipped; onDisable makes the same
    // check.
    if (UiSystem* ui = UiSystem::find()) ui->addCanvas(*this);
}

void Canvas::onDisable() {
    if (UiSystem* ui = UiSystem::find()) ui->removeCanvas(*this);
}

}  // namespace engine
