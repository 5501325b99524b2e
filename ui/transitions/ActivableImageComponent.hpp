#pragma once
#include <memory>

#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/Image.hpp"
#include "ui/transitions/ImageTransitor.hpp"

namespace Vantrel::CustomizableUI {

// An image with its transitor: a widget with an active and an inactive look.
struct ActivableImage {
    engine::Ref<engine::Image> image;
    ImageTransitor transitor;

    engine::Image* Image() const { return image.get(); }
    ImageTransitor& Transitor() { return transitor; }
    // Nothing without an image.
    void SetState(bool state);
    bool CheckState(bool state) const { return transitor.CheckState(image.get(), state); }
};

// A switchable image widget of the interface: the image shows its active or
// inactive look, and its sprite can be set from code.
class ActivableImageComponent : public engine::Behaviour {
    ENGINE_TYPE(ActivableImageComponent)

    ActivableImage activableImage;

    ActivableImageComponent() = default;
    ActivableImageComponent(const ActivableImageComponent&) = default;

    engine::Image* Image() const { return activableImage.Image(); }
    ImageTransitor& Transitor() { return activableImage.transitor; }
    void SetTransitor(ImageTransitor transitor) { activableImage.transitor = std::move(transitor); }
    // The image's sprite (none without an image); setting it does nothing without an image.
    std::shared_ptr<engine::Sprite> Sprite() const;
    void SetSprite(std::shared_ptr<engine::Sprite> sprite);
    void SetState(bool state) { activableImage.SetState(state); }
    bool CheckState(bool state) const { return activableImage.CheckState(state); }

    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Vantrel::CustomizableUI
