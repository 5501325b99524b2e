#pragma once
#include <cstdint>

#include "content/city/DistrictLayout.hpp"
#include "engine/navigation/NavMeshCache.hpp"
#include "engine/scene/Behaviour.hpp"

namespace content::city {

// The district in a scene: on the district's root object, with the layout
// it was built from, so the hero's set-up, tools and later city systems read
// spawn points, targets, buildings and streets from one place.
class District : public engine::Behaviour {
    ENGINE_TYPE(District)

    DistrictLayout Layout;

    // The navigation mesh of the district once it is loaded: its id in the
    // navigation module (0 = none) and where it came from.
    int NavMeshId = 0;
    engine::NavMeshOrigin NavMeshOrigin = engine::NavMeshOrigin::Baked;

    District() = default;
    District(const District&) = default;

    // The first enabled district on an active object of the loaded scenes,
    // or nullptr.
    static District* Find();
};

}  // namespace content::city
