#pragma once
#include <cstdint>
#include <memory>

#include "engine/render/Sprite.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

// How an image draws its sprite.
enum class ImageType : std::uint8_t { Simple, Sliced, Tiled, Filled };
// Filled images: how the fill amount uncovers the picture.
enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A sprite drawn in the rectangle, with a fill amount for bars and timers.
class Image : public Graphic {
    ENGINE_TYPE(Image)
    std::shared_ptr<Sprite> sprite;
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Touches on pixels whose sprite alpha (read from the sprite's texture)
    // is below this pass through to what lies behind. 0 (the default) makes the whole rectangle count; above 1
    // nothing counts.
    float alphaHitTestMinimumThreshold = 0.0f;

    // [0, 1]; NaN reads as 0.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);

    // Sizes the rectangle to the sprite's size in canvas units (pixels at 100
    // pixels per unit), anchors collapsed to their minimum. No sprite: nothing.
    void setNativeSize();

    bool isRaycastLocationValid(Vec2 localPoint) const override;
    std::optional<Vec2> preferredSize() const override;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
