#pragma once
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Slider;
}

namespace Game {

// The view-distance slider of the settings screen: 180 to 650 metres of far
// clip plane. A move by the player marks the settings as the player's own; the
// refresh when its panel opens does not.
class QualitySlider : public engine::Behaviour {
    ENGINE_TYPE(QualitySlider)

public:
    // Whether a move changes the camera now (needs the scene's QualityManager)
    // or only the stored value.
    bool ApplyNow = false;
    engine::Ref<engine::Slider> slider;
    // The next change comes from the slider's own refresh.
    bool updateOnEnable = false;

    QualitySlider() = default;
    QualitySlider(const QualitySlider&) = default;
    void remapReferences(const engine::CloneMap& map) override { slider = map.map(slider); }

    // The slider shows the stored far clip plane.
    void UpdateSlider();
    // Bound to the slider's change.
    void ChangeValue(float value);

    void onWake() override;
    void onEnable() override;
    void onDestroy() override;
};

}  // namespace Game
