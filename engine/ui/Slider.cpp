/*
 * Keeps a number inside a range and shows it through the anchors of the fill and handle
 * rectangles. Each change of the value, from a setter, a new range or a drag, ends in set(), which
 * clamps, stores, redraws and then notifies. A drag comes in as a fraction of the container's
 * length, which setNormalizedValue() turns into a value.
 */
#include "engine/ui/Slider.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/ui/ComponentCast.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::Slider, "engine.Slider", engine::Selectable) { t.method("setValue", &Slider::setValue); }

float Slider::clampValue(float v) const {
    v = mathf::clamp(v, min_, max_);
    if (wholeNumbers_) v = mathf::round(v);
    return v;
}

void Slider::setRange(float min, float max) {
    if (std::isnan(min) || std::isnan(max)) {
        log::warning("Slider: a range with NaN is refused", this);
        return;
    }
    if (max < min) {
        log::warning("Slider: the maximum " + std::to_string(max) + " is below the minimum " + std::to_string(min) +
                         "; using the minimum for both",
                     this);
        // setRange(5, 2) ends as the range 5 to 5, so the value becomes 5.
        max = min;
    }
    min_ = min;
    max_ = max;
    set(value_, true);
}

void Slider::setWholeNumbers(bool on) {
    wholeNumbers_ = on;
    set(value_, true);
}

void Slider::set(float v, bool notify) {
    if (std::isnan(v)) {
        log::warning("Slider: NaN is not a value; ignored", this);
        return;
    }
    const float clamped = clampValue(v);
    // Compared after clamping: asking for 7 in the range 0 to 1 while the value is already 1
    // notifies nobody.
    const bool changed = clamped != value_;
    value_ = clamped;
    // Redrawn even for an unchanged value, since a new range moves its fraction: 5 sits at 0.5 in
    // 0 to 10 but at 0.25 in 0 to 20.
    updateVisuals();
    if (changed && notify) onValueChanged.invoke(value_);
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

float Slider::normalizedValue() const {
    if (mathf::approximately(min_, max_)) return 0.0f;
    return mathf::inverseLerp(min_, max_, value_);
}

void Slider::setNormalizedValue(float t) {
    if (std::isnan(t)) t = 0.0f;
    set(mathf::lerp(min_, max_, t), true);
}

void Slider::updateVisuals() {
    const float t = normalizedValue();
    const int a = axis();
    // Replaces the component on the slider's axis and keeps the other, so the anchors across it
    // stay as they were.
    auto along = [a](Vec2 v, float value) { return a == 0 ? Vec2{value, v.y} : Vec2{v.x, value}; };
    if (RectTransform* fill = fillRect.get()) {
        Vec2 min = fill->anchorMin(), max = fill->anchorMax();
        // With t = 0.3 the reversed fill spans 0.7 to 1, the normal one 0 to 0.3.
        if (reversed()) {
            min = along(min, 1.0f - t);
            max = along(max, 1.0f);
        } else {
            min = along(min, 0.0f);
            max = along(max, t);
        }
        if (!exactlyEqual(fill->anchorMin(), min)) fill->setAnchorMin(min);
        if (!exactlyEqual(fill->anchorMax(), max)) fill->setAnchorMax(max);
    }
    if (RectTransform* handle = handleRect.get()) {
        const float at = reversed() ? 1.0f - t : t;
        const Vec2 min = along(handle->anchorMin(), at), max = along(handle->anchorMax(), at);
        if (!exactlyEqual(handle->anchorMin(), min)) handle->setAnchorMin(min);
        if (!exactlyEqual(handle->anchorMax(), max)) handle->setAnchorMax(max);
    }
}

void Slider::updateDrag(const PointerEventData& data) {
    // The area the value spans: the handle's or the fill's container, else the slider.
    const RectTransform* area = componentAs<const RectTransform>(&transform());
    // Anchors are fractions of the parent's rectangle, so measuring in that parent puts the handle
    // where the pointer is.
    if (const RectTransform* h = handleRect.get(); h && h->gameObject().parent())
        area = componentAs<const RectTransform>(&h->gameObject().parent()->transform());
    else if (const RectTransform* f = fillRect.get(); f && f->gameObject().parent())
        area = componentAs<const RectTransform>(&f->gameObject().parent()->transform());
    if (!area) return;
    const Rect r = area->rect();
    const float size = axis() == 0 ? r.width : r.height;
    // Written as a negation so that a NaN size is turned away along with zero and negative ones.
    if (!(size > 0.0f)) return;
    const std::optional<Vec2> local = UiSystem::screenToLocal(*area, data.position);
    if (!local) return;
    // An area 200 wide starting at x = -100 with the pointer at local x = 50 gives 150 / 200 =
    // 0.75, or 0.25 when reversed.
    const float offset = axis() == 0 ? local->x - r.x : local->y - r.y;
    float t = mathf::clamp01(offset / size);
    if (reversed()) t = 1.0f - t;
    setNormalizedValue(t);
}

void Slider::onPointerDown(PointerEventData& data) {
    // Runs first, so the press is counted even when the slider may not be moved.
    Selectable::onPointerDown(data);
    if (isActiveAndEnabled() && isInteractable()) updateDrag(data);
}

void Slider::onDrag(PointerEventData& data) {
    if (isActiveAndEnabled() && isInteractable()) updateDrag(data);
}

// Lets the drag begin at the first move, so small adjustments are not held back by the threshold.
void Slider::onInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Slider::onEnable() {
    Selectable::onEnable();
    set(value_, false);
}

void Slider::remapReferences(const CloneMap& map) {
    Selectable::remapReferences(map);
    onValueChanged.remapReferences(map);
    fillRect = map.map(fillRect);
    handleRect = map.map(handleRect);
}

}  // namespace engine
