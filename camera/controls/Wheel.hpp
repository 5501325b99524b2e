#pragma once
#include <string>

#include "camera/controls/OwnedVirtualAxis.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/ui/EventHandlers.hpp"

namespace Game {

// The on-screen steering wheel. A finger put on it grabs the rim (the wheel
// picture moves so that the touch lies on its rim) and turning the finger
// around the centre turns the wheel; the accumulated angle, limited to
// +-MaxMinRotationAngle degrees, divided by MaxMinRotationAngle is written to
// the virtual axis horizontalAxisName. When the finger lifts, each physics
// step takes the share clamp(step time * WheelMoveSmoothness, 0, 1) of the
// angle away, so it springs back towards the centre.
class Wheel : public engine::Behaviour,
              public engine::IPointerDownHandler,
              public engine::IDragHandler,
              public engine::IPointerUpHandler {
    ENGINE_TYPE(Wheel)

    int MovementRange = 100;  // not read
    engine::Ref<engine::GameObject> WheelImage;
    float MaxMinRotationAngle = 540.0f;  // degrees either way; must be positive
    float WheelMoveSmoothness = 1.0f;
    std::string horizontalAxisName = "Horizontal";

    // World units per local unit of the rectangle (1 for a zero-sized or
    // degenerate transform, so the result is always finite and positive).
    static float ScaleRatio(const engine::RectTransform& rectTransform);
    // Writes angle / MaxMinRotationAngle to the axis (0 when the maximum is not positive).
    void UpdateVirtualAxes(float angle);

    float CurrentAngle() const { return _currWheelAngle; }
    bool IsSteering() const { return _isSteering; }
    float WheelRadius() const { return _wheelRadius; }

    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onPhysicsStep() override;
    void onPointerDown(engine::PointerEventData& data) override;
    void onDrag(engine::PointerEventData& data) override;
    void onPointerUp(engine::PointerEventData& data) override;

    void remapReferences(const engine::CloneMap& map) override;

private:
    engine::Vec3 _startPos;
    engine::Vec3 _wheelStartPos;
    engine::Vec3 _tempWheelPos;
    OwnedVirtualAxis axis;
    float _wheelRadius = 0.0f;
    bool _isSteering = false;
    float _currWheelAngle = 0.0f;
    float _angleOld = 0.0f;
    float _angleNew = 0.0f;
    engine::Ref<engine::RectTransform> wheelTransform;
    int pointerId_ = -1;
};

}  // namespace Game
