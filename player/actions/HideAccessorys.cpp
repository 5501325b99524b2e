/*
 * Switches off the attachment points of worn accessories when the trigger's first object is a
 * vehicle, by going through the slots and testing the item worn in each against the vehicle's
 * model and type.
 */
#include "player/actions/HideAccessorys.hpp"

#include <algorithm>

#include "economy/StuffHelper.hpp"
#include "economy/StuffManager.hpp"
#include "economy/items/GameItemAccessory.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "player/actions/IPlayerContext.hpp"
#include "vehicles/DrivableVehicle.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::HideAccessorys, "Game.HideAccessorys", Game::BasePlayerAction) {}

void HideAccessorys::Act(std::span<engine::Object* const> theObjects) {
    const DrivableVehicle* vehicle = theObjects.empty() ? nullptr : dynamic_cast<DrivableVehicle*>(theObjects[0]);
    if (!vehicle) return;
    const VehicleSpecific* model = vehicle->VehicleSpecificPrefab.get();
    const VehicleList name = model ? model->Name : VehicleList::None;
    const bool motorbike = vehicle->GetVehicleType() == VehicleType::Motorbike;
    StuffHelper* helper = context ? context->GetStuffHelper() : nullptr;

    for (SkinSlot slot : slots) {
        GameItemAccessory* accessory = dynamic_cast<GameItemAccessory*>(StuffManager::ItemInSkinSlot(slot));
        accessoryToCheck = engine::Ref<GameItemAccessory>(accessory);
        // The motorbike test sits inside the loop, so accessoryToCheck is still updated for each
        // slot on a motorbike, though nothing is hidden.
        if (!accessory || !accessory->HideInVehicles || motorbike) continue;
        const std::vector<VehicleList>& except = accessory->ExceptVehicles;
        // A vehicle without a model is searched for as None, so only a list that holds None spares
        // the accessory there.
        if (std::find(except.begin(), except.end(), name) != except.end()) continue;
        if (engine::Transform* point = helper ? helper->GetPlaceholder(slot) : nullptr)
            point->gameObject().setActive(false);
    }
}

}  // namespace Game
