#pragma once
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/RaycastFilter.hpp"

namespace engine {

// Clips its children to its own rectangle: outside it they are neither drawn
// nor hit (the scroll view's viewport uses one).
class Mask : public Behaviour, public IRaycastFilter {
    ENGINE_TYPE(Mask)
    // Whether the graphic on the mask's own object is drawn (it is hit either way).
    bool showMaskGraphic = true;

    bool isRaycastLocationValid(Vec2 screenPoint, const CameraView* camera) const override;
};

}  // namespace engine
