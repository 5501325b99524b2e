/*
 * Turns a decided play into a coloured text and a one-time sound. The win text takes its number
 * from the shared Currency::Prize, which must therefore be set before ShowResult is called.
 */
#include "minigames/screens/TextViewGambleResult.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/ui/Text.hpp"
#include "minigames/frame/Currency.hpp"

ENGINE_REGISTER_TYPE(Game::TextViewGambleResult, "Game.TextViewGambleResult", Game::ViewGambleResult) {}

namespace Game {

void TextViewGambleResult::ShowResult(GambleState state) {
    // Any other state leaves the last text standing.
    if (state != GambleState::Win && state != GambleState::Lose) return;
    const bool won = state == GambleState::Win;
    if (engine::Text* label = text.get()) {
        // A prize of 250 reads "You win 250 money!".
        label->text = won ? "You win " + std::to_string(Currency::Prize) + " money!" : loseText;
        label->setColor(won ? winColor : loseColor);
    }
    const std::shared_ptr<engine::AudioClip>& clip = won ? winAudioClip : loseAudioClip;
    // Label and sound are independent: either may be missing, and an inactive source is skipped
    // without losing the text.
    if (engine::AudioSource* source = audioSource.get(); source && clip && source->isActiveAndEnabled())
        source->playOneShot(clip);
}

void TextViewGambleResult::remapReferences(const engine::CloneMap& map) {
    text = map.map(text);
    audioSource = map.map(audioSource);
}

}  // namespace Game
