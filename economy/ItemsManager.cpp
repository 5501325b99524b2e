/*
 * Keeps a table of the items found below one scene object, keyed by ID. Init runs the assembly
 * once, AssembleGameitems can run again and rebuilds the table, and GetItem looks items up in it.
 * The table holds references, not the items, so an entry can outlast its item.
 */
#include "economy/ItemsManager.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::ItemsManager, "Game.ItemsManager", engine::Behaviour) {}

ItemsManager* ItemsManager::Instance() { return instance.getOrFind(); }

void ItemsManager::onWake() { instance.set(*this); }

void ItemsManager::Init() {
    if (inited) return;
    instance.set(*this);
    AssembleGameitems();
    inited = true;
}

const ItemsManager::ItemMap& ItemsManager::AssembleGameitems() {
    // Emptied first: on a second run each item would otherwise find its own ID taken and be given
    // a run-time one.
    items_ = ItemMap();
    for (GameItem* item : gameObject().getAllInChildren<GameItem>()) {
        AddItem(*item);
        item->Init();
    }
    return items_;
}

bool ItemsManager::AddItem(GameItem& item) {
    if (items_.Contains(item.ID)) {
        if (ShowDebug)
            engine::log::warning(
                item.ShopVariables.Name + " - предмет с таким ID уже сеществует. Пытаюсь переполучить ID.", this);
        // The item registered first keeps the ID; the newcomer's own ID field is overwritten.
        GenerateID(item);
    }
    if (items_.Contains(item.ID)) {
        if (ShowDebug)
            engine::log::error(item.ShopVariables.Name + " не добавлен. Предмет с таким ID уже сеществует.", this);
        return false;
    }
    items_.InsertOrAssign(item.ID, engine::Ref<GameItem>(&item));
    if (ShowDebug)
        engine::log::info(std::to_string(item.ID) + " Added item name : " + std::string(item.gameObject().name()),
                          this);
    return true;
}

int ItemsManager::GenerateID(GameItem& item) {
    item.ID = item.gameObject().instanceId();
    return item.ID;
}

GameItem* ItemsManager::GetItem(int id) const {
    if (ShowDebug) {
        for (const auto& [key, entry] : items_) {
            GameItem* registered = entry.get();
            // The last word tells whether the item is gone: "True" for a reference that no longer
            // resolves.
            engine::log::info(std::to_string(key) + " " +
                                  (registered ? registered->ShopVariables.Name : std::string()) + " " +
                                  (registered ? "False" : "True"),
                              this);
        }
    }
    const engine::Ref<GameItem>* found = items_.Find(id);
    return found ? found->get() : nullptr;
}

}  // namespace Game
