#pragma once
#include "economy/items/SkinSlot.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/common/SceneInstance.hpp"

namespace Game {

class GameItem;
class GameItemAbility;
class GameItemWeapon;
class WeaponController;

// The equipment service of the game scene: it turns items into effects on
// the hero and keeps the loadout.
//
// Here: the start-up (the stored loadout loaded and its weapons put into the
// default hero's slots), equipping a weapon into a slot, putting an ability
// into a slot, and the reads of the current loadout's skin slots. Equipping
// by kind, the skin slots, the bonus stats and dressing a body are still to
// come.
class StuffManager : public engine::Behaviour {
    ENGINE_TYPE(StuffManager)

    StuffManager() = default;
    StuffManager(const StuffManager&) = default;

    // The registered instance, else the first one of the loaded scenes (kept).
    static StuffManager* Instance();
    // Registers the instance, loads the stored loadout and equips what it names.
    void Init();
    // Puts every weapon the loadout names into its slot of the default
    // hero's weapon holder (an entry naming no weapon item changes nothing).
    // Nothing without a default hero's attachment points (no hero body).
    void EquipAll();
    // Puts the weapon into the slot of the default holder (not lent). A
    // weapon already in another slot leaves it first unless equipOnly; one
    // already in that slot with equipOnly false is taken off (a toggle).
    // Without equipOnly the loadout is stored.
    void EquipWeapon(GameItemWeapon* weaponItem, int slotIndex, bool equipOnly);
    // The default hero's weapon holder; nullptr without a hero.
    static WeaponController* DefaultWeaponController();

    // The ID in the slot of the current loadout; 0 when the slot is empty or
    // the loadout lacks its key.
    static int IDInSkinSlot(SkinSlot slot);
    // The registry's item of that ID; nullptr for an empty slot, an ID the
    // registry does not know, or no registry.
    static GameItem* ItemInSkinSlot(SkinSlot slot);
    static bool SkinSlotIsEmpty(SkinSlot slot) { return IDInSkinSlot(slot) == 0; }

    // Puts the ability into slot slotIndex of its group (active or passive),
    // switching off the one it replaces and on the new one, and stores the
    // ability slots. Nothing without an ability.
    // Here: the skins that come with the ability are not put on yet; that
    // comes with the skin slots.
    void EquipAbility(GameItemAbility* ability, int slotIndex);

private:
    static inline SceneInstance<StuffManager> instance{"StuffManager"};
};

}  // namespace Game
