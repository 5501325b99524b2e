/*
 * Turns one finger's position into axis values, frame by frame. onPointerDown only records the
 * finger and moves the parts under it; onUpdate then polls that pointer, moves thumb and base, and
 * writes either the pad value or the stick value through Write. Release is the common way back to
 * rest for a lifted or lost finger, a focus change and disabling. The rest positions come from
 * CacheParts, which onWake runs.
 */
#include "camera/controls/JoyPad.hpp"

#include <cmath>

#include "camera/controls/ControlGeometry.hpp"
#include "engine/core/Log.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/ui/ComponentCast.hpp"
#include "engine/ui/UiSystem.hpp"

ENGINE_REGISTER_TYPE(Game::JoyPad, "Game.JoyPad", engine::Behaviour) {}

namespace Game {

void JoyPad::CacheParts() {
    // The rest positions are read once, so a later call cannot record a thumb or base that a
    // finger has already moved.
    if (partsCached) return;
    partsCached = true;
    thumbRect = Thumb ? engine::Ref<engine::RectTransform>(engine::rectTransformOf(*Thumb)) : nullptr;
    baseRect = Base ? engine::Ref<engine::RectTransform>(engine::rectTransformOf(*Base)) : nullptr;
    if (thumbRect) thumbStartPosition = thumbRect->anchoredPosition();
    if (baseRect) baseStartPosition = baseRect->anchoredPosition();
    if (!thumbRect || !baseRect)
        engine::log::error("JoyPad " + std::string(gameObject().name()) + ": Thumb and Base must be interface objects",
                           this);
}

void JoyPad::remapReferences(const engine::CloneMap& map) {
    Thumb = map.map(Thumb);
    Base = map.map(Base);
    // Makes the next CacheParts resolve the remapped objects and read their rest positions.
    partsCached = false;
}

void JoyPad::onWake() { CacheParts(); }

void JoyPad::onEnable() {
    // The axis choice is fixed here for the whole enabled period; changing AxesToUse or the names
    // takes effect at the next enable.
    useX = UsesHorizontal(AxesToUse);
    useY = UsesVertical(AxesToUse);
    if (useX) horizontalVirtualAxis.Register(HorizontalAxisName);
    if (useY) verticalVirtualAxis.Register(VerticalAxisName);
    maxScreenSide = ControlGeometry::MaxScreenSide();
}

void JoyPad::onStart() {
    // Until the first press the reference point is where the thumb rests.
    if (engine::exactlyEqual(onDownPosition, engine::Vec3::zero()) && thumbRect) {
        // A reference point that is no longer zero is kept, so a repeated call, such as the one
        // LookControlsSwitcher makes, does not overwrite a recorded press.
        onDownPosition = thumbRect->position();
        previousTouchPos = onDownPosition;
    }
}

void JoyPad::onDisable() {
    // Release comes first so that the zeros are written while the axes are still registered;
    // afterwards Write would reach nothing.
    Release();
    horizontalVirtualAxis.Unregister();
    verticalVirtualAxis.Unregister();
}

void JoyPad::onAppFocus(bool) { Release(); }

void JoyPad::onPointerDown(engine::PointerEventData& data) {
    // The same finger pressing again passes this check and restarts the drag from its new
    // position.
    if (dragging && pointerId_ != data.pointerId) return;  // another finger holds the pad
    dragging = true;
    pointerId_ = data.pointerId;
    const engine::Vec3 touch{data.position.x, data.position.y, 0.0f};
    lastTouchPos = touch;
    if (thumbRect && baseRect) {
        if (const std::optional<engine::Vec3> local = ControlGeometry::ScreenToParentLocal(*baseRect, data.position)) {
            baseRect->setLocalPosition(*local);
            // Copied through world space, since thumb and base need not have the same parent.
            thumbRect->setPosition(baseRect->position());
        }
    }
    // In the Absolute style the reference point stays as it was, normally the thumb's resting
    // place set by onStart.
    if (PadControlStyle != ControlStyle::Absolute) {
        onDownPosition = touch;
        previousTouchPos = touch;
    }
}

void JoyPad::onPointerUp(engine::PointerEventData& data) {
    if (pointerId_ != data.pointerId) return;
    Release();
}

void JoyPad::onUpdate() {
    if (!dragging || !(UseJoy || UsePad)) return;
    // The pad has no drag handler, so it reads the finger's position here. Without an interface
    // system it goes on with the position from the press.
    if (const engine::UiSystem* ui = engine::UiSystem::find()) {
        const engine::PointerEventData* pointer = ui->pointer(pointerId_);
        if (!pointer || !pointer->pressed) {
            // The finger is gone without its release reaching the pad.
            Release();
            return;
        }
        lastTouchPos = {pointer->position.x, pointer->position.y, 0.0f};
    }
    const engine::Vec3 touch = lastTouchPos;
    const float range = static_cast<float>(MovementRange);

    engine::Vec3 d;
    if (thumbRect && baseRect) {
        if (const std::optional<engine::Vec3> local =
                ControlGeometry::ScreenToParentLocal(*thumbRect, {touch.x, touch.y})) {
            engine::Vec3 base = ControlGeometry::PositionInParentOf(*thumbRect, *baseRect);
            // An axis not in use keeps the base's coordinate, so its component of d is 0 and the
            // thumb slides along one line.
            const engine::Vec3 thumb{useX ? local->x : base.x, useY ? local->y : base.y, base.z};
            thumbRect->setLocalPosition(thumb);
            d = thumb - base;
            const float length = d.magnitude();
            if (range > 0.0f && length > range) {
                // The base is dragged along, then kept inside the band the
                // right-anchored pad canvas allows.
                base = thumb - d / length * range;
                // base is in the space of the thumb's parent, so it goes through world space to
                // reach the base object. With range 100, base x 0 and thumb x 150, the base moves
                // to x 50 and the deflection becomes 100.
                const engine::Transform* parent = thumbRect->parent();
                baseRect->setPosition(parent ? parent->transformPoint(base) : base);
                const engine::Vec2 screen = ControlGeometry::ScreenSize();
                engine::Vec3 clamped = baseRect->localPosition();
                // Local x is negative here, counted from the right edge. On a 1920 by 1080 screen
                // with range 100, x stays in [-1820, -100] and y in [100, 980].
                clamped.y = engine::mathf::clamp(clamped.y, range, screen.y - range);
                clamped.x = engine::mathf::clamp(clamped.x, -(screen.x - range), -range);
                baseRect->setLocalPosition(clamped);
                // Measured again because the clamp may have moved the base, which can leave the
                // deflection longer than range; ClampTwoSided limits each component later.
                d = thumb - ControlGeometry::PositionInParentOf(*thumbRect, *baseRect);
            }
        }
    }

    if (UsePad) {
        const engine::Vec3 pad = PadValue(PadControlStyle, touch, previousTouchPos, onDownPosition, maxScreenSide);
        pointerDelta = pad;
        // Moved on only after PadValue has read the previous position, so the next frame compares
        // against this one.
        previousTouchPos = touch;
        // A finger at rest gives a zero pad value, and the stick then takes over if UseJoy is on;
        // with UseJoy off the zero itself is written.
        if (!UseJoy || !(pad == engine::Vec3::zero())) {
            Write(pad * Multipler);
            return;
        }
    }

    engine::Vec3 stick;
    if (range > 0.0f) {
        stick.x = ClampTwoSided(d.x, range, JoySensitivityLimit) / range;
        stick.y = ClampTwoSided(d.y, range, JoySensitivityLimit) / range;
    }
    // JoySensitivity scales the stick value alone, while Multipler applies to both pad and stick.
    pointerDelta = stick * JoySensitivity;
    Write(pointerDelta * Multipler);
}

float JoyPad::ClampTwoSided(float subject, float maximum, float minimumShare) {
    // Written as negated comparisons so that a NaN share or maximum also yields 0. It also keeps
    // the divisor 1 - minimumShare above 0.
    if (!(minimumShare >= 0.0f && minimumShare < 1.0f) || !(maximum > 0.0f)) return 0.0f;
    // With maximum 100 and share 0.2, a subject of 60 gives 40 past the dead zone, and 40 / 0.8 =
    // 50. A subject of 150 is capped at 80, which gives 100.
    const float magnitude =
        engine::mathf::clamp(std::fabs(subject) - minimumShare * maximum, 0.0f, (1.0f - minimumShare) * maximum);
    return engine::mathf::sign(subject) * magnitude / (1.0f - minimumShare);
}

void JoyPad::Write(engine::Vec3 value) {
    if (useX) horizontalVirtualAxis.Update(value.x);
    if (useY) verticalVirtualAxis.Update(value.y);
}

void JoyPad::ResetJoypadPosition() {
    if (thumbRect) thumbRect->setAnchoredPosition(thumbStartPosition);
    if (baseRect) baseRect->setAnchoredPosition(baseStartPosition);
}

// May run on an idle pad too, as on a focus change: it just restores the rest state again.
void JoyPad::Release() {
    ResetJoypadPosition();
    dragging = false;
    pointerId_ = -1;
    pointerDelta = engine::Vec3::zero();
    Write(engine::Vec3::zero());
}

}  // namespace Game
