/*
 * Carries the stored loadout over to the default hero and answers what its skin slots hold. Init
 * loads the loadout and then EquipAll sends each weapon entry through EquipWeapon, which works on
 * the holder found by DefaultWeaponController. The loadout itself lives in PlayerStoreProfile, and
 * item IDs become items through ItemsManager, so that registry has to be ready before Init runs.
 */
#include "economy/StuffManager.hpp"

#include "economy/ItemsManager.hpp"
#include "economy/Loadout.hpp"
#include "economy/PlayerStoreProfile.hpp"
#include "economy/StuffHelper.hpp"
#include "economy/items/GameItemAbility.hpp"
#include "economy/items/GameItemWeapon.hpp"
#include "engine/scene/GameObject.hpp"
#include "player/abilities/PlayerAbilityManager.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerManager.hpp"
#include "player/body/PlayerSetuperHelper.hpp"
#include "weapons/holder/WeaponController.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::StuffManager, "Game.StuffManager", engine::Behaviour) {}

namespace {

// The default hero's body; nullptr without a player manager or hero.
engine::GameObject* defaultBody() {
    PlayerManager* manager = PlayerManager::Instance();
    return manager ? manager->defaultPlayerInstance.get() : nullptr;
}

}  // namespace

StuffManager* StuffManager::Instance() { return instance.getOrFind(); }

// Prefers the holder named by the hero's setup helper and falls back to the component on the
// hero's body.
WeaponController* StuffManager::DefaultWeaponController() {
    PlayerManager* manager = PlayerManager::Instance();
    if (!manager) return nullptr;
    if (const PlayerSetuperHelper* helper = manager->GetDefaultHelper())
        if (WeaponController* holder = helper->WeaponController.get()) return holder;
    engine::GameObject* body = defaultBody();
    return body ? body->get<WeaponController>() : nullptr;
}

void StuffManager::Init() {
    instance.set(*this);
    PlayerStoreProfile::LoadLoadout();
    EquipAll();
}

void StuffManager::EquipAll() {
    const engine::GameObject* body = defaultBody();
    if (!body || !body->get<StuffHelper>()) return;
    // A copy: equipping writes the loadout's weapon entries.
    const OrderedMap<std::string, int> weapons = PlayerStoreProfile::CurrentLoadout().Weapons;
    const ItemsManager* registry = ItemsManager::Instance();
    for (const auto& [key, id] : weapons) {
        // ID 0 marks an empty slot. An unknown ID or an item that is no weapon also ends as null
        // after the cast, and EquipWeapon ignores null.
        GameItem* item = registry && id != 0 ? registry->GetItem(id) : nullptr;
        // equipOnly must be true: the loadout already names the weapon in this very slot, so the
        // toggle would take it off again.
        EquipWeapon(dynamic_cast<GameItemWeapon*>(item), Loadout::WeaponSlotFromKey(key), true);
    }
}

void StuffManager::EquipWeapon(GameItemWeapon* weaponItem, int slotIndex, bool equipOnly) {
    if (!weaponItem) return;
    WeaponController* holder = DefaultWeaponController();
    if (!holder) return;
    // A weapon in slot 1 asked for slot 2 leaves 1 and goes on to 2; asked for slot 1 again, it is
    // taken off and the call ends.
    if (!equipOnly) {
        for (const auto& [key, id] : PlayerStoreProfile::CurrentLoadout().Weapons) {
            if (id != weaponItem->ID) continue;
            const int current = Loadout::WeaponSlotFromKey(key);
            holder->UnEquipWeapon(current);
            if (current == slotIndex) return;
            // Leaving the loop here means the entries are not walked any further once
            // UnEquipWeapon has run.
            break;
        }
    }
    holder->EquipWeapon(*weaponItem, slotIndex, false);
    if (!equipOnly) PlayerStoreProfile::SaveLoadout();
}

// Goes from the slot to its key and from the key to the ID.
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

void StuffManager::EquipAbility(GameItemAbility* ability, int slotIndex) {
    if (!ability) return;
    PlayerAbilityManager::AddAbility(*ability, slotIndex);
}

}  // namespace Game
