/*
 * Writes the contents of the item registry to the log, or empties it, through two methods
 * registered by name with the type system. Both ask for the ItemsManager on each call and stop
 * with a warning if there is none.
 */
#include "economy/testscenes/TestItemSystem.hpp"

#include <string>

#include "economy/GameItem.hpp"
#include "economy/ItemsManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"

ENGINE_REGISTER_TYPE(Game::TestItemSystem, "Game.TestItemSystem", engine::Behaviour) {
    t.method("ShowAllItems", &Game::TestItemSystem::ShowAllItems);
    t.method("ClearAllItems", &Game::TestItemSystem::ClearAllItems);
}

namespace Game {

void TestItemSystem::ShowAllItems() {
    ItemsManager* items = ItemsManager::Instance();
    if (!items) {
        engine::log::warning("ItemsManager is not initialized", this);
        return;
    }
    engine::log::info(std::to_string(items->Items().size()), this);
    for (const auto& [id, ref] : items->Items()) {
        const GameItem* item = ref.get();
        // An entry can outlive its item, in which case the reference yields null and the line
        // shows the ID with an empty name.
        const std::string name = item ? std::string(item->gameObject().name()) : std::string();
        engine::log::info("name " + name + " ID " + std::to_string(id), this);
    }
}

void TestItemSystem::ClearAllItems() {
    ItemsManager* items = ItemsManager::Instance();
    if (!items) {
        engine::log::warning("ItemsManager is not initialized", this);
        return;
    }
    items->ClearItems();
    // The size is read again after clearing, so the log shows the registry's real state.
    engine::log::info(std::to_string(items->Items().size()), this);
}

}  // namespace Game
