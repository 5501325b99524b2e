/*
 * Recolours a pay-table cell on each bet change, listening only while it is enabled.
 */
#include "minigames/screens/BetHighlighter.hpp"

#include "minigames/frame/BetManager.hpp"

ENGINE_REGISTER_TYPE(Game::BetHighlighter, "Game.BetHighlighter", engine::Behaviour) {}

namespace Game {

void BetHighlighter::onEnable() { BetManager::OnBetChanged.add(*this, &BetHighlighter::OnBetChanged); }

void BetHighlighter::onDisable() {
    // Switched off here because bet changes no longer reach the cell once it is unsubscribed.
    if (image) image->setColor(offColor);
    BetManager::OnBetChanged.remove(*this, &BetHighlighter::OnBetChanged);
}

void BetHighlighter::OnBetChanged(int betIndex, int) {
    // Matches the bet's position in the list, not its value.
    if (image) image->setColor(betIndex == index ? onColor : offColor);
}

void BetHighlighter::remapReferences(const engine::CloneMap& map) { image = map.map(image); }

}  // namespace Game
