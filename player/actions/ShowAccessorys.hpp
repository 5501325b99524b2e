#pragma once
#include <span>
#include <vector>

#include "economy/items/SkinSlot.hpp"
#include "player/actions/BasePlayerAction.hpp"

namespace Game {

// On leaving a vehicle: shows the attachment point of every listed slot again,
// whatever the trigger was pulled with.
class ShowAccessorys : public BasePlayerAction {
    ENGINE_TYPE(ShowAccessorys)

    std::vector<SkinSlot> slots;

    ShowAccessorys() = default;
    ShowAccessorys(const ShowAccessorys&) = default;

    void Act(std::span<engine::Object* const> theObjects) override;
};

}  // namespace Game
