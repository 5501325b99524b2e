/*
 * Moves a reel on the screen. onStart records where each picture stands, Spin shifts only the
 * strip, and ShowTarget places the strip by the target's id and returns the pictures to their
 * recorded places, so onStart has to come before the first stop.
 */
#include "minigames/slot/UiReelRotation.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/scene/RectTransform.hpp"

ENGINE_REGISTER_TYPE(Game::UiReelRotation, "Game.UiReelRotation", Game::SlotReel) {}

namespace Game {

// The order must match Defaults(): both arrays are walked with one index, so swapping two entries
// here alone would mix up which field holds which picture's place.
std::array<engine::Ref<engine::RectTransform>*, 6> UiReelRotation::Symbols() {
    return {&diamondUi, &cherryUi, &sevenUi, &lemonUi, &horseshoeUi, &heartUi};
}

std::array<engine::Vec2*, 6> UiReelRotation::Defaults() {
    return {&defaultDiamondUi, &defaultCherryUi,    &defaultSevenUi,
            &defaultLemonUi,   &defaultHorseshoeUi, &defaultHeartUi};
}

void UiReelRotation::onStart() {
    const auto symbols = Symbols();
    const auto defaults = Defaults();
    for (std::size_t i = 0; i < symbols.size(); ++i)
        if (engine::RectTransform* rect = symbols[i]->get()) *defaults[i] = rect->anchoredPosition();
}

void UiReelRotation::Spin(float) {
    if (engine::RectTransform* strip = scrollingPanel.get())
        strip->setAnchoredPosition(strip->anchoredPosition() + engine::Vec2{0.0f, static_cast<float>(rotationSpeed)});
}

void UiReelRotation::ShowTarget() {
    // A target with the id 300 puts the strip at (0, -300); without a target it goes to the zero
    // position.
    if (engine::RectTransform* strip = scrollingPanel.get())
        strip->setAnchoredPosition({0.0f, -static_cast<float>(targetSlot ? targetSlot->GetId() : 0)});
    const auto symbols = Symbols();
    const auto defaults = Defaults();
    for (std::size_t i = 0; i < symbols.size(); ++i)
        if (engine::RectTransform* rect = symbols[i]->get()) rect->setAnchoredPosition(*defaults[i]);
}

void UiReelRotation::remapReferences(const engine::CloneMap& map) {
    SlotReel::remapReferences(map);
    scrollingPanel = map.map(scrollingPanel);
    // Symbols() returns pointers to the fields, so the assignment changes the members themselves.
    for (engine::Ref<engine::RectTransform>* symbol : Symbols()) *symbol = map.map(*symbol);
}

}  // namespace Game
