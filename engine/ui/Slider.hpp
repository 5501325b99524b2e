#pragma once
#include <cstdint>

#include "engine/core/Ref.hpp"
#include "engine/event/CallbackList.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine {

class RectTransform;

// A value between minValue and maxValue set by dragging along the widget.
// The fill rectangle's anchors span from the start to the value; the handle's
// anchors sit at the value.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
    ENGINE_TYPE(Slider)
    enum class Direction : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    // Called with the new value whenever it changes (not by setValueWithoutNotify).
    CallbackList<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // The range; the value is clamped into it again (a change is announced).
    // A maximum below the minimum is raised to it, with a warning.
    void setRange(float min, float max);
    void setMinValue(float min) { setRange(min, max_ < min ? min : max_); }
    void setMaxValue(float max) { setRange(min_, max); }
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool on);

    float value() const { return value_; }
    // Clamped into the range and, with wholeNumbers, rounded (half to even);
    // NaN is refused with a warning.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    // The value's place in the range, [0, 1]; 0 for an empty range.
    float normalizedValue() const;
    void setNormalizedValue(float t);

    void onPointerDown(PointerEventData& data) override;
    void onDrag(PointerEventData& data) override;
    void onInitializePotentialDrag(PointerEventData& data) override;
    void onEnable() override;
    void remapReferences(const CloneMap& map) override;

private:
    float clampValue(float v) const;
    void set(float v, bool notify);
    void updateVisuals();
    void updateDrag(const PointerEventData& data);
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }

    float min_ = 0.0f;
    float max_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};

}  // namespace engine
