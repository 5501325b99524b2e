#pragma once
#include <array>
#include <memory>

#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace Game {

// The four quality buttons of the settings screen (Low, Mid, High, Ultra):
// a tap chooses that level, and the button of the current level is shown
// active.
class QualityButton : public engine::Behaviour {
    ENGINE_TYPE(QualityButton)

public:
    // Whether a choice switches the engine preset now, behind the waiting panel.
    bool ApplyNow = false;
    // In the order Low, Mid, High, Ultra.
    std::array<engine::Ref<engine::Image>, 4> listButton;
    std::shared_ptr<engine::Sprite> buttonactive;
    std::shared_ptr<engine::Sprite> buttonDeactive;

    QualityButton() = default;
    QualityButton(const QualityButton&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // Bound to the buttons, 0 to 3: asks for an interstitial at
    // "menu_settings"; its continuation (run before the ad decision) chooses
    // the level and marks the settings as the player's own. Another index
    // does nothing.
    void SetQualityLvl(int index);
    // The button at `order` gets the active picture and black text, the
    // others the inactive one and white text.
    void ActiveBtn(int order);
    void UpdateButtonState();

    void onWake() override;
    void onEnable() override;
    void onDestroy() override;
};

}  // namespace Game
