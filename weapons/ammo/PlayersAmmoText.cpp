#include "weapons/ammo/PlayersAmmoText.hpp"

#include "engine/scene/GameObject.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerManager.hpp"
#include "weapons/ammo/JointAmmoContainer.hpp"
#include "weapons/holder/WeaponController.hpp"
#include "weapons/ranged/RangedWeapon.hpp"

namespace Game {

namespace {

// The holder of the hero's current body and the firearm in its hands, when
// the firearm draws on the reserve.
template <class DrawsOn>
void refreshIf(DrawsOn drawsOn) {
    const PlayerManager* players = PlayerManager::Instance();
    const Player* hero = players ? players->Player.get() : nullptr;
    WeaponController* holder = hero ? hero->gameObject().get<WeaponController>() : nullptr;
    const auto* ranged = holder ? dynamic_cast<const RangedWeapon*>(holder->CurrentWeapon()) : nullptr;
    if (ranged && drawsOn(*ranged)) holder->UpdateAmmoText(*ranged);
}

}  // namespace

void RefreshPlayersAmmoText(AmmoTypes type) {
    refreshIf([type](const RangedWeapon& weapon) { return weapon.AmmoType == type; });
}

void RefreshPlayersAmmoText(const JointAmmoContainer& container) {
    refreshIf([&container](const RangedWeapon& weapon) { return weapon.AmmoContainer.get() == &container; });
}

}  // namespace Game
