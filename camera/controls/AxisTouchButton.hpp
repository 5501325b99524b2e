#pragma once
#include <string>

#include "camera/controls/OwnedVirtualAxis.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/EventHandlers.hpp"

namespace Game {

// One of a pair of on-screen buttons driving one virtual axis (for example
// left and right on "Horizontal"): each press moves the axis towards
// axisValue by at most responseSpeed times the frame time, each release back
// towards 0 by at most returnToCentreSpeed times the frame time.
//
// The pair shares the axis: enabling takes the axis already registered under
// axisName or registers it; disabling either button removes it.
class AxisTouchButton : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
    ENGINE_TYPE(AxisTouchButton)

    std::string axisName = "Horizontal";
    float axisValue = 1.0f;  // the value this button drives the axis towards
    float responseSpeed = 3.0f;
    float returnToCentreSpeed = 3.0f;
    // The other button of the same axis: any other AxisTouchButton of the
    // scene with the same axisName (the last one found).
    engine::Ref<AxisTouchButton> pairedWith;

    // The axis's current value; 0 when this button holds no axis.
    float AxisValueNow() const { return axis.Value(); }

    void onEnable() override;
    void onDisable() override;
    void onPointerDown(engine::PointerEventData& data) override;
    void onPointerUp(engine::PointerEventData& data) override;

private:
    void FindPairedButton();

    OwnedVirtualAxis axis;
};

}  // namespace Game
