#pragma once
#include <string>

#include "camera/controls/OwnedVirtualAxis.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

// A virtual axis written by interface buttons (scene data binds them to
// SetAxis, for example the bicycle's lean buttons). The axis exists while
// the manager is enabled.
class ControlButtonManager : public engine::Behaviour {
    ENGINE_TYPE(ControlButtonManager)

    std::string AxisName = "Vertical";

    // Writes the axis; ignored while the manager holds no axis (disabled, or
    // its registration was refused because another control holds the name).
    void SetAxis(float value);
    // The axis's value; 0 while it holds none.
    float AxisValue() const { return axis.Value(); }

    void onEnable() override;
    void onDisable() override;

private:
    OwnedVirtualAxis axis;
};

}  // namespace Game
