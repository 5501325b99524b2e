/*
 * Lights one pay-table row by listening to two static events: the winner event turns the row on or
 * off by comparing indices, and the state event turns it off for any state but a win. While
 * winIndex is set, onUpdate overwrites the image colour each frame from the gradient.
 */
#include "minigames/screens/CombinationHighlighter.hpp"

#include "engine/host/Engine.hpp"
#include "engine/time/Time.hpp"
#include "minigames/frame/CombinationManager.hpp"
#include "minigames/frame/GambleManager.hpp"

ENGINE_REGISTER_TYPE(Game::CombinationHighlighter, "Game.CombinationHighlighter", engine::Behaviour) {}

namespace Game {

void CombinationHighlighter::onEnable() {
    CombinationManager::OnCurrentWinnerCombinationChanged.add(*this, &CombinationHighlighter::OnWinnerChanged);
    GambleManager::OnGambleStateChanged.add(*this, &CombinationHighlighter::OnStateChanged);
}

void CombinationHighlighter::onDisable() {
    // Clears the win as well as the colour, so a row enabled again does not resume an old
    // animation.
    SetOff();
    CombinationManager::OnCurrentWinnerCombinationChanged.remove(*this, &CombinationHighlighter::OnWinnerChanged);
    GambleManager::OnGambleStateChanged.remove(*this, &CombinationHighlighter::OnStateChanged);
}

void CombinationHighlighter::SetOff() {
    if (image) image->setColor(offColor);
    winIndex = false;
}

// Every row hears every winner, so announcing a new one also clears the row lit before.
void CombinationHighlighter::OnWinnerChanged(int row) {
    if (row != index) {
        SetOff();
        return;
    }
    if (image) image->setColor(onColor);
    winIndex = true;
}

void CombinationHighlighter::OnStateChanged(GambleState state) {
    // A win changes nothing here, because OnWinnerChanged decides which row is lit.
    if (state != GambleState::Win) SetOff();
}

void CombinationHighlighter::onUpdate() {
    if (!winIndex) return;
    // Unscaled time keeps the animation running when the game's time scale is changed or 0.
    time += engine::Engine::current().time().unscaledDelta();
    if (image) image->setColor(colorAnimation.evaluate(time));
    if (time > 1.0f) time = 0.0f;
}

void CombinationHighlighter::remapReferences(const engine::CloneMap& map) { image = map.map(image); }

}  // namespace Game
