/*
 * Follows one finger and turns its motion into two virtual axis values. A press claims the pointer
 * id, and each update while dragging samples that pointer, computes the value with PadValue and
 * writes it scaled by Sensitivity. Lifting the finger, a focus change and disabling all go through
 * Release, which frees the id and zeroes the axes.
 */
#include "camera/controls/TouchPad.hpp"

#include "camera/controls/ControlGeometry.hpp"
#include "engine/ui/UiSystem.hpp"

ENGINE_REGISTER_TYPE(Game::TouchPad, "Game.TouchPad", engine::Behaviour) {}

namespace Game {

void TouchPad::onEnable() {
    // The flags are taken once per enable, so a changed AxesToUse takes effect at the next one.
    useX = UsesHorizontal(AxesToUse);
    useY = UsesVertical(AxesToUse);
    if (useX) horizontalVirtualAxis.Register(HorizontalAxisName);
    if (useY) verticalVirtualAxis.Register(VerticalAxisName);
    maxScreenSide = ControlGeometry::MaxScreenSide();
}

void TouchPad::onDisable() {
    // A finger lifted while the pad is off never reaches it, so the gesture
    // ends here rather than resuming with a stale finger when re-enabled.
    Release();
    // Must follow Release, because a holder ignores values once its axis is gone.
    horizontalVirtualAxis.Unregister();
    verticalVirtualAxis.Unregister();
}

void TouchPad::onAppFocus(bool) { Release(); }

void TouchPad::onPointerDown(engine::PointerEventData& data) {
    if (dragging && pointerId_ != data.pointerId) return;  // another finger holds the pad
    dragging = true;
    pointerId_ = data.pointerId;
    const engine::Vec3 touch{data.position.x, data.position.y, 0.0f};
    lastInput = touch;
    if (ControlType != ControlStyle::Absolute) {
        onDownPosition = touch;
        previousTouchPos = touch;
    }
}

void TouchPad::onPointerUp(engine::PointerEventData& data) {
    if (pointerId_ != data.pointerId) return;
    Release();
}

void TouchPad::onUpdate() {
    if (!dragging) return;
    if (const engine::UiSystem* ui = engine::UiSystem::find()) {
        const engine::PointerEventData* pointer = ui->pointer(pointerId_);
        if (pointer && pointer->pressed) lastInput = {pointer->position.x, pointer->position.y, 0.0f};
    }
    const engine::Vec3 input = lastInput;
    pointerDelta = PadValue(ControlType, input, previousTouchPos, onDownPosition, maxScreenSide);
    // Updated only after PadValue has used the old position. In the Look style, a move from x 100
    // to 110 with a longer side of 1000 gives 0.01, and a still finger then gives 0.
    previousTouchPos = input;
    Write(pointerDelta * Sensitivity);
}

void TouchPad::Write(engine::Vec3 value) {
    if (useX) horizontalVirtualAxis.Update(value.x);
    if (useY) verticalVirtualAxis.Update(value.y);
}

void TouchPad::Release() {
    dragging = false;
    pointerId_ = -1;
    pointerDelta = engine::Vec3::zero();
    Write(engine::Vec3::zero());
}

}  // namespace Game
