/*
 * Passes state changes and sprite access on to one image and its transitor, and does nothing when
 * the image is missing.
 */
#include "ui/transitions/ActivableImageComponent.hpp"

#include "engine/ui/Image.hpp"

namespace Vantrel::CustomizableUI {

ENGINE_REGISTER_TYPE(Vantrel::CustomizableUI::ActivableImageComponent, "Vantrel.CustomizableUI.ActivableImageComponent",
                     engine::Behaviour) {}

void ActivableImage::SetState(bool state) {
    if (engine::Image* img = image.get()) transitor.SetState(*img, state);
}

std::shared_ptr<engine::Sprite> ActivableImageComponent::Sprite() const {
    const engine::Image* img = Image();
    return img ? img->sprite : nullptr;
}

// Changes the image alone. Once the transitor has a default sprite, a later SetState without
// SpriteSwap puts that default back.
void ActivableImageComponent::SetSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (engine::Image* img = Image()) img->sprite = std::move(sprite);
}

void ActivableImageComponent::remapReferences(const engine::CloneMap& map) {
    activableImage.image = map.map(activableImage.image);
}

}  // namespace Vantrel::CustomizableUI
