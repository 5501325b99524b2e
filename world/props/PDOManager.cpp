/*
 * Has each configuration limit the speed of its props every physics step, skipping empty entries
 * in the list.
 */
#include "world/props/PDOManager.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::PDOManager, "Game.PDOManager", engine::Behaviour) {}

void PDOManager::onPhysicsStep() {
    m_Lenght = static_cast<int>(m_PdoConfigs.size());
    for (int i = 0; i < m_Lenght; ++i)
        if (PdoConfiguration* config = m_PdoConfigs[static_cast<std::size_t>(i)].get()) config->CallOnFixedUpdate();
}

}  // namespace Game
