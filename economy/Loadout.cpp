#include "economy/Loadout.hpp"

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
