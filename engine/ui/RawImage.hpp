#pragma once
#include "engine/core/Ref.hpp"
#include "engine/math/Rect.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

// A whole texture drawn in the rectangle (camera pictures, downloaded ad
// images). The texture is a render-model object kept as an opaque handle.
class RawImage : public Graphic {
    ENGINE_TYPE(RawImage)
    Ref<Object> texture;
    // The region of the texture shown, in normalised coordinates.
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
