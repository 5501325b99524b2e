/*
 * Holds the reserve in memory and exchanges it with the shop's table only in SaveAmmo and
 * UpdateAmmo. A change that was not saved is therefore lost when UpdateAmmo reads the stored
 * count.
 */
#include "weapons/ammo/JointAmmoContainer.hpp"

#include "economy/ShopManager.hpp"
#include "economy/items/GameItemAmmo.hpp"
#include "weapons/ammo/PlayersAmmoText.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::JointAmmoContainer, "Game.JointAmmoContainer", engine::Behaviour) {}

AmmoTypes JointAmmoContainer::AmmoType() const {
    const Game::GameItemAmmo* item = GameItemAmmo.get();
    return item ? item->AmmoType : AmmoTypes::None;
}

int JointAmmoContainer::PerStackAmount() const {
    const Game::GameItemAmmo* item = GameItemAmmo.get();
    return item ? item->ShopVariables.PerStackAmount : 0;
}

void JointAmmoContainer::SaveAmmo() {
    // Without an item there is no storage key, so nothing is written.
    if (const Game::GameItemAmmo* item = GameItemAmmo.get())
        Shop::ShopManager::SetBIValue(item->ID, GetAmmoCount(), false);
}

void JointAmmoContainer::UpdateAmmo() {
    // Without an item the count stays as it was.
    if (const Game::GameItemAmmo* item = GameItemAmmo.get()) ammoCount = Shop::ShopManager::GetBIValue(item->ID, false);
    RefreshPlayersAmmoText(*this);
}

void JointAmmoContainer::remapReferences(const engine::CloneMap& map) { GameItemAmmo = map.map(GameItemAmmo); }

}  // namespace Game
