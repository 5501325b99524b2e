// Switching the holder's weapon along its ordered list, for holders that are
// authored with a list instead of slots.
#include <algorithm>

#include "engine/scene/GameObject.hpp"
#include "weapons/holder/WeaponController.hpp"
#include "weapons/ranged/RangedWeapon.hpp"

namespace Game {

Weapon* WeaponController::GetWeapon(int index) const {
    const int count = static_cast<int>(Weapons.size());
    if (count == 0) return nullptr;
    // The double modulo keeps negative indexes in range: with 3 entries, -1 gives (-1 + 3) % 3 =
    // 2, and 7 gives (1 + 3) % 3 = 1.
    return Weapons[static_cast<std::size_t>(((index % count) + count) % count)].get();
}

Weapon* WeaponController::GetWeapon(std::string_view name) const {
    for (const engine::Ref<Weapon>& r : Weapons)
        if (Weapon* w = r.get(); w && w->gameObject().name() == name) return w;
    return Weapons.empty() ? nullptr : Weapons.front().get();
}

// The old weapon is put away before currentWeapon is replaced, as the reference is the only handle
// used for it here. The index is stored already wrapped, so callers may pass one past the end.
void WeaponController::InitWeapon(int index) {
    DeInitWeapon(currentWeapon.get());
    const int count = static_cast<int>(Weapons.size());
    if (count > 0) currentWeaponIndex = ((index % count) + count) % count;
    currentWeapon = engine::Ref<Weapon>(GetWeapon(index));
    InitWeapon();
}

void WeaponController::SwitchWeapon(bool right) {
    const int count = static_cast<int>(Weapons.size());
    if (count < 2) return;
    // With 3 entries, left from 0 gives (0 - 1 + 3) % 3 = 2; right from 2 passes 3, which
    // InitWeapon wraps to 0.
    InitWeapon(right ? currentWeaponIndex + 1 : (currentWeaponIndex - 1 + count) % count);
}

bool WeaponController::ActivateWeaponByType(WeaponArchetype archetype) {
    if (Weapons.size() < 2) return false;
    for (std::size_t i = 0; i < Weapons.size(); ++i) {
        const Weapon* w = Weapons[i].get();
        if (!w || w->Archetype != archetype) continue;
        if (archetype == WeaponArchetype::Ranged) {
            const auto* ranged = dynamic_cast<const RangedWeapon*>(w);
            // A ranged weapon without ammunition doesn't end the search, so a later one that still
            // has some can be chosen.
            if (!ranged || ranged->AmmoCount() <= 0) continue;
        }
        InitWeapon(static_cast<int>(i));
        return true;
    }
    return false;
}

void WeaponController::AddWeaponInList(Weapon* weapon) {
    if (!weapon) return;
    // Adding a listed weapon again changes nothing, so switching doesn't stop at it twice.
    for (const engine::Ref<Weapon>& r : Weapons)
        if (r.get() == weapon) return;
    Weapons.emplace_back(weapon);
}

void WeaponController::RemoveWeaponFromList(Weapon* weapon) {
    ActivateWeaponByType(WeaponArchetype::Melee);
    std::erase_if(Weapons, [weapon](const engine::Ref<Weapon>& r) { return r.get() == weapon; });
}

}  // namespace Game
