#pragma once
#include <cstdint>

#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

class UpdateContainer;

// The central per-frame update of the benchmark: one callback moves every
// registered unit, in list order, instead of one callback per unit. It keeps
// the frames it ran, the unit updates it made and the time they took.
class UpdateManager : public engine::Behaviour {
    ENGINE_TYPE(UpdateManager)

    engine::Ref<UpdateContainer> m_container;

    std::int64_t framesRun = 0;
    std::int64_t unitUpdates = 0;
    double updateSeconds = 0.0;  // wall time spent in the updates

    void onUpdate() override;
};

}  // namespace Game
