#pragma once
#include <string>

#include "camera/controls/OwnedVirtualAxis.hpp"
#include "camera/controls/PadOptions.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Curve.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/ui/EventHandlers.hpp"

namespace Game {

// The on-screen move stick. The finger drags the thumb inside a ring of
// radius MovementRange around the base; the deflection, divided by the range
// and mapped through InputModefaer, is written to the horizontal and vertical
// virtual axes. A floating stick (StaticPosition off) first jumps under the
// finger and writes nothing until the finger drags.
//
// The axes exist while the stick is enabled. The stick follows one finger from
// press to release; other fingers on it are ignored. Release, the end of the
// drag, a focus change and disabling put thumb and base back and write 0.
class Joystick : public engine::Behaviour,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
    ENGINE_TYPE(Joystick)
    using AxisOption = Game::AxisOption;

    bool DebugLog = false;
    int MovementRange = 100;  // radius of the thumb's travel, local units; must be positive
    engine::Ref<engine::GameObject> Thumb;
    engine::Ref<engine::GameObject> Base;
    bool StaticPosition = false;
    engine::Curve InputModefaer;  // normalised deflection -> axis value; linear (0, 0)-(1, 1)
    AxisOption axesToUse = AxisOption::Both;
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";

    // The values last written (x horizontal, y vertical), each in [-1, 1] for
    // a curve that stays in [0, 1].
    engine::Vec2 Value() const { return value_; }
    // The pointer the stick follows, -1 when none.
    int FollowedPointer() const { return pointerId_; }

    void onWake() override;
    void onEnable() override;
    void onDisable() override;
    void onAppFocus(bool focused) override;

    void onPointerDown(engine::PointerEventData& data) override;
    void onDrag(engine::PointerEventData& data) override;
    void onPointerUp(engine::PointerEventData& data) override;
    void onEndDrag(engine::PointerEventData& data) override;

    void remapReferences(const engine::CloneMap& map) override;

private:
    void CacheParts();
    void Follow(const engine::PointerEventData& data);
    void MoveThumb(engine::Vec2 screen);
    void UpdateVirtualAxes(engine::Vec2 value);
    void ResetPositions();
    void Release();

    bool useX = true;
    bool useY = true;
    OwnedVirtualAxis horizontalVirtualAxis;
    OwnedVirtualAxis verticalVirtualAxis;
    engine::Ref<engine::RectTransform> thumbRect;
    engine::Ref<engine::RectTransform> baseRect;
    engine::Vec2 thumbStartPosition;
    engine::Vec2 baseStartPosition;
    int pointerId_ = -1;
    engine::Vec2 value_;
};

}  // namespace Game
