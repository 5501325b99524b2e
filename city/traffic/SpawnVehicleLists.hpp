#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/math/Random.hpp"
#include "foundation/common/BaseListScriptable.hpp"

namespace engine {
class Behaviour;
}

namespace Game {

class DrivableVehicle;

// The vehicle templates of one kind of traffic (citizen cars, one wanted
// level's police vehicles).
struct CarList : BaseListScriptable<engine::Ref<DrivableVehicle>> {
    CarList() { m_Details.items.emplace(); }

    // A uniformly random entry; an empty handle for an empty list.
    engine::Ref<DrivableVehicle> GetRandomVehicle(engine::Random& random) const {
        if (Count() == 0) return {};
        return Item(random.range(0, Count()));
    }
};

// Vehicles with the driver that drives them: a traffic driver for citizen
// cars, an autopilot for police vehicles.
struct SpawnVehicleList {
    // The driver component's template.
    engine::Ref<engine::Behaviour> m_AutoPilotPrefab;
    const CarList* m_VehicleList = nullptr;
};

// The police's vehicle lists, one per wanted level (the first for 1 star).
struct CopsSpawnLists {
    std::vector<const SpawnVehicleList*> m_Details;

    // The list at stars - 1, clamped to the first and last lists; nullptr
    // when there are none.
    const SpawnVehicleList* GetListByStar(int stars) const {
        if (m_Details.empty()) return nullptr;
        const int index = std::clamp(stars - 1, 0, static_cast<int>(m_Details.size()) - 1);
        return m_Details[static_cast<std::size_t>(index)];
    }
};

}  // namespace Game
