/*
 * Measures elements and writes the rectangles that automatic layout decides on. Layout groups call
 * the measuring and placing functions here, and the rebuild calls the groups in turn, so control
 * passes back and forth down the tree. Measuring merges what groups and graphics on an object ask
 * for, then applies the overrides of its layout element. Rectangles are written through
 * comparisons that leave unchanged values alone.
 */
#include "engine/ui/Layout.hpp"

#include <algorithm>

#include "engine/scene/GameObject.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/ui/AspectRatioFitter.hpp"
#include "engine/ui/ComponentCast.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/LayoutElement.hpp"
#include "engine/ui/LayoutGroup.hpp"

namespace engine::layout {
namespace {

float component(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
Vec2 with(Vec2 v, int axis, float value) { return axis == 0 ? Vec2{value, v.y} : Vec2{v.x, value}; }

// The first enabled element in component order wins; further ones on the same object have no
// effect.
const LayoutElement* enabledElement(const GameObject& o) {
    for (const auto& c : o.components())
        if (auto* e = componentAs<const LayoutElement>(c.get()); e && e->enabled()) return e;
    return nullptr;
}

}  // namespace

// A group may measure its own children through this function, so one call can descend through
// nested groups. A graphic contributes a preferred size only, never a minimum or a flexible size.
LayoutSizes sizesOf(const RectTransform& rect, int axis) {
    LayoutSizes s;
    const GameObject& o = rect.gameObject();
    for (const auto& c : o.components()) {
        if (auto* g = componentAs<const LayoutGroup>(c.get()); g && g->enabled()) {
            const LayoutSizes gs = g->sizes(axis);
            s.min = std::max(s.min, gs.min);
            s.preferred = std::max(s.preferred, gs.preferred);
            s.flexible = std::max(s.flexible, gs.flexible);
        } else if (auto* gr = componentAs<const Graphic>(c.get()); gr && gr->enabled()) {
            if (const auto size = gr->preferredSize()) s.preferred = std::max(s.preferred, component(*size, axis));
        }
    }
    if (const LayoutElement* e = enabledElement(o)) {
        const float min = axis == 0 ? e->minWidth : e->minHeight;
        const float preferred = axis == 0 ? e->preferredWidth : e->preferredHeight;
        const float flexible = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        // Zero counts as set and replaces the measured value, even downwards: a preferred size of
        // 40 beats a graphic's 100.
        if (min >= 0.0f) s.min = min;
        if (preferred >= 0.0f) s.preferred = preferred;
        if (flexible >= 0.0f) s.flexible = flexible;
    }
    // Runs after the overrides, because an element may set only a minimum: minimum 120 over a
    // graphic's 100 raises preferred to 120.
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

bool takesPartInLayout(const GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    if (!rectTransformOf(object)) return false;
    const LayoutElement* e = enabledElement(object);
    return !(e && e->ignoreLayout);
}

void setChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    const Vec2 up{0.0f, 1.0f};
    if (!exactlyEqual(child.anchorMin(), up)) child.setAnchorMin(up);
    if (!exactlyEqual(child.anchorMax(), up)) child.setAnchorMax(up);
    const Vec2 sizeDelta = with(child.sizeDelta(), axis, size);
    if (!exactlyEqual(child.sizeDelta(), sizeDelta)) child.setSizeDelta(sizeDelta);
    const Vec2 pivot = child.pivot();
    // The anchored position refers to the pivot, and y points up while `pos` counts down from the
    // top. With pos 10, size 100 and a centred pivot, x becomes 10 + 50 = 60 and y becomes -10 -
    // 50 = -60.
    const float along = axis == 0 ? pos + size * pivot.x : -pos - size * (1.0f - pivot.y);
    const Vec2 anchored = with(child.anchoredPosition(), axis, along);
    if (!exactlyEqual(child.anchoredPosition(), anchored)) child.setAnchoredPosition(anchored);
}

void setChildAlongAxis(RectTransform& child, int axis, float pos) {
    setChildAlongAxis(child, axis, pos, component(child.sizeDelta(), axis));
}

// The anchors already supply part of the size, so only the difference goes into sizeDelta: in a
// parent 400 wide, full-width anchors and a size of 300 give -100. Without a parent rectangle that
// part counts as 0.
void setSizeWithCurrentAnchors(RectTransform& rect, int axis, float size) {
    float parentSize = 0.0f;
    if (const GameObject* p = rect.gameObject().parent())
        if (auto* pr = rectTransformOf(*p)) parentSize = component(pr->rect().size(), axis);
    const float anchorSpan = component(rect.anchorMax(), axis) - component(rect.anchorMin(), axis);
    const Vec2 sizeDelta = with(rect.sizeDelta(), axis, size - parentSize * anchorSpan);
    if (!exactlyEqual(rect.sizeDelta(), sizeDelta)) rect.setSizeDelta(sizeDelta);
}

// Returning early also skips everything below, so rectangles under an inactive or plain object are
// not laid out from here.
void rebuild(GameObject& root) {
    if (!root.activeInHierarchy()) return;
    if (!rectTransformOf(root)) return;  // plain objects hold no layout
    // The size is read again on each pass and no iterator is held across the calls, so the walk
    // copes with a list that changes length.
    for (std::size_t i = 0; i < root.components().size(); ++i) {
        Component* c = root.components()[i].get();
        if (auto* f = componentAs<AspectRatioFitter>(c); f && f->enabled()) f->apply();
        if (auto* f = componentAs<ContentSizeFitter>(c); f && f->enabled()) f->apply();
    }
    // Groups run after all fitters on the object, because they place children in the rectangle the
    // fitters have just sized.
    for (std::size_t i = 0; i < root.components().size(); ++i)
        if (auto* g = componentAs<LayoutGroup>(root.components()[i].get()); g && g->enabled()) g->setLayout();
    // Children come last: their own groups need the rectangles set above.
    for (std::size_t i = 0; i < root.children().size(); ++i) rebuild(*root.children()[i]);
}

}  // namespace engine::layout
