/*
 * Reparents its object to the combo manager's transform once, at start; with no manager found, the
 * object keeps its parent.
 */
#include "weapons/combos/CombosPlaceholder.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "weapons/combos/ComboManager.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::CombosPlaceholder, "Game.CombosPlaceholder", engine::Behaviour) {}

void CombosPlaceholder::onStart() {
    if (ComboManager* manager = ComboManager::Instance()) transform().setParent(&manager->transform());
}

}  // namespace Game
