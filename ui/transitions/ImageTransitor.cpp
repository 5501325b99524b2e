/*
 * Applies an image's active or inactive look and tests whether the image shows it. Both paths
 * choose their colour, sprite and scale by the same flags, so a change to one must be made in the
 * other, or CheckState will reject what SetState has just set.
 */
#include "ui/transitions/ImageTransitor.hpp"

#include "engine/scene/Transform.hpp"
#include "engine/ui/Image.hpp"

namespace Vantrel::CustomizableUI {

namespace {

constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

engine::Color ColorOf(const engine::Ref<PaletteColor>& palette) {
    const PaletteColor* c = palette.get();
    return c ? c->Color() : kWhite;
}

// The limit is on the squared distance: one channel off by 0.000001 gives 1e-12 and counts as
// equal, while 0.0001 gives 1e-8 and does not.
bool Same(engine::Color a, engine::Color b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

bool Same(engine::Vec3 a, engine::Vec3 b) { return (a - b).sqrMagnitude() < 1e-10f; }

}  // namespace

engine::Color ColorTintData::ActiveColor() const { return ColorOf(activeColor); }
engine::Color ColorTintData::InactiveColor() const { return ColorOf(inactiveColor); }

const std::shared_ptr<engine::Sprite>& ImageTransitor::Sprite() const {
    return Has(ImageTransition::SpriteSwap) ? spriteSwapData.activeSprite : defaultSprite;
}

void ImageTransitor::SetState(engine::Image& image, bool state) {
    // This must come before the sprite is changed below, or a swapped sprite would be remembered
    // as the default.
    if (!defaultSprite) defaultSprite = image.sprite;
    if (Has(ImageTransition::ColorTint)) {
        image.sprite = defaultSprite;
        image.setColor(state ? colorTintData.ActiveColor() : colorTintData.InactiveColor());
    }
    if (Has(ImageTransition::SpriteSwap))
        image.sprite = state ? spriteSwapData.activeSprite : spriteSwapData.inactiveSprite;
    else image.sprite = defaultSprite;
    if (Has(ImageTransition::Scale))
        image.transform().setLocalScale(state ? scaleData.ActiveScale() : scaleData.InactiveScale());
}

bool ImageTransitor::CheckState(const engine::Image* image, bool state) const {
    if (!image) return false;
    if (Has(ImageTransition::ColorTint) &&
        !Same(image->color(), state ? colorTintData.ActiveColor() : colorTintData.InactiveColor()))
        return false;
    const std::shared_ptr<engine::Sprite>& expected =
        Has(ImageTransition::SpriteSwap) ? (state ? spriteSwapData.activeSprite : spriteSwapData.inactiveSprite)
                                         : defaultSprite;
    // Until a default sprite is set or remembered, an image that has a sprite fails here unless
    // SpriteSwap is on.
    if (image->sprite != expected) return false;
    if (Has(ImageTransition::Scale) &&
        !Same(image->transform().localScale(), state ? scaleData.ActiveScale() : scaleData.InactiveScale()))
        return false;
    return true;
}

}  // namespace Vantrel::CustomizableUI
