/*
 * Limits hits to screen points inside the mask's own rectangle, as seen through the given camera;
 * without a RectTransform it lets every point through.
 */
#include "engine/ui/Mask.hpp"

#include "engine/scene/RectTransform.hpp"
#include "engine/ui/ComponentCast.hpp"
#include "engine/ui/RectUtility.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::Mask, "engine.Mask", engine::Behaviour) {}

bool Mask::isRaycastLocationValid(Vec2 screenPoint, const CameraView* camera) const {
    const auto* rt = componentAs<const RectTransform>(&transform());
    if (!rt) return true;  // nothing to clip to
    return rectangleContainsScreenPoint(*rt, screenPoint, camera);
}

}  // namespace engine
