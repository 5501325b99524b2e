/*
 * Fills the icon and the label of one reward row, each setter skipping a reference that is unset.
 */
#include "economy/rewards/BonusInfoPrimitive.hpp"

#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

ENGINE_REGISTER_TYPE(Game::BonusInfoPrimitive, "Game.BonusInfoPrimitive", engine::Behaviour) {}

namespace Game {

void BonusInfoPrimitive::SetIcon(std::shared_ptr<engine::Sprite> sprite) {
    // The sprite is taken by value and moved, which hands over the caller's share without another
    // reference count change.
    if (m_Icon) m_Icon->sprite = std::move(sprite);
}

void BonusInfoPrimitive::SetLabel(const std::string& text) {
    if (m_Label) m_Label->text = text;
}

void BonusInfoPrimitive::remapReferences(const engine::CloneMap& map) {
    m_Icon = map.map(m_Icon);
    m_Label = map.map(m_Label);
}

}  // namespace Game
