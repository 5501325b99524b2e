#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vec3.hpp"
#include "ui/palette/PaletteColor.hpp"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace Vantrel::CustomizableUI {

// The ways an image shows its active and inactive looks (a flag set).
enum class ImageTransition : std::uint8_t { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 4, Scale = 8 };

constexpr ImageTransition operator|(ImageTransition a, ImageTransition b) {
    return static_cast<ImageTransition>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}

struct ImageTransitionExtension {
    // Every bit of `flag` is in `container`.
    static bool HasFlag(ImageTransition container, ImageTransition flag) {
        return (static_cast<std::uint8_t>(container) & static_cast<std::uint8_t>(flag)) ==
               static_cast<std::uint8_t>(flag);
    }
    static bool IsNone(ImageTransition container) { return container == ImageTransition::None; }
};

struct SpriteSwapData {
    std::shared_ptr<engine::Sprite> activeSprite;
    std::shared_ptr<engine::Sprite> inactiveSprite;

    SpriteSwapData() = default;
    SpriteSwapData(std::shared_ptr<engine::Sprite> active, std::shared_ptr<engine::Sprite> inactive)
        : activeSprite(std::move(active)), inactiveSprite(std::move(inactive)) {}
};

struct ColorTintData {
    engine::Ref<PaletteColor> activeColor;
    engine::Ref<PaletteColor> inactiveColor;

    // The plain colours; white for a palette colour that is not set.
    engine::Color ActiveColor() const;
    engine::Color InactiveColor() const;
};

struct ScaleData {
    engine::Vec3 activeScale{1.0f, 1.0f, 1.0f};
    engine::Vec3 inactiveScale{1.0f, 1.0f, 1.0f};

    engine::Vec3 ActiveScale() const { return activeScale; }
    engine::Vec3 InactiveScale() const { return inactiveScale; }
};

// How one image switches between its active and inactive looks: its colour
// (a palette colour each), its sprite, its scale, or any mix of them. The
// sprite the image had at the first switch is remembered as its default.
class ImageTransitor {
public:
    std::shared_ptr<engine::Sprite> defaultSprite;
    ImageTransition transition = ImageTransition::None;
    SpriteSwapData spriteSwapData;
    ColorTintData colorTintData;
    ScaleData scaleData;

    ImageTransition Transition() const { return transition; }
    // Changes the flags only when they differ.
    void SetTransition(ImageTransition value) {
        if (transition != value) transition = value;
    }
    // The active sprite with SpriteSwap, else the default sprite.
    const std::shared_ptr<engine::Sprite>& Sprite() const;

    // Puts the image in the look of `state`: the default sprite is taken
    // from the image the first time; with ColorTint the default sprite and
    // the state's colour; with SpriteSwap the state's sprite (otherwise the
    // default sprite); with Scale the state's scale.
    void SetState(engine::Image& image, bool state);
    // Whether the image shows the look of `state` (colours and scales equal
    // when their squared difference is below 1e-10). No image: false.
    bool CheckState(const engine::Image* image, bool state) const;

    void SetSpriteSwapTransition(SpriteSwapData data) { spriteSwapData = std::move(data); }
    void SetColorTintTransition(ColorTintData data) { colorTintData = std::move(data); }
    void SetScaleTransition(ScaleData data) { scaleData = data; }
    void SetDefaultSprite(std::shared_ptr<engine::Sprite> sprite) { defaultSprite = std::move(sprite); }
    const std::shared_ptr<engine::Sprite>& GetDefaultSprite() const { return defaultSprite; }

private:
    bool Has(ImageTransition flag) const { return ImageTransitionExtension::HasFlag(transition, flag); }
};

}  // namespace Vantrel::CustomizableUI
