#pragma once
#include <string>

#include "camera/controls/OwnedVirtualAxis.hpp"
#include "camera/controls/PadOptions.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/EventHandlers.hpp"

namespace Game {

// The look area: while a finger is down on it, every frame the finger's
// motion (by ControlType, see PadValue) times Sensitivity is written to the
// horizontal and vertical virtual axes. In the Look style it writes a value
// only in frames in which the finger moved.
//
// It follows one finger from press to release; other fingers are ignored.
// Release, losing focus and disabling end the gesture and write 0; the axes
// exist while the pad is enabled.
class TouchPad : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
    ENGINE_TYPE(TouchPad)
    using AxisOption = Game::AxisOption;
    using ControlStyle = Game::ControlStyle;

    AxisOption AxesToUse = AxisOption::Both;
    float Sensitivity = 1.0f;
    ControlStyle ControlType = ControlStyle::Look;
    std::string HorizontalAxisName = "Horizontal";
    std::string VerticalAxisName = "Vertical";

    // The last value computed (before Sensitivity).
    engine::Vec3 PointerDelta() const { return pointerDelta; }
    bool IsDragging() const { return dragging; }
    int FollowedPointer() const { return pointerId_; }

    void onEnable() override;
    void onUpdate() override;
    void onDisable() override;
    void onAppFocus(bool focused) override;

    void onPointerDown(engine::PointerEventData& data) override;
    void onPointerUp(engine::PointerEventData& data) override;

private:
    void Release();
    void Write(engine::Vec3 value);

    bool useX = true;
    bool useY = true;
    OwnedVirtualAxis horizontalVirtualAxis;
    OwnedVirtualAxis verticalVirtualAxis;
    bool dragging = false;
    int pointerId_ = -1;
    engine::Vec3 onDownPosition;
    engine::Vec3 previousTouchPos;
    engine::Vec3 pointerDelta;
    engine::Vec3 lastInput;
    float maxScreenSide = 0.0f;
};

}  // namespace Game
