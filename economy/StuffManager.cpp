#include "economy/StuffManager.hpp"

#include "economy/ItemsManager.hpp"
#include "economy/Loadout.hpp"
#include "economy/PlayerStoreProfile.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::StuffManager, "Game.StuffManager", engine::Behaviour) {}

int StuffManager::IDInSkinSlot(SkinSlot slot) {
    const std::string* key = Loadout::KeyFromSkinSlot().Find(slot);
    if (!key) return 0;
    const int* id = PlayerStoreProfile::CurrentLoadout().Skin.Find(*key);
    return id ? *id : 0;
}

GameItem* StuffManager::ItemInSkinSlot(SkinSlot slot) {
    const int id = IDInSkinSlot(slot);
    if (id == 0) return nullptr;
    ItemsManager* registry = ItemsManager::Instance();
    return registry ? registry->GetItem(id) : nullptr;
}

}  // namespace Game
