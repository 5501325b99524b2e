#pragma once
#include <span>
#include <vector>

#include "economy/items/SkinSlot.hpp"
#include "engine/core/Ref.hpp"
#include "player/actions/BasePlayerAction.hpp"

namespace Game {

class GameItemAccessory;

// On entering a vehicle: hides the attachment point of each listed slot whose
// worn accessory does not fit in that vehicle (one marked HideInVehicles,
// unless the vehicle's model is among its exceptions or it is a motorbike).
class HideAccessorys : public BasePlayerAction {
    ENGINE_TYPE(HideAccessorys)

    // The accessory slots examined, in order.
    std::vector<SkinSlot> slots;
    // The accessory being examined; the last one examined after Act.
    engine::Ref<GameItemAccessory> accessoryToCheck;

    HideAccessorys() = default;
    HideAccessorys(const HideAccessorys&) = default;

    // Nothing unless the first object is a DrivableVehicle. A vehicle without
    // model data counts as the model None.
    void Act(std::span<engine::Object* const> theObjects) override;
};

}  // namespace Game
