#pragma once
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Animator;
class Slider;
class Text;
}  // namespace engine

namespace Game {

// The in-game screen's gauge of a spying quest: how close the player is to
// either limit of the allowed distance band to the followed car, and how much
// of the time to follow it has passed. The game event hub shows it while it
// holds the spying quest car and feeds it every frame.
class SpyingSlider : public engine::Behaviour {
public:
    // The position in the band: 0 at the nearest allowed distance, 1 at the farthest.
    engine::Ref<engine::Slider> slider;
    // Blinks (trigger "Blink") while the player is near either limit.
    engine::Ref<engine::Animator> blinker;
    // The elapsed share of the time, in whole percent followed by "%".
    engine::Ref<engine::Text> percentTextComponent;
    // The percentage last shown.
    int percentOfCompleteness = 0;

    // `value` is the distance position in the band, `complete` the elapsed
    // share of the duration (0 to 1).
    void SetValue(float value, float complete);

    void Show(bool visible);

    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
