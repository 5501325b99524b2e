#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Game {

class CrossPromoConfig;

// A strip that slides down from the top edge of the screen every few
// minutes, shows another game of ours for a few seconds and opens its link
// when tapped. It runs on real time, so it also moves while the game is paused.
class CrossPromotionPanel : public engine::Behaviour {
    ENGINE_TYPE(CrossPromotionPanel)
public:
    enum class CrossPromotionPanelState { None = -1, IsHidden = 0, IsGoingToShow = 1, IsShown = 2, IsGoingToHide = 3 };

    engine::Ref<engine::Image> imageComponent;
    engine::Ref<engine::Text> textComponent;
    float animationDuration = 1.0f;
    std::shared_ptr<CrossPromoConfig> config;

    // Taken from the config at set-up.
    bool showPromo = false;
    float durabilityOfPromo = 7.0f;
    float frequencyOfPromo = 300.0f;  // seconds
    std::string promoLink;

    float timer = 0.0f;
    float currentStateFullDuration = 0.0f;
    CrossPromotionPanelState currentState = CrossPromotionPanelState::None;
    engine::RectTransform* rectTransform = nullptr;
    float hideYPos = 0.0f;  // just above the top edge
    float showYPos = 0.0f;  // just below it

    // The tap: opens the link, then slides the strip out (unless it already is).
    void GoToLink();
    // Slides the strip out without opening anything.
    void HidePromo();
    // Enters `state` with its duration, unless it is the current one.
    void SwitchState(CrossPromotionPanelState state);
    // The state after the current one in the cycle, with its duration.
    void NextState();

    // Lays the strip along the top edge, reads the config and starts hidden;
    // hides the strip when it has no rectangle, no config or an incomplete one.
    void onStart() override;
    // Counts the state's time down on real time and places the strip.
    void onUpdate() override;

private:
    float durationOf(CrossPromotionPanelState state) const;
    void place();
};

}  // namespace Game
