#pragma once
#include "engine/math/Vec2.hpp"

namespace engine {

struct CameraView;

// A component on a graphic's object or one of its ancestors that can turn a
// hit away (masks, custom shapes). The hit test asks every enabled filter
// from the graphic up to the top of the hierarchy, stopping above a canvas
// that overrides sorting; canvas groups are handled by the test itself.
class IRaycastFilter {
public:
    virtual ~IRaycastFilter() = default;
    // Whether the screen point may hit graphics under this component; camera
    // is null for screen-space canvases.
    virtual bool isRaycastLocationValid(Vec2 screenPoint, const CameraView* camera) const = 0;
};

}  // namespace engine
