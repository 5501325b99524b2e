/*
 * Builds and parses the string keys of the equipment record and produces the form of it that is
 * stored. A new record takes its skin keys from the slot table, while weapon slots start without
 * entries. StoredForm undoes lent weapons on a copy and leaves the live record as it is.
 */
#include "economy/Loadout.hpp"

#include <charconv>

namespace Game {

const OrderedMap<SkinSlot, std::string>& Loadout::KeyFromSkinSlot() {
    static const OrderedMap<SkinSlot, std::string> keys{
        {SkinSlot::Head, "HeadID"},
        {SkinSlot::Face, "FaceID"},
        {SkinSlot::Body, "BodyID"},
        {SkinSlot::Arms, "ArmsID"},
        {SkinSlot::Forearms, "ForearmsID"},
        {SkinSlot::Hands, "HandsID"},
        {SkinSlot::Thighs, "UpperLegsID"},
        {SkinSlot::Shins, "LowerLegsID"},
        {SkinSlot::Foots, "FootsID"},
        {SkinSlot::Hat, "HatID"},
        {SkinSlot::Glass, "GlassID"},
        {SkinSlot::Mask, "MaskID"},
        {SkinSlot::LeftBracelet, "LeftBraceletID"},
        {SkinSlot::RightBracelet, "RightBraceletID"},
        {SkinSlot::LeftHuckle, "LeftHuckleID"},
        {SkinSlot::RightHuckle, "RightHuckleID"},
        {SkinSlot::LeftPalm, "LeftPalmID"},
        {SkinSlot::RightPalm, "RightPalmID"},
        {SkinSlot::LeftToe, "LeftToeID"},
        {SkinSlot::RightToe, "RightToeID"},
        {SkinSlot::ExternalBody, "ExternalBodyID"},
        {SkinSlot::ExternalForearms, "ExternalForearmsID"},
        {SkinSlot::ExternalFoots, "ExternalFootsID"},
    };
    return keys;
}

Loadout::Loadout() {
    for (const auto& [slot, key] : KeyFromSkinSlot()) Skin.InsertOrAssign(key, 0);
}

}  // namespace Game

namespace Game {

std::string Loadout::KeyFromWeaponSlot(int slotIndex) {
    return std::string(WeaponsKeyPrefix) + std::to_string(slotIndex);
}

int Loadout::WeaponSlotFromKey(std::string_view key) {
    if (!key.starts_with(WeaponsKeyPrefix)) return -1;
    const std::string_view digits = key.substr(WeaponsKeyPrefix.size());
    int value = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, fromBase);
    // The whole rest must be a number: "WeaponSlot3" gives 3, while "WeaponSlot3x" stops before
    // the x and "WeaponSlot" has no digits, so both give -1.
    if (error != std::errc{} || end != digits.data() + digits.size()) return -1;
    return value;
}

Loadout Loadout::StoredForm() const {
    Loadout stored = *this;
    stored.LentWeapons.clear();
    // Walks this record's list, as the copy's is already empty. A 0 erases the key, since an empty
    // slot has no entry; a slot that held 7 before the loan gets 7 back.
    for (const auto& [key, before] : LentWeapons) {
        if (before == 0) stored.Weapons.Erase(key);
        else stored.Weapons.InsertOrAssign(key, before);
    }
    return stored;
}

}  // namespace Game
