/*
 * Sets the tab's icon if it has an icon image, and passes its three widget references through the
 * clone map for a copy.
 */
#include "ui/upgrade/StatGroupButton.hpp"

ENGINE_REGISTER_TYPE(Game::StatGroupButton, "Game.StatGroupButton", engine::Behaviour) {}

namespace Game {

void StatGroupButton::SetIcon(std::shared_ptr<engine::Sprite> sprite) {
    if (m_Icon) m_Icon->sprite = std::move(sprite);
}

void StatGroupButton::remapReferences(const engine::CloneMap& map) {
    m_Icon = map.map(m_Icon);
    m_Button = map.map(m_Button);
    m_Background = map.map(m_Background);
}

}  // namespace Game
