/*
 * Looks through the default hero's weapon slots once at scene start and selects the first that
 * holds a ranged weapon.
 */
#include "content/scenes/DrawFirearmOnStart.hpp"

#include "economy/StuffManager.hpp"
#include "weapons/holder/WeaponController.hpp"
#include "weapons/ranged/RangedWeapon.hpp"

namespace content {

ENGINE_REGISTER_TYPE(content::DrawFirearmOnStart, "content.DrawFirearmOnStart", engine::Behaviour) {}

void DrawFirearmOnStart::onStart() {
    Game::WeaponController* holder = Game::StuffManager::DefaultWeaponController();
    if (!holder) return;
    const auto& slots = holder->WeaponSet.Slots;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // An empty slot gives a null pointer, which the cast also turns into null, so it is
        // skipped like a melee weapon.
        if (!dynamic_cast<const Game::RangedWeapon*>(slots[i].WeaponInstance.get())) continue;
        holder->ChooseSlot(static_cast<int>(i));
        return;
    }
}

}  // namespace content
