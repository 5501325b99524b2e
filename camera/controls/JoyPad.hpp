#pragma once
#include <string>

#include "camera/controls/OwnedVirtualAxis.hpp"
#include "camera/controls/PadOptions.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/ui/EventHandlers.hpp"

namespace Game {

// The aim pad: a floating stick that also reads the finger's motion.
//
// On press thumb and base jump under the finger. Every frame while the finger
// is down the thumb follows it and the base is dragged along so it never
// falls more than MovementRange behind (kept inside the screen band the pad's
// right-anchored canvas allows). With UsePad the finger's motion gives a pad
// value (by PadControlStyle); when it is not zero, or UseJoy is off, that is
// written. Otherwise, with UseJoy, the thumb's deflection past the dead zone
// JoySensitivityLimit is written. Everything written is scaled by Multipler.
//
// The pad follows one finger from press to release; other fingers are
// ignored. Release, a focus change and disabling put thumb and base back and
// write 0; the axes exist while the pad is enabled.
class JoyPad : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
    ENGINE_TYPE(JoyPad)
    using AxisOption = Game::AxisOption;
    using ControlStyle = Game::ControlStyle;

    int MovementRange = 100;  // must be positive
    engine::Ref<engine::GameObject> Thumb;
    engine::Ref<engine::GameObject> Base;
    AxisOption AxesToUse = AxisOption::Both;
    std::string HorizontalAxisName = "Horizontal";
    std::string VerticalAxisName = "Vertical";
    ControlStyle PadControlStyle = ControlStyle::Swipe;
    bool UseJoy = true;
    float JoySensitivity = 1.0f;
    float JoySensitivityLimit = 0.0f;  // dead zone as a share of MovementRange, used when in [0, 1)
    float Multipler = 1.0f;
    bool UsePad = true;

    // Puts thumb and base back at their start positions; the axes keep their values.
    void ResetJoypadPosition();
    // The dead-zone mapping of one deflection component, in local units:
    // sign(subject) * clamp(|subject| - share * maximum, 0, (1 - share) * maximum) / (1 - share),
    // so it reads 0 inside the dead zone and `maximum` at full deflection.
    // 0 when share is outside [0, 1) or maximum is not positive.
    static float ClampTwoSided(float subject, float maximum, float minimumShare);

    // The last value computed (before Multipler); zero when idle.
    engine::Vec3 PointerDelta() const { return pointerDelta; }
    bool IsDragging() const { return dragging; }
    // The pointer the pad follows, -1 when none.
    int FollowedPointer() const { return pointerId_; }

    void onWake() override;
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;
    void onAppFocus(bool focused) override;

    void onPointerDown(engine::PointerEventData& data) override;
    void onPointerUp(engine::PointerEventData& data) override;

    void remapReferences(const engine::CloneMap& map) override;

private:
    void CacheParts();
    void Release();
    void Write(engine::Vec3 value);

    bool useX = true;
    bool useY = true;
    OwnedVirtualAxis horizontalVirtualAxis;
    OwnedVirtualAxis verticalVirtualAxis;
    engine::Ref<engine::RectTransform> thumbRect;
    engine::Ref<engine::RectTransform> baseRect;
    engine::Vec2 thumbStartPosition;
    engine::Vec2 baseStartPosition;
    bool partsCached = false;
    engine::Vec3 onDownPosition;
    engine::Vec3 pointerDelta;
    engine::Vec3 previousTouchPos;
    engine::Vec3 lastTouchPos;  // the followed finger's last known position
    bool dragging = false;
    int pointerId_ = -1;
    float maxScreenSide = 0.0f;
};

}  // namespace Game
